// The payload of a node, seen as the kind the test made it.
#pragma once

#include "c4d_baselist2d.h"

namespace objtest {

template <class T>
T& PayloadOf(scenedoc::BaseList2D& node) {
  return *dynamic_cast<T*>(node.GetNodeData());
}

}  // namespace objtest
