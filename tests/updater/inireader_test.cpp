// The key=value reader over files held in memory: line ends, trimming, cut lines, first match,
// exact keys, and lines across the reader's 4096-byte chunks.
#include <gtest/gtest.h>

#include <string>

#include "VEMRO_import_c4d_IniReader.h"
#include "host_resource_files.h"
#include "host_types.h"

namespace {

// Lookups in text; a missing key answers "<none>".
class Ini {
 public:
  explicit Ini(std::string text) : _text(std::move(text)) {
    _name.SetMemoryReadMode(_text.data(), static_cast<host::Int64>(_text.size()));
    _reader.Open(_name);
  }
  std::string operator[](const char* key) {
    char value[IniReader::LINE_SIZE];
    return _reader.Lookup(key, value) ? std::string(value) : std::string("<none>");
  }
  IniReader& Reader() { return _reader; }

 private:
  std::string _text;
  host::Filename _name;
  IniReader _reader;
};

TEST(IniReader, LineEndsAreAlikeAndBlankLinesSkipped) {
  const char* texts[] = {"a=1\r\nb=2\r\n", "a=1\nb=2\n", "a=1\rb=2\r", "\n\n\r\na=1\n\n\nb=2",
                         "a=1\x17" "b=2"};
  for (const char* text : texts) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    Ini ini(text);
    EXPECT_EQ(ini["a"], "1");
    EXPECT_EQ(ini["b"], "2");
    EXPECT_EQ(ini["c"], "<none>");
  }
}

TEST(IniReader, KeysAndValuesAsTheFileHoldsThem) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"key = value \n", "key", "value"},
      {"url=https://host/a?b=c\n", "url", "https://host/a?b=c"},  // later "=" stay in the value
      {"   =blank key\n", "", "blank key"},
      {"k=   \n", "k", ""},
      {"\tk=v\n", "\tk", "v"},  // only spaces are trimmed
      {"k=\tv\t\n", "k", "\tv\t"},
      {"no equals sign\nk=v\n", "k", "v"},
      {"k=first\nk=second\n", "k", "first"},
      {"Version=2.63\n", "version", "<none>"},  // keys are case-sensitive
      {"\xEF\xBB\xBFname=x\n", "name", "<none>"},  // a byte-order mark is part of the first key
      {"\xEF\xBB\xBFname=x\n", "\xEF\xBB\xBFname", "x"},
      {"", "k", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    Ini ini(c.text);
    EXPECT_EQ(ini[c.key], c.value);
  }
}

TEST(IniReader, EveryLineOfTheVersionFileIsFoundInAnyOrder) {
  Ini ini("download=https://www.vemro.net/d\ndate=2026-12-01\nversion=2.63\nname=Vemro importer");
  EXPECT_EQ(ini["version"], "2.63");
  EXPECT_EQ(ini["download"], "https://www.vemro.net/d");
  EXPECT_EQ(ini["name"], "Vemro importer");
  EXPECT_EQ(ini["date"], "2026-12-01");
  EXPECT_EQ(ini["version"], "2.63");
  EXPECT_EQ(host::ToUtf8(ini.Reader().GetString("missing", host::String("def"))), "def");
  EXPECT_EQ(host::ToUtf8(ini.Reader().GetString("name", host::String("def"))), "Vemro importer");
}

TEST(IniReader, LongLinesAreCutAfter255Characters) {
  // 300 characters: the first line holds 255 of them, the rest (45) is read as the next line.
  const std::string first = "a=" + std::string(253, 'x');
  const std::string rest = "b=" + std::string(43, 'y');
  Ini ini(first + rest + "\n");
  EXPECT_EQ(ini["a"], std::string(253, 'x'));
  EXPECT_EQ(ini["b"], std::string(43, 'y'));
}

TEST(IniReader, LinesAcrossChunkBoundaries) {
  // Filler lines put "version" across the first chunk's end and "date" deep in the second chunk.
  std::string text;
  while (text.size() < 4090) text += "f" + std::to_string(text.size()) + "=filler\n";
  text.resize(4090);
  text += "\nversion=2.63\n";
  while (text.size() < 9000) text += "g=filler line\n";
  text += "date=late\n";
  Ini ini(text);
  EXPECT_EQ(ini["version"], "2.63");
  EXPECT_EQ(ini["date"], "late");
  EXPECT_EQ(ini["g"], "filler line");
}

TEST(IniReader, FileThatDoesNotOpenAnswersNothing) {
  IniReader reader;
  reader.Open(host::Filename(host::String("/nonexistent/folder/version.ini")));
  EXPECT_NE(reader.GetError(), 0);
  char value[IniReader::LINE_SIZE];
  EXPECT_FALSE(reader.Lookup("version", value));
  EXPECT_EQ(host::ToUtf8(reader.GetString("version", host::String("none"))), "none");
}

}  // namespace
