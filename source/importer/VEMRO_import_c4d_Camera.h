// cCamera: every camera record into a host camera with a target null and a target tag, under
// the cameras group null and, where the record names one, a camera-set null.
#pragma once

#include "host_types.h"

class cAttrib;
class cLoader;
class cParameters;
struct CameraRecord;

class cCamera {
 public:
  cCamera(cLoader* loader, cAttrib* attrib, cParameters* parameters);

  host::Int32 CreateCameras();
  host::Int32 CreateCamera(host::BaseObject* parent, host::Int32 index);
  host::Int32 SetupCamera(host::BaseObject* camera, host::BaseObject* parent,
                          host::BaseObject* target, host::Int32 index);
  void MakeActiveCamera(host::BaseObject* camera);
  // The record's name equals text (the host's string comparison).
  static host::Bool IsCameraNamed(const CameraRecord& camera, const host::String& text);
  // The focal length a 36-unit aperture needs for the full field of view; the angle is kept
  // inside (0, pi) so the tangent stays finite and positive.
  static host::Float64 FocalLength(host::Float64 fov);

 private:
  cAttrib* _attrib;
  cParameters* _parameters;
  cLoader* _loader;
};
