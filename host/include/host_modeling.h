// Modeling commands of the host on polygon objects, and the phong tag helper.
#pragma once

#include "host_types.h"

namespace host {

enum : Int32 {
  MCOMMAND_ALIGNNORMALS = 217,   // one orientation for every connected piece of the surface
  MCOMMAND_UNTRIANGULATE = 222,  // pairs of triangles into quadrangles
  MCOMMAND_OPTIMIZE = 227,       // welds points, drops unused points and degenerate polygons
  MCOMMAND_PHONGUPDATE = 255,    // brings the phong tag's shading up to date
};

enum : Int32 {
  MDATA_OPTIMIZE_TOLERANCE = 2076,
  MDATA_OPTIMIZE_POINTS = 2077,
  MDATA_OPTIMIZE_POLYGONS = 2078,
  MDATA_OPTIMIZE_UNUSEDPOINTS = 2079,
  MDATA_UNTRIANGULATE_NGONS = 2143,
  MDATA_UNTRIANGULATE_ANGLE = 2121,
  MDATA_UNTRIANGULATE_ANGLE_RAD = 2161,
};

enum : Int32 { MODELINGCOMMANDMODE_ALL = 0 };

struct ModelingCommandData {
  BaseDocument* doc = nullptr;
  BaseObject* op = nullptr;
  const BaseContainer* bc = nullptr;  // null: the command's defaults
  Int32 mode = MODELINGCOMMANDMODE_ALL;
};

// Runs the command on data.op, in place; false for an unknown command, an object that is not a
// polygon object, or when memory runs out (the object then holds a valid mesh: unchanged when the
// command could not start, else its result at the old counts). Every command runs in time linear
// in the object's size.
Bool SendModelingCommand(Int32 command, ModelingCommandData& data);

// Gives the object a phong tag (5612) with the angle limit and angle, replacing a phong tag it
// already carries; null when the tag cannot be made.
BaseTag* SetPhongTag(BaseObject* op, Bool angleLimit, Float64 angle);

}  // namespace host
