// Loading a document while one of its allocations fails: the load either completes or fails
// cleanly, never crashes, and gives back every block it took.
#include <gtest/gtest.h>

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_memory.h"
#include "document_fixture.h"
#include "memory_testing.h"

namespace doctest {
namespace {

struct SwitchesOff {
  ~SwitchesOff() {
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
  // Every one of the first few hundred allocations, then a sample of the rest up to the end.
  Int failedLoads = 0;
  Bool finished = false;
  for (Int n = 1; !finished; n += n < 250 ? 1 : 37) {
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

}  // namespace
}  // namespace doctest
