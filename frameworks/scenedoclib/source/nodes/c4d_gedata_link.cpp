// Link operations of values: the one place where values and containers reach into the link layer.
#include "c4d_gedata_link.h"

#include "c4d_baselist2d.h"
#include "c4d_link.h"

namespace scenedoc {

BaseLink* GeDataLinkAlloc() { return BaseLink::Alloc(); }

void GeDataLinkFree(BaseLink* link) {
  // Free is handed the local copy; the caller's own pointer is not changed and must not be used
  // afterwards.
  BaseLink* p = link;
  BaseLink::Free(p);
}

BaseLink* GeDataLinkClone(const BaseLink& link, LinkTranslation* translation) {
  return link.GetClone(translation);
}

Bool GeDataLinkCopy(const BaseLink& source, BaseLink& destination) {
  return source.CopyTo(&destination, nullptr);
}

BaseList2D* GeDataLinkTarget(const BaseLink* link) {
  if (!link) return nullptr;
  GeListNode* node = link->GetLink();
  // IsBaseList must be checked before the cast, since a link can also point at a node that is no
  // BaseList2D.
  if (!node || !node->IsBaseList()) return nullptr;
  return static_cast<BaseList2D*>(node);
}

BaseLink* GeDataLinkMake(BaseList2D* node) {
  BaseLink* link = BaseLink::Alloc();
  if (!link) return nullptr;
  // A null node gives an empty link; null comes back only when allocation or SetLink fails.
  if (node && !link->SetLink(node)) {
    BaseLink::Free(link);
    return nullptr;
  }
  return link;
}

}  // namespace scenedoc
