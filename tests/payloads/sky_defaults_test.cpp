// The sky object's defaults, every one of them in the order its container keeps them, compared
// with the sky's table of defaults: on a new sky and on one written and read back.
#include <gtest/gtest.h>

#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_containerdata.h"
#include "c4d_customdatatype.h"
#include "c4d_datetime.h"
#include "c4d_gedata.h"
#include "c4d_gradient.h"
#include "c4d_skyobject.h"
#include "../objects/objects_fixture.h"
#include "container_defaults.h"

namespace objtest {
namespace skydefaults {
using namespace containerdefaults;
namespace {

// The six groups of like parameters: per sub-id its kind and the values of groups 11000 to 16000.
struct GroupRow {
  // Added to the base of the group to form the id: sub 4 of the third group is 13000 + 4 = 13004.
  Int32 sub;
  DefaultKind kind;
  // One column per group, so values[g] belongs to base 11000 + 1000 * g. Integers and booleans are
  // held as doubles too, and kind says how to compare them. For sub 0, column 4 means that id
  // 15000 is the integer 32.
  double values[6];
};
// Fs marks numbers that start out in single precision: id 11001 is compared with
// 2.5299999713897705, not 2.53. Numbers without it, such as 5.0, are written directly as doubles.
// Sub 11 is missing here because it is a colour and has its own table below.
const GroupRow kGroupRows[] = {
    {0, DefaultKind::Int, {12, 12, 12, 12, 32, 12}},
    {1, DefaultKind::Real, {Fs(2.53f), 5.0, Fs(2.97f), Fs(1.65f), Fs(1.12f), 2.25}},
    {2, DefaultKind::Real, {Fs(0.35f), Fs(0.37f), Fs(0.35f), Fs(0.33f), Fs(0.42f), Fs(0.407f)}},
    {3, DefaultKind::Real, {Fs(1.44f), 0.0, Fs(1.44f), Fs(1.44f), Fs(0.98f), 1.5}},
    {4, DefaultKind::Real, {828.0, 770.0, 732.0, 696.0, 3050.0, 2000.0}},
    {5, DefaultKind::Bool, {1, 1, 1, 1, 1, 0}},
    {6, DefaultKind::Real, {Fs(1.41f), Fs(1.41f), Fs(1.4f), Fs(1.4f), 11.0, 1.0}},
    {7, DefaultKind::Real, {Fs(1.41f), Fs(1.41f), Fs(1.41f), Fs(1.41f), Fs(5.23f), 1.0}},
    {8, DefaultKind::Real, {211.0, 125.0, 125.0, 125.0, 0.0, 0.0}},
    {9, DefaultKind::Real, {0.0, 0.0, 0.0, 0.0, Fs(8.74f), 0.0}},
    {10, DefaultKind::Real, {0.0, 0.0, 0.0, 0.0, Fs(0.1f), Fs(0.1f)}},
    {12, DefaultKind::Real, {Fs(0.47f), Fs(0.42f), Fs(0.34f), Fs(0.19f), Fs(0.8f), Fs(0.71f)}},
    {14, DefaultKind::Real, {Fs(0.1f), Fs(0.2f), 0.0, Fs(-0.1f), 0.0, 0.0}},
};
// Indexed by group like the columns above and stored at sub-id 11, so the second colour is the
// value of 12011.
const Vector kGroupColours[6] = {
    Vector(1, 1, 1),
    Vector(0.9058823529411765, 0.8941176470588235, 0.9372549019607843),
    Vector(0.5568627450980392, 0.5843137254901961, 0.6745098039215687),
    Vector(0.2901960784313725, 0.3137254901960784, 0.4),
    Vector(1, 1, 1),
    Vector(Fs(0.79f), Fs(0.79f), Fs(0.79f)),
};

// Every default in the order the sky stores them.
std::vector<Default> SkyDefaults() {
  // The list has to start with the date and end with 10450, the last id before the groups. These
  // 23 rows are the first term of the total checked in ExpectSkyDefaults.
  std::vector<Default> d = {
      Cu(10000, CUSTOMDATATYPE_DATETIME), Ve(9003, 1, 1, 1), Re(9007, 0.5), Bo(9004, true),
      Cu(9006, CUSTOMDATATYPE_INTPAIRFLAG), Bo(9002, true), Bo(10003, true), Bo(10004, true), Bo(10005, true), Bo(27007, true),
      Re(10200, Fs(0.89031184f)), Re(10201, Fs(0.25521562f)), In(10202, -1), Tx(10205, "-----custom-----"),
      Tx(10206, "-----custom-----"), Tx(10207, "-----custom-----"), Re(10208, 1.0), Re(10209, 2.0),
      In(10210, 1), Bo(10331, true), Bo(10311, true), Bo(10321, true), Bo(10450, true)};
  // Each group adds 14 rows, 84 for the six, and is complete before the next one starts.
  for (int g = 0; g < 6; ++g) {
    const Int32 base = 11000 + 1000 * g;
    // This is the order in which the sky stores a group, which is neither ascending nor the order
    // of kGroupRows. The first group therefore runs 11005, 11000, 11011, 11004 and so on, and ends
    // with 11008.
    for (Int32 sub : {5, 0, 11, 4, 1, 2, 3, 12, 10, 14, 6, 7, 9, 8}) {
      // The colour is the one vector of a group and has no row in kGroupRows, so it is added here
      // and the search below is skipped.
      if (sub == 11) {
        d.push_back({base + 11, DefaultKind::Vec, 0.0, kGroupColours[g], ""});
        continue;
      }
      // A sub-id without a row would add nothing and raise no error here; the total of 217 is what
      // would give it away.
      for (const GroupRow& row : kGroupRows)
        if (row.sub == sub) d.push_back({base + sub, row.kind, row.values[g], Vector(), ""});
    }
  }
  // The first of these rows, 16101, follows directly after 16008, the last id of the last group.
  // The -0.0 of 10532 is equal to 0.0 under ==, so its sign needs a check of its own, which the
  // Sky test DefaultsInTheirOrder makes with signbit.
  const std::vector<Default> rest = {
      Bo(16101, false), Bo(27005, false),
      // The sky's colour and its further settings.
      Re(10500, 1.0), Re(10515, Fs(0.2f)), Re(10535, Fs(0.1f)), Cu(10502, CUSTOMDATATYPE_GRADIENT),
      Cu(16100, CUSTOMDATATYPE_GRADIENT), Re(10503, 6370.0), Re(10504, 300.0), Re(10532, -0.0), Re(10505, 5.5),
      Bo(10506, true), Re(10509, 0.5), Re(10507, Fs(0.2f)), Re(10512, Fs(0.01f)), Re(10513, Fs(0.1f)),
      Ve(10514, 1, 1, 1), Bo(10510, false), Bo(10501, true), Bo(10524, false),
      Ve(10525, 0.8627450980392157, 0.9058823529411765, 0.9372549019607843), Re(10526, 1.0),
      Re(10528, Fs(0.34906587f)), Ve(10527, Fs(0.8f), Fs(0.8f), Fs(0.8f)), Re(10537, 1.0), Re(10529, 0.0),
      Bo(10536, false), Re(10530, Fs(0.06f)), Re(10531, Fs(0.05f)), Re(10533, 1.0), Re(10534, Fs(0.12f)),
      Bo(10538, true), Bo(10539, false),
      Bo(17000, false), Ve(17012, 1, 1, 1), Re(17001, 0.0), Re(17002, 100.0), Re(17011, 80000.0),
      Re(17003, Fs(0.2f)), Cu(17004, CUSTOMDATATYPE_SPLINE), In(17005, 99), Re(17006, 200.0), Ve(17007, 15, 1, 15),
      Re(17008, 1.0), Re(17013, 0.0), Re(17014, 0.0),
      Bo(19000, false), Re(19001, 0.5), Bo(19002, false), Re(19003, Fs(0.2f)), Re(19004, 0.5),
      Re(19005, Fs(0.69813174f)), Re(19006, Fs(0.7330383f)), Re(19007, Fs(0.90757126f)),
      Re(19008, Fs(0.9424778f)), Re(19009, 1000.0), Re(19010, 10000.0),
      Bo(18000, false), Bo(18003, false), Bo(18009, true), Re(18004, Fs(0.7f)), Re(18005, 8.0), In(18007, 15),
      Re(18008, 100.0), Re(18010, Fs(0.1f)),
      Bo(21000, false), Bo(21006, true), Re(21001, Fs(0.4f)), Re(21002, Fs(0.95f)), Re(21003, 1000.0),
      Re(21004, 20000.0), Re(21005, 500.0),
      In(25013, 3), Bo(24000, true), Bo(24009, false), Re(24011, 1.0), Bo(24001, false), Bo(24002, false),
      Re(24003, 1.0), Re(24006, 1.0), Re(24008, 1.0), Re(24007, 0.0), Re(24004, 1.0), Re(24005, 1.0),
      Re(24010, 0.0), Re(24020, 2.0), Re(24021, Fs(0.4f)),
      Bo(25000, true), Bo(25001, false), Ve(25008, 0, 0, 0), Ve(25009, 0, 0, 0), Re(25002, 1.0),
      Re(25005, 1.0), Re(25004, 0.0), Re(25003, 2.2), Re(25006, 1.0), Re(25007, 1.0), Re(25010, 0.65),
      In(25011, 16), In(25012, 128), Re(25014, 1.0), Bo(25015, true),
      Bo(26000, false), Re(26001, 1.0), Re(26006, 0.0), Re(26005, 0.5), Re(26004, 0.0), Re(26002, 1.0),
      Re(26003, 1.0), Re(26007, 0.0)};
  // Appended last and in one piece, which keeps the list in stored order: first list, groups,
  // rest.
  d.insert(d.end(), rest.begin(), rest.end());
  return d;
}

struct KnotRow {
  // A row holds exactly the five knot members that ExpectGradient compares; any other member of a
  // knot goes unchecked.
  Vector colour;
  double brightness, position, bias;
  Int32 interpolation;
};

// Passing id is only for the failure messages; the gradient itself is taken from value. The
// pointer obtained from value is used only within this call, so a value made just for the call
// lives long enough.
void ExpectGradient(const GeData& value, Int32 id, Int32 mode, const std::vector<KnotRow>& knots) {
  const auto* gradient = static_cast<const Gradient*>(value.GetValuePointer(CUSTOMDATATYPE_GRADIENT));
  // Without a gradient to look at, nothing below can run, so the function is left here.
  ASSERT_NE(gradient, nullptr) << "id " << id << ": no gradient";
  EXPECT_EQ(gradient->GetData(GRADIENT_MODE).GetInt32(), mode) << "id " << id << " property 1002";
  // ASSERT rather than EXPECT, because the loop uses the expected count to ask the gradient for
  // its knots; a shorter gradient would otherwise be asked for knots it does not have.
  ASSERT_EQ(gradient->GetKnotCount(), Int32(knots.size())) << "id " << id;
  for (Int32 k = 0; k < Int32(knots.size()); ++k) {
    const GradientKnotData knot = gradient->GetKnot(k);
    const KnotRow& want = knots[std::size_t(k)];
    EXPECT_EQ(knot.col, want.colour) << "id " << id << " knot " << k << ": table " << Show(want.colour)
                                     << ", built " << Show(knot.col);
    // The numbers are compared exactly, with no tolerance. That is why the position of the middle
    // fade knot is given as Fs(0.9844f) and not as a plain 0.9844.
    EXPECT_EQ(knot.brightness, want.brightness) << "id " << id << " knot " << k << " brightness";
    EXPECT_EQ(knot.pos, want.position) << "id " << id << " knot " << k << " position";
    EXPECT_EQ(knot.bias, want.bias) << "id " << id << " knot " << k << " bias";
    EXPECT_EQ(knot.interpolation, want.interpolation) << "id " << id << " knot " << k << " interpolation";
  }
}

void ExpectSkyDefaults(const BaseContainer& c, bool readBack) {
  const std::vector<Default> table = SkyDefaults();
  ASSERT_EQ(table.size(), 217u);  // 23 before the groups, 6 x 14 in them, 110 after them
  // A Cu row names only the type of its value, so the date, the number pair and the two gradients
  // are opened one by one after this.
  ExpectContainerDefaults(c, table);

  // What the custom values hold.
  const auto* date = static_cast<const DateTimeData*>(c.GetValuePointer(10000, CUSTOMDATATYPE_DATETIME));
  ASSERT_NE(date, nullptr) << "id 10000";
  // Only the time is fixed, at noon. The day depends on when the sky was made, so it has no place
  // in a table.
  EXPECT_EQ(date->hour, 12);
  EXPECT_EQ(date->minute, 0);
  EXPECT_EQ(date->second, 0);
  const auto* pair = static_cast<const IntPairFlagData*>(c.GetValuePointer(9006, CUSTOMDATATYPE_INTPAIRFLAG));
  ASSERT_NE(pair, nullptr) << "id 9006";
  EXPECT_EQ(pair->first, 2) << "id 9006: table 2, built " << pair->first;
  // Two knots at positions 0 and 0.5 with mode 0, expected alike for a new sky and for a read one.
  // Only the gradient at 16100 depends on readBack.
  ExpectGradient(c.GetData(10502), 10502, 0,
                 {{Vector(0.5411764705882353, 0.7725490196078432, 0.9803921568627451), 1.0, 0.0, 0.5, 2},
                  {Vector(0.054901960784313725, 0.12941176470588234, 0.6392156862745098), 1.0, 0.5, 0.5, 2}});
  // The gradient's alpha mode is written after what its reader takes at the level written, so a
  // read sky's horizon fade is a colour gradient of the same knots.
  ExpectGradient(c.GetData(16100), 16100, readBack ? 0 : 1,
                 {{Vector(1, 1, 1), 0.0, 0.0, 0.5, 2},
                  {Vector(1, 1, 1), 0.0, Fs(0.9844f), 0.5, 2},
                  {Vector(1, 1, 1), 1.0, 1.0, 0.5, 2}});
}

TEST(Sky, EveryDefaultOfTheTable) {
  Owned<BaseObject> sky = MakeObject(OBJECT_SKY);
  ASSERT_TRUE(sky);
  {
    SCOPED_TRACE("a new sky");
    ExpectSkyDefaults(*sky->GetDataInstance(), false);
  }
  Int32 error = 0;
  // The bytes go straight from the writer to the reader with no change to the sky in between, so a
  // difference found below comes from writing or reading.
  Owned<BaseObject> read = ReadObject(WriteNode(*sky), 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  SCOPED_TRACE("a sky written and read back");
  // The flag changes a single expectation, the mode of the fade gradient at 16100: 1 on the new
  // sky, 0 on the read one.
  ExpectSkyDefaults(*read->GetDataInstance(), true);
}

}  // namespace
}  // namespace skydefaults
}  // namespace objtest
