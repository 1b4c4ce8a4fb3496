// The plug-in's mapping database for lights: the engine's database with one version, "ALL",
// whose channel table holds light channels (a name and a parameter table each) in the place of
// the material channels. The light tables are registered when it is built.
#pragma once

#include "VEMRO_import_XmlMap.h"

namespace scenedoc {

// A light channel uses the material channel's entry with neither material type nor channel
// number; its parameters' ids are description ids of the host light object.
using LightChannel = MatChannel;
using LightParam = MappingParam;
using LightChannelMap = MatChannelMap;

class LightMapper : public MappingDatabase {
 public:
  explicit LightMapper(Float64 lengthScale);
  ~LightMapper();

  // Registration; a null key files the table under "ALL".
  LightChannelMap* CreateLightChannelMap(const Char* versionKey);
  LightChannel* AddLightChannel(LightChannelMap* map, const String& name);
  Bool AddLightParam(LightChannel* channel, const String& name, Int32 c4dId, Int32 type, const GeData& defaultValue);

  // Lookups take the key and the names as given: only upper-case names match.
  const LightChannel* FindLightChannel(const String& version, const String& name) const;
  const LightParam* FindLightParam(const String& version, const String& channel, const String& param) const;
  const LightChannel* FindLightChannelForDefaults(const String& version, const String& name) const;

  // The light channels live in the engine's channel table, so the engine's channel-tree code
  // finds them there.
  VersionTable<LightChannelMap>& lightChannelMaps = matChannelMaps;
};

// The single version of the light tables: key "ALL", main and sub 0.
XmlVersion LightVersion();

// The light tables, registered in this order by the light mapper's constructor.
void BuildLightEnumMaps(LightMapper* mapper);
void BuildLightChannelMaps(LightMapper* mapper);
void BuildLightShaderMaps(LightMapper* mapper);
void BuildLightDefaultMaps(LightMapper* mapper);

// Shader kinds of the light tables: two gradients and the colour knot.
enum : Int32 {
  LIGHTKIND_GRADIENT_BASE = 1001,
  LIGHTKIND_GRADIENT_RGB = 1002,
  LIGHTKIND_KNOT_RGB = 1003,
};

}  // namespace scenedoc
