// cOptimize: the host's modeling commands on the polygon objects of an import: the weld after
// each object is filled, normals, phong, and the optimisation pass over the finished tree.
#pragma once

#include "host_types.h"

class cParameters;

class cOptimize {
 public:
  explicit cOptimize(cParameters* parameters) : _parameters(parameters) {}

  host::Bool RunOptimize(host::BaseObject* op, host::Bool minimal);
  host::Bool RunUntriangulate(host::BaseObject* op);
  host::Bool RunNormals(host::BaseObject* op);
  host::Bool ApplyPhong(host::BaseObject* op);

  host::Int32 OptimizeObjects(host::BaseObject* root, host::Int32 total);
  host::Int32 OptimizeTree(host::BaseObject* op, host::Int32 depth);
  host::Int32 OptimizeObject(host::BaseObject* op);

 private:
  host::Bool Run(host::Int32 command, host::BaseObject* op, const host::BaseContainer* bc);

  cParameters* _parameters;
  host::Int32 _total = 0;
  host::Int32 _done = 0;
};
