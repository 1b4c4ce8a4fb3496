// cLightMapping: the light parameter mapping of one import. It turns a light record's parameter
// block into a new light object with mapped parameters, or gives null when the block cannot be
// mapped (the light is then built from the record's plain fields).
#pragma once

#include "host_types.h"

class cAttrib;
struct MaterialRecord;

class cLightMapping {
 public:
  cLightMapping(cAttrib* attrib, host::Float64 lengthScale, const host::Filename& textureFolder);
  ~cLightMapping();
  cLightMapping(const cLightMapping&) = delete;
  cLightMapping& operator=(const cLightMapping&) = delete;

  // A new light object (the caller's) with the block's parameters; null when not mapped.
  host::BaseObject* CreateMappedLight(const MaterialRecord& block, host::Int32 light);

 private:
  cAttrib* _attrib;
  host::Float64 _lengthScale;
  host::Filename _textureFolder;
};
