// The few link operations that values need (Link values, tag 133). Kept behind these functions
// so that values and containers depend on the link layer in one place only.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class BaseList2D;
class LinkTranslation;

// New empty link (library heap); null when out of memory or links are not available.
BaseLink* GeDataLinkAlloc();
// Deletes the link through its virtual destructor; null does nothing.
void GeDataLinkFree(BaseLink* link);
// The link's virtual clone, re-targeted through the translation; null on failure.
BaseLink* GeDataLinkClone(const BaseLink& link, LinkTranslation* translation);
// The source's virtual copy into the destination, without translation.
Bool GeDataLinkCopy(const BaseLink& source, BaseLink& destination);
// The linked node; null for an empty link or a null pointer.
BaseList2D* GeDataLinkTarget(const BaseLink* link);
// New link pointed at the node (null allowed: an empty link); null on failure.
BaseLink* GeDataLinkMake(BaseList2D* node);

}  // namespace scenedoc
