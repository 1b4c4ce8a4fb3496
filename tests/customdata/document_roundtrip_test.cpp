// A document holding one value of each of these custom data types is saved, loaded and saved
// again: the values come back with their types and contents, links find their nodes again, and
// the file is stable.
#include <gtest/gtest.h>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_colorprofile.h"
#include "c4d_containerdata.h"
#include "c4d_datetime.h"
#include "c4d_docsave.h"
#include "c4d_elementgroup.h"
#include "c4d_entrylist.h"
#include "c4d_entrytree.h"
#include "c4d_guid.h"
#include "c4d_nodelinklist.h"
#include "c4d_rangedata.h"
#include "customdata_fixture.h"
#include "fixed_sources.h"

namespace cdt {
namespace {

// Lets a unique_ptr release the document through FreeSceneDocument, also when a failed ASSERT
// leaves the test early.
struct DocFree {
  void operator()(BaseDocument* d) const { FreeSceneDocument(d); }
};
using DocPtr = std::unique_ptr<BaseDocument, DocFree>;

using DocumentRoundTrip = fixedsources::FixedSourcesTest;

// Container ids of the values, one per type.
const Int32 kTypes[] = {CUSTOMDATATYPE_COLORPROFILE,   CUSTOMDATATYPE_NODELINKLIST, CUSTOMDATATYPE_CONTAINER,
                        CUSTOMDATATYPE_INTPAIRFLAG,    CUSTOMDATATYPE_RANGE,        CUSTOMDATATYPE_ENTRYLIST,
                        CUSTOMDATATYPE_SELECTIONENTRYLIST, CUSTOMDATATYPE_ENTRYTREE, CUSTOMDATATYPE_ELEMENTGROUP,
                        CUSTOMDATATYPE_SPLINESHAPE,    CUSTOMDATATYPE_SEGMENTEDSPLINESHAPE};
// The value of kTypes[i] is stored under kFirstId + i, so the eleven types take the ids 9000 to
// 9010 and the node link list is found at 9001.
constexpr Int32 kFirstId = 9000;

// A value of the type with some content of its own.
GeData Filled(Int32 type, BaseList2D* linked) {
  // The pointer leads into the payload held by this value, so the edits below show in what is
  // returned. Each cast must match its case label, as the pointer carries no type.
  GeData value = GeData::OfType(type);
  void* p = value.GetValuePointer(type);
  switch (type) {
    case CUSTOMDATATYPE_COLORPROFILE: static_cast<ColorProfileData*>(p)->SetBuiltInProfile(376); break;
    case CUSTOMDATATYPE_NODELINKLIST: static_cast<NodeLinkListData*>(p)->AddEntry(linked, 3); break;
    case CUSTOMDATATYPE_CONTAINER: static_cast<ContainerData*>(p)->container.SetInt32(4, 5); break;
    case CUSTOMDATATYPE_INTPAIRFLAG: static_cast<IntPairFlagData*>(p)->second = 9; break;
    case CUSTOMDATATYPE_RANGE: static_cast<RangeData*>(p)->SetRangeCount(3); break;
    case CUSTOMDATATYPE_ENTRYLIST: static_cast<EntryListData*>(p)->AddEntry(1, String("one"), GeData(Int32(1))); break;
    case CUSTOMDATATYPE_SELECTIONENTRYLIST: {
      auto* list = static_cast<SelectionEntryListData*>(p);
      list->AddEntry(2, String("two"), GeData(Float(2.0)));
      list->SetSelected(0);
      break;
    }
    case CUSTOMDATATYPE_ENTRYTREE: {
      auto* tree = static_cast<EntryTreeData*>(p);
      EntryTreeEntry* top = tree->AppendEntry(-1, String("top"), nullptr, GeData(), 264);
      tree->InsertEntry(-1, String("child"), nullptr, GeData(Int32(7)), 280, top, nullptr);
      break;
    }
    case CUSTOMDATATYPE_ELEMENTGROUP: static_cast<ElementGroupData*>(p)->AddGroup(4, GeData(), 2, 0); break;
    // The two spline shape types have no case and keep the content that GeData::OfType gives them.
    default: break;
  }
  return value;
}

TEST_F(DocumentRoundTrip, OneValueOfEachTypeSurvivesSaveAndLoad) {
  DocPtr doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  // The object goes into the document before the values are filled, because the node link list
  // needs a node that is saved along with it.
  BaseObject* object = BaseObject::Alloc(OBJECT_NULL);
  object->SetName(String("linked"));
  ASSERT_TRUE(doc->InsertObject(object, nullptr, nullptr));
  BaseContainer& bc = doc->GetDataContainer();
  for (Int32 i = 0; i < Int32(std::size(kTypes)); ++i) {
    bc.SetData(kFirstId + i, Filled(kTypes[i], object));
    // Checking the type right after storing tells a value that the container did not take from one
    // that was lost in saving or loading.
    ASSERT_EQ(bc.GetData(kFirstId + i).GetType(), kTypes[i]);
  }

  const Bytes first = memfile::SaveCheckedScene(doc.get());
  DocPtr loaded(memfile::LoadScene(first));
  ASSERT_TRUE(loaded);
  const BaseContainer& back = loaded->GetDataContainer();
  for (Int32 i = 0; i < Int32(std::size(kTypes)); ++i) {
    SCOPED_TRACE(kTypes[i]);
    const GeData& value = back.GetData(kFirstId + i);
    ASSERT_EQ(value.GetType(), kTypes[i]);
    // The link list is checked by its content and not by its bytes: its entry must point at the
    // object of the loaded document, not at the one in the original. The continue passes over the
    // byte comparison below.
    if (kTypes[i] == CUSTOMDATATYPE_NODELINKLIST) {
      const auto* list = Payload<NodeLinkListData>(value, kTypes[i]);
      ASSERT_EQ(list->GetEntryCount(), 1);
      EXPECT_EQ(list->GetEntryNode(0), loaded->GetFirstObject()) << "the link finds the loaded object";
      EXPECT_EQ(list->GetEntryFlags(0), 3);
      continue;
    }
    // Both values are written anew outside any document, so a difference points to this one value
    // and not to the scene around it.
    EXPECT_TRUE(hfbytes::SameBytes(WriteValue(bc.GetData(kFirstId + i)), WriteValue(value)));
  }

  // Stability is judged between the second and the third save, each made from a loaded document.
  // The first save, made from the document built in memory, is not compared with them.
  const Bytes second = memfile::SaveCheckedScene(loaded.get());
  DocPtr reloaded(memfile::LoadScene(second));
  ASSERT_TRUE(reloaded);
  EXPECT_TRUE(hfbytes::SameBytes(second, memfile::SaveCheckedScene(reloaded.get())));
}

}  // namespace
}  // namespace cdt
