// Loading and saving a document while one of its allocations fails: each run either completes
// with exactly the undisturbed result or fails cleanly, never crashes, and gives back every block
// it took.
#include <gtest/gtest.h>

#include <functional>

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_material.h"
#include "c4d_memory.h"
#include "c4d_scenehook.h"
#include "c4d_takesystemhook.h"
#include "document_fixture.h"
#include "memory_testing.h"
#include "sweep_points.h"

namespace doctest {
namespace {

struct SwitchesOff {
  ~SwitchesOff() {
    SetMemoryAllocationObserver(nullptr);
    SetMemoryFailureCountdown(0);
    SetMemoryBlockCounting(false);
  }
};

// A small document with an object tree, a tag and a material.
Bytes SmallSavedDocument() {
  DocPtr doc(NewSceneDocument());
  EXPECT_NE(doc.get(), nullptr);
  if (!doc.get()) return {};
  BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
  root->SetName(String("root"));
  EXPECT_TRUE(doc->InsertObject(root, nullptr, nullptr));
  BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
  child->SetName(String("child"));
  EXPECT_TRUE(doc->InsertObject(child, root, nullptr));
  child->MakeTag(TAG_PHONG);
  BaseList2D* material = NewObj<BaseList2D>(NODETYPE_MATERIAL);
  material->SetName(String("paint"));
  EXPECT_TRUE(doc->InsertMaterial(material, nullptr));
  bool ok = false;
  Bytes file = Save(doc.get(), &ok);
  EXPECT_TRUE(ok);
  return file;
}

Bool LoadedCompletely(const BaseDocument* doc) {
  const BaseList2D* root = doc->GetFirstObject();
  const BaseList2D* material = doc->GetFirstMaterial();
  return root && root->GetName() == String("root") && root->GetDown() &&
         static_cast<const BaseList2D*>(root->GetDown())->GetName() == String("child") && material &&
         material->GetName() == String("paint");
}

TEST_F(DocumentTest, LoadWithAFailingAllocationLoadsOrFailsCleanly) {
  SwitchesOff off;
  const Bytes file = SmallSavedDocument();
  ASSERT_FALSE(file.empty());
  {
    DocPtr warm(Load(file));  // first use may set up lasting tables
    ASSERT_NE(warm.get(), nullptr);
    ASSERT_TRUE(LoadedCompletely(warm.get()));
  }
  // The allocations of a load, and where each is made.
  vemrotest::sites::Start();
  SetMemoryAllocationObserver(vemrotest::sites::Note);
  {
    DocPtr doc(Load(file));
    ASSERT_NE(doc.get(), nullptr);
  }
  SetMemoryAllocationObserver(nullptr);
  const std::vector<int> sites = vemrotest::sites::Finish();
  const long total = static_cast<long>(sites.size());
  // Every one of the first few hundred allocations, a sample of the rest (all of them with
  // VEMRO_EVERY_POINT=1), the first of each site, and one past the end.
  const long step = vemrotest::EveryPointAsked() ? 1 : 37;
  std::vector<long> points;
  for (long n = 1; n <= total; n += n < 250 ? 1 : step) points.push_back(n);
  vemrotest::AddFirstOfEachSite(points, sites, 1, total);
  points.push_back(total + 1);
  Int failedLoads = 0;
  Bool finished = false;
  for (const long n : points) {
    SCOPED_TRACE(n);
    SetMemoryBlockCounting(true);
    {
      SetMemoryFailureCountdown(n);
      DocPtr doc(Load(file));
      finished = GetMemoryFailureCountdown() != 0;  // the load needed fewer than n blocks
      SetMemoryFailureCountdown(0);
      if (finished) {
        ASSERT_NE(doc.get(), nullptr);
        EXPECT_TRUE(LoadedCompletely(doc.get()));
      } else if (!doc.get()) {
        ++failedLoads;
      }
    }
    EXPECT_EQ(GetMemoryBlockBalance(), 0);
    SetMemoryBlockCounting(false);
  }
  // Without the document node itself there is no document to hand out.
  EXPECT_GE(failedLoads, 1);
  EXPECT_TRUE(finished);
}

// Objects with a tag, a standard material, a take beside the main take, and the scene hooks
// every document carries.
BaseDocument* SmallDocument() {
  BaseDocument* doc = NewSceneDocument();
  if (!doc) return nullptr;
  BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
  BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
  BaseMaterial* material = Material::Alloc();
  if (!root || !child || !material) return doc;
  root->SetName(String("root"));
  child->SetName(String("child"));
  doc->InsertObject(root, nullptr, nullptr);
  doc->InsertObject(child, root, nullptr);
  child->MakeTag(TAG_PHONG);
  material->SetName(String("paint"));
  doc->InsertMaterial(material, nullptr);
  if (TakeSystemHook* takes = GetTakeSystemHook(doc)) takes->AddTake(doc, String("Shot"), nullptr);
  return doc;
}

// Runs one operation with allocation n failing; finished tells whether it needed fewer than n
// allocations (then nothing failed).
template <typename Run>
void WithFailure(Int n, bool& finished, Run run) {
  SetMemoryBlockCounting(true);
  SetMemoryFailureCountdown(n);
  run();
  finished = GetMemoryFailureCountdown() != 0;
  SetMemoryFailureCountdown(0);
  EXPECT_EQ(GetMemoryBlockBalance(), 0) << "allocation " << n;
  SetMemoryBlockCounting(false);
}

TEST_F(DocumentTest, EveryFailedAllocationOfASaveFailsIt) {
  SwitchesOff off;
  DocPtr doc(SmallDocument());
  ASSERT_NE(doc.get(), nullptr);
  ASSERT_NE(doc->GetFirstMaterial(), nullptr);
  // The first save leaves what it records in the document; from the second on saves repeat.
  memfile::SaveCheckedScene(doc.get());
  const Bytes expected = memfile::SaveCheckedScene(doc.get());
  Int failed = 0;
  bool finished = false;
  for (Int n = 1; !finished; ++n) {
    bool ok = false;
    Bytes bytes;
    WithFailure(n, finished, [&] {
      MemoryFile memory;
      Filename name;
      name.SetMemoryWriteMode(&memory);
      ok = WriteSceneFile(doc.get(), name);
      // The bytes are gathered with the failure switched off, so only the save is under test.
      const Int left = GetMemoryFailureCountdown();
      SetMemoryFailureCountdown(0);
      bytes = memfile::Joined(memory);
      SetMemoryFailureCountdown(left);
    });
    if (!ok) {
      ++failed;
      EXPECT_FALSE(finished) << "allocation " << n;
    } else if (bytes != expected) {
      ADD_FAILURE() << "allocation " << n << ": saved, but not the undisturbed bytes";
    }
  }
  EXPECT_GT(failed, 0);
  // The document itself came through every failed save unchanged.
  EXPECT_EQ(Save(doc.get()), expected);
}

TEST_F(DocumentTest, EveryFailedAllocationOfALoadFailsIt) {
  SwitchesOff off;
  DocPtr original(SmallDocument());
  ASSERT_NE(original.get(), nullptr);
  const Bytes file = memfile::SaveCheckedScene(original.get());
  Bytes expected;
  {
    DocPtr loaded(Load(file));
    ASSERT_NE(loaded.get(), nullptr);
    expected = memfile::SaveCheckedScene(loaded.get());
  }
  Int failed = 0;
  bool finished = false;
  for (Int n = 1; !finished; ++n) {
    Bytes again;
    bool loaded = false;
    WithFailure(n, finished, [&] {
      DocPtr doc(Load(file));
      loaded = doc.get() != nullptr;
      // Saved with the failure switched off, so only the load is under test.
      if (loaded) {
        const Int left = GetMemoryFailureCountdown();
        SetMemoryFailureCountdown(0);
        again = memfile::SaveCheckedScene(doc.get());
        SetMemoryFailureCountdown(left);
      }
    });
    if (!loaded) {
      ++failed;
      EXPECT_FALSE(finished) << "allocation " << n;
    } else if (again != expected) {
      ADD_FAILURE() << "allocation " << n << ": loaded, but lost content";
    }
  }
  EXPECT_GT(failed, 0);
}

// The kinds of the nodes at the top of each of a document's six lists (a missing list shows as an
// empty one).
std::vector<std::string> ListsOf(const BaseDocument* doc) {
  const RootList2D* lists[] = {doc->GetObjectList(),     doc->GetMaterialList(),   doc->GetLayerList(),
                               doc->GetRenderDataList(), doc->GetViewPanelList(), doc->GetSceneHookList()};
  std::vector<std::string> nodes;
  for (const RootList2D* list : lists) {
    std::string names;
    for (const GeListNode* n = list ? list->GetFirst() : nullptr; n; n = n->GetNext()) {
      names += std::to_string(static_cast<const BaseList2D*>(n)->GetType()) + " ";
    }
    nodes.push_back(names);
  }
  return nodes;
}

// A new document is null only when its own memory cannot be had. A failed allocation within it
// leaves a list missing, which takes nothing (an insertion there answers false, and the node stays
// the caller's) and is not saved: the document saves what it took, and that loads back. A copy is
// null or holds all of its original (a list the original has empty may be missing).
TEST_F(DocumentTest, EveryFailedAllocationOfANewOrCopiedDocumentLeavesItWholeOrNone) {
  SwitchesOff off;
  {
    DocPtr warm(Load(SmallSavedDocument()));  // first use may set up lasting tables
    ASSERT_NE(warm.get(), nullptr);
  }
  Int failed = 0, withoutAList = 0;
  bool finished = false;
  for (Int n = 1; !finished; ++n) {
    WithFailure(n, finished, [&] {
      DocPtr doc(NewSceneDocument());
      const Int left = GetMemoryFailureCountdown();
      SetMemoryFailureCountdown(0);
      if (!doc.get()) {
        ++failed;
        EXPECT_EQ(n, 1) << "null with the document's own memory had";
        SetMemoryFailureCountdown(left);
        return;
      }
      withoutAList += !doc->GetObjectList() || !doc->GetMaterialList() || !doc->GetLayerList() ||
                      !doc->GetRenderDataList() || !doc->GetViewPanelList() || !doc->GetSceneHookList();
      BaseObject* object = BaseObject::Alloc(OBJECT_NULL);
      object->SetName(String("root"));
      const Bool objectTaken = doc->InsertObject(object, nullptr, nullptr);
      EXPECT_EQ(objectTaken, doc->GetObjectList() != nullptr) << "allocation " << n;
      if (!objectTaken) BaseObject::Free(object);
      BaseList2D* material = NewObj<BaseList2D>(NODETYPE_MATERIAL);
      material->SetName(String("paint"));
      const Bool materialTaken = doc->InsertMaterial(material, nullptr);
      EXPECT_EQ(materialTaken, doc->GetMaterialList() != nullptr) << "allocation " << n;
      if (!materialTaken) DeleteObj(material);
      EXPECT_EQ(doc->CreateSky() != nullptr, objectTaken && materialTaken) << "allocation " << n;
      bool saved = false;
      const Bytes file = Save(doc.get(), &saved);
      if (saved) {
        DocPtr back(Load(file));
        ASSERT_NE(back.get(), nullptr) << "allocation " << n;
        const BaseList2D* root = back->GetFirstObject();
        const BaseList2D* paint = back->GetFirstMaterial();
        EXPECT_EQ(root != nullptr && root->GetName() == String("root"), objectTaken) << "allocation " << n;
        EXPECT_EQ(paint != nullptr && paint->GetName() == String("paint"), materialTaken) << "allocation " << n;
      }
      SetMemoryFailureCountdown(left);
    });
  }
  EXPECT_EQ(failed, 1);
  EXPECT_GT(withoutAList, 0);

  DocPtr original(SmallDocument());
  ASSERT_NE(original.get(), nullptr);
  const std::vector<std::string> expected = ListsOf(original.get());
  failed = 0;
  finished = false;
  for (Int n = 1; !finished; ++n) {
    WithFailure(n, finished, [&] {
      DocPtr copy(static_cast<BaseDocument*>(original->GetClone(0, nullptr)));
      if (!copy.get()) {
        ++failed;
        return;
      }
      const Int left = GetMemoryFailureCountdown();
      SetMemoryFailureCountdown(0);
      EXPECT_EQ(ListsOf(copy.get()), expected) << "allocation " << n << ": copied, but not whole";
      SetMemoryFailureCountdown(left);
    });
  }
  EXPECT_GT(failed, 0);
}

TEST_F(DocumentTest, MergeFreesTheMaterialsItCannotPlace) {
  SwitchesOff off;
  DocPtr source(SmallDocument());
  ASSERT_NE(source.get(), nullptr);
  Bytes file = memfile::SaveCheckedScene(source.get());
  Filename name;
  name.SetMemoryReadMode(file.data(), Int64(file.size()));
  {
    DocPtr warm(NewSceneDocument());  // first use may set up lasting tables
    ASSERT_TRUE(MergeDocument(warm.get(), name, MERGE_MATERIALS | MERGE_OBJECTS));
  }
  SetMemoryBlockCounting(true);
  // A target whose material list could not be made when it was created.
  DocPtr target;
  for (Int n = 1; n < 1000 && !target.get(); ++n) {
    SetMemoryFailureCountdown(n);
    BaseDocument* doc = NewObj<BaseDocument>();
    SetMemoryFailureCountdown(0);
    BaseList2D* probe = NewObj<BaseList2D>(NODETYPE_MATERIAL);
    const Bool placed = doc && doc->InsertMaterial(probe, nullptr);
    if (!placed) DeleteObj(probe);
    if (doc && !placed) target.doc = doc;
    else FreeSceneDocument(doc);
  }
  ASSERT_NE(target.get(), nullptr);
  {
    EXPECT_TRUE(MergeDocument(target.get(), name, MERGE_MATERIALS | MERGE_OBJECTS));
    EXPECT_EQ(target->GetFirstMaterial(), nullptr);
    ASSERT_NE(target->GetFirstObject(), nullptr);
    FreeSceneDocument(target.doc);
  }
  EXPECT_EQ(GetMemoryBlockBalance(), 0);
}

}  // namespace
}  // namespace doctest
