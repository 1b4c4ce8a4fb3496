// The full build of the mapping database: every version's four builders, oldest version first.
// Within a version the order matters: presets bind to the definitions and channels registered
// just before them.
#include "VEMRO_import_XmlMap.h"

namespace scenedoc {

namespace {

struct VersionBuilders {
  const Char* key;
  Bool (MappingDatabase::*enums)();
  Bool (MappingDatabase::*channels)();
  Bool (MappingDatabase::*shaders)();
  Bool (MappingDatabase::*presets)();
};

// Oldest first. Each mapping version joins this list together with its builders.
const VersionBuilders kVersions[] = {
    {"1_2", &MappingDatabase::BuildEnumMap_1_2, &MappingDatabase::BuildMatChannelMap_1_2,
     &MappingDatabase::BuildShaderMap_1_2, &MappingDatabase::BuildDefaultMap_1_2},
    {"1_5", &MappingDatabase::BuildEnumMap_1_5, &MappingDatabase::BuildMatChannelMap_1_5,
     &MappingDatabase::BuildShaderMap_1_5, &MappingDatabase::BuildDefaultMap_1_5},
    {"1_6", &MappingDatabase::BuildEnumMap_1_6, &MappingDatabase::BuildMatChannelMap_1_6,
     &MappingDatabase::BuildShaderMap_1_6, &MappingDatabase::BuildDefaultMap_1_6},
    {"1_7", &MappingDatabase::BuildEnumMap_1_7, &MappingDatabase::BuildMatChannelMap_1_7,
     &MappingDatabase::BuildShaderMap_1_7, &MappingDatabase::BuildDefaultMap_1_7},
    {"1_8", &MappingDatabase::BuildEnumMap_1_8, &MappingDatabase::BuildMatChannelMap_1_8,
     &MappingDatabase::BuildShaderMap_1_8, &MappingDatabase::BuildDefaultMap_1_8},
    {"1_9", &MappingDatabase::BuildEnumMap_1_9, &MappingDatabase::BuildMatChannelMap_1_9,
     &MappingDatabase::BuildShaderMap_1_9, &MappingDatabase::BuildDefaultMap_1_9},
};

}  // namespace

MappingDatabase::MappingDatabase(Float64 scale) : lengthScale(scale) {
  for (const VersionBuilders& version : kVersions) {
    // The builders always succeed: a refused row has been reported and the rest still counts.
    (this->*version.enums)();
    (this->*version.channels)();
    (this->*version.shaders)();
    (this->*version.presets)();
    AddVersion(XmlVersion(String(version.key, STRING_ENCODING_CODEPAGE)));
  }
}

}  // namespace scenedoc
