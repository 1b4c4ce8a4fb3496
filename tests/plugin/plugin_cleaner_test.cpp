// The cleaner: update removal, empty-object removal, the importer-null markers and the command.
#include "VEMRO_import_c4d_Cleaner.h"
#include "VEMRO_import_c4d_ToolCommands.h"
#include "plugin_tree_fixture.h"

namespace plugintest {
namespace {

using host::BaseObject;
using host::Int32;
using host::PointObject;
using host::PolygonObject;

// Adds nothing to TreeTest; it groups the tests that call cCleaner directly, while
// CleanerCommandTest goes through the host's command.
class CleanerTest : public TreeTest {};

TEST_F(CleanerTest, UpdateRemovalKeepsNullsProtectedSubtreesAndEmptiesPolygons) {
  BaseObject* root = Add(nullptr, kNull, "root");
  Tag(root, vemro::ID_NOUPDATE_TAG);  // the root is handled all the same, and stays as a null
  BaseObject* group = Add(root, kNull, "group");
  BaseObject* wall = Add(group, kPolygon, "wall", 4, 1);
  Add(group, kCamera, "cam");
  BaseObject* kept = Add(root, kPlain, "kept");
  // Below the root the tag shields the whole subtree: keptCam stays although cam, a camera as
  // well, is deleted.
  Tag(kept, vemro::ID_NOUPDATE_TAG);
  BaseObject* keptMesh = Add(kept, kPolygon, "keptMesh", 3, 1);
  Add(kept, kCamera, "keptCam");
  // An object that would go, but still holds a child that stays, is kept with it.
  BaseObject* holder = Add(root, kPlain, "holder");
  Add(holder, kNull, "inner");
  Add(root, kPlain, "gone");
  BaseObject* loose = Add(nullptr, kCamera, "loose");  // outside the earlier import

  cCleaner cleaner;
  // The document is set and an undo opened before the walk, since the delete steps recorded in
  // between are counted below.
  cleaner.document = doc_;
  host::StartUndo(doc_);
  cleaner.DeleteOldObjectsTree(root, true, true);
  host::EndUndo(doc_);

  EXPECT_EQ(Tree(), "root(group(wall),kept(keptMesh,keptCam),holder(inner)),loose");
  EXPECT_EQ(cleaner.deletedCount, 2);  // cam and gone
  EXPECT_EQ(cleaner.emptiedCount, 1);
  EXPECT_EQ(PointObject::GetPointCountOf(wall), 0);
  EXPECT_EQ(PolygonObject::GetPolygonCountOf(wall), 0);
  EXPECT_EQ(PolygonObject::GetPolygonCountOf(keptMesh), 1);
  // Only steps of the delete type count, so whatever emptying wall may record does not enter; the
  // 2 matches deletedCount.
  Int32 deleteSteps = 0;
  for (const auto& step : runtime_->Records().undo) deleteSteps += step.type == host::UNDOTYPE_DELETE;
  EXPECT_EQ(deleteSteps, 2);
  EXPECT_NE(loose, nullptr);
}

TEST_F(CleanerTest, EmptyObjectRemovalAfterAnImport) {
  struct Case {
    const char* what;
    host::Bool onlyMarked;
    host::Bool checkPolygons;
    const char* tree;
    Int32 nulls, polygons, kept;
  };
  // With marked nulls only, lone, inner and outer go (3) and the polygon objects empty and full
  // are kept (2). Without that limit mine goes too (4), empty is removed (1) and only full is kept
  // (1).
  const Case cases[] = {
      {"import: marked nulls only, polygons kept", true, false,
       "root(plain,mine,empty,full,wrapper(grass))", 3, 0, 2},
      {"everything empty goes", false, true, "root(plain,full,wrapper(grass))", 4, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share the fixture's document, so the tree left by the previous one has to go
    // first.
    doc_->FlushContent();
    BaseObject* root = Add(nullptr, kNull, "root");
    Tag(root, vemro::ID_SETTINGS_TAG);
    Add(root, kPlain, "plain");
    Tag(Add(root, kNull, "lone"), vemro::ID_NEWNULL_TAG);
    BaseObject* outer = Add(root, kNull, "outer");  // emptied in turn by its child's removal
    Tag(outer, vemro::ID_NEWNULL_TAG);
    Tag(Add(outer, kNull, "inner"), vemro::ID_NEWNULL_TAG);
    Add(root, kNull, "mine");  // the user's own null
    Add(root, kPolygon, "empty");
    Add(root, kPolygon, "full", 3, 1);
    // Marked like the nulls that go, but its child keeps it in both cases.
    BaseObject* wrapper = Add(root, kNull, "wrapper");
    Tag(wrapper, vemro::ID_NEWNULL_TAG);
    Add(wrapper, kCamera, "grass");

    cCleaner cleaner;
    cleaner.RemoveEmptyObjectsTree(root, c.onlyMarked, c.checkPolygons, false);
    EXPECT_EQ(Tree(), c.tree);
    EXPECT_EQ(cleaner.nullsRemoved, c.nulls);
    EXPECT_EQ(cleaner.emptyPolygonsRemoved, c.polygons);
    EXPECT_EQ(cleaner.polygonsKept, c.kept);
  }
}

TEST_F(CleanerTest, EmptyPolygonRemovalSparesPolygonObjectsWithChildren) {
  BaseObject* root = Add(nullptr, kPolygon, "root");  // never removed itself
  Add(root, kPolygon, "empty");
  // Three points without a polygon are enough to be not empty.
  Add(root, kPolygon, "points", 3, 0);
  BaseObject* group = Add(root, kNull, "group");
  // Lies one level deeper, so the walk has to pass through a null object. The group stays although
  // it ends up childless, as this pass takes polygon objects only.
  Add(group, kPolygon, "deep");
  // Has no points or polygons of its own; removing it would take the child along.
  BaseObject* parent = Add(root, kPolygon, "parent");
  Add(parent, kCamera, "child");

  cCleaner cleaner;
  cleaner.RemoveEmptyPolygonsTree(root);
  EXPECT_EQ(Tree(), "root(points,group,parent(child))");
  EXPECT_EQ(cleaner.emptyPolygonsRemoved, 2);
}

TEST_F(CleanerTest, ImporterNullMarkersAreStrippedFromTheWholeTree) {
  BaseObject* root = Add(nullptr, kNull, "root");
  Tag(root, vemro::ID_NEWNULL_TAG);
  BaseObject* a = Add(root, kNull, "a");
  Tag(a, vemro::ID_NEWNULL_TAG);
  // A second tag of another type on the same object shows that stripping picks out the new-null
  // tags and leaves the rest.
  Tag(a, vemro::ID_NOSORT_TAG);
  BaseObject* b = Add(a, kNull, "b");
  Tag(b, vemro::ID_NEWNULL_TAG);
  cCleaner().RemoveNewNullTagsTree(root);
  for (BaseObject* op : {root, a, b}) EXPECT_EQ(op->GetTag(vemro::ID_NEWNULL_TAG), nullptr);
  EXPECT_NE(a->GetTag(vemro::ID_NOSORT_TAG), nullptr);
}

class CleanerCommandTest : public TreeTest {
 protected:
  // Clears the console and the update count first, so both describe this run alone, and returns
  // the number of event updates. Something must be selected beforehand, as the host refuses the
  // command otherwise.
  Int32 Run() {
    runtime_->Records().console.clear();
    runtime_->Records().eventUpdates = 0;
    EXPECT_TRUE(host::CallCommand(vemro::ID_CLEANER));
    return runtime_->Records().eventUpdates;
  }
  // The complete console output of one run; comparing with it also catches any additional line.
  std::vector<std::string> CountLines(int n) const {
    return {vemro::FRAME_LINE, "Removed empty Null Objects:   " + std::to_string(n),
            vemro::FRAME_LINE};
  }
};

TEST_F(CleanerCommandTest, RemovesEmptyNullsAndPolygonsOfTheSelectionAndCountsTheNulls) {
  BaseObject* holder = Add(nullptr, kNull, "holder");
  Add(holder, kNull, "e1");
  BaseObject* e2 = Add(holder, kNull, "e2");
  // An empty polygon object has to be removed before holder counts as empty; if it stayed, holder
  // would stay with it.
  Add(holder, kPolygon, "mesh");
  BaseObject* lit = Add(nullptr, kNull, "lit");
  Add(lit, kCamera, "cam");
  // Selected, but its 3 points keep it from being empty.
  BaseObject* points = Add(nullptr, kPolygon, "points", 3, 0);
  // Just as empty as e1, yet it stays because neither it nor a parent is selected.
  Add(nullptr, kNull, "unselected");
  Select(holder);
  Select(e2);  // below a selected object: freed by the walk of holder, never touched again
  Select(lit);
  Select(points);

  EXPECT_EQ(SelectionCommandState(doc_), 1);
  EXPECT_GT(Run(), 0);
  EXPECT_EQ(Tree(), "lit(cam),points,unselected");
  EXPECT_EQ(Console(), CountLines(3));  // holder, e1 and e2; the polygon object is not counted
  EXPECT_EQ(runtime_->Records().stopThreads > 0, true);
}

TEST_F(CleanerCommandTest, NothingToRemoveCountsZeroWithoutAnUpdateAndNoSelectionDisables) {
  EXPECT_EQ(SelectionCommandState(doc_), 0);
  EXPECT_EQ(SelectionCommandState(nullptr), 0);
  BaseObject* lit = Add(nullptr, kNull, "lit");
  Add(lit, kCamera, "cam");
  Select(lit);
  // The command still runs and prints its count of 0, but with nothing removed it sends no event
  // update.
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tree(), "lit(cam)");
  EXPECT_EQ(Console(), CountLines(0));
}

}  // namespace
}  // namespace plugintest
