// Preview images of documents and materials: JPEG image values decoded when read.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseBitmap;
class HyperFile;

// Reads an image value; when it holds bytes they are decoded as JPEG into the preview, which keeps
// them to write back unchanged. False when the value cannot be read. result is the decoder's image
// result, 1 for an empty value (the preview then stays as it was).
Bool ReadPreviewImage(HyperFile* hf, BaseBitmap* preview, Int32& result);

}  // namespace scenedoc
