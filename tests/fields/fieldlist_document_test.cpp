// A document whose object holds field lists in its container (one directly, one inside a
// sub-container) is saved, loaded, copied and saved again.
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_docsave.h"
#include "fields_fixture.h"

namespace fields {
namespace {

struct DocumentFree {
  void operator()(BaseDocument* d) const { FreeSceneDocument(d); }
};
using DocumentPtr = std::unique_ptr<BaseDocument, DocumentFree>;

constexpr Int32 kListId = 2000;
constexpr Int32 kSubContainerId = 2001;

using FieldListDocument = FieldsTest;

TEST_F(FieldListDocument, FieldListsInContainersSurviveSaveLoadAndCopy) {
  DocumentPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  BaseObject* holder = BaseObject::Alloc(OBJECT_NULL);
  ASSERT_TRUE(holder);
  holder->SetName(String("holder"));
  ASSERT_TRUE(doc->InsertObject(holder, nullptr, nullptr));
  GeData list = NewFieldList();
  FillTree(ListOf(list));
  holder->GetDataInstance()->SetData(kListId, list);
  BaseContainer sub;
  GeData nested = NewFieldList();
  AddLayer(ListOf(nested), nullptr, FIELDLAYER_TYPE_OLD, 60);
  sub.SetData(1, nested);
  holder->GetDataInstance()->SetContainer(kSubContainerId, sub);

  const Bytes first = memfile::SaveCheckedScene(doc.get());
  DocumentPtr loaded(memfile::LoadScene(first));
  ASSERT_TRUE(loaded);
  BaseList2D* back = loaded->GetFirstObject();
  ASSERT_TRUE(back);
  const GeData& backList = back->GetDataInstance()->GetData(kListId);
  ASSERT_EQ(backList.GetType(), CUSTOMDATATYPE_FIELDLIST);
  EXPECT_TRUE(backList == list);
  EXPECT_EQ(LayerCount(ListOf(backList)), 5u);
  EXPECT_TRUE(hfbytes::SameBytes(WriteValue(list), WriteValue(backList)));
  const BaseContainer* backSub = back->GetDataInstance()->GetContainerInstance(kSubContainerId);
  ASSERT_TRUE(backSub);
  ASSERT_EQ(backSub->GetData(1).GetType(), CUSTOMDATATYPE_FIELDLIST);
  EXPECT_EQ(ListOf(backSub->GetData(1))->GetFirstLayer()->GetValueK(), 60);

  // The object's copy carries equal lists that write the same bytes.
  GeListNode* clone = back->GetClone(0, nullptr);
  ASSERT_TRUE(clone);
  const GeData& cloneList = static_cast<BaseList2D*>(clone)->GetDataInstance()->GetData(kListId);
  ASSERT_EQ(cloneList.GetType(), CUSTOMDATATYPE_FIELDLIST);
  EXPECT_NE(ListOf(cloneList)->GetFirstLayer(), ListOf(backList)->GetFirstLayer());
  EXPECT_TRUE(hfbytes::SameBytes(WriteValue(backList), WriteValue(cloneList)));
  FreeListNode(clone);

  // From the first load on the file is stable (take folders write their first save apart).
  const Bytes second = memfile::SaveCheckedScene(loaded.get());
  DocumentPtr reloaded(memfile::LoadScene(second));
  ASSERT_TRUE(reloaded);
  EXPECT_TRUE(hfbytes::SameBytes(second, memfile::SaveCheckedScene(reloaded.get())));
}

}  // namespace
}  // namespace fields
