// The host's channel parameters (where storing a channel's data back puts its colour, brightness
// and shader) against the channel tables every mapping version registers: a colour or texture set
// through a channel must land on the ids a library material uses.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "../../host/include/host_channel_table.h"
#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "mapping_table_checks.h"

using namespace scenedoc;

namespace {

TEST(HostChannelTable, AgreesWithEveryVersionsChannelTables) {
  LogCapture log;
  const MappingDatabase db(1.0);
  ASSERT_EQ(sizeof(host::kChannelParameters) / sizeof(host::kChannelParameters[0]), 14u);
  struct Field {
    const char* param;
    Int32 host::ChannelParameters::*id;
  };
  const Field fields[] = {{"COLOR", &host::ChannelParameters::color},
                          {"BRIGHTNESS", &host::ChannelParameters::brightness},
                          {"TEXTURE", &host::ChannelParameters::shader}};
  std::set<std::pair<Int32, Int32>> seen;  // (channel, id) that some version registers
  int compared = 0;
  for (const auto& version : db.matChannelMaps) {
    for (const auto& entry : version.value) {
      const MatChannel& channel = entry.value;
      // Illumination and grass are no channels of the standard material.
      if (channel.c4dChannel < 0 || channel.c4dChannel > 13) continue;
      const host::ChannelParameters& row = host::kChannelParameters[channel.c4dChannel];
      EXPECT_EQ(row.index, channel.c4dChannel);
      for (const Field& f : fields) {
        const auto* param = channel.params.Find(String(f.param));
        if (param == nullptr) continue;
        EXPECT_EQ(row.*f.id, param->value.c4dId)
            << mapping_checks::Text(version.key) << " " << f.param << " of channel " << channel.c4dChannel;
        seen.insert({channel.c4dChannel, row.*f.id});
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 60);
  // Every id of the host's table is one a version registers for that channel.
  for (const host::ChannelParameters& row : host::kChannelParameters) {
    for (const Field& f : fields) {
      if (row.*f.id != 0) {
        EXPECT_EQ(seen.count({row.index, row.*f.id}), 1u) << row.index << " " << f.param;
      }
    }
  }
}

}  // namespace
