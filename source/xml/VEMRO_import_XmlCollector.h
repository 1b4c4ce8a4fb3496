// The state of one material record while it is converted: its parameters sorted into channel and
// shader groups, the selected mapping version, and the channel trees (channels filled from the
// record, defaults and presets, plus one shader root per shader the values name).
#pragma once

#include <vector>

#include "VEMRO_import_XmlHelper.h"
#include "VEMRO_import_XmlMap.h"
#include "tolvek_StringKey.h"
#include "tolvek_Vector.h"

namespace scenedoc {

class BaseMaterial;

using XmlParam = MappingParam;
using ParamRecordList = tolvek_Vector<const MaterialParamRecord*>;

struct ParameterGroups {
  Int32 main = 0;
  Int32 sub = 0;
  tolvek_Map<String, ParamRecordList> channelGroups;  // by group name
  tolvek_Map<String, ParamRecordList> shaderGroups;   // by shader number in decimal
};

struct VemroChannel {
  Int32 kind = 0;
  Int32 channelNumber = -1;
  String name;
  ParamTable params;
};

struct ShaderRoot {
  String name;
  Int32 kind = 0;
  Int32 parentKind = 0;
  Int32 c4dShaderId = 0;
  ParamTable params;
  ParamTable parentParams;
};

struct ChannelTree {
  tolvek_Map<String, VemroChannel> channels;
  tolvek_Map<String, ShaderRoot> shaders;
  void Clear() {
    channels.Clear();
    shaders.Clear();
  }
};

// The entries of a parameter table in walk order. Walks that may insert into the table go over
// this snapshot, so growth of the table cannot disturb them; entries keep their place in memory
// when the table grows, and nothing is removed from a table while it is walked.
std::vector<ParamTable::Entry*> ParamEntries(ParamTable& table);

class ChannelTreeBuilder {
 public:
  ChannelTreeBuilder(const ValueReader* reader, ParameterGroups* groups) : _reader(reader), _groups(groups) {}

  Bool AddChannelParam(const MaterialParamRecord* record);
  Bool AddShaderParam(const MaterialParamRecord* record);

  void AddToDefaultTree(ChannelTree& tree, const String& group);
  void FillChannel(ChannelTree& tree, VemroChannel& channel);
  void ResolveXmlParam(ChannelTree& tree, const String& name, XmlParam& entry, ShaderRoot* root);
  Bool AddShaderToTree(ChannelTree& tree, const String& key);
  void AddParentParams(ShaderRoot& root);
  void ApplyChannelPreset(ChannelTree& tree, const XmlParam& entry);
  void ApplyShaderPreset(const XmlParam& entry, ShaderRoot& root);

  void SetVersionKey(const String& key) { _versionKey = key; }
  const String& GetVersionKey() const { return _versionKey; }
  // Starts a new tree: shader roots built for an earlier tree are not reused.
  void BeginTree() { _built.clear(); }

 private:
  const MappingDatabase* Db() const { return _reader->GetDatabase(); }
  // Sets a preset's parameters into a table: existing entries get the value, others are added.
  void SetPresetParams(ParamTable& params, const DefaultValues& preset, const String* key);
  Bool BuildShaderRoot(ChannelTree& tree, const String& key);

  const ValueReader* _reader;
  ParameterGroups* _groups;
  String _versionKey;
  std::vector<String> _inProgress;  // keys whose roots are being built (cycle guard)
  std::vector<String> _built;       // keys whose roots this tree holds complete
};

class MaterialProcessor {
 public:
  MaterialProcessor(const ValueReader* reader, const MaterialRecord* records, Int32 index);
  ~MaterialProcessor();
  MaterialProcessor(const MaterialProcessor&) = delete;
  MaterialProcessor& operator=(const MaterialProcessor&) = delete;

  void ScanParameters();
  void SelectVersion();
  Int32 CreateMaterials();
  Int32 CreateGrassMaterial();
  Int32 ApplyChannelTree(ChannelTree& tree, BaseMaterial* material);
  // Turns the plain reflection and specular settings of versions before 1_5 into layers.
  void ConvertLegacyReflectance();

  const ValueReader* reader;
  ChannelTreeBuilder builder;
  ParameterGroups groups;
  String name;
  Int32 index;
  XmlVersion requested;
  XmlVersion selected;
  Int32 convertible = 0;
  Int32 grassState = 0;
  ChannelTree tree;
  ChannelTree grassTree;
  BaseMaterial* material = nullptr;
  BaseMaterial* grassMaterial = nullptr;

 private:
  const MaterialRecord* _record;
};

// Node setters shared by material creation and the shader builders.
Bool SetNodeParameter(BaseList2D* node, Int32 id, const GeData& value);
class Gradient;
class SplineData;
Bool SetNodeGradient(BaseList2D* node, Int32 id, const Gradient* gradient);
Bool SetNodeSpline(BaseList2D* node, Int32 id, const SplineData* spline);

}  // namespace scenedoc
