// ContainerBrowser: a forward walk over a container's entries.
#include "c4d_containerbrowser.h"

namespace scenedoc {

// Steps a bare entry pointer along the container's linked list, taking no copy or lock, so the
// container and the entry reached must stay alive between GetNext calls.
ContainerBrowser::ContainerBrowser(const BaseContainer* container)
    : _container(container), _current(container ? container->_first : nullptr) {}

Bool ContainerBrowser::GetNext(Int32* id, GeData** value) {
  if (!_container || !_current) return false;
  if (id) *id = _current->id;
  if (value) *value = const_cast<GeData*>(&_current->value);
  _current = _current->next;
  return true;
}

void ContainerBrowser::Reset() { _current = _container ? _container->_first : nullptr; }

}  // namespace scenedoc
