// The sky's default settings, stored in the order the container keeps them: the first list, six
// groups of like parameters, then the lists of the sky's further parts.
#include "c4d_basecontainer.h"
#include "c4d_containerdata.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_gradient.h"
#include "c4d_skyobject.h"
#include "c4d_splinedata.h"
#include "c4d_string.h"

namespace scenedoc {

namespace {

// The single-precision value nearest to v, as the settings were first given.
constexpr Float F(Float32 v) { return Float(v); }

// Holds a reference to the caller's container, so each call writes straight into it. The method
// picks the stored type: Real(10500, 1.0) makes a float entry, Int(10210, 1) an integer one.
struct Defaults {
  BaseContainer& c;
  void Bool_(Int32 id, Bool v) { c.SetBool(id, v); }
  void Int(Int32 id, Int32 v) { c.SetInt32(id, v); }
  void Real(Int32 id, Float v) { c.SetFloat(id, v); }
  void Vec(Int32 id, const Vector& v) { c.SetVector(id, v); }
};

// One group of like parameters; its values by sub-id.
struct Group {
  // Added to a member's number to give the parameter id: with base 12000, v4 = 770.0 is stored
  // under 12004. There is no v13, so base + 13 is not written for a group.
  Int32 base;
  Int32 v0;
  Float v1, v2, v3, v4;
  Bool v5;
  Float v6, v7, v8, v9, v10;
  Vector v11;
  Float v12, v14;
};

// Rows are filled by position, and the last two values are v12 and v14: in the first row 0.47 goes
// to 11012 and 0.1 to 11014. A member added in the middle of Group would shift the values after it
// in each row.
const Group kGroups[] = {
    {11000, 12, F(2.53f), F(0.35f), F(1.44f), 828.0, true, F(1.41f), F(1.41f), 211.0, 0.0, 0.0, Vector(1, 1, 1),
     F(0.47f), F(0.1f)},
    {12000, 12, 5.0, F(0.37f), 0.0, 770.0, true, F(1.41f), F(1.41f), 125.0, 0.0, 0.0,
     Vector(0.9058823529411765, 0.8941176470588235, 0.9372549019607843), F(0.42f), F(0.2f)},
    {13000, 12, F(2.97f), F(0.35f), F(1.44f), 732.0, true, F(1.4f), F(1.41f), 125.0, 0.0, 0.0,
     Vector(0.5568627450980392, 0.5843137254901961, 0.6745098039215687), F(0.34f), 0.0},
    {14000, 12, F(1.65f), F(0.33f), F(1.44f), 696.0, true, F(1.4f), F(1.41f), 125.0, 0.0, 0.0,
     Vector(0.2901960784313725, 0.3137254901960784, 0.4), F(0.19f), F(-0.1f)},
    {15000, 32, F(1.12f), F(0.42f), F(0.98f), 3050.0, true, 11.0, F(5.23f), 0.0, F(8.74f), F(0.1f), Vector(1, 1, 1),
     F(0.8f), 0.0},
    {16000, 12, 2.25, F(0.407f), 1.5, 2000.0, false, 1.0, 1.0, 0.0, 0.0, F(0.1f), Vector(F(0.79f), F(0.79f), F(0.79f)),
     F(0.71f), 0.0},
};

// Writes fourteen entries in the sequence 5, 0, 11, 4, 1, 2, 3, 12, 10, 14, 6, 7, 9, 8. Sorting
// these calls by id would keep the values but change the order of the entries in the container.
void StoreGroup(Defaults& d, const Group& g) {
  d.Bool_(g.base + 5, g.v5);
  d.Int(g.base + 0, g.v0);
  d.Vec(g.base + 11, g.v11);
  d.Real(g.base + 4, g.v4);
  d.Real(g.base + 1, g.v1);
  d.Real(g.base + 2, g.v2);
  d.Real(g.base + 3, g.v3);
  d.Real(g.base + 12, g.v12);
  d.Real(g.base + 10, g.v10);
  d.Real(g.base + 14, g.v14);
  d.Real(g.base + 6, g.v6);
  d.Real(g.base + 7, g.v7);
  d.Real(g.base + 9, g.v9);
  d.Real(g.base + 8, g.v8);
}

// Both gradients use the same bias and interpolation, so callers give only what differs from knot
// to knot. Members not set here keep what GradientKnotData starts with.
GradientKnotData Knot(const Vector& colour, Float brightness, Float position) {
  GradientKnotData knot;
  knot.col = colour;
  knot.brightness = brightness;
  knot.pos = position;
  knot.bias = 0.5;
  knot.interpolation = 2;
  return knot;
}

// The sky's colour (10502) and its horizon fade (16100); both left out when no gradient can be
// made.
void StoreGradients(BaseContainer& c) {
  Gradient* gradient = Gradient::Alloc();
  // Nothing is returned, so StoreSkyDefaults carries on with its later settings and its caller is
  // not told that the gradients are absent.
  if (!gradient) return;
  gradient->ClearKnots();
  gradient->SetData(GRADIENT_MODE, GeData(Int32(0)));
  gradient->InsertKnot(Knot(Vector(0.5411764705882353, 0.7725490196078432, 0.9803921568627451), 1.0, 0.0));
  gradient->InsertKnot(Knot(Vector(0.054901960784313725, 0.12941176470588234, 0.6392156862745098), 1.0, 0.5));
  // The same gradient is refilled below and freed at the end, so this relies on the stored value
  // having a copy of its own.
  c.SetData(10502, GeData(CUSTOMDATATYPE_GRADIENT, gradient));
  // Without this the colour knots at 0.0 and 0.5 would stay among the three fade knots.
  gradient->ClearKnots();
  gradient->SetData(GRADIENT_MODE, GeData(Int32(1)));
  gradient->InsertKnot(Knot(Vector(1, 1, 1), 0.0, 0.0));
  // Brightness is 0 at 0.0 and still 0 here, then 1 at 1.0, which confines the rise to the last
  // 0.0156 of the range. Without this knot it would spread over the whole range.
  gradient->InsertKnot(Knot(Vector(1, 1, 1), 0.0, F(0.9844f)));
  gradient->InsertKnot(Knot(Vector(1, 1, 1), 1.0, 1.0));
  c.SetData(16100, GeData(CUSTOMDATATYPE_GRADIENT, gradient));
  Gradient::Free(gradient);
}

}  // namespace

// The sequence of calls is part of the result, which is why ids jump about: 27007 stands in the
// first list and 25013 ahead of 24000. Add a new setting where its entry belongs in the container,
// not where its number would sort.
void StoreSkyDefaults(BaseContainer& c, const SplineData& spline) {
  Defaults d{c};
  d.Vec(9003, Vector(1, 1, 1));
  d.Real(9007, 0.5);
  d.Bool_(9004, true);
  IntPairFlagData pair;
  // Only this member is set; the others stay as IntPairFlagData starts them.
  pair.first = 2;
  c.SetData(9006, GeData(CUSTOMDATATYPE_INTPAIRFLAG, &pair));
  d.Bool_(9002, true);
  for (const Int32 id : {10003, 10004, 10005, 27007}) d.Bool_(id, true);
  d.Real(10200, F(0.89031184f));
  d.Real(10201, F(0.25521562f));
  d.Int(SKY_PRESET, -1);
  for (const Int32 id : {10205, 10206, 10207}) c.SetString(id, String("-----custom-----"));
  d.Real(10208, 1.0);
  d.Real(10209, 2.0);
  d.Int(10210, 1);
  for (const Int32 id : {10331, 10311, 10321, 10450}) d.Bool_(id, true);

  // The table's row order becomes container order: 84 entries, from 11005 first to 16008 last.
  for (const Group& g : kGroups) StoreGroup(d, g);
  d.Bool_(16101, false);
  d.Bool_(27005, false);

  d.Real(10500, 1.0);
  d.Real(10515, F(0.2f));
  d.Real(10535, F(0.1f));
  // Stores 10502 and 16100 at this point, so the fade comes after 16101 and both come ahead of
  // 10503.
  StoreGradients(c);
  d.Real(10503, 6370.0);
  d.Real(10504, 300.0);
  // Negative zero compares equal to 0.0 but has its sign bit set, so dropping the minus would
  // change the stored bits.
  d.Real(10532, -0.0);
  d.Real(10505, 5.5);
  d.Bool_(10506, true);
  d.Real(10509, 0.5);
  d.Real(10507, F(0.2f));
  d.Real(10512, F(0.01f));
  d.Real(10513, F(0.1f));
  d.Vec(10514, Vector(1, 1, 1));
  d.Bool_(10510, false);
  d.Bool_(10501, true);
  d.Bool_(10524, false);
  d.Vec(10525, Vector(0.8627450980392157, 0.9058823529411765, 0.9372549019607843));
  d.Real(10526, 1.0);
  d.Real(10528, F(0.34906587f));
  d.Vec(10527, Vector(F(0.8f), F(0.8f), F(0.8f)));
  d.Real(10537, 1.0);
  d.Real(10529, 0.0);
  d.Bool_(SKY_VIDEOPOST, false);
  d.Real(10530, F(0.06f));
  d.Real(10531, F(0.05f));
  d.Real(10533, 1.0);
  d.Real(10534, F(0.12f));
  d.Bool_(10538, true);
  d.Bool_(10539, false);

  d.Bool_(17000, false);
  d.Vec(17012, Vector(1, 1, 1));
  d.Real(17001, 0.0);
  d.Real(17002, 100.0);
  d.Real(17011, 80000.0);
  d.Real(17003, F(0.2f));
  c.SetData(17004, GeData(CUSTOMDATATYPE_SPLINE, &spline));
  d.Int(17005, 99);
  d.Real(17006, 200.0);
  d.Vec(17007, Vector(15, 1, 15));
  d.Real(17008, 1.0);
  d.Real(17013, 0.0);
  d.Real(17014, 0.0);

  d.Bool_(19000, false);
  d.Real(19001, 0.5);
  d.Bool_(19002, false);
  d.Real(19003, F(0.2f));
  d.Real(19004, 0.5);
  d.Real(19005, F(0.69813174f));
  d.Real(19006, F(0.7330383f));
  d.Real(19007, F(0.90757126f));
  d.Real(19008, F(0.9424778f));
  d.Real(19009, 1000.0);
  d.Real(19010, 10000.0);

  d.Bool_(18000, false);
  d.Bool_(18003, false);
  d.Bool_(18009, true);
  d.Real(18004, F(0.7f));
  d.Real(18005, 8.0);
  d.Int(18007, 15);
  d.Real(18008, 100.0);
  d.Real(18010, F(0.1f));

  d.Bool_(21000, false);
  d.Bool_(21006, true);
  d.Real(21001, F(0.4f));
  d.Real(21002, F(0.95f));
  d.Real(21003, 1000.0);
  d.Real(21004, 20000.0);
  d.Real(21005, 500.0);

  d.Int(25013, 3);
  d.Bool_(24000, true);
  d.Bool_(24009, false);
  d.Real(24011, 1.0);
  d.Bool_(24001, false);
  d.Bool_(24002, false);
  d.Real(24003, 1.0);
  d.Real(24006, 1.0);
  d.Real(24008, 1.0);
  d.Real(24007, 0.0);
  d.Real(24004, 1.0);
  d.Real(24005, 1.0);
  d.Real(24010, 0.0);
  d.Real(24020, 2.0);
  d.Real(24021, F(0.4f));

  d.Bool_(25000, true);
  d.Bool_(25001, false);
  d.Vec(25008, Vector(0, 0, 0));
  d.Vec(25009, Vector(0, 0, 0));
  d.Real(25002, 1.0);
  d.Real(25005, 1.0);
  d.Real(25004, 0.0);
  // A plain double, unlike the values passed through F: F(2.2f) would store about 2.2000000477.
  // The 0.65 under 25010 keeps double precision in the same way.
  d.Real(25003, 2.2);
  d.Real(25006, 1.0);
  d.Real(25007, 1.0);
  d.Real(25010, 0.65);
  d.Int(25011, 16);
  d.Int(25012, 128);
  d.Real(25014, 1.0);
  d.Bool_(25015, true);

  d.Bool_(26000, false);
  d.Real(26001, 1.0);
  d.Real(26006, 0.0);
  d.Real(26005, 0.5);
  d.Real(26004, 0.0);
  d.Real(26002, 1.0);
  d.Real(26003, 1.0);
  d.Real(26007, 0.0);
}

}  // namespace scenedoc
