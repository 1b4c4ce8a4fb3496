// Tables of container defaults: the settings nodes of a document fill their containers from
// ordered tables, because the container's order is the order in which the file lists them.
#pragma once

#include "c4d_basecontainer.h"
#include "scenedoc_types.h"

namespace scenedoc {

struct ContainerDefault {
  enum Kind : Int32 { BOOL, INT32, FLOAT, VECTOR, SPECIAL };
  Int32 id;
  Kind kind;
  Float x, y, z;
};

constexpr ContainerDefault DefBool(Int32 id, Bool v) {
  return {id, ContainerDefault::BOOL, v ? 1.0 : 0.0, 0.0, 0.0};
}
constexpr ContainerDefault DefInt(Int32 id, Int32 v) {
  return {id, ContainerDefault::INT32, Float(v), 0.0, 0.0};
}
constexpr ContainerDefault DefFloat(Int32 id, Float v) {
  return {id, ContainerDefault::FLOAT, v, 0.0, 0.0};
}
constexpr ContainerDefault DefVector(Int32 id, Float x, Float y, Float z) {
  return {id, ContainerDefault::VECTOR, x, y, z};
}
// An entry whose value the caller's special handler stores.
constexpr ContainerDefault DefSpecial(Int32 id) {
  return {id, ContainerDefault::SPECIAL, 0.0, 0.0, 0.0};
}

using ContainerDefaultSpecial = void (*)(BaseContainer& bc, Int32 id);

// Stores the entries in table order; SPECIAL entries go to the handler (ignored without one).
inline void ApplyContainerDefaults(BaseContainer& bc, const ContainerDefault* table, Int32 count,
                                   ContainerDefaultSpecial special = nullptr) {
  for (Int32 i = 0; i < count; ++i) {
    const ContainerDefault& e = table[i];
    switch (e.kind) {
      case ContainerDefault::BOOL:
        bc.SetBool(e.id, e.x != 0.0);
        break;
      case ContainerDefault::INT32:
        bc.SetInt32(e.id, Int32(e.x));
        break;
      case ContainerDefault::FLOAT:
        bc.SetFloat(e.id, e.x);
        break;
      case ContainerDefault::VECTOR:
        bc.SetVector(e.id, Vector(e.x, e.y, e.z));
        break;
      case ContainerDefault::SPECIAL:
        if (special) special(bc, e.id);
        break;
    }
  }
}

template <Int32 N>
inline void ApplyContainerDefaults(BaseContainer& bc, const ContainerDefault (&table)[N],
                                   ContainerDefaultSpecial special = nullptr) {
  ApplyContainerDefaults(bc, table, N, special);
}

}  // namespace scenedoc
