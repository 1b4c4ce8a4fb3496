// cLight: the light records into host light objects: scene lights under their own group null,
// element lights under their element's object; mapped parameters where the record carries them,
// plain ones from the record's fields otherwise; a target null and tag for all but omni lights.
// While it lives, the mapping engine's messages go to the host console.
#pragma once

#include <memory>

#include "host_types.h"

class cAttrib;
class cLoader;
class cParameters;
namespace scenedoc {
class LightMapper;
}

class cLight {
 public:
  cLight(cLoader* loader, cAttrib* attrib, cParameters* parameters);
  ~cLight();
  cLight(const cLight&) = delete;
  cLight& operator=(const cLight&) = delete;

  // False when the light mapping database could not be made: lights built without it would
  // differ, so the import fails instead.
  host::Bool Ready() const { return _mapper != nullptr; }
  host::Int32 CreateLights();
  host::Int32 CreateElementLights(host::BaseObject* op, host::Int32 element,
                                  host::Bool instanceBase, const host::String& name);
  host::Int32 CreateLight(host::BaseObject* parent, host::Int32 light, host::Int32 element,
                          const host::String& name, host::Bool instanceBase);
  host::Int32 SetupLight(host::BaseObject* op, host::Int32 light, host::Bool plain,
                         host::BaseObject* parent, host::Int32 element, const host::String& name,
                         host::Bool instanceBase);
  host::Bool SetPlainParameters(host::BaseObject* op, host::Int32 light);
  host::Int32 AssignLayer(host::BaseList2D* op, host::Int32 light);
  void ToElementSpace(host::BaseObject* op, host::Int32 element, host::Bool instanceBase,
                      const host::Vector& p);

 private:
  cLoader* _loader;
  cAttrib* _attrib;
  cParameters* _parameters;
  // The import's light mapping database; null when it could not be made.
  std::unique_ptr<scenedoc::LightMapper> _mapper;
  void (*_previousSink)(const char*) = nullptr;
};
