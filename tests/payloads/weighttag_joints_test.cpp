// Weight tags: the joint list built from the entries, bind poses reset to the objects' present
// placement, and copies that cut weights past the points of the object they land on.
#include <gtest/gtest.h>

#include <string>

#include "c4d_basecontainer.h"
#include "c4d_entrytree.h"
#include "c4d_jointobject.h"
#include "c4d_link.h"
#include "c4d_pointobject.h"
#include "c4d_weighttag.h"
#include "../objects/objects_fixture.h"
#include "payload_fixture.h"

namespace weighttagjoints {
namespace {

using namespace scenedoc;
using objtest::MakeObject;
using objtest::Owned;
using objtest::PayloadOf;
using objtest::Text;

// Unit axes at offset v, so a placement is a pure shift and the inverse of At(v) is At(-v). The
// bind pose test relies on this when it compares the inverse matrix.
Matrix At(const Vector& v) { return Matrix(v, Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)); }

// Appends below the parent's existing children, so the objects keep the order in which they were
// made. The parent's hierarchy holds the object afterwards and the returned pointer is only for
// looking at it.
BaseObject* Named(Int32 type, const char* name, BaseObject* parent) {
  BaseObject* object = BaseObject::Alloc(type);
  object->SetName(String(name));
  object->InsertUnderLast(parent);
  return object;
}

// Packs the three checked properties of a row into one string: name, value, and a star when the
// row is selected. A selected row "Tip" with value 1 gives "Tip:1*".
std::string RowText(const EntryTreeEntry* row) {
  return Text(row->name) + ":" + std::to_string(row->value) + ((row->flags & ENTRYTREE_SELECTED) ? "*" : "");
}

TEST(WeightTagJointList, RowsFollowTheEntriesAndTheirLinks) {
  Owned<BaseObject> mesh(PolygonObject::Alloc(4, 1));
  BaseObject* root = Named(OBJECT_JOINT, "Root", mesh.get());
  BaseObject* tip = Named(OBJECT_JOINT, "Tip", mesh.get());
  BaseObject* handle = Named(OBJECT_NULL, "Handle", mesh.get());
  BaseObject* goal = Named(OBJECT_NULL, "Goal", mesh.get());
  BaseTag* tag = mesh->MakeTag(TAG_WEIGHT);
  ASSERT_NE(tag, nullptr);
  // A reference into the tag's own payload, so entries added here are the ones BuildJointList
  // reads, with no step to write them back.
  WeightTagData& data = PayloadOf<WeightTagData>(*tag);
  ASSERT_TRUE(data.entries.Append()->Bind(root));
  ASSERT_TRUE(data.entries.Append()->Bind(tip));
  data.entries.Append();  // an entry without an object still gets its row
  // The mark on entry 1 has to reappear as the selected flag of the second row, the star in
  // "Tip:1*".
  data.entries[1].flags = WEIGHTJOINT_MARKED;
  for (BaseObject* linked : {handle, goal}) {
    JointLink* link = data.entries[0].links.Append();
    // The record starts without a link to fill, so MakeLink has to succeed before record.link is
    // used on the next line.
    ASSERT_TRUE(link && link->record.MakeLink());
    link->record.link->SetLink(linked);
    // Values 5 and 6 differ from the positions 0 and 1, so the child rows show that they carry the
    // link's value and not its index.
    link->value = linked == handle ? 5 : 6;
  }

  for (int pass = 0; pass < 2; ++pass) {  // a rebuild replaces the rows
    ASSERT_TRUE(data.BuildJointList());
    // Fetched anew in each pass, because the rebuild may have put other data into the container
    // and a pointer from the first pass could be stale.
    const auto* tree =
        static_cast<const EntryTreeData*>(tag->GetDataInstance()->GetValuePointer(2009, CUSTOMDATATYPE_ENTRYTREE));
    ASSERT_NE(tree, nullptr);
    // The tree links back to the tag that it was built for.
    EXPECT_EQ(tree->GetOwnerLink()->GetLink(), tag);
    const EntryTreeEntry* first = tree->GetFirst();
    ASSERT_NE(first, nullptr);
    const EntryTreeEntry* second = EntryTreeData::GetNext(first);
    ASSERT_NE(second, nullptr);
    const EntryTreeEntry* third = EntryTreeData::GetNext(second);
    ASSERT_NE(third, nullptr);
    // Exactly three top rows. In the second pass this fails if the rebuild appended to the old
    // rows, which would give six.
    EXPECT_EQ(EntryTreeData::GetNext(third), nullptr);
    // A top row takes its name from the bound object and its value from the entry's index; the
    // unbound third entry therefore reads ":2", with an empty name.
    EXPECT_EQ(RowText(first), "Root:0");
    EXPECT_EQ(RowText(second), "Tip:1*");
    EXPECT_EQ(RowText(third), ":2");
    EXPECT_EQ(first->link->GetLink(), root);
    const EntryTreeEntry* child = EntryTreeData::GetFirstChild(first);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(RowText(child), "Handle:5");
    EXPECT_EQ(child->link->GetLink(), handle);
    ASSERT_NE(EntryTreeData::GetNext(child), nullptr);
    EXPECT_EQ(RowText(EntryTreeData::GetNext(child)), "Goal:6");
    // Entry 1 has no links, so its row has no children.
    EXPECT_EQ(EntryTreeData::GetFirstChild(second), nullptr);
  }

  // Without a tag there is no container to put the tree into, and the build reports failure.
  WeightTagData loose;  // no tag, no container
  EXPECT_FALSE(loose.BuildJointList());
}

TEST(WeightTagJointList, BindPoseResetToThePresentPlacement) {
  Owned<BaseObject> null = MakeObject(OBJECT_NULL);
  // The null is bound at x = 1 and moved to x = 5 in each case below, so the offset found
  // afterwards tells whether its entry was reset.
  null->SetGlobalMatrix(At(Vector(1, 0, 0)));
  Owned<BaseObject> joint = MakeObject(OBJECT_JOINT);
  joint->GetDataInstance()->SetInt32(JOINT_BONE_AXIS, 0);
  // The length at bind time is 7 and each case raises it to 9 before the reset. An entry length of
  // 7 therefore means skipped, 9 means recomputed.
  joint->GetDataInstance()->SetFloat(JOINT_CUSTOM_LENGTH, 7.0);
  WeightTagData data;
  ASSERT_TRUE(data.entries.Append()->Bind(null.get()));
  ASSERT_TRUE(data.entries.Append()->Bind(joint.get()));
  data.entries.Append();  // no object: keeps its pose

  const struct {
    // Index -1 addresses all entries, 0 to 2 a single one; 3 and -2 fall outside and must change
    // nothing. Skipping a fixed joint still counts as success, as the second case shows.
    Int32 mode;      // the joint's length mode (3: fixed)
    Int32 index;
    Bool skipFixed;
    Bool result;
    Float64 nullX;   // offset of the null's bind matrix afterwards
    Float64 jointLength;
  } cases[] = {
      {3, 0, true, true, 5.0, 7.0},    // only the null's entry
      {3, -1, true, true, 5.0, 7.0},   // all, but the fixed joint keeps its pose
      {3, -1, false, true, 5.0, 9.0},  // all
      {0, 1, true, true, 1.0, 9.0},    // a joint of custom length is not skipped
      {0, 3, true, false, 1.0, 7.0},   // outside the entries
      {0, -2, true, false, 1.0, 7.0},
  };
  for (const auto& c : cases) {
    // The cases share one set of entries, so the values that a reset may change are put back
    // first. Otherwise a pose left by the case before could pass for a result of this one.
    data.entries[0].bindMatrix = At(Vector(1, 0, 0));
    data.entries[0].bindMatrixInverse = At(Vector(-1, 0, 0));
    data.entries[1].length = 7.0;
    data.entries[2].bindMatrix = At(Vector(3, 3, 3));
    null->SetGlobalMatrix(At(Vector(5, 0, 0)));
    joint->GetDataInstance()->SetInt32(JOINT_LENGTH_MODE, c.mode);
    joint->GetDataInstance()->SetFloat(JOINT_CUSTOM_LENGTH, 9.0);
    EXPECT_EQ(data.ResetBindPose(c.index, c.skipFixed), c.result) << c.index;
    const Float64 x = c.index == 1 ? 1.0 : c.nullX;
    EXPECT_EQ(data.entries[0].bindMatrix.off, Vector(x, 0, 0)) << c.mode << " " << c.index;
    // The inverse has to move together with the matrix: a reset to x = 5 must leave -5 here.
    EXPECT_EQ(data.entries[0].bindMatrixInverse.off, Vector(-x, 0, 0)) << c.mode << " " << c.index;
    // bindGlobal is not put back between the cases, so this also fails if an earlier reset wrote
    // to it.
    EXPECT_EQ(data.entries[0].bindGlobal.off, Vector(1, 0, 0));  // the bind-time matrix stays
    EXPECT_EQ(data.entries[1].length, c.jointLength) << c.mode << " " << c.index;
    // The unbound entry has no object to take a placement from, so even a reset of all entries
    // leaves it at (3, 3, 3).
    EXPECT_EQ(data.entries[2].bindMatrix.off, Vector(3, 3, 3));
  }
}

TEST(WeightTagJointList, CopiesCutWeightsPastTheHostsPoints) {
  Owned<BaseObject> source(PolygonObject::Alloc(8, 1));
  BaseTag* tag = source->MakeTag(TAG_WEIGHT);
  WeightTagData& from = PayloadOf<WeightTagData>(*tag);
  WeightTagJoint* entry = from.entries.Append();
  ASSERT_TRUE(entry->Bind(source.get()));
  // Points 1 and 6 lie on either side of the four-point limit: a host with 4 points keeps index 1
  // and loses index 6, one with 8 keeps both, and one with none loses both.
  ASSERT_TRUE(entry->weights.SetWeight(1, 0.5));
  ASSERT_TRUE(entry->weights.SetWeight(6, 0.25));

  const struct {
    const char* host;
    Int32 type;
    // The -1 of the last case is never used for allocation, since a null object is made without a
    // point count. Such a host sets no limit and both weights stay.
    Int32 points;
    Float64 at1, at6;
  } cases[] = {
      {"four points", OBJECT_POLYGON, 4, 0.5, 0.0},
      {"eight points", OBJECT_POLYGON, 8, 0.5, 0.25},
      {"no points", OBJECT_POLYGON, 0, 0.0, 0.0},
      {"not a point object", OBJECT_NULL, -1, 0.5, 0.25},
  };
  for (const auto& c : cases) {
    Owned<BaseObject> host(c.type == OBJECT_POLYGON ? PolygonObject::Alloc(c.points, 0) : BaseObject::Alloc(c.type));
    ASSERT_TRUE(host);
    BaseTag* target = host->MakeTag(TAG_WEIGHT);
    ASSERT_NE(target, nullptr);
    // The target payload already belongs to a tag on the host when CopyTo runs; that is how the
    // copy can find the host's point count.
    WeightTagData& to = PayloadOf<WeightTagData>(*target);
    EXPECT_TRUE(from.CopyTo(&to, 0, nullptr)) << c.host;
    ASSERT_EQ(to.entries.GetCount(), 1);
    // The tolerance covers the rounding of stored weights, which are held in steps of 1/65535,
    // about 0.000015.
    EXPECT_NEAR(to.entries[0].weights.GetWeight(1), c.at1, 1e-4) << c.host;
    EXPECT_NEAR(to.entries[0].weights.GetWeight(6), c.at6, 1e-4) << c.host;
  }
  EXPECT_NEAR(entry->weights.GetWeight(6), 0.25, 1e-4);  // the source keeps its weights

  // A cloned object keeps every weight, whichever of its tags is copied first.
  for (const bool weightsFirst : {false, true}) {
    // Eight points, so weight index 6 is within range and any loss in the clone comes from cloning
    // itself.
    Owned<BaseObject> mesh(PolygonObject::Alloc(8, 1));
    BaseTag* weighted = BaseTag::Alloc(TAG_WEIGHT);
    BaseTag* last = mesh->GetFirstTag();
    while (last && last->GetNext()) last = last->GetNext();
    // A null predecessor puts the weight tag in front of the tags that the mesh already has;
    // otherwise it goes behind the last one. The two passes thus give both copying orders.
    mesh->InsertTag(weighted, weightsFirst ? nullptr : last);
    ASSERT_TRUE(from.CopyTo(weighted->GetNodeData(), 0, nullptr));
    Owned<BaseObject> clone(static_cast<BaseObject*>(mesh->GetClone(0, nullptr)));
    ASSERT_TRUE(clone);
    const BaseTag* copied = clone->GetTag(TAG_WEIGHT);
    ASSERT_NE(copied, nullptr);
    const auto* cloned = dynamic_cast<const WeightTagData*>(copied->GetNodeData());
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->entries.GetCount(), 1);
    EXPECT_NEAR(cloned->entries[0].weights.GetWeight(6), 0.25, 1e-4) << weightsFirst;
  }
}

}  // namespace
}  // namespace weighttagjoints
