// Objects, tags and views' editor cameras inside whole documents written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_camera.h"
#include "c4d_compositingtag.h"
#include "c4d_datetime.h"
#include "c4d_docsave.h"
#include "c4d_guid.h"
#include "c4d_viewpanel.h"
#include "c4d_viewpanel_basedraw.h"
#include "found.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// Documents written with a fixed clock, GUIDs and compositing-tag seed.
using DocumentRoundTrip = DeterministicDocument;

using memfile::LoadScene;
using memfile::SaveCheckedScene;

// A document read from `first` saves `first` again, and so does the document read from that.
void ExpectSavedAgainTheSame(const Bytes& first, BaseDocument* back) {
  // The caller keeps ownership of the document passed in; only the one loaded here is freed.
  const Bytes second = SaveCheckedScene(back);
  EXPECT_TRUE(hfbytes::SameBytes(first, second));
  // A second round shows that the result is stable: a load that changed something without showing
  // it in the first save would surface here.
  BaseDocument* again = LoadScene(second);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(second, SaveCheckedScene(again)));
  FreeSceneDocument(again);
}

// Object names and tag types in tree order, one line per object, indented by depth.
void Describe(const BaseObject* object, int depth, std::vector<std::string>& out) {
  // Siblings are walked in this loop and children by recursion, so the depth of the calls follows
  // the depth of the tree, not the number of objects. A null object adds nothing.
  for (; object; object = object->GetNext()) {
    std::string line(std::size_t(depth) * 2, ' ');
    // A line reads like "  child 0 5140 [5612]": two spaces per level, name, object type, then
    // each tag type in brackets in list order.
    line += Text(object->GetName()) + " " + std::to_string(object->GetType());
    for (const BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext())
      line += " [" + std::to_string(tag->GetType()) + "]";
    out.push_back(line);
    // The object's own line is pushed before its children are visited, which gives parents first.
    Describe(object->GetDown(), depth + 1, out);
  }
}

std::vector<std::string> Describe(const BaseDocument* doc) {
  std::vector<std::string> out;
  // For a document without objects the cast yields null and the list stays empty.
  Describe(dynamic_cast<const BaseObject*>(doc->GetFirstObject()), 0, out);
  return out;
}

TEST_F(DocumentRoundTrip, TreeOfNullsWithTags) {
  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);
  BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
  root->SetName(String("root"));
  root->SetRelPos(Vector(0, 100, 0));
  ASSERT_TRUE(doc->InsertObject(root, nullptr, nullptr));
  root->MakeTag(TAG_COMPOSITING);
  // The previous child, passed as the predecessor so that the children stay in the order they are
  // made. It is null for the first, and after the loop it is "child 2", which then becomes the
  // leaf's parent.
  BaseObject* pred = nullptr;
  for (int i = 0; i < 3; ++i) {
    BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
    child->SetName(String(("child " + std::to_string(i)).c_str()));
    // Each child gets another x scale (1, 2, 3), so the three don't hold the same data.
    child->SetAbsScale(Vector(1 + i, 1, 1));
    ASSERT_TRUE(doc->InsertObject(child, root, pred));
    child->MakeTag(i == 1 ? TAG_PROTECTION : TAG_PHONG);
    pred = child;
  }
  BaseObject* leaf = BaseObject::Alloc(OBJECT_NULL);
  leaf->SetName(String("leaf"));
  leaf->SetFrozenRot(Vector(0.25, 0, 0));
  ASSERT_TRUE(doc->InsertObject(leaf, pred, nullptr));
  // A tag type with no class of its own in these tests. It must still come back with its type and
  // its owner.
  BaseTag* plugin = leaf->MakeTag(1234567);
  plugin->SetName(String("unknown plug-in"));
  BaseObject* second = BaseObject::Alloc(OBJECT_NULL);
  second->SetName(String("second root"));
  ASSERT_TRUE(doc->InsertObject(second, nullptr, root));

  const Bytes first = SaveCheckedScene(doc);
  BaseDocument* back = LoadScene(first);
  ASSERT_NE(back, nullptr);
  const std::vector<std::string> expected{
      "root 5140 [5637]", "  child 0 5140 [5612]", "  child 1 5140 [5629]",
      "  child 2 5140 [5612]", "    leaf 5140 [1234567]", "second root 5140"};
  // The original is checked too, so a mistake in building the tree isn't taken for one in saving
  // or loading.
  EXPECT_EQ(Describe(doc), expected);
  EXPECT_EQ(Describe(back), expected);

  const BaseObject* backRoot = dynamic_cast<const BaseObject*>(back->GetFirstObject());
  ASSERT_NE(backRoot, nullptr);
  EXPECT_EQ(backRoot->GetDocument(), back);
  EXPECT_EQ(backRoot->GetRelPos(), Vector(0, 100, 0));
  // Goes from root to child 0, on to child 1 and child 2, then down to the leaf.
  const BaseObject* backLeaf = backRoot->GetDown()->GetNext()->GetNext()->GetDown();
  ASSERT_NE(backLeaf, nullptr);
  EXPECT_EQ(backLeaf->GetFrozenRot(), Vector(0.25, 0, 0));
  EXPECT_EQ(vemrotest::Found(backLeaf->GetTag(1234567), "the leaf's tag read back")->GetObject(), backLeaf);

  // The document that was read writes the same objects again.
  const Bytes again = SaveCheckedScene(back);
  // Only the object chunk is compared here, not the whole file. The search starts behind the file
  // header, which is not a chunk.
  const Bytes objects = ChunkBytes(Bytes(first.begin() + kHeaderSize, first.end()), 110107);
  // Without this, two files that both lack the chunk would compare as equal.
  ASSERT_FALSE(objects.empty());
  EXPECT_TRUE(hfbytes::SameBytes(objects, ChunkBytes(Bytes(again.begin() + kHeaderSize, again.end()), 110107)));
  FreeSceneDocument(back);
  FreeSceneDocument(doc);
}

TEST_F(DocumentRoundTrip, ViewsWithEditorCameras) {
  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);
  ViewPanel* panel = dynamic_cast<ViewPanel*>(doc->GetFirstViewPanel());
  ASSERT_NE(panel, nullptr);
  BaseDraw* perspective = panel->GetBaseDraw(0);
  ASSERT_NE(perspective, nullptr);
  // Fatal, because views 0 and 3 are used by index below.
  ASSERT_EQ(panel->GetViewList()->GetCount(), 4);

  EditorCamera* camera = perspective->GetEditorCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetType(), OBJECT_CAMERA);
  EXPECT_NE(dynamic_cast<CameraObjectData*>(camera->GetNodeData()), nullptr);
  EXPECT_TRUE(camera->GetDataInstance()->GetBool(CAMERA_EDITOR_MARK));
  EXPECT_EQ(camera->GetDataInstance()->GetFloat(CAMERA_SENSOR_WIDTH), 36.0);
  EXPECT_EQ(camera->GetAbsPos(), Vector(600.0001, 300.0, -600.0));
  GeData angle;
  ASSERT_TRUE(camera->GetParameter(ParameterPath(CAMERA_FIELD_OF_VIEW), angle, 0));
  // The same angle as for a camera made on its own, so the payload derives values for a view's
  // camera too.
  EXPECT_EQ(angle.GetFloat(), 0.9272952180016122);

  // View 0 gets a position and rotation, view 3 a scale, so cameras that were swapped or shared
  // between views on loading would show.
  camera->SetAbsPos(Vector(10, 20, 30));
  camera->SetAbsRot(Vector(0.5, -0.25, 0));
  panel->GetBaseDraw(3)->GetEditorCamera()->SetAbsScale(Vector(2, 2, 2));

  const Bytes first = SaveCheckedScene(doc);
  BaseDocument* back = LoadScene(first);
  ASSERT_NE(back, nullptr);
  ViewPanel* backPanel = dynamic_cast<ViewPanel*>(back->GetFirstViewPanel());
  ASSERT_NE(backPanel, nullptr);
  ASSERT_EQ(backPanel->GetViewList()->GetCount(), 4);
  EditorCamera* backCamera = backPanel->GetBaseDraw(0)->GetEditorCamera();
  EXPECT_EQ(backCamera->GetAbsPos(), Vector(10, 20, 30));
  EXPECT_EQ(backCamera->GetAbsRot(), Vector(0.5, -0.25, 0));
  // The loaded camera must belong to the new document, not to the one it was saved from.
  EXPECT_EQ(backCamera->GetDocument(), back);
  EXPECT_NE(dynamic_cast<CameraObjectData*>(backCamera->GetNodeData()), nullptr);
  EXPECT_EQ(backPanel->GetBaseDraw(3)->GetEditorCamera()->GetAbsScale(), Vector(2, 2, 2));

  // A copied view carries its own camera with the same placement.
  BaseDraw* copy = static_cast<BaseDraw*>(backPanel->GetBaseDraw(0)->GetClone(0, nullptr));
  ASSERT_NE(copy, nullptr);
  // A different pointer shows that the camera was copied with the view. Were it shared, moving one
  // view would move the other.
  EXPECT_NE(copy->GetEditorCamera(), backCamera);
  EXPECT_EQ(copy->GetEditorCamera()->GetAbsPos(), Vector(10, 20, 30));
  GeListNode* node = copy;
  // The copy was never put into a document, so no document frees it and the test has to.
  FreeListNode(node);

  // A view's camera settings come back with it (the standard front view's projection 4), and
  // the file saved again is the file read.
  EXPECT_EQ(backPanel->GetBaseDraw(3)->GetEditorCamera()->GetDataInstance()->GetInt32(CAMERA_PROJECTION), 4);
  ExpectSavedAgainTheSame(first, back);
  FreeSceneDocument(back);
  FreeSceneDocument(doc);
}

// Links held outside the document (a host's settings) make the saved nodes link targets, and a
// link inside it may point at a view's own camera, which the file holds only as settings: the
// document read back saves the same file, its own links still resolve and the camera link is
// empty.
TEST_F(DocumentRoundTrip, LinksFromOutsideAndToAViewsCameraSaveTheSameFileAfterALoad) {
  // An id for the test's own links, used on both linking objects so that one lookup serves for
  // each.
  constexpr Int32 kLinkId = 990001;
  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);
  BaseObject* target = BaseObject::Alloc(OBJECT_NULL);
  ASSERT_NE(target, nullptr);
  target->SetName(String("target"));
  // The three objects become roots in the order target, linking, watched. The checks after loading
  // find them by that order, through GetFirstObject and GetNext.
  ASSERT_TRUE(doc->InsertObject(target, nullptr, nullptr));
  BaseObject* linking = BaseObject::Alloc(OBJECT_NULL);
  ASSERT_NE(linking, nullptr);
  linking->SetName(String("linking"));
  ASSERT_TRUE(doc->InsertObject(linking, nullptr, target));
  BaseObject* watched = BaseObject::Alloc(OBJECT_NULL);
  ASSERT_NE(watched, nullptr);
  watched->SetName(String("watched"));
  ASSERT_TRUE(doc->InsertObject(watched, nullptr, linking));
  linking->GetDataInstance()->SetLink(kLinkId, target);
  BaseDraw* view = doc->GetActiveBaseDraw();
  ASSERT_NE(view, nullptr);
  // The camera belongs to the view and is not in the object tree, so after a load there is no node
  // for this link to find.
  watched->GetDataInstance()->SetLink(kLinkId, view->GetEditorCamera());
  // Stands for the host's settings. It is never saved itself, but its links must exist before the
  // first save so that the document and "watched" are link targets when they are written.
  BaseContainer outside;
  outside.SetLink(1, doc);
  outside.SetLink(2, watched);

  const Bytes first = SaveCheckedScene(doc);
  BaseDocument* back = LoadScene(first);
  ASSERT_NE(back, nullptr);
  const BaseObject* targetBack = static_cast<const BaseObject*>(back->GetFirstObject());
  ASSERT_NE(targetBack, nullptr);
  const BaseObject* linkingBack = targetBack->GetNext();
  ASSERT_NE(linkingBack, nullptr);
  const BaseObject* watchedBack = linkingBack->GetNext();
  ASSERT_NE(watchedBack, nullptr);
  // The link must lead to the loaded target, not to the object in the first document, which is
  // still alive at this point.
  EXPECT_EQ(linkingBack->GetDataInstance()->GetLink(kLinkId), targetBack);
  EXPECT_EQ(watchedBack->GetDataInstance()->GetLink(kLinkId), nullptr);
  // The outside links point into the first document, none at the loaded one. Equal bytes therefore
  // show that what they added to the file came back with the load.
  ExpectSavedAgainTheSame(first, back);
  FreeSceneDocument(back);
  FreeSceneDocument(doc);
}

}  // namespace
}  // namespace objtest
