// ContainerBrowser: walks a container's entries in list order (equality, merging and the file
// writer all go through it).
#pragma once

#include "c4d_basecontainer.h"

namespace scenedoc {

class ContainerBrowser {
 public:
  // Positioned on the first entry; a null container yields nothing.
  explicit ContainerBrowser(const BaseContainer* container);
  // False at the end or without a container; otherwise stores the current entry's id and value
  // (each only when its out-pointer is not null) and moves on.
  Bool GetNext(Int32* id, GeData** value);
  void Reset();

 private:
  const BaseContainer* _container;
  const BaseContainer::Entry* _current;
};

}  // namespace scenedoc
