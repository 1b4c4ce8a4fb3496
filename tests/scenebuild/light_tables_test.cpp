// The light mapper's tables, row for row, against the listing in light_tables_rows.inc: every
// enum value, light parameter, shader definition and preset value the mapper holds once built,
// with its id, type and default, and nothing it should not hold.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlMap_LightMapper.h"
#include "c4d_memory.h"
#include "found.h"
#include "scenebuild_fixture.h"

namespace lighttables {
namespace {

using namespace scenedoc;

// A value as the listing writes it.
struct Value {
  // Tells which of the fields below counts; the builders leave the others at zero or null.
  enum Kind { kNone, kInt, kFloat, kVector, kText } kind;
  int i;
  // A float is kept in x alone; y and z are used by vectors only.
  double x, y, z;
  const char* text;
};
// The builders keep the rows of the included listing short. Each fills its own field: F(0.5) is
// kFloat with x = 0.5 and zeros elsewhere.
constexpr Value None() { return {Value::kNone, 0, 0, 0, 0, nullptr}; }
constexpr Value I(int v) { return {Value::kInt, v, 0, 0, 0, nullptr}; }
constexpr Value F(double v) { return {Value::kFloat, 0, v, 0, 0, nullptr}; }
constexpr Value V(double x, double y, double z) { return {Value::kVector, 0, x, y, z, nullptr}; }
constexpr Value T(const char* t) { return {Value::kText, 0, 0, 0, 0, t}; }

// The id names the enum, not the value, so many rows share one id and differ by name.
struct EnumRow {
  int id;
  const char* name;
  int value;
};
// A parameter of a light channel or of a shader definition (owner).
struct ParamRow {
  const char* owner;
  const char* name;
  int id;
  // Decides whether the value is scaled: 4 and 11 are lengths, the rest are compared as listed.
  int type;
  Value value;
};
// The kind is the second key of a definition: presets refer to a shader by it, and the mapper has
// a table by kind next to the one by name.
struct ShaderRow {
  const char* name;
  int kind;
  int parentKind;
  int c4dShaderId;
};
// One value of a preset. Rows with the same preset name belong together, and their order in the
// listing is the order the mapper must hold them in.
struct PresetRow {
  const char* preset;
  int kind;
  const char* param;
  Value value;
};

#include "light_tables_rows.inc"

// Exact in binary, so scaled lengths compare exactly.
constexpr double kLengthScale = 2.0;

// The copy from GetCStringCopy belongs to the caller and is released with MemFree once its text is
// in the std::string. A null copy gives an empty text.
std::string Text(const String& s) {
  char* c = s.GetCStringCopy(STRING_ENCODING_UTF8);
  std::string out = c ? c : "";
  if (c) MemFree(c);
  return out;
}

std::string Upper(std::string s) {
  // The cast matters: toupper is undefined for a negative char other than EOF, which a byte above
  // 127 can be.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Seventeen significant digits tell any two different finite doubles apart, so comparing the texts
// is as strict as comparing the numbers.
std::string Real(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// The registered value with its kind: an Int32 1 and a Float 1.0 are different rows.
std::string Describe(const GeData& d) {
  switch (d.GetType()) {
    case GeDataType::Nil: return "nil";
    case GeDataType::Int32: return "int " + std::to_string(d.GetInt32());
    case GeDataType::Float: return "float " + Real(d.GetFloat());
    case GeDataType::Vector: {
      const Vector v = d.GetVector();
      return "vector " + Real(v.x) + " " + Real(v.y) + " " + Real(v.z);
    }
    case GeDataType::String: return "text " + Text(d.GetString());
    // The listing's side never produces a text starting with "type", so a value of an unforeseen
    // type shows up as a difference and names its type.
    default: return "type " + std::to_string(d.GetType());
  }
}

// The listed value as registration stores it: text upper-cased, lengths (4) and length vectors
// (11) multiplied by the length scale.
std::string Describe(const Value& v, int type) {
  // With the scale of 2, a listed F(1.5) of type 4 reads "float 3", and of another type "float
  // 1.5". Whole numbers are not scaled, whatever their type.
  const double s = (type == 4 || type == 11) ? kLengthScale : 1.0;
  switch (v.kind) {
    case Value::kNone: return "nil";
    case Value::kInt: return "int " + std::to_string(v.i);
    case Value::kFloat: return "float " + Real(v.x * s);
    case Value::kVector: return "vector " + Real(v.x * s) + " " + Real(v.y * s) + " " + Real(v.z * s);
    case Value::kText: return "text " + Upper(v.text);
  }
  return "";
}

// Both sides of the comparison build their parameter rows here, so a difference in the text is a
// difference in the data.
std::string ParamLine(const std::string& owner, const std::string& name, Int32 id, Int32 type, const std::string& value) {
  return owner + "." + name + " id " + std::to_string(id) + " type " + std::to_string(type) + " " + value;
}

// Rows listed but not registered, and rows registered but not listed.
void ExpectSameRows(const std::vector<std::string>& listed, const std::vector<std::string>& registered) {
  // Multisets give the sorted order set_difference needs and keep repeats: a row listed twice but
  // registered once is reported once as missing.
  const std::multiset<std::string> a(listed.begin(), listed.end()), b(registered.begin(), registered.end());
  std::vector<std::string> missing, unexpected;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(unexpected));
  EXPECT_EQ(missing, std::vector<std::string>{}) << "listed, not registered";
  EXPECT_EQ(unexpected, std::vector<std::string>{}) << "registered, not listed";
}

// The keys of a version table: every light table lives under "ALL" alone.
template <typename Table>
std::vector<std::string> Versions(const Table& table) {
  std::vector<std::string> keys;
  for (const auto& e : table) keys.push_back(Text(e.key));
  return keys;
}

std::vector<std::string>* g_messages = nullptr;
// The sink is a plain function, so it finds the running test's list through the global pointer.
void Collect(const char* message) {
  if (g_messages) g_messages->push_back(message);
}

// A light mapper built as an import builds it; registration must report nothing.
class LightTablesTest : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The list and sink are in place before the mapper is built, because the tables are filled,
    // and anything wrong with them reported, during construction.
    g_messages = &messages_;
    previous_ = GetConverterLogSink();
    SetConverterLogSink(Collect);
    mapper_ = std::make_unique<LightMapper>(kLengthScale);
    // Compared with an empty list rather than asked for its size, so a failure prints the messages
    // themselves.
    EXPECT_EQ(messages_, std::vector<std::string>{});
  }
  void TearDown() override {
    // The mapper goes while the sink still works; then the old sink returns before the list it
    // wrote to is dropped.
    mapper_.reset();
    SetConverterLogSink(previous_);
    g_messages = nullptr;
    SceneTest::TearDown();
  }
  const String all_{"ALL"};
  std::vector<std::string> messages_;
  ConverterLogSink previous_ = nullptr;
  std::unique_ptr<LightMapper> mapper_;
};

TEST_F(LightTablesTest, EnumsHoldTheListedValues) {
  const std::vector<std::string> only{"ALL"};
  // Asserted first, since the test then reads the entry under "ALL" only and would not notice rows
  // kept under another version.
  ASSERT_EQ(Versions(mapper_->enumMaps), only);
  std::vector<std::string> listed;
  for (const EnumRow& r : kEnumRows) {
    const std::string name = Upper(r.name);
    // The closing "nil" requires that an enum value carries no extra data.
    listed.push_back(std::to_string(r.id) + " " + name + " " + std::to_string(r.value) + " nil");
    // A name with a blank is found without it too.
    std::string joined = name;
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    // "Linear Knot" thus yields two rows, LINEAR KNOT and LINEARKNOT, with the same value. A name
    // without a blank must not be added twice, as repeats count in the comparison.
    if (joined != name) listed.push_back(std::to_string(r.id) + " " + joined + " " + std::to_string(r.value) + " nil");
  }
  std::vector<std::string> registered;
  // The levels are version, enum id, then value name, so one row is made for each name of each id.
  for (const auto& id : vemrotest::Found(mapper_->enumMaps.Find(all_), "enums of ALL")->value)
    for (const auto& v : id.value)
      registered.push_back(std::to_string(id.key) + " " + Text(v.key) + " " + std::to_string(v.value.value) + " " +
                           Describe(v.value.data));
  ExpectSameRows(listed, registered);
}

TEST_F(LightTablesTest, LightChannelsHoldTheListedParameters) {
  const std::vector<std::string> only{"ALL"};
  ASSERT_EQ(Versions(mapper_->lightChannelMaps), only);
  std::vector<std::string> listed;
  // The parameter name is put in upper case but the owner is not: channel keys are compared just
  // as the listing writes them.
  for (const ParamRow& r : kChannelRows)
    listed.push_back(ParamLine(r.owner, Upper(r.name), r.id, r.type, Describe(r.value, r.type)));
  std::vector<std::string> registered;
  for (const auto& c : vemrotest::Found(mapper_->lightChannelMaps.Find(all_), "light channels of ALL")->value) {
    // The name stored inside the channel must agree with the key it is filed under.
    EXPECT_EQ(Text(c.value.name), Text(c.key));
    EXPECT_EQ(c.value.materialType, 0) << Text(c.key);
    for (const auto& p : c.value.params)
      registered.push_back(
          ParamLine(Text(c.key), Text(p.key), p.value.c4dId, p.value.type, Describe(p.value.defaultValue)));
  }
  ExpectSameRows(listed, registered);
}

TEST_F(LightTablesTest, ShadersHoldTheListedDefinitions) {
  const std::vector<std::string> only{"ALL"};
  ASSERT_EQ(Versions(mapper_->shaderMapsStr), only);
  ASSERT_EQ(Versions(mapper_->shaderMapsInt), only);
  std::vector<std::string> listed;
  // A definition has a row of its own besides those of its parameters, so a shader without
  // parameters is checked too.
  for (const ShaderRow& r : kShaderRows)
    listed.push_back(Upper(r.name) + " kind " + std::to_string(r.kind) + " parent " + std::to_string(r.parentKind) +
                     " node " + std::to_string(r.c4dShaderId));
  for (const ParamRow& r : kShaderParamRows)
    listed.push_back(ParamLine(Upper(r.owner), Upper(r.name), r.id, r.type, Describe(r.value, r.type)));
  std::vector<std::string> registered;
  for (const auto& s : vemrotest::Found(mapper_->shaderMapsStr.Find(all_), "shaders of ALL")->value) {
    // The table holds a pointer to the definition, which the table by kind can therefore share.
    const ShaderDef& def = *s.value;
    EXPECT_EQ(Text(def.name), Text(s.key));
    registered.push_back(Text(def.name) + " kind " + std::to_string(def.kind) + " parent " +
                         std::to_string(def.parentKind) + " node " + std::to_string(def.c4dShaderId));
    for (const auto& p : def.params)
      registered.push_back(
          ParamLine(Text(def.name), Text(p.key), p.value.c4dId, p.value.type, Describe(p.value.defaultValue)));
  }
  ExpectSameRows(listed, registered);
  // The kind table points at the same definitions.
  std::vector<std::string> kinds;
  // Goes through the table by kind to the name in the definition, so a kind that leads to the
  // wrong shader shows up as a wrong pair.
  for (const auto& k : vemrotest::Found(mapper_->shaderMapsInt.Find(all_), "shader kinds of ALL")->value)
    kinds.push_back(std::to_string(k.key) + " " + Text(k.value->name));
  std::vector<std::string> listedKinds;
  for (const ShaderRow& r : kShaderRows) listedKinds.push_back(std::to_string(r.kind) + " " + Upper(r.name));
  ExpectSameRows(listedKinds, kinds);
}

TEST_F(LightTablesTest, PresetsHoldTheListedValues) {
  const std::vector<std::string> only{"ALL"};
  ASSERT_EQ(Versions(mapper_->defaultMaps), only);
  // No channel presets.
  for (const auto& table : mapper_->defaultChannelMaps) EXPECT_EQ(table.value.GetCount(), 0u) << Text(table.key);
  // A preset value takes the id and type of its definition's parameter.
  std::map<std::pair<int, std::string>, const ParamRow*> definitionParams;
  // Gives the shader name a preset's root must have, as the preset rows hold only the kind.
  std::map<int, std::string> definitionOfKind;
  for (const ShaderRow& r : kShaderRows) definitionOfKind[r.kind] = Upper(r.name);
  for (const ParamRow& r : kShaderParamRows)
    for (const ShaderRow& s : kShaderRows)
      if (std::string(s.name) == r.owner) definitionParams[{s.kind, Upper(r.name)}] = &r;
  std::vector<std::string> listed;
  // Counts the rows already seen of each preset; the count is the index written in the row, so a
  // preset's second value is "[1]".
  std::map<std::string, int> position;
  for (const PresetRow& r : kPresetRows) {
    const std::string preset = Upper(r.preset), name = Upper(r.param);
    // True only at a preset's first row, which adds its heading line. The test has to come before
    // position[preset]++ below, which creates the entry.
    if (!position.count(preset))
      listed.push_back(preset + " kind " + std::to_string(r.kind) + " root " + definitionOfKind[r.kind]);
    // A pair that is not in the map comes back as null, so a preset row naming a parameter its
    // shader does not list stops the test at the next line.
    const ParamRow* own = definitionParams[{r.kind, name}];
    ASSERT_NE(own, nullptr) << preset << "." << name;
    // Id and type come from the definition, the value from the preset row. The definition's type
    // also decides whether that value is scaled as a length.
    listed.push_back(ParamLine(preset + "[" + std::to_string(position[preset]++) + "]", name, own->id, own->type,
                               Describe(r.value, own->type)));
  }
  std::vector<std::string> registered;
  for (const auto& p : vemrotest::Found(mapper_->defaultMaps.Find(all_), "presets of ALL")->value) {
    const DefaultValues& values = p.value;
    EXPECT_EQ(values.channel, nullptr) << Text(p.key);
    // A preset without a root gives "none" in lower case, which no upper-cased shader name can
    // equal.
    registered.push_back(Text(p.key) + " kind " + std::to_string(values.kind) + " root " +
                         (values.root ? Text(values.root->name) : std::string("none")));
    // The index goes into the row because ExpectSameRows ignores order; two values that changed
    // places would otherwise pass.
    for (UInt32 i = 0; i < values.params.GetCount(); ++i) {
      const DefaultParam& v = values.params[i];
      registered.push_back(ParamLine(Text(p.key) + "[" + std::to_string(i) + "]", Text(v.name), v.c4dId, v.type,
                                     Describe(v.value)));
    }
  }
  ExpectSameRows(listed, registered);
}

}  // namespace
}  // namespace lighttables
