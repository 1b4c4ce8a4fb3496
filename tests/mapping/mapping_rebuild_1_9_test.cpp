// Building the 1_9 tables a second time into a database that holds them: every refusal is
// reported, nothing else is, and the tables stay as the first build left them.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "mapping_table_checks.h"

using namespace scenedoc;

namespace {

using Lines = std::vector<std::string>;
using NameSet = std::multiset<std::string>;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

using mapping_checks::Text;

// Takes the line at pos when it starts with prefix; the rest of the line (without the newline)
// goes to arg.
bool Next(const Lines& lines, size_t& pos, const std::string& prefix, std::string* arg = nullptr) {
  if (pos >= lines.size() || lines[pos].compare(0, prefix.size(), prefix) != 0) return false;
  if (arg) *arg = lines[pos].substr(prefix.size(), lines[pos].size() - prefix.size() - 1);
  ++pos;
  return true;
}

TEST(Rebuild19, SecondBuildReportsEveryRowAndChangesNothing) {
  MappingDatabase db(1.0);
  const String k19("1_9");
  LogCapture log;
  db.BuildEnumMap_1_9();
  db.BuildMatChannelMap_1_9();
  db.BuildShaderMap_1_9();
  db.BuildDefaultMap_1_9();
  const Lines lines = log.Take();
  size_t pos = 0;
  std::string arg;

  // Enums: the map is refused, so no value row reaches a table.
  EXPECT_TRUE(Next(lines, pos, "Error: Duplicated EnumMap: 1_9\n"));

  // Channels: the existing map is handed out again, and each channel and parameter is refused.
  EXPECT_TRUE(Next(lines, pos, "Error: Duplicated MatChannelMap: 1_9\n"));
  std::map<std::string, NameSet> loggedChannels;
  while (Next(lines, pos, "Error: Duplicated MatChannel: ", &arg)) {
    NameSet& params = loggedChannels[Upper(arg)];
    std::string param;
    while (Next(lines, pos, "Error: Duplicated MatParam: ", &param)) params.insert(Upper(param));
  }
  std::map<std::string, NameSet> channels;
  for (const auto& c : vemrotest::Found(db.matChannelMaps.Find(k19), "channels of 1_9")->value) {
    NameSet& params = channels[Text(c.key)];
    for (const auto& p : c.value.params) params.insert(Text(p.key));
  }
  EXPECT_EQ(loggedChannels, channels);
  EXPECT_EQ(channels.size(), 14u);

  // Shaders: both halves are refused, so each definition finds no table and its parameters are
  // skipped.
  EXPECT_TRUE(Next(lines, pos, "Error: Duplicated ShaderMap: 1_9\n"));
  EXPECT_TRUE(Next(lines, pos, "Error: Duplicated ShaderMap: 1_9\n"));
  UInt32 shaders = 0;
  while (Next(lines, pos, "Fatal: Missing ShaderMapsInt:\n")) ++shaders;
  EXPECT_EQ(shaders, 103u);

  // Presets: both maps are refused. A shader preset without a map reports each parameter, in
  // the order the first build stored them; channel preset parameters are skipped quietly.
  EXPECT_TRUE(Next(lines, pos, "Error: Duplicated DefaultMap: 1_9\n"));
  EXPECT_TRUE(Next(lines, pos, "Error: Duplicated DefaultMap: 1_9\n"));
  std::multiset<Lines> loggedPresets;
  while (loggedPresets.size() < 220 && Next(lines, pos, "Error: Missing DefaultMap:\n")) {
    Lines params;
    std::string param;
    while (Next(lines, pos, "Error: Cannot found ShaderRoot: ", &param)) params.push_back(Upper(param));
    loggedPresets.insert(params);
  }
  UInt32 channelPresets = 0;
  while (Next(lines, pos, "Error: Missing DefaultMap:\n")) ++channelPresets;
  std::multiset<Lines> presets;
  for (const auto& p : vemrotest::Found(db.defaultMaps.Find(k19), "presets of 1_9")->value) {
    Lines params;
    for (UInt32 i = 0; i < p.value.params.GetCount(); ++i) params.push_back(Text(p.value.params[i].name));
    presets.insert(params);
  }
  EXPECT_EQ(loggedPresets, presets);
  EXPECT_EQ(channelPresets, 16u);
  EXPECT_EQ(pos, lines.size()) << "unexpected: " << (pos < lines.size() ? lines[pos] : "");

  // The first build's tables are untouched.
  EXPECT_EQ(vemrotest::Found(db.enumMaps.Find(k19), "enums of 1_9")->value.GetCount(), 68u);
  EXPECT_EQ(vemrotest::Found(db.shaderMapsStr.Find(k19), "shaders of 1_9")->value.GetCount(), 103u);
  EXPECT_EQ(vemrotest::Found(db.shaderMapsInt.Find(k19), "shader kinds of 1_9")->value.GetCount(), 103u);
  EXPECT_EQ(vemrotest::Found(db.defaultMaps.Find(k19), "presets of 1_9")->value.GetCount(), 220u);
  EXPECT_EQ(vemrotest::Found(db.defaultChannelMaps.Find(k19), "channel presets of 1_9")->value.GetCount(), 16u);
  UInt32 channelParams = 0;
  for (const auto& c : channels) channelParams += static_cast<UInt32>(c.second.size());
  EXPECT_EQ(channelParams, 128u);
  const DefaultValues* grass = db.FindDefaultValues(k19, String("GrassGRRGB"));
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->params.GetCount(), 1u);
  EXPECT_EQ(db.FindShaderByKind(k19, 1016), db.FindShaderByName(k19, String("ShNoise")));
}

}  // namespace
