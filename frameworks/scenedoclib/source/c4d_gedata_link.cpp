// Link operations of values. The link layer is not part of this build yet, so no link value can
// be made: every constructor answers null and a value asked for a link stays nil.
#include "c4d_gedata_link.h"

namespace scenedoc {

BaseLink* GeDataLinkAlloc() { return nullptr; }

void GeDataLinkFree(BaseLink*) {}

BaseLink* GeDataLinkClone(const BaseLink&, LinkTranslation*) { return nullptr; }

Bool GeDataLinkCopy(const BaseLink&, BaseLink&) { return false; }

BaseList2D* GeDataLinkTarget(const BaseLink*) { return nullptr; }

BaseLink* GeDataLinkMake(BaseList2D*) { return nullptr; }

}  // namespace scenedoc
