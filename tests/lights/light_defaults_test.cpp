// Every default of the light payload, from its groups' tables and the lens entries of preset 2:
// as a new light answers its parameters, and as it writes them row by row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "c4d_gedata.h"
#include "c4d_lightobject.h"
#include "c4d_parameterpath.h"
#include "../objects/objects_fixture.h"
#include "light_rows.h"

namespace objtest {
namespace lightdefaults {
using namespace lightrows;
namespace {

// Checks one hand-written table of defaults against a new light along two paths. The first test
// asks the light for each id in kParams and compares the answers. The second turns the same table
// into a LightSource, lets TableRows lay it out as rows 1 to 41 and compares the payload's written
// values with them, then goes on to the rows behind the element data. Since both look at kParams,
// a changed parameter default is edited in one place; kPreset2 feeds the second test only.
enum class Kind { Real, Int, Flag, Vec };

// The kind decides which value counts: Vec uses vector, the others use number, and the unused one
// stays zero. A double holds every Int32 exactly, so integers such as 10000 survive the way
// through number and back.
struct Param {
  Int32 id;
  Kind kind;
  double number;  // Bools 0 and 1
  Vector vector;
};
Param Re(Int32 id, double v) { return {id, Kind::Real, v, Vector()}; }
Param I(Int32 id, Int32 v) { return {id, Kind::Int, double(v), Vector()}; }
Param Bo(Int32 id, bool v) { return {id, Kind::Flag, v ? 1.0 : 0.0, Vector()}; }
Param Ve(Int32 id, double x, double y, double z) { return {id, Kind::Vec, 0.0, Vector(x, y, z)}; }

// The groups' tables, member by member, under the parameter that answers for the member.
const std::vector<Param> kParams = {
    // Group 90000.
    Re(90013, 100.0), I(90014, 0), Re(90025, 500.0), Ve(90000, 1, 1, 1), Re(90001, 1.0), I(90002, 0),
    I(90003, 0), I(90004, 0), I(90005, 0), Bo(90006, true), Bo(90007, true), Bo(90008, true),
    Bo(90009, false), Re(90010, 0.0), Re(90011, 0.5235987755982988), Re(90012, 0.0), Bo(90015, false),
    Bo(100018, true), Bo(100019, true),  // the members hold the negation: false, false
    Bo(90018, true), Bo(90019, false), Bo(90020, false), Bo(90033, false), Re(90021, 0.0), Re(90022, 1.0),
    Re(90024, 0.0), Bo(90027, false), Bo(90028, false), Re(90029, 0.0), Re(90030, 10.0), Re(90031, 90.0),
    Re(90032, 100.0),
    // Group 60000.
    I(60000, 1), I(60001, 4), Re(60003, 4.0), Re(60002, 0.25), Re(60004, 1.0), Re(60005, 0.0), Re(60006, 0.0),
    Ve(60007, 1, 0, 0), Ve(60009, 100, 100, 100), Bo(60008, true),
    // Group 70000.
    Bo(70000, false), Bo(70001, true), Bo(70002, true), Bo(70003, false), Bo(70022, false), Bo(70023, true),
    Re(70004, 1.0), Re(70005, 0.5), Re(70006, 0.0), Re(70009, 0.0), Re(70027, 500.0), Ve(70028, 1, 1, 1),
    Re(70019, 1.0), Re(70020, 25.0), Re(70021, 0.0),
    // Group 50000.
    Re(50016, 2.0), Re(50000, 0.01), Re(50001, 1.0), Re(50002, 500.0), Re(50003, 1.5707963267948966),
    Re(50004, 100.0), I(50005, 250), I(50006, 250), I(50007, 3), Bo(50008, true), Bo(50009, true),
    Bo(50010, false), Bo(50011, false), Bo(50012, true), Bo(50015, false), Ve(50013, 0, 0, 0), I(1002, 0),
    // Group 80000.
    Re(80000, 1.0), Re(80001, 1.0), Re(80002, 1.0), Re(80003, 1.0), Re(80004, 1.0), Re(80005, 0.0),
    Re(80006, 1000.0), Bo(80007, true), Bo(80008, true), Bo(80009, false), Bo(80010, false), Bo(80011, false),
    Bo(80012, false), I(80014, 0), I(80015, 0),
    // Group 91000.
    Bo(91000, false), Bo(91003, false), Re(91001, 1.0), Re(91004, 1.0), Re(91007, 0.0), Re(91008, 1000.0),
    I(91002, 10000), I(91005, 10000), I(91006, 0),
};

// Lens entry preset 2, the entries of every new light: position, size, colour, type.
struct Entry {
  double position, size;
  Vector colour;
  Int32 type;
};
// The order matters: DefaultSource flattens the entries in this order and row 5 is compared value
// by value.
const Entry kPreset2[] = {
    {-0.2, 0.03, Vector(0.18, 0.18, 0.18), 1},    {-0.15, 0.4, Vector(0.04, 0.04, 0.04), 3},
    {0.13, 0.018, Vector(0, 0.0256, 0.0768), 3},  {0.15, 0.05, Vector(0, 0.0252, 0.0693), 2},
    {0.18, 0.027, Vector(0, 0.0252, 0.0693), 3},  {0.25, 0.015, Vector(0.18, 0.06, 0), 3},
    {0.32, 0.005, Vector(0.6, 0.6, 0.6), 4},      {0.44, 0.007, Vector(0.6, 0.6, 0.6), 4},
    {0.46, 0.052, Vector(0.12, 0.06, 0), 2},      {0.54, 0.025, Vector(0.18, 0.12, 0), 2},
    {0.6, 0.033, Vector(0, 0.27, 0.48), 4},       {0.8, 0.1, Vector(0.132, 0, 0), 0},
    {0.8, 0.1, Vector(0, 0.09, 0), 1},            {1.0, 0.206, Vector(0.2, 0.2, 0.2), 11},
};

// Looks an id up through an index built on the first call. The index points into kParams, which is
// const and so never moves its elements. If an id were listed twice, the later row would win
// without notice. An unknown id records a failure but still returns a zero value, so the
// comparison goes on and can report further differences.
const Param& Find(Int32 id) {
  static const std::map<Int32, const Param*> byId = [] {
    std::map<Int32, const Param*> m;
    for (const Param& p : kParams) m[p.id] = &p;
    return m;
  }();
  static const Param missing{0, Kind::Real, 0.0, Vector()};
  const auto it = byId.find(id);
  if (it == byId.end()) {
    ADD_FAILURE() << "parameter " << id << " has no row in the table";
    return missing;
  }
  return *it->second;
}

// The values of a new light as the tables give them.
LightSource DefaultSource() {
  LightSource s;
  s.real = [](Int32 id) { return Find(id).number; };
  // 100018 and 100019 are stored as the negation of the parameter.
  s.flag = [](Int32 id) { return (id == 100018 || id == 100019) != (Find(id).number != 0.0); };
  s.integer = [](Int32 id) { return Int32(Find(id).number); };
  s.vector = [](Int32 id) { return Find(id).vector; };
  // Row 2 is compared with this count and row 5 with the entries themselves, so it must agree with
  // the length of kPreset2.
  s.entryCount = 14;
  int number = 0;
  for (const Entry& e : kPreset2) {
    const std::string entry = "entry " + std::to_string(++number);
    // These items carry no parameter id, so the label, such as "entry 1 position", is what
    // identifies them in a failure message. The 14 entries give 56 values in row 5.
    Item values[] = {Rl(e.position), Rl(e.size), Vc(e.colour), In(e.type)};
    const char* fields[] = {" position", " size", " colour", " type"};
    for (int f = 0; f < 4; ++f) {
      values[f].label = entry + fields[f];
      s.entries.push_back(values[f]);
    }
  }
  return s;
}

TEST(LightDefaults, NewLightAnswersEveryParameterOfTheTables) {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  ASSERT_TRUE(light);
  // Catches a table row lost or added by accident; a deliberate change to the table has to change
  // this number too.
  EXPECT_EQ(kParams.size(), 98u);
  for (const Param& p : kParams) {
    GeData value;
    ASSERT_TRUE(light->GetParameter(ParameterPath(p.id), value, 0)) << "parameter " << p.id;
    switch (p.kind) {
      case Kind::Real:
        // Compared without tolerance, so the table gives values such as 0.5235987755982988 to the
        // full precision of a double.
        EXPECT_EQ(value.GetFloat(), p.number)
            << "parameter " << p.id << ": table " << p.number << ", built " << value.GetFloat();
        break;
      case Kind::Int:
      // Flags are answered as Int32 0 or 1 and share the integer comparison. 100018 and 100019 are
      // expected as 1 here, because this is the parameter's answer and not the stored negation.
      case Kind::Flag:
        EXPECT_EQ(value.GetInt32(), Int32(p.number))
            << "parameter " << p.id << ": table " << p.number << ", built " << value.GetInt32();
        break;
      case Kind::Vec: {
        const Vector v = value.GetVector();
        EXPECT_EQ(v, p.vector) << "parameter " << p.id << ": table (" << p.vector.x << ", " << p.vector.y << ", "
                               << p.vector.z << "), built (" << v.x << ", " << v.y << ", " << v.z << ")";
        break;
      }
    }
  }
  // 100010 answers twice the value of 90013; 100027 is 90003.
  GeData value;
  ASSERT_TRUE(light->GetParameter(ParameterPath(100010), value, 0));
  EXPECT_EQ(value.GetFloat(), 200.0);
  ASSERT_TRUE(light->GetParameter(ParameterPath(100027), value, 0));
  EXPECT_EQ(value.GetInt32(), 0);
  // A new light has no IES profile, which is also why the next test expects a false flag in row
  // 45.
  EXPECT_EQ(dynamic_cast<LightObjectData*>(light->GetNodeData())->GetIES(), nullptr);
}

TEST(LightDefaults, NewLightWritesEveryDefaultInItsRow) {
  Owned<BaseObject> light = MakeObject(OBJECT_LIGHT);
  ASSERT_TRUE(light);
  const auto& payload = *dynamic_cast<LightObjectData*>(light->GetNodeData());
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(payload.Write(&hf)); });
  Reader r(items);
  // Each read moves the file on, so the checks have to follow the order of writing. After this
  // call the file stands at the element data.
  ExpectItems(r.hf, TableRows(DefaultSource()));
  // Row 42, the element data, is the custom type's own; rows 43 to 45 follow it.
  LightElementsData elements;
  // Fatal on failure, because the rows behind the element data could not be found otherwise. The
  // record is only read past here; its contents are not compared.
  ASSERT_TRUE(elements.Read(&r.hf));
  // Row 43 repeats two parameters that earlier rows hold already, with the defaults 0.01 and
  // 500.0.
  ExpectItems(r.hf, {{43, {Rl(Find(50000).number, 50000), Rl(Find(70027).number, 70027)}},
                     {44, {In(Int32(Find(1002).number), 1002)}},
                     {45, {Fl(false)}}});
  Int32 tag = 0;
  EXPECT_FALSE(r.hf.ReadTag(tag)) << "nothing follows row 45 without IES data";
}

}  // namespace
}  // namespace lightdefaults
}  // namespace objtest
