// Old Mac file names through the HyperFile reader of the macOS build: a file-name value, a value
// of type file name and a container entry of an old file all come out as POSIX paths.
#include <gtest/gtest.h>

#include <string>

#include "c4d_basecontainer.h"
#include "c4d_filename.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "memfile_roundtrip.h"

using namespace scenedoc;

namespace {

const char* const kStored = "Macintosh HD:Textures:wood.jpg";

std::string Text(const Filename& name) {
  char text[256] = {};
  name.GetString().GetCString(text, sizeof text);
  return text;
}

// A file-name value, a GeData holding one and a container entry holding one.
memfile::Bytes Items() {
  return memfile::WriteItems([](HyperFile& hf) {
    const Filename name{String(kStored)};
    BaseContainer bc;
    bc.SetFilename(7, name);
    EXPECT_TRUE(hf.WriteFilename(name) && hf.WriteGeData(GeData(name)) && hf.WriteContainer(bc));
  });
}

TEST(OldMacNamesInFiles, EveryReaderOfAFileNameConvertsOldFilesOnly) {
  const struct {
    Int32 version;
    const char* expected;
  } cases[] = {
      {9000, "/Volumes/Macintosh HD/Textures/wood.jpg"},
      {10001, "/Volumes/Macintosh HD/Textures/wood.jpg"},
      {10002, kStored},
      {20004, kStored},
  };
  const memfile::Bytes items = Items();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    memfile::ItemReader reader(items, c.version);
    Filename direct;
    GeData value;
    BaseContainer bc;
    ASSERT_TRUE(reader.hf.ReadFilename(direct));
    ASSERT_TRUE(reader.hf.ReadGeData(value));
    ASSERT_TRUE(reader.hf.ReadContainer(bc, true));
    EXPECT_EQ(Text(direct), c.expected);
    EXPECT_EQ(Text(value.GetFilename()), c.expected);
    EXPECT_EQ(Text(bc.GetFilename(7)), c.expected);
  }
}

}  // namespace
