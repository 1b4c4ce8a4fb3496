// The scene builders one import run drives: materials and textures (cAttrib), the hierarchy of
// group nulls and polygon objects with the element groups (cHierarchy), cameras and lights. They
// read the reader's records and the index tables and create the host objects under the import's
// root (cParameters::rootObject).
#pragma once

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Camera.h"
#include "VEMRO_import_c4d_Hierarchy.h"
#include "VEMRO_import_c4d_Light.h"
#include "host_types.h"

// Each returns 0 or an error code that the run returns unchanged.
// Chooses the material mode and the texture folder of the import.
host::Int32 SetupMaterialMode(cAttrib* attrib);
// The group nulls and the polygon objects of the elements.
host::Int32 BuildHierarchy(cHierarchy* hierarchy);
// The object pass over the element groups.
host::Int32 CreateObjects(cHierarchy* hierarchy);
host::Int32 CreateCameras(cCamera* camera);
host::Int32 CreateLights(cLight* light);
