/*
 * Carries an element selection on an object as a tag. The tag type, given at creation, decides
 * what the indices refer to and which kind flags are reported. Reading, writing and copying go to
 * the base tag for the common data and to the BaseSelect member for the selection.
 */
#include "c4d_selectiontag.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

SelectionTag::SelectionTag(Int32 type) : BaseTag(type, -1) {}

SelectionTag* SelectionTag::Alloc(Int32 type) { return NewObj<SelectionTag>(type); }

Int32 SelectionTag::GetKindFlags() const {
  switch (GetNodeType()) {
    case TAG_POLYGONSELECTION:
    case TAG_POINTSELECTION:
    case TAG_EDGESELECTION: return 3;
    case 1016641: return 16;
    default: return 0;
  }
}

Bool SelectionTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) return true;
  if (id != BASESELECT_CHUNK_ID) return false;
  // A selection that cannot be read leaves its reason in the file's error state.
  if (level >= 0)
    _select.ReadChunk(hf, id, level);
  else
    hf->SkipToChunkEnd();
  return true;
}

Bool SelectionTag::Write(HyperFile* hf) const { return BaseTag::Write(hf) && _select.WriteChunk(hf); }

Bool SelectionTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  // The cast gives null for a destination of another class, and the copy then reports false.
  SelectionTag* d = dynamic_cast<SelectionTag*>(dest);
  return d && _select.CopyTo(&d->_select);
}

}  // namespace scenedoc
