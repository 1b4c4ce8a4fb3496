// The scene builders one import run drives: materials and textures (cAttrib), cameras, lights and
// the object hierarchy. They read the reader's records and the index tables and create the host
// objects under the import's root (cParameters::rootObject).
#pragma once

#include "host_types.h"

class cLoader;
class cMemory;
class cParameters;

class cAttrib {
 public:
  cAttrib(cLoader* loader, cParameters* parameters);
  ~cAttrib();
  cAttrib(const cAttrib&) = delete;
  cAttrib& operator=(const cAttrib&) = delete;

 private:
  cLoader* _loader;
  cParameters* _parameters;
};

class cCamera {
 public:
  cCamera(cLoader* loader, cAttrib* attrib, cParameters* parameters);

 private:
  cLoader* _loader;
  cAttrib* _attrib;
  cParameters* _parameters;
};

class cLight {
 public:
  cLight(cLoader* loader, cAttrib* attrib, cParameters* parameters);
  ~cLight();
  cLight(const cLight&) = delete;
  cLight& operator=(const cLight&) = delete;

 private:
  cLoader* _loader;
  cAttrib* _attrib;
  cParameters* _parameters;
};

class cHierarchy {
 public:
  cHierarchy(cLoader* loader, cParameters* parameters, cAttrib* attrib, cMemory* memory,
             cLight* light);
  ~cHierarchy();
  cHierarchy(const cHierarchy&) = delete;
  cHierarchy& operator=(const cHierarchy&) = delete;

  // Merges points and polygons of the polygon objects below root; 0 or an error code.
  host::Int32 Optimize(host::BaseObject* root, host::Int32 counter);

 private:
  cLoader* _loader;
  cParameters* _parameters;
  cAttrib* _attrib;
  cMemory* _memory;
  cLight* _light;
};

// Each returns 0 or an error code that the run returns unchanged.
// Chooses the material mode and the texture folder of the import.
host::Int32 SetupMaterialMode(cAttrib* attrib);
// The group nulls and the polygon objects of the elements.
host::Int32 BuildHierarchy(cHierarchy* hierarchy);
// The object pass over the instance groups.
host::Int32 CreateObjects(cHierarchy* hierarchy);
host::Int32 CreateCameras(cCamera* camera);
host::Int32 CreateLights(cLight* light);
