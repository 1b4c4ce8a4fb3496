// Object transforms: the setters' rules with frozen transformations, locking, rotation orders,
// local and global matrices, and the transform parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "c4d_geommath.h"
#include "c4d_parameterpath.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// The tolerance is absolute and applies to each component. It serves values that went through
// trigonometry or matrix products; values that should be stored as given are compared exactly.
void ExpectNear(const Vector& a, const Vector& b, double eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The offset and the axes share one absolute tolerance, so the check is stricter, relative to
// size, for large offsets than for unit axes.
void ExpectNear(const Matrix& a, const Matrix& b, double eps = 1e-9) {
  ExpectNear(a.off, b.off, eps);
  ExpectNear(a.axisX, b.axisX, eps);
  ExpectNear(a.axisY, b.axisY, eps);
  ExpectNear(a.axisZ, b.axisZ, eps);
}

// Each case lists all four transform values and the flags, so a setter that disturbs something it
// should leave alone fails too.
TEST(ObjectTransform, SettersFollowTheFrozenTransformation) {
  struct Case {
    const char* what;
    std::function<void(BaseObject&)> apply;
    Vector relPos, absPos, relScale, absScale;
    UInt32 frozenFlags;
  };
  const Vector zero(0, 0, 0), one(1, 1, 1);
  // Positions add up and scales multiply by component: frozen plus relative, or frozen times
  // relative, gives the absolute value. With a frozen position of (10, 0, 0) and an absolute one
  // of (10, 5, 0), the relative one is (0, 5, 0).
  const Case cases[] = {
      {"absolute position of an unfrozen object moves the relative one",
       [](BaseObject& o) { o.SetAbsPos(Vector(1, 2, 3)); }, Vector(1, 2, 3), Vector(1, 2, 3), one, one, 0},
      {"a frozen position keeps the absolute position as given",
       [](BaseObject& o) {
         // The frozen value has to be set first, because the absolute setter works out the
         // relative value from it.
         o.SetFrozenPos(Vector(10, 0, 0));
         o.SetAbsPos(Vector(10, 5, 0));
       },
       Vector(0, 5, 0), Vector(10, 5, 0), one, one, FROZEN_POSITION},
      {"relative position is offset by the frozen position",
       [](BaseObject& o) {
         o.SetFrozenPos(Vector(1, 1, 1));
         o.SetRelPos(Vector(2, 0, 0));
       },
       Vector(2, 0, 0), Vector(3, 1, 1), one, one, FROZEN_POSITION},
      {"absolute scale divides by the frozen scale, a zero component gives 0",
       [](BaseObject& o) {
         // By component this is 4 / 2 = 2, then 0 for the division by zero, then 8 / 4 = 2. The
         // absolute y stays 3 although 0 times 0 is 0, so the absolute scale is kept as given and
         // not recomputed.
         o.SetFrozenScale(Vector(2, 0, 4));
         o.SetAbsScale(Vector(4, 3, 8));
       },
       zero, zero, Vector(2, 0, 2), Vector(4, 3, 8), FROZEN_SCALE},
      {"relative scale is multiplied by the frozen scale",
       [](BaseObject& o) {
         // The products are 2 * 3 = 6, 2 * 1 = 2 and 2 * 0.5 = 1.
         o.SetFrozenScale(Vector(2, 2, 2));
         o.SetRelScale(Vector(3, 1, 0.5));
       },
       zero, zero, Vector(3, 1, 0.5), Vector(6, 2, 1), FROZEN_SCALE},
      {"neutral frozen values clear their flags",
       [](BaseObject& o) {
         o.SetFrozenScale(Vector(2, 2, 2));
         o.SetFrozenPos(Vector(1, 0, 0));
         // Neutral means 1 for scale but 0 for position, and setting that value is what drops the
         // flag.
         o.SetFrozenScale(Vector(1, 1, 1));
         o.SetFrozenPos(Vector(0, 0, 0));
       },
       zero, zero, one, one, 0},
      {"components beyond 1e50 are clamped",
       [](BaseObject& o) { o.SetRelPos(Vector(1e60, -1e60, 5)); }, Vector(1e50, -1e50, 5),
       Vector(1e50, -1e50, 5), one, one, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case keeps frozen values from leaking into the next one.
    BaseObject o(OBJECT_NULL);
    c.apply(o);
    EXPECT_EQ(o.GetRelPos(), c.relPos);
    EXPECT_EQ(o.GetAbsPos(), c.absPos);
    EXPECT_EQ(o.GetRelScale(), c.relScale);
    EXPECT_EQ(o.GetAbsScale(), c.absScale);
    EXPECT_EQ(o.GetFrozenFlags(), c.frozenFlags);
  }
}

TEST(ObjectTransform, FrozenRotationComposesWithTheRelativeOne) {
  BaseObject o(OBJECT_NULL);
  o.SetFrozenRot(Vector(0.3, 0.2, 0.1));
  EXPECT_EQ(o.GetFrozenFlags(), UInt32(FROZEN_ROTATION));
  o.SetAbsRot(Vector(0.5, -0.4, 0.2));
  o.SetAbsPos(Vector(1, 2, 3));
  // The given absolute values are kept exactly and describe the local matrix.
  EXPECT_EQ(o.GetAbsRot(), Vector(0.5, -0.4, 0.2));
  EXPECT_EQ(o.GetAbsPos(), Vector(1, 2, 3));
  const Matrix local = o.GetLocalMatrix();
  // Order 6 is the rotation order of a new object, so the expected matrix has to be built with it
  // too.
  Matrix expected = RotationToMatrix(Vector(0.5, -0.4, 0.2), 6);
  expected.off = Vector(1, 2, 3);
  ExpectNear(local, expected);
  // The relative values are what is left after the frozen rotation.
  EXPECT_FALSE(o.GetRelPos() == Vector(1, 2, 3));
  // The frozen position is zero here, so turning the relative position by the frozen rotation must
  // give the absolute one. The frozen rotation therefore affects positions as well as angles.
  ExpectNear(RotationToMatrix(Vector(0.3, 0.2, 0.1), 6) * o.GetRelPos(), Vector(1, 2, 3));
  // Clearing the frozen rotation makes the absolute values the relative ones again.
  o.SetFrozenRot(Vector(0, 0, 0));
  EXPECT_EQ(o.GetFrozenFlags(), 0u);
  EXPECT_EQ(o.GetAbsRot(), o.GetRelRot());
  EXPECT_EQ(o.GetAbsPos(), o.GetRelPos());
}

TEST(ObjectTransform, ProtectionTagLocksEveryTransformChange) {
  // The list covers relative, frozen and absolute setters, the rotation order and both matrices. A
  // new transform setter belongs here as well, since nothing else in this test would notice that
  // it ignores the lock.
  const std::function<void(BaseObject&)> changes[] = {
      [](BaseObject& o) { o.SetRelPos(Vector(1, 2, 3)); },
      [](BaseObject& o) { o.SetRelScale(Vector(2, 2, 2)); },
      [](BaseObject& o) { o.SetRelRot(Vector(0.1, 0, 0)); },
      [](BaseObject& o) { o.SetFrozenPos(Vector(1, 0, 0)); },
      [](BaseObject& o) { o.SetFrozenScale(Vector(3, 3, 3)); },
      [](BaseObject& o) { o.SetFrozenRot(Vector(0, 0.2, 0)); },
      [](BaseObject& o) { o.SetAbsPos(Vector(4, 4, 4)); },
      [](BaseObject& o) { o.SetAbsScale(Vector(5, 5, 5)); },
      [](BaseObject& o) { o.SetAbsRot(Vector(0, 0, 0.3)); },
      [](BaseObject& o) { o.SetRotationOrder(2); },
      [](BaseObject& o) { o.SetLocalMatrix(MatrixMove(Vector(7, 7, 7))); },
      [](BaseObject& o) { o.SetGlobalMatrix(MatrixScale(Vector(2, 2, 2))); },
  };
  int index = 0;
  for (const auto& change : changes) {
    SCOPED_TRACE(index++);
    BaseObject o(OBJECT_NULL);
    // The position must be set before the tag is made, because afterwards it would be refused.
    // Values other than zero also reveal a change that merely resets the object.
    o.SetRelPos(Vector(9, 8, 7));
    o.MakeTag(TAG_PROTECTION);
    const Matrix before = o.GetLocalMatrix();
    change(o);
    // A locked setter gives no sign of its refusal, so the whole state is compared after each
    // change. The matrix setters could alter several of these values at once.
    EXPECT_EQ(o.GetRelPos(), Vector(9, 8, 7));
    EXPECT_EQ(o.GetRelScale(), Vector(1, 1, 1));
    EXPECT_EQ(o.GetRelRot(), Vector(0, 0, 0));
    EXPECT_EQ(o.GetFrozenFlags(), 0u);
    EXPECT_EQ(o.GetRotationOrder(), 6);
    EXPECT_EQ(o.GetLocalMatrix(), before);
  }
}

TEST(ObjectTransform, RotationOrderKeepsTheOrientation) {
  BaseObject o(OBJECT_NULL);
  o.SetRelRot(Vector(0.4, 0.3, -0.2));
  const Matrix before = o.GetLocalMatrix();
  // Setting the order already in use must not recompute the angles, as rounding would then break
  // this exact comparison.
  o.SetRotationOrder(6);
  EXPECT_EQ(o.GetRelRot(), Vector(0.4, 0.3, -0.2));
  // Another order needs other angles for the same orientation, so the stored rotation changes
  // while the local matrix stays the same within the tolerance.
  o.SetRotationOrder(2);
  EXPECT_EQ(o.GetRotationOrder(), 2);
  EXPECT_FALSE(o.GetRelRot() == Vector(0.4, 0.3, -0.2));
  ExpectNear(o.GetLocalMatrix(), before);
}

TEST(ObjectTransform, LocalMatrixDecomposesBackIntoTheTransform) {
  struct Case {
    const char* what;
    Vector startScale;  // the receiving object's scale decides the signs
    Vector scale;
    Vector rotation;
  };
  // A matrix shows whether it mirrors, but not which axis was negative. The last two cases have a
  // negative scale product, -24 each; the receiver's negative x keeps the minus on x, and an
  // all-positive receiver gets it on y.
  const Case cases[] = {
      {"positive scale", Vector(1, 1, 1), Vector(2, 3, 4), Vector(0.1, 0.2, 0.3)},
      {"negative x kept when the object's x is negative", Vector(-1, 1, 1), Vector(-2, 3, 4), Vector(0.1, 0.2, 0.3)},
      {"a mirrored matrix shows on the y axis", Vector(1, 1, 1), Vector(2, -3, 4), Vector(-0.2, 0.1, 0.4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseObject source(OBJECT_NULL);
    source.SetRelPos(Vector(5, -6, 7));
    source.SetRelScale(c.scale);
    source.SetRelRot(c.rotation);
    BaseObject target(OBJECT_NULL);
    // The starting scale must be in place before SetLocalMatrix, which reads its signs while
    // splitting the matrix.
    target.SetRelScale(c.startScale);
    target.SetLocalMatrix(source.GetLocalMatrix());
    ExpectNear(target.GetRelPos(), Vector(5, -6, 7));
    ExpectNear(target.GetRelScale(), c.scale);
    ExpectNear(target.GetRelRot(), c.rotation);
    ExpectNear(target.GetLocalMatrix(), source.GetLocalMatrix());
  }

  // An object of zero scale takes the axis lengths and no rotation.
  BaseObject flat(OBJECT_NULL);
  // Zero has no sign to pass on, so this receiver takes a path of its own; the lengths 2, 3 and 4
  // come out exactly.
  flat.SetRelScale(Vector(0, 0, 0));
  flat.SetLocalMatrix(MatrixScale(Vector(2, 3, 4)));
  EXPECT_EQ(flat.GetRelScale(), Vector(2, 3, 4));
  EXPECT_EQ(flat.GetRelRot(), Vector(0, 0, 0));
}

TEST(ObjectTransform, GlobalMatricesFollowTheParents) {
  Owned<BaseObject> parent = MakeObject(OBJECT_NULL);
  parent->SetRelPos(Vector(10, 0, 0));
  parent->SetRelScale(Vector(2, 2, 2));
  BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
  child->InsertUnder(parent.get());
  child->SetRelPos(Vector(1, 0, 0));
  EXPECT_EQ(child->GetUp(), parent.get());
  // The parent's scale applies to the child's position before its offset is added: 10 + 2 * 1 =
  // 12.
  ExpectNear(child->GetGlobalMatrix().off, Vector(12, 0, 0));
  ExpectNear(child->GetParentGlobalMatrix().off, Vector(10, 0, 0));

  // Setting a global matrix solves for the local one through the parent: (16 - 10) / 2 = 3.
  child->SetGlobalMatrix(MatrixMove(Vector(16, 0, 0)));
  ExpectNear(child->GetRelPos(), Vector(3, 0, 0));

  // Global position parameter, whole and by component.
  GeData value;
  ASSERT_TRUE(child->GetParameter(ParameterPath(ID_BASEOBJECT_GLOBAL_POSITION), value, 0));
  ExpectNear(value.GetVector(), Vector(16, 0, 0));
  // The second level 1001 picks the y component. The global position becomes (16, 4, 0), and going
  // back through the parent's scale gives a relative y of 4 / 2 = 2 while x stays 3.
  ASSERT_TRUE(child->SetParameter(ParameterPath(ParameterLevel(ID_BASEOBJECT_GLOBAL_POSITION), ParameterLevel(1001)),
                                  GeData(Float(4.0)), 0));
  ExpectNear(child->GetRelPos(), Vector(3, 2, 0));
}

TEST(ObjectParameters, VectorComponentsAndStoredMembers) {
  BaseObject o(OBJECT_PLAIN);
  o.SetRelPos(Vector(1, 2, 3));
  const ParameterPath y(ParameterLevel(ID_BASEOBJECT_REL_POSITION), ParameterLevel(1001));
  EXPECT_TRUE(o.SetParameter(y, GeData(Float(7.0)), 0));
  EXPECT_EQ(o.GetRelPos(), Vector(1, 7, 3));
  // Level 5 names no component. Both calls still return true: setting changes nothing and reading
  // gives a Nil value, so a caller must look at the type of the value and not at the result.
  const ParameterPath bad(ParameterLevel(ID_BASEOBJECT_REL_POSITION), ParameterLevel(5));
  EXPECT_TRUE(o.SetParameter(bad, GeData(Float(9.0)), 0));
  EXPECT_EQ(o.GetRelPos(), Vector(1, 7, 3));
  GeData value;
  EXPECT_TRUE(o.GetParameter(bad, value, 0));
  EXPECT_EQ(value.GetType(), GeDataType::Nil);
  EXPECT_TRUE(o.GetParameter(y, value, 0));
  EXPECT_EQ(value.GetFloat(), 7.0);

  // 908 hands out what was stored and keeps it clamped into 0..1 afterwards.
  EXPECT_TRUE(o.SetParameter(ParameterPath(ID_BASEOBJECT_908), GeData(Vector(2, -1, 0.5)), 0));
  // Reading has a side effect here. The first read returns the stored (2, -1, 0.5) and then clamps
  // what is stored, so only the second one gives (1, 0, 0.5); the two reads cannot be merged.
  o.GetParameter(ParameterPath(ID_BASEOBJECT_908), value, 0);
  EXPECT_EQ(value.GetVector(), Vector(2, -1, 0.5));
  o.GetParameter(ParameterPath(ID_BASEOBJECT_908), value, 0);
  EXPECT_EQ(value.GetVector(), Vector(1, 0, 0.5));

  // Disabled objects: polygon, camera and null kinds answer enabled regardless.
  for (Int32 type : {Int32(OBJECT_PLAIN), Int32(OBJECT_NULL)}) {
    // The flag is set to 0 on both kinds, and only the plain object reports it.
    BaseObject d(type);
    d.SetParameter(ParameterPath(ID_BASEOBJECT_ENABLED), GeData(Int32(0)), 0);
    d.GetParameter(ParameterPath(ID_BASEOBJECT_ENABLED), value, 0);
    EXPECT_EQ(value.GetInt32(), type == OBJECT_NULL ? 1 : 0) << type;
  }

  // Rotation order through its parameter; ids outside the table go to the container.
  o.SetParameter(ParameterPath(ID_BASEOBJECT_ROTATION_ORDER), GeData(Int32(3)), 0);
  EXPECT_EQ(o.GetRotationOrder(), 3);
  o.SetParameter(ParameterPath(4242), GeData(Int32(17)), 0);
  EXPECT_EQ(o.GetDataInstance()->GetInt32(4242), 17);
  // A missing entry counts as false, and the getter follows the container directly without
  // SetParameter being involved.
  EXPECT_FALSE(o.GetBoolParameter929());
  o.GetDataInstance()->SetBool(929, true);
  EXPECT_TRUE(o.GetBoolParameter929());
}

TEST(ObjectTime, OrderingOfRationalTimes) {
  const BaseTime half = BaseTime::FromFraction(1, 2);
  // One half and two quarters are the same time in different terms, so neither may be less or
  // greater; comparing numerators or denominators alone would fail this.
  BaseTime twoQuarters;
  twoQuarters.SetNumerator(2);
  twoQuarters.SetDenominator(4);
  const BaseTime third = BaseTime::FromFraction(1, 3);
  EXPECT_FALSE(BaseTime::IsLessThan(half, twoQuarters));
  EXPECT_FALSE(BaseTime::IsGreaterThan(half, twoQuarters));
  // A time is never less than itself, which a strict ordering needs, for instance when used for
  // sorting.
  EXPECT_FALSE(BaseTime::IsLessThan(half, half));
  EXPECT_TRUE(BaseTime::IsLessThan(third, half));
  EXPECT_TRUE(BaseTime::IsGreaterThan(half, third));
}

}  // namespace
}  // namespace objtest
