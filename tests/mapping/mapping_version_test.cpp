/*
 * Checks how a text key such as 1_9 becomes two numbers, how versions are ordered, and which
 * listed version replaces one that is not listed. The parse test watches the log too, since 0 and
 * 0 alone do not tell a malformed key from 0_0. The remap test starts from an empty database and
 * adds its versions itself, oldest first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"

using namespace scenedoc;

namespace {

TEST(XmlVersionParse, KeysOfTwoPartsOnly) {
  struct Case {
    const char* key;
    Int32 main;
    Int32 sub;
    bool logged;
  };
  // The count of parts decides failure: x_2 has two, so its unreadable part becomes 0 with no
  // message.
  const Case cases[] = {
      {"1_9", 1, 9, false}, {"1_10", 1, 10, false}, {"x_2", 0, 2, false}, {"19", 0, 0, true},
      {"1_9_2", 0, 0, true}, {"", 0, 0, true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const XmlVersion version{String(c.key)};
    EXPECT_EQ(version.main, c.main) << c.key;
    EXPECT_EQ(version.sub, c.sub) << c.key;
    EXPECT_EQ(version.key, String(c.key));
    const std::vector<std::string> expected =
        c.logged ? std::vector<std::string>{std::string("Error: Cannot Convert to XmlVersion: ") + c.key + "\n"}
                 : std::vector<std::string>{};
    EXPECT_EQ(log.Take(), expected) << c.key;
  }
  // Parts compare as numbers; as text, 1_10 would sort before 1_9.
  EXPECT_TRUE(XmlVersion(String("1_9")).IsOlderThan(XmlVersion(String("1_10"))));
  EXPECT_FALSE(XmlVersion(String("1_9")).IsOlderThan(XmlVersion(String("1_9"))));
  EXPECT_TRUE(XmlVersion(String("0_70")).IsOlderThan(XmlVersion(String("1_2"))));
}

TEST(XmlVersionList, HasAndRemap) {
  MappingDatabase db(1.0, MappingDatabase::Empty{});
  EXPECT_EQ(db.RemapVersion(XmlVersion(String("1_3"))).key, String("1_3")) << "nothing listed to choose from";
  for (const char* key : {"1_2", "1_5", "1_6", "1_7", "1_8", "1_9"}) db.AddVersion(XmlVersion(String(key)));
  ASSERT_EQ(db.GetVersions().GetCount(), 6u);
  EXPECT_EQ(db.GetVersions()[5].key, String("1_9"));
  EXPECT_TRUE(db.HasVersion(1, 9));
  EXPECT_TRUE(db.HasVersion(1, 2));
  EXPECT_FALSE(db.HasVersion(1, 3));

  struct Case {
    const char* requested;
    const char* chosen;
  };
  // A gap goes to the newest listed version below the request, so 1_4 takes 1_2 although 1_5 is
  // nearer; a request below the whole list takes the oldest.
  for (const Case& c : {Case{"1_0", "1_2"}, Case{"0_7", "1_2"}, Case{"1_3", "1_2"}, Case{"1_4", "1_2"},
                        Case{"1_10", "1_9"}, Case{"2_0", "1_9"}, Case{"1_5", "1_5"}}) {
    const XmlVersion chosen = db.RemapVersion(XmlVersion(String(c.requested)));
    EXPECT_EQ(chosen.key, String(c.chosen)) << c.requested;
    EXPECT_TRUE(db.HasVersion(chosen.main, chosen.sub)) << c.requested;
  }
}

}  // namespace
