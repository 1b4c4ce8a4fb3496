// Sky objects list: the objects, their file form, parameters by key and the handler set.
#include "c4d_skyobjects.h"

#include <algorithm>
#include <cstring>

#include "c4d_basebitmap.h"
#include "c4d_gedata.h"
#include "c4d_geommath.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// Objects read from element version 0 carry no value; they get 0.1 as stored in single precision.
constexpr Float kOldValue = Float(0.1f);
// Smallest stored object: three reals (single precision in some files), a name, a file name,
// two flags and a memory block.
constexpr Int64 kLeastObjectBytes = 24;

Float ClampRange(Float v, Float lo, Float hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

SkyObject::~SkyObject() {
  DeleteObj(preview);
  MemFree(_image);
}

// The new copy is made before the old bytes go, so a failed allocation leaves the object as it
// was. Null bytes or a size of 0 or less drop the stored image but leave the preview alone. The
// caller keeps ownership of its buffer.
Bool SkyObject::SetImageBytes(const void* bytes, Int64 size) {
  void* copy = nullptr;
  if (bytes && size > 0) {
    copy = MemAlloc(size);
    if (!copy) return false;
    std::memcpy(copy, bytes, size_t(size));
  }
  MemFree(_image);
  _image = copy;
  _imageSize = copy ? size : 0;
  if (copy && preview) preview->SetData(copy, size);
  return true;
}

// Freed here and not left to the base destructor, where virtual calls no longer reach this class's
// FreeObject.
SkyObjects::~SkyObjects() { FreeAll(); }

SkyObject* SkyObjects::AllocObject() {
  SkyObject* obj = NewObj<SkyObject>();
  if (!obj) return nullptr;
  obj->preview = NewObj<BaseBitmap>();
  if (!obj->preview || obj->preview->Init(SKYOBJECT_PREVIEW_SIZE, SKYOBJECT_PREVIEW_SIZE, 24) != IMAGERESULT_OK) {
    // The destructor also frees the preview, so one delete cleans up whichever step failed.
    DeleteObj(obj);
    return nullptr;
  }
  return obj;
}

void SkyObjects::FreeObject(SkyObject** obj) {
  if (obj) DeleteObj(*obj);
}

SkyObject* SkyObjects::CopyObject(const SkyObject* src) const {
  if (!src) return nullptr;
  // AllocObject is not const but does not touch the list, so the cast changes nothing in it.
  SkyObject* obj = const_cast<SkyObjects*>(this)->AllocObject();
  if (!obj) return nullptr;
  obj->vertical = src->vertical;
  obj->horizontal = src->horizontal;
  obj->size = src->size;
  obj->name = src->name;
  obj->file1 = src->file1;
  obj->file2 = src->file2;
  obj->flag1 = src->flag1;
  obj->flag2 = src->flag2;
  obj->value = src->value;
  // A preview that cannot be copied makes the whole copy fail. The image bytes are not taken over;
  // WriteObject then uses the preview's data for such a copy.
  if (src->preview && !src->preview->CopyTo(obj->preview)) {
    DeleteObj(obj);
    return nullptr;
  }
  return obj;
}

// Both pointers must be non-null; CompareData checks that first. Numbers are compared exactly, and
// differences in key, preview or image bytes do not count.
Bool SkyObjects::CompareObject(const SkyObject* a, const SkyObject* b) const {
  return a->vertical == b->vertical && a->horizontal == b->horizontal && a->size == b->size && a->name == b->name &&
         a->file1 == b->file1 && a->file2 == b->file2 && a->flag1 == b->flag1 && a->flag2 == b->flag2 &&
         a->value == b->value;
}

Bool SkyObjects::WriteObject(HyperFile* hf, const SkyObject* obj) const {
  if (!obj) return false;
  const void* bytes = obj->GetImageBytes();
  Int64 size = obj->GetImageSize();
  // Objects without image bytes of their own, such as copies, store what the preview provides; if
  // that is nothing too, an empty block is written.
  if (!bytes && obj->preview) obj->preview->GetData(bytes, size);
  // The order is the file form. The value and the second file name come after the memory block
  // because older element versions end before them.
  return hf->WriteReal(obj->vertical) && hf->WriteReal(obj->horizontal) && hf->WriteReal(obj->size) &&
         hf->WriteString(obj->name) && hf->WriteFilename(obj->file1) && hf->WriteBool(obj->flag1) &&
         hf->WriteBool(obj->flag2) && hf->WriteMemory(bytes, bytes ? size : 0) && hf->WriteReal(obj->value) &&
         hf->WriteFilename(obj->file2);
}

Bool SkyObjects::ReadObject(HyperFile* hf, SkyObject* obj, Int32 version) {
  if (!hf->ReadReal(obj->vertical) || !hf->ReadReal(obj->horizontal) || !hf->ReadReal(obj->size) ||
      !hf->ReadString(obj->name) || !hf->ReadFilename(obj->file1) || !hf->ReadBool(obj->flag1) ||
      !hf->ReadBool(obj->flag2)) {
    return false;
  }
  void* bytes = nullptr;
  Int64 size = 0;
  if (!hf->ReadMemory(bytes, size)) return false;
  // SetImageBytes makes its own copy, so the buffer from ReadMemory is freed at once, before the
  // result is looked at.
  const Bool kept = obj->SetImageBytes(bytes, size);
  MemFree(bytes);
  if (!kept) return false;
  if (version >= 1) {
    if (!hf->ReadReal(obj->value)) return false;
  } else {
    obj->value = kOldValue;
  }
  // The second file name exists from version 2 on; for older data it is cleared, so an object that
  // is read into again keeps no earlier name.
  if (version >= 2) return hf->ReadFilename(obj->file2);
  obj->file2 = Filename();
  return true;
}

Bool SkyObjects::ReadNewObject(HyperFile* hf, SkyObject** obj, Int32 version) {
  *obj = AllocObject();
  // When reading fails, *obj still points to the partly filled object, so false does not mean that
  // it is null.
  return *obj && ReadObject(hf, *obj, version);
}

// Keys need not match positions, so the list is searched in order; empty entries are skipped.
SkyObject* SkyObjects::FindObject(Int32 key) const {
  for (Int32 i = 0; i < array_.GetCount(); ++i) {
    if (array_[i] && array_[i]->key == key) return array_[i];
  }
  return nullptr;
}

namespace {

// The object the id names and its sub-id (truncating division, as the ids were laid out).
SkyObject* ObjectOfId(const SkyObjects& list, Int32 id, Int32& sub) {
  // Worked out in 64 bits so that the subtraction cannot overflow for any id. Id 10043 gives 43,
  // thus key 2 and sub-id 3, the size. Id 9999 gives -1, thus key 0 and sub-id -1, which matches
  // no parameter.
  const Int64 rel = Int64(id) - SKYOBJECTS_PARAM_FIRST;
  sub = Int32(rel % SKYOBJECTS_PARAM_STRIDE);
  return list.FindObject(Int32(rel / SKYOBJECTS_PARAM_STRIDE));
}

}  // namespace

Bool SkyObjects::GetParameter(const ParameterPath& path, GeData& out, Int32& flags) const {
  Int32 sub = 0;
  const SkyObject* obj = GetCount() > 0 ? ObjectOfId(*this, path.GetLevel(0).id, sub) : nullptr;
  if (!obj) return false;
  switch (sub) {
    case SKYOBJECT_NAME: out.SetString(obj->name); break;
    case SKYOBJECT_HORIZONTAL: out.SetFloat(obj->horizontal); break;
    case SKYOBJECT_VERTICAL: out.SetFloat(obj->vertical); break;
    case SKYOBJECT_SIZE: out.SetFloat(obj->size); break;
    case SKYOBJECT_VALUE: out.SetFloat(obj->value); break;
    case SKYOBJECT_FLAG2: out.SetInt32(obj->flag2 ? 1 : 0); break;
    // The object exists but has no such parameter: the result is true, and only the missing DONE
    // flag tells that out was not filled.
    default: return true;
  }
  flags |= SKYOBJECTS_DESCFLAGS_DONE;
  return true;
}

// Numbers are limited to their range and not refused: a horizontal angle of 4.0 becomes pi and a
// size of -1 becomes 0. The file names and flag1 have no sub-id and cannot be set this way.
Bool SkyObjects::SetParameter(const ParameterPath& path, const GeData& value, Int32& flags) {
  Int32 sub = 0;
  SkyObject* obj = GetCount() > 0 ? ObjectOfId(*this, path.GetLevel(0).id, sub) : nullptr;
  if (!obj) return false;
  switch (sub) {
    case SKYOBJECT_NAME: obj->name = value.GetString(); break;
    case SKYOBJECT_HORIZONTAL: obj->horizontal = ClampRange(value.GetFloat(), -MATH_PI, MATH_PI); break;
    case SKYOBJECT_VERTICAL: obj->vertical = ClampRange(value.GetFloat(), -MATH_PI / 2, MATH_PI / 2); break;
    case SKYOBJECT_SIZE: obj->size = ClampRange(value.GetFloat(), 0.0, MATH_PI); break;
    case SKYOBJECT_VALUE: obj->value = ClampRange(value.GetFloat(), 0.0, 1.0); break;
    case SKYOBJECT_FLAG2: obj->flag2 = value.GetBool(); break;
    // As in GetParameter, an unknown sub-id returns true without the DONE flag.
    default: return true;
  }
  flags |= SKYOBJECTS_DESCFLAGS_DONE;
  return true;
}

void* SkyObjectsDataTypeClass::AllocData() { return NewObj<SkyObjects>(); }

void SkyObjectsDataTypeClass::FreeData(void* data) {
  SkyObjects* list = static_cast<SkyObjects*>(data);
  DeleteObj(list);
}

Bool SkyObjectsDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  const SkyObjects* src = static_cast<const SkyObjects*>(source);
  SkyObjects* dst = static_cast<SkyObjects*>(destination);
  if (!src || !dst) return false;
  if (src == dst) return true;
  const Bool ok = src->CopyTo(dst);
  // Copies answer the same parameter ids as their sources.
  for (Int32 i = 0, j = 0; i < src->GetCount() && j < dst->GetCount(); ++i) {
    // CopyObject leaves the key out, so it is set here. j advances only for a source entry that is
    // not null, and its limit ends the loop early when fewer objects arrived.
    if (const SkyObject* from = src->GetObject(i)) dst->GetObject(j++)->key = from->key;
  }
  dst->nextKey = src->nextKey;
  return ok;
}

// Objects are compared by position, so the same objects in another order count as different. An
// empty entry on either side also gives 1, even when a list is compared with itself.
Int32 SkyObjectsDataTypeClass::CompareData(const void* a, const void* b) {
  const SkyObjects* x = static_cast<const SkyObjects*>(a);
  const SkyObjects* y = static_cast<const SkyObjects*>(b);
  if (!x || !y) return 1;
  if (x->GetCount() != y->GetCount() || x->nextKey != y->nextKey) return 1;
  for (Int32 i = 0; i < x->GetCount(); ++i) {
    const SkyObject* p = x->GetObject(i);
    const SkyObject* q = y->GetObject(i);
    if (!p || !q || !x->CompareObject(p, q)) return 1;
  }
  return 0;
}

Bool SkyObjectsDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const SkyObjects* list = static_cast<const SkyObjects*>(data);
  if (!list || !hf) return false;
  const Bool ok = list->Write(hf, SKYOBJECTS_ELEMENT_VERSION);
  // Follows the objects, where ReadData expects it from level 1 on. The keys of the objects
  // themselves are not written.
  hf->WriteInt32(list->nextKey);
  return ok;
}

Bool SkyObjectsDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  SkyObjects* list = static_cast<SkyObjects*>(data);
  if (!list || !hf) return false;
  // The old objects go first, so a failed read does not bring them back.
  list->FreeAll();
  Int32 n = 0, version = 0;
  if (!hf->ReadInt32Pair(n, version)) return false;
  // Multiplied in 64 bits: 200,000,000 objects of 24 bytes make 4,800,000,000, more than an Int32
  // holds. A count the remaining bytes cannot fill is refused before any object is made.
  if (n < 0 || Int64(n) * kLeastObjectBytes > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (!list->ReadObjects(hf, n, version, true)) return false;
  Int32 stored = 0;
  if (level >= 1 && !hf->ReadInt32(stored)) return false;
  // Every object gets its own key, so that each answers its parameter ids; a stored next key
  // (level 1 and up) is kept when it lies beyond them.
  const Int32 count = list->GetCount();
  // The file holds no keys, so the position becomes the key.
  for (Int32 i = 0; i < count; ++i) list->GetObject(i)->key = i;
  // With three objects a stored 7 stays 7, while a stored 1, or the 0 of level 0, becomes 3. The
  // next key is thus above every key in use.
  list->nextKey = std::max(stored, count);
  return true;
}

}  // namespace scenedoc
