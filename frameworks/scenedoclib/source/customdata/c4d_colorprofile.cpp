// Colour profile values: the handler set and the file form (level 2).
#include "c4d_colorprofile.h"

#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

// Keeps a colour profile as one owned memory block with its length in _size, and lets it be
// filled, copied, compared and stored as a custom data value. SetBuiltInProfile fills the block
// from the built-in profiles, while CopyData and ReadData take bytes from another value or a file.
// All of them must change block and size together, because comparing, copying and writing trust
// _size as the length of _bytes. The destructor releases the block.
ColorProfileData::~ColorProfileData() { ReleaseBytes(); }

void ColorProfileData::ReleaseBytes() {
  MemFree(_bytes);
  _size = 0;
}

Bool ColorProfileData::SetBuiltInProfile(Int32 number) {
  ReleaseBytes();
  const Int32 size = ColorProfileSize(number);
  UChar* block = static_cast<UChar*>(MemAlloc(size));
  // A null block is accepted here: the name is then set and nothing is written, so the name
  // changes even when memory fails.
  BuildColorProfile(number, block, &_name);
  if (!block) return false;
  _bytes = block;
  _size = size;
  return true;
}

void* ColorProfileDataTypeClass::AllocData() { return NewObj<ColorProfileData>(); }

void ColorProfileDataTypeClass::FreeData(void* data) {
  ColorProfileData* p = static_cast<ColorProfileData*>(data);
  DeleteObj(p);
}

Bool ColorProfileDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  const ColorProfileData* s = static_cast<const ColorProfileData*>(source);
  ColorProfileData* d = static_cast<ColorProfileData*>(destination);
  if (!s || !d) return false;
  if (s == d) return true;
  // An empty profile copies as an empty profile: refusing it would turn every copy of a value
  // holding one into nil.
  if (!s->_bytes) {
    d->ReleaseBytes();
    d->_name = s->_name;
    d->_stored = s->_stored;
    return true;
  }
  void* block = d->_bytes;
  // A block that is large enough is reused. A 372-byte profile copied over a 664-byte one stays in
  // the old block with _size 372, so copying 664 bytes back later allocates again.
  if (!block || d->_size < s->_size) {
    d->ReleaseBytes();
    block = MemAlloc(s->_size);
    if (!block) return false;  // no bytes, no size
  }
  std::memcpy(block, s->_bytes, size_t(s->_size));
  d->_bytes = block;
  d->_size = s->_size;
  d->_name = s->_name;
  d->_stored = s->_stored;
  return true;
}

Int32 ColorProfileDataTypeClass::CompareData(const void* pa, const void* pb) {
  const ColorProfileData* a = static_cast<const ColorProfileData*>(pa);
  const ColorProfileData* b = static_cast<const ColorProfileData*>(pb);
  if (!a || !b) return 0;
  if (a->_size != b->_size) return a->_size < b->_size ? -1 : 1;
  if (a->_size == 0 || a->_bytes == b->_bytes) return 0;
  const int c = std::memcmp(a->_bytes, b->_bytes, size_t(a->_size));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Bool ColorProfileDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const ColorProfileData* p = static_cast<const ColorProfileData*>(data);
  if (!p || !hf) return false;
  hf->WriteInt32(p->_stored);
  hf->WriteMemory(p->_bytes, p->_size);
  return true;
}

Bool ColorProfileDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  ColorProfileData* p = static_cast<ColorProfileData*>(data);
  if (!p || !hf) return false;
  if (level <= 0) return true;
  // Level 1 data has no stored value in front of the block.
  if (level >= 2 && !hf->ReadInt32(p->_stored)) return false;
  void* bytes = nullptr;
  Int64 size = 0;
  if (!hf->ReadMemory(bytes, size)) return false;
  // The old bytes go only after the new block has been read, so a failed read keeps them. The
  // block read then belongs to the profile.
  p->ReleaseBytes();
  p->_bytes = bytes;
  p->_size = bytes ? size : 0;
  return true;
}


}  // namespace scenedoc
