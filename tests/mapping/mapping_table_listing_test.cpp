// Every row of every version's built-in mapping tables against the listing of that version in
// tables/mapping_<version>.txt, which is written from the tables the format documents, not from
// the code.
//
// A listing row is TAB-separated; '#' lines and empty lines are skipped:
//   channel <CHANNEL> <c4dChannel> <materialType>
//   cparam <CHANNEL> <PARAM> <c4dId> <type> <default>
//   enum <enumId> <VALUE NAME> <value> <data>
//   shader <NAME> <kind> <parentKind> <c4dShaderId>
//   sparam <SHADER> <PARAM> <c4dId> <type> <default>
//   preset <NAME> <kind>                    pparam <PRESET> <PARAM> <value>
//   chpreset <NAME> <CHANNEL>               chpparam <PRESET> <PARAM> <value>
// Values: '-' none, i:<int>, f:<real>, v:<x>,<y>,<z>, s:<text> ('s:' alone is the empty text).
// Names and texts compare upper-cased, reals within 1e-6 relative. An enum value whose name holds
// a blank is listed once; the test expects its blank-free twin without data as well. Rows of one
// name compare as a set, a preset's parameters as the ordered list of that preset (a failure shows
// the rows that differ, "#n" their place in the preset).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "mapping_table_checks.h"

using namespace scenedoc;

namespace {

using mapping_checks::Text;
using Row = std::vector<std::string>;

// Per row kind: the field count after the kind, how many leading fields name the row (the rest
// are its values), which fields hold encoded values (`-`, i:, f:, v:, s:), and whether the rows
// of one name form an ordered list (the parameters of a preset) rather than a single row.
struct RowForm {
  const char* kind;
  size_t fields;
  size_t keyFields;
  std::set<size_t> encoded;
  bool ordered;
};

const RowForm kForms[] = {
    {"channel", 3, 1, {}, false}, {"cparam", 5, 2, {4}, false}, {"enum", 4, 2, {3}, false},
    {"shader", 4, 1, {}, false},  {"sparam", 5, 2, {4}, false}, {"preset", 2, 1, {}, false},
    {"pparam", 3, 1, {2}, true},  {"chpreset", 2, 1, {}, false}, {"chpparam", 3, 1, {2}, true},
};

const RowForm* FormOf(const std::string& kind) {
  for (const RowForm& f : kForms)
    if (kind == f.kind) return &f;
  return nullptr;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The shortest decimal that reads back as the same double, so that a diff line reads as the
// listing writes it.
std::string Number(double v) {
  char buf[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

std::string Encode(const GeData& d) {
  switch (d.GetType()) {
    case GeDataType::Nil:
      return "-";
    case GeDataType::Int32:
      return "i:" + std::to_string(d.GetInt32());
    case GeDataType::Float:
      return "f:" + Number(d.GetFloat());
    case GeDataType::Vector: {
      const Vector v = d.GetVector();
      return "v:" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z);
    }
    case GeDataType::String:
      return "s:" + Text(d.GetString());
    default:
      return "?type" + std::to_string(d.GetType());
  }
}

bool ParseNumbers(const std::string& text, size_t count, std::vector<double>& out) {
  out.clear();
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    char* end = nullptr;
    const double v = std::strtod(part.c_str(), &end);
    if (part.empty() || *end != '\0') return false;
    out.push_back(v);
  }
  return out.size() == count;
}

bool NearlyEqual(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)); }

bool EncodedEqual(const std::string& a, const std::string& b) {
  if (a == "-" || b == "-") return a == b;
  if (a.size() < 2 || b.size() < 2 || a.compare(0, 2, b, 0, 2) != 0) return false;
  const std::string x = a.substr(2), y = b.substr(2);
  switch (a[0]) {
    case 's':
      return Upper(x) == Upper(y);
    case 'i':
      return x == y;
    case 'f':
    case 'v': {
      const size_t n = a[0] == 'f' ? 1 : 3;
      std::vector<double> p, q;
      if (!ParseNumbers(x, n, p) || !ParseNumbers(y, n, q)) return false;
      for (size_t i = 0; i < n; ++i)
        if (!NearlyEqual(p[i], q[i])) return false;
      return true;
    }
    default:
      return false;
  }
}

bool RowsEqual(const RowForm& form, const Row& a, const Row& b) {
  for (size_t i = 0; i < form.fields; ++i) {
    const bool equal = form.encoded.count(i) ? EncodedEqual(a[i], b[i]) : Upper(a[i]) == Upper(b[i]);
    if (!equal) return false;
  }
  return true;
}

std::string Key(const RowForm& form, const Row& row) {
  std::string key;
  for (size_t i = 0; i < form.keyFields; ++i) key += Upper(row[i]) + "\t";
  return key;
}

std::string Line(const std::string& kind, const Row& row) {
  std::string line = kind;
  for (const std::string& f : row) line += "\t" + f;
  return line;
}

// Rows of one version, by kind, in file or registration order.
using Rows = std::map<std::string, std::vector<Row>>;

struct Listing {
  bool found = false;
  Rows rows;
  std::vector<std::string> errors;
};

Listing ReadListing(const std::string& version) {
  Listing listing;
  const std::string path = std::string(MAPPING_TABLES_DIR) + "/mapping_" + version + ".txt";
  std::ifstream in(path, std::ios::binary);
  if (!in) return listing;
  listing.found = true;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    Row fields;
    size_t start = 0;
    for (;;) {
      const size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    const std::string kind = fields[0];
    fields.erase(fields.begin());
    const RowForm* form = FormOf(kind);
    if (!form || fields.size() != form->fields) {
      listing.errors.push_back(path + ":" + std::to_string(number) + ": not a row: " + line);
      continue;
    }
    listing.rows[kind].push_back(fields);
    // The table gives a name with a blank once; registration keeps it a second time without
    // its white space and without data.
    if (kind == "enum" && fields[1].find(' ') != std::string::npos) {
      Row twin = fields;
      std::string name;
      for (char c : fields[1])
        if (!std::isspace(static_cast<unsigned char>(c))) name += c;
      twin[1] = name;
      twin[3] = "-";
      listing.rows[kind].push_back(twin);
    }
  }
  return listing;
}

Rows DumpDatabase(const MappingDatabase& db, const String& version) {
  Rows rows;
  if (auto* channels = db.matChannelMaps.Find(version)) {
    for (const auto& c : channels->value) {
      rows["channel"].push_back(
          {Text(c.key), std::to_string(c.value.c4dChannel), std::to_string(c.value.materialType)});
      for (const auto& p : c.value.params) {
        rows["cparam"].push_back({Text(c.key), Text(p.key), std::to_string(p.value.c4dId),
                                  std::to_string(p.value.type), Encode(p.value.defaultValue)});
      }
    }
  }
  if (auto* enums = db.enumMaps.Find(version)) {
    for (const auto& e : enums->value) {
      for (const auto& v : e.value) {
        rows["enum"].push_back(
            {std::to_string(e.key), Text(v.key), std::to_string(v.value.value), Encode(v.value.data)});
      }
    }
  }
  if (auto* shaders = db.shaderMapsStr.Find(version)) {
    for (const auto& s : shaders->value) {
      const ShaderDef& def = *s.value;
      // A kind whose lookup gives another definition is shown as such.
      std::string kind = std::to_string(def.kind);
      if (db.FindShaderByKind(version, def.kind) != &def) kind += "(kind taken by another definition)";
      rows["shader"].push_back(
          {Text(s.key), kind, std::to_string(def.parentKind), std::to_string(def.c4dShaderId)});
      for (const auto& p : def.params) {
        rows["sparam"].push_back({Text(s.key), Text(p.key), std::to_string(p.value.c4dId),
                                  std::to_string(p.value.type), Encode(p.value.defaultValue)});
      }
    }
  }
  if (auto* presets = db.defaultMaps.Find(version)) {
    for (const auto& p : presets->value) {
      const DefaultValues& preset = p.value;
      std::string kind = std::to_string(preset.kind);
      if (!preset.root || preset.root->kind != preset.kind) kind += "(root is not of this kind)";
      rows["preset"].push_back({Text(p.key), kind});
      for (UInt32 i = 0; i < preset.params.GetCount(); ++i)
        rows["pparam"].push_back({Text(p.key), Text(preset.params[i].name), Encode(preset.params[i].value)});
    }
  }
  if (auto* presets = db.defaultChannelMaps.Find(version)) {
    for (const auto& p : presets->value) {
      const DefaultChannelValues& preset = p.value;
      rows["chpreset"].push_back({Text(p.key), preset.channel ? Text(preset.channel->name) : "(no channel)"});
      for (UInt32 i = 0; i < preset.params.GetCount(); ++i)
        rows["chpparam"].push_back({Text(p.key), Text(preset.params[i].name), Encode(preset.params[i].value)});
    }
  }
  return rows;
}

// The rows of a preset's two ordered lists that their longest common run leaves unmatched, each
// with its place in its own list: a changed parameter shows as one "- #n" and one "+ #n" line,
// however long the preset.
void OrderedDiff(const RowForm& form, const std::vector<const Row*>& listed, const std::vector<const Row*>& built,
                 std::vector<std::string>& lines) {
  const size_t n = listed.size(), m = built.size();
  std::vector<std::vector<size_t>> common(n + 1, std::vector<size_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] = RowsEqual(form, *listed[i], *built[j]) ? common[i + 1][j + 1] + 1
                                                             : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && RowsEqual(form, *listed[i], *built[j])) {
      ++i;
      ++j;
    } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
      lines.push_back("- #" + std::to_string(i + 1) + " " + Line(form.kind, *listed[i]));
      ++i;
    } else {
      lines.push_back("+ #" + std::to_string(j + 1) + " " + Line(form.kind, *built[j]));
      ++j;
    }
  }
}

// Lines of a readable diff: "- " a listed row the database lacks or holds otherwise, "+ " a row
// of the database that the listing lacks or gives otherwise. Rows named alike are compared as a
// set; preset parameters as the ordered list of their preset, of which only the differing rows
// are shown.
std::vector<std::string> Diff(const RowForm& form, const std::vector<Row>& listed, const std::vector<Row>& built,
                              std::vector<std::string>& listingErrors) {
  std::map<std::string, std::vector<const Row*>> expected, actual;
  for (const Row& r : listed) expected[Key(form, r)].push_back(&r);
  for (const Row& r : built) actual[Key(form, r)].push_back(&r);
  std::vector<std::string> lines;
  for (const auto& e : expected) {
    if (!form.ordered && e.second.size() > 1) listingErrors.push_back("listed twice: " + Line(form.kind, *e.second[0]));
    auto a = actual.find(e.first);
    const std::vector<const Row*> none;
    const std::vector<const Row*>& got = a == actual.end() ? none : a->second;
    bool same = got.size() == e.second.size();
    for (size_t i = 0; same && i < got.size(); ++i) same = RowsEqual(form, *e.second[i], *got[i]);
    if (same) continue;
    if (form.ordered) {
      OrderedDiff(form, e.second, got, lines);
      continue;
    }
    for (const Row* r : e.second) lines.push_back("- " + Line(form.kind, *r));
    for (const Row* r : got) lines.push_back("+ " + Line(form.kind, *r));
  }
  for (const auto& a : actual) {
    if (expected.count(a.first)) continue;
    for (const Row* r : a.second) lines.push_back("+ " + Line(form.kind, *r));
  }
  return lines;
}

class TableListing : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    LogCapture log;
    db = new MappingDatabase(1.0);
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }

  void ExpectRowsAsListed(const char* kind) {
    const std::string version = GetParam();
    const Listing listing = ReadListing(version);
    ASSERT_TRUE(listing.found) << "no listing for version " << version << " in " << MAPPING_TABLES_DIR;
    for (const std::string& e : listing.errors) ADD_FAILURE() << e;
    const Rows built = DumpDatabase(*db, String(version.c_str()));
    const RowForm& form = *FormOf(kind);
    const auto listed = listing.rows.find(kind);
    const auto got = built.find(kind);
    std::vector<std::string> listingErrors;
    const std::vector<std::string> lines =
        Diff(form, listed == listing.rows.end() ? std::vector<Row>{} : listed->second,
             got == built.end() ? std::vector<Row>{} : got->second, listingErrors);
    for (const std::string& e : listingErrors) ADD_FAILURE() << e;
    if (lines.empty()) return;
    const size_t cap = 40;
    std::string text;
    for (size_t i = 0; i < lines.size() && i < cap; ++i) text += lines[i] + "\n";
    if (lines.size() > cap) text += "... and " + std::to_string(lines.size() - cap) + " lines more\n";
    ADD_FAILURE() << "version " << version << ", " << kind << " rows: - listed, + built\n" << text;
  }

  static MappingDatabase* db;
};
MappingDatabase* TableListing::db = nullptr;

TEST_P(TableListing, Channels) { ExpectRowsAsListed("channel"); }
TEST_P(TableListing, ChannelParameters) { ExpectRowsAsListed("cparam"); }
TEST_P(TableListing, EnumValues) { ExpectRowsAsListed("enum"); }
TEST_P(TableListing, ShaderDefinitions) { ExpectRowsAsListed("shader"); }
TEST_P(TableListing, ShaderParameters) { ExpectRowsAsListed("sparam"); }
TEST_P(TableListing, ShaderPresets) { ExpectRowsAsListed("preset"); }
TEST_P(TableListing, ShaderPresetParameters) { ExpectRowsAsListed("pparam"); }
TEST_P(TableListing, ChannelPresets) { ExpectRowsAsListed("chpreset"); }
TEST_P(TableListing, ChannelPresetParameters) { ExpectRowsAsListed("chpparam"); }

INSTANTIATE_TEST_SUITE_P(Versions, TableListing, ::testing::Values("1_2", "1_5", "1_6", "1_7", "1_8", "1_9"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
