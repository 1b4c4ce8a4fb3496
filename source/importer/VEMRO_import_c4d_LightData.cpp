// cLightMapping: the mapping engine's channel tree and value conversion are not part of the
// plug-in yet, so no block is mapped and every light keeps the plain path.
#include "VEMRO_import_c4d_LightData.h"

cLightMapping::cLightMapping(cAttrib* attrib, host::Float64 lengthScale,
                             const host::Filename& textureFolder)
    : _attrib(attrib), _lengthScale(lengthScale), _textureFolder(textureFolder) {}

cLightMapping::~cLightMapping() = default;

host::BaseObject* cLightMapping::CreateMappedLight(const MaterialRecord&, host::Int32) {
  return nullptr;
}
