// BaseList4D: the thin named-node class from which objects, tags, materials, shaders, tracks and
// layers derive. It adds nothing to BaseList2D; kinds with another base type answer
// IsInstanceOf themselves.
#pragma once

#include "c4d_baselist2d.h"

namespace scenedoc {

class BaseList4D : public BaseList2D {
 public:
  explicit BaseList4D(Int32 type = 0) : BaseList2D(type) {}
  ~BaseList4D() override = default;

  BaseList4D* GetNext() const { return static_cast<BaseList4D*>(GeListNode::GetNext()); }
  BaseList4D* GetPrev() const { return static_cast<BaseList4D*>(GeListNode::GetPrev()); }
};

}  // namespace scenedoc
