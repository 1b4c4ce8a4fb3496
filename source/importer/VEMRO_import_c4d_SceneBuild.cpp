// Scene building is not written yet: every builder below creates nothing and reports success, so
// an import ends with its root null, its settings tag and the timing log.
#include "VEMRO_import_c4d_SceneBuild.h"

cAttrib::cAttrib(cLoader* loader, cParameters* parameters)
    : _loader(loader), _parameters(parameters) {}
cAttrib::~cAttrib() = default;

cCamera::cCamera(cLoader* loader, cAttrib* attrib, cParameters* parameters)
    : _loader(loader), _attrib(attrib), _parameters(parameters) {}

cLight::cLight(cLoader* loader, cAttrib* attrib, cParameters* parameters)
    : _loader(loader), _attrib(attrib), _parameters(parameters) {}
cLight::~cLight() = default;

cHierarchy::cHierarchy(cLoader* loader, cParameters* parameters, cAttrib* attrib, cMemory* memory,
                       cLight* light)
    : _loader(loader), _parameters(parameters), _attrib(attrib), _memory(memory), _light(light) {}
cHierarchy::~cHierarchy() = default;

host::Int32 cHierarchy::Optimize(host::BaseObject*, host::Int32) { return 0; }

host::Int32 SetupMaterialMode(cAttrib*) { return 0; }
host::Int32 BuildHierarchy(cHierarchy*) { return 0; }
host::Int32 CreateObjects(cHierarchy*) { return 0; }
host::Int32 CreateCameras(cCamera*) { return 0; }
host::Int32 CreateLights(cLight*) { return 0; }
