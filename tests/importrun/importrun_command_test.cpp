// The whole import through the import command on a generated scene file: section counts, the
// framed timing log, the root null with its settings tag, and the undo group around it.
#include <gmock/gmock.h>


#include "c4d_basetag.h"
#include "importrun_fixture.h"

namespace importtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;

const char* const kTimingLabels[] = {
    "File Load Time:         ", "Prepare File Time:      ", "Matrix Create Time:     ",
    "Polygons Create Time:   ", "Objects Create Time:    ", "Lights Create Time:     ",
    "Cameras Create Time:    ", "Hierarchy Clean Time:   ", "Optimizing Time:        ",
    "Sort Time:              ", "Refresh Time:           ", "Total Run Time:         "};

TEST_F(ImportTest, ImportCommandBuildsRootWithSettingsTagAndPrintsTheLogs) {
  const vemro_test::SceneFile scene = SmallBuilding();
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(scene));
  ASSERT_TRUE(Import(path)) << ::testing::PrintToString(MessageTexts());
  EXPECT_TRUE(MessageTexts().empty());

  const std::vector<std::string> console = Console();
  EXPECT_THAT(console, Contains("File Opened from Plugins Menu"));
  EXPECT_THAT(console, Contains("Filename:  " + path));
  EXPECT_THAT(console, Contains("Loader: Polygon cnt:              " +
                                std::to_string(scene.polygons.size())));
  EXPECT_THAT(console, Contains("Loader: Point cnt:                " +
                                std::to_string(scene.points.size())));

  // The timing log closes the run: a frame, twelve labelled times in order, a frame.
  ASSERT_GE(console.size(), 14u);
  const std::vector<std::string> tail(console.end() - 14, console.end());
  EXPECT_EQ(tail.front(), kFrame);
  EXPECT_EQ(tail.back(), kFrame);
  for (int i = 0; i < 12; ++i) {
    const std::string& line = tail[i + 1];
    ASSERT_EQ(line.compare(0, std::strlen(kTimingLabels[i]), kTimingLabels[i]), 0) << line;
    // Seconds with three decimals: digits, a point, three digits, " seconds".
    const std::string time = line.substr(std::strlen(kTimingLabels[i]));
    const size_t point = time.find('.');
    const auto digits = [&](size_t from, size_t to) {
      return to > from && to <= time.size() &&
             time.find_first_not_of("0123456789", from) >= to;
    };
    EXPECT_TRUE(point != std::string::npos && digits(0, point) && digits(point + 1, point + 4) &&
                time.compare(point + 4, std::string::npos, " seconds") == 0)
        << line;
  }

  // The root null leads the calling document, named after the file, with the settings tag that
  // remembers the file and the scene centre for a later update.
  EXPECT_EQ(host::GetActiveDocument(), doc_);
  host::BaseObject* root = FirstObject(doc_);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetType(), kNullObject);
  EXPECT_EQ(Utf8(root->GetName()), "house");
  host::BaseTag* tag = root->GetTag(kSettingsTag);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(Utf8(tag->GetDataInstance()->GetString(30106)), "house.VEMRO");

  // One undo group, closed, with the new root in it.
  EXPECT_EQ(UndoStarts(), 1);
  EXPECT_EQ(UndoEnds(), 1);
  bool rootRecorded = false;
  for (const auto& u : runtime_->Records().undo)
    rootRecorded |= u.type == host::UNDOTYPE_NEW && u.node == root;
  EXPECT_TRUE(rootRecorded);
  // The unsaved document takes the file's name without its suffix.
  EXPECT_EQ(Utf8(doc_->GetDocumentName().GetString()), "house");
}

TEST_F(ImportTest, SecondImportPutsItsRootFirstAndKeepsTheEarlierOne) {
  const std::string first = Save("first.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string second = Save("second.VEMRO", vemro_test::WriteScene(SmallBuilding(20200)));
  ASSERT_TRUE(Import(first));
  ASSERT_TRUE(Import(second));
  host::BaseObject* root = FirstObject(doc_);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Utf8(root->GetName()), "second");
  ASSERT_NE(root->GetNext(), nullptr);
  EXPECT_EQ(Utf8(root->GetNext()->GetName()), "first");
  EXPECT_EQ(UndoStarts(), 2);
  EXPECT_EQ(UndoEnds(), 2);
}

}  // namespace
}  // namespace importtest
