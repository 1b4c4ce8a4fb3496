// A document with a joint chain, a weighted and skinned mesh, a level-of-detail object, volume
// objects, a fracture object and a sky: saved, loaded with its links resolved, and byte-stable
// from the first reload on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "c4d_basecontainer.h"
#include "c4d_basedocument.h"
#include "c4d_customdatatype.h"
#include "c4d_fractureobject.h"
#include "c4d_gedata.h"
#include "c4d_jointobject.h"
#include "c4d_lodobject.h"
#include "c4d_nodelinklist.h"
#include "c4d_parameterpath.h"
#include "c4d_pointobject.h"
#include "c4d_rootlists.h"
#include "c4d_skinobject.h"
#include "c4d_skyobject.h"
#include "c4d_volumeobjects.h"
#include "c4d_weighttag.h"
#include "found.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace {

using CharacterDocument = DeterministicDocument;
using memfile::LoadScene;
using memfile::SaveCheckedScene;

// Returns the object it inserted, so an allocation can be placed and named in one statement.
// Without a parent the object goes to the top level, where TopObject can find it again.
BaseObject* Add(BaseDocument* doc, BaseObject* object, BaseObject* parent = nullptr) {
  doc->InsertObject(object, parent, nullptr);
  return object;
}

// Builds the whole scene by hand with values the test looks for after loading. The caller gets the
// document and frees it with FreeSceneDocument.
BaseDocument* MakeCharacterDocument() {
  BaseDocument* doc = NewSceneDocument();
  BaseObject* root = Add(doc, BaseObject::Alloc(OBJECT_JOINT));
  BaseObject* tip = Add(doc, BaseObject::Alloc(OBJECT_JOINT), root);
  // Unrotated axes and an offset of 10 along Z: the root's bone is therefore 10 long, the length
  // expected in the root's weight entry after loading.
  tip->SetGlobalMatrix(Matrix(Vector(0, 0, 10), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)));
  // The tip must already be in place, because in the default length mode the bone comes from a
  // child joint. Setting the shape as a parameter lets the joint react to the change.
  root->SetParameter(ParameterPath(2003), GeData(Int32(4)), 0);  // shows its bone

  PolygonObject* mesh = PolygonObject::Alloc(4, 1);
  // Gives (0,0,0), (1,0,3), (2,0,6) and (3,0,9); the last one is what the loaded skin must hold as
  // rest point 3.
  for (Int32 i = 0; i < 4; ++i) mesh->GetPoints()[i] = Vector(i, 0, i * 3.0);
  mesh->GetPolygons()[0] = CPolygon{0, 1, 2, 3};
  Add(doc, mesh);
  auto* weights = dynamic_cast<WeightTagData*>(mesh->MakeTag(TAG_WEIGHT)->GetNodeData());
  // The order matters: the root becomes entry 0 and the tip entry 1. Each joint weights a
  // different point, the root point 0 and the tip point 3, so swapped entries would show.
  for (BaseObject* joint : {root, tip}) {
    WeightTagJoint* entry = weights->entries.Append();
    entry->Bind(joint);
    entry->weights.SetWeight(joint == root ? 0 : 3, 0.75);
  }

  BaseObject* skin = Add(doc, BaseObject::Alloc(OBJECT_SKIN));
  // The pointer leads to the list inside the skin's container, so the entry is added in place. The
  // static cast is valid only because the requested type id is that of a node link list.
  static_cast<NodeLinkListData*>(skin->GetDataInstance()->GetValuePointer(SKIN_OBJECTS, CUSTOMDATATYPE_NODELINKLIST))
      ->AddEntry(mesh, 0);
  skin->GetDataInstance()->SetInt32(2005, 0);
  skin->GetDataInstance()->SetBool(2006, true);
  skin->SetParameter(ParameterPath(2006), GeData(Int32(1)), 0);

  BaseObject* lod = Add(doc, BaseObject::Alloc(OBJECT_LOD));
  lod->SetParameter(ParameterPath(LOD_LEVELS), GeData(Int32(3)), 0);
  BaseObject* group = Add(doc, BaseObject::Alloc(OBJECT_VOLUMEGROUP));
  dynamic_cast<VolumeGroupData*>(group->GetNodeData())->GetObjects()->Append(BaseObject::Alloc(OBJECT_NULL));
  Add(doc, BaseObject::Alloc(OBJECT_VOLUMEBUILDER));
  BaseObject* fracture = Add(doc, BaseObject::Alloc(OBJECT_FRACTURE));
  // The link sits in slot 1 and points at the fracture object's own first tag, so after loading
  // slot 1 of tagIndices must be 0.
  dynamic_cast<MoGraphFractureVoronoiObject*>(fracture->GetNodeData())->links[1]->SetLink(fracture->MakeTag(TAG_DISPLAY));
  doc->CreateSky();
  return doc;
}

// Walks the top level only and returns the first object of the type, or null. A search for a joint
// therefore finds the root and not the tip beneath it.
const BaseObject* TopObject(const BaseDocument* doc, Int32 type) {
  for (auto* o = dynamic_cast<const BaseObject*>(doc->GetFirstObject()); o; o = o->GetNext())
    if (o->GetType() == type) return o;
  return nullptr;
}

// Null stands for a missing object as well as for a payload of another type, so one check after
// TopObject covers both.
template <typename T>
T* PayloadPtr(const BaseObject* object) {
  return object ? dynamic_cast<T*>(object->GetNodeData()) : nullptr;
}

TEST_F(CharacterDocument, SavedLoadedAndStable) {
  BaseDocument* doc = MakeCharacterDocument();
  ASSERT_NE(doc, nullptr);
  const Bytes first = SaveCheckedScene(doc);
  // The document fuzz target's seed is this file: set the variable to a path to write it again.
  if (const char* seed = std::getenv("VEMRO_WRITE_CHARACTER_SEED"))
    std::ofstream(seed, std::ios::binary).write(reinterpret_cast<const char*>(first.data()), long(first.size()));
  BaseDocument* back = LoadScene(first);
  ASSERT_NE(back, nullptr);

  const BaseObject* sky = TopObject(back, OBJECT_SKY);
  ASSERT_NE(PayloadPtr<SkyShaderObjectData>(sky), nullptr);
  // Links are compared with nodes of the loaded document: a link still pointing into the saved one
  // would fail.
  EXPECT_EQ(PayloadPtr<SkyShaderObjectData>(sky)->forward.GetLink(), back->GetFirstMaterial());
  EXPECT_NE(PayloadPtr<VolumeBuilderData>(TopObject(back, OBJECT_VOLUMEBUILDER)), nullptr);
  const VolumeGroupData* group = PayloadPtr<VolumeGroupData>(TopObject(back, OBJECT_VOLUMEGROUP));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetObjects()->GetCount(), 1);
  const auto* fracture = PayloadPtr<MoGraphFractureVoronoiObject>(TopObject(back, OBJECT_FRACTURE));
  ASSERT_NE(fracture, nullptr);
  ASSERT_EQ(fracture->tagIndices.GetCount(), 10);
  EXPECT_EQ(fracture->tagIndices[1], 0);
  EXPECT_EQ(fracture->links[1]->GetLink(), TopObject(back, OBJECT_FRACTURE)->GetFirstTag());
  GeData levels;
  ASSERT_TRUE(TopObject(back, OBJECT_LOD)->GetParameter(ParameterPath(LOD_LEVELS), levels, 0));
  EXPECT_EQ(levels.GetInt32(), 3);
  const SkinObjectData* skin = PayloadPtr<SkinObjectData>(TopObject(back, OBJECT_SKIN));
  ASSERT_NE(skin, nullptr);
  const BaseObject* mesh = TopObject(back, OBJECT_POLYGON);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(skin->entries.GetCount(), 1);
  EXPECT_EQ(skin->entries[0].record.link->GetLink(), mesh);
  EXPECT_EQ(skin->entries[0].restPoints[3], Vector(3, 0, 9));

  const BaseObject* root = TopObject(back, OBJECT_JOINT);
  ASSERT_NE(PayloadPtr<JointObjectData>(root), nullptr);
  // Six points are the double pyramid that shape 4 gives the root.
  EXPECT_EQ(PointObject::GetPointCountOf(root), 6);
  const auto* weights =
      dynamic_cast<WeightTagData*>(vemrotest::Found(mesh->GetTag(TAG_WEIGHT), "the mesh's weight tag")->GetNodeData());
  ASSERT_NE(weights, nullptr);
  ASSERT_EQ(weights->entries.GetCount(), 2);
  EXPECT_EQ(weights->entries[0].GetJoint(), root);
  EXPECT_EQ(weights->entries[1].GetJoint(), root->GetDown());
  EXPECT_EQ(weights->entries[0].length, 10.0);
  // The bind matrix keeps the tip's global position from the moment Bind was called, which is why
  // the tip is moved before the weights are made.
  EXPECT_EQ(weights->entries[1].bindGlobal.off, Vector(0, 0, 10));
  EXPECT_NE(weights->entries[1].weights.GetWeight(3), 0.0);

  // The first file is not compared, since loading may change what is written next. From here on
  // the bytes must repeat: the third document has to save exactly what it was loaded from.
  const Bytes again = SaveCheckedScene(back);
  BaseDocument* third = LoadScene(again);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(SaveCheckedScene(third), again));
  FreeSceneDocument(third);
  FreeSceneDocument(back);
  FreeSceneDocument(doc);
}

}  // namespace
}  // namespace objtest
