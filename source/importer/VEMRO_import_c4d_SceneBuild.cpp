// The run's entry points into scene building; a missing builder is out of memory.
#include "VEMRO_import_c4d_SceneBuild.h"

host::Int32 SetupMaterialMode(cAttrib* attrib) {
  return attrib != nullptr ? attrib->SetupMaterialMode() : BUILD_ERROR_MEMORY;
}
host::Int32 BuildHierarchy(cHierarchy* hierarchy) {
  return hierarchy != nullptr ? hierarchy->BuildHierarchy() : BUILD_ERROR_MEMORY;
}
host::Int32 CreateObjects(cHierarchy* hierarchy) {
  return hierarchy != nullptr ? hierarchy->CreateObjects() : BUILD_ERROR_MEMORY;
}
host::Int32 CreateCameras(cCamera* camera) {
  return camera != nullptr ? camera->CreateCameras() : BUILD_ERROR_MEMORY;
}
host::Int32 CreateLights(cLight* light) {
  return light != nullptr ? light->CreateLights() : BUILD_ERROR_MEMORY;
}
