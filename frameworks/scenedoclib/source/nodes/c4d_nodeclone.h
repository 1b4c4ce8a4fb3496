// The body of most GetClone operations, shared by the node kinds that clone themselves.
#pragma once

#include "c4d_gelistnode.h"

namespace scenedoc {

// Fills the new node (null when its allocation failed) through source's CopyNode; on failure the
// node is freed and the result is null.
GeListNode* FillClone(const GeListNode& source, GeListNode* clone, Int32 flags, LinkTranslation* translation);

}  // namespace scenedoc
