// GeData: construction, type switching, getters, copying and equality. The file form
// (Write/Read) lives with the file layer.
#include "c4d_gedata.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_debug.h"
#include "c4d_gedata_link.h"
#include "c4d_geommath.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Implements a tagged value: scalars sit directly in one payload word, larger kinds in a heap
// block the value owns, and the tag decides how that word is read, copied and released. SetType
// allocates the block but does not release an earlier one, while Free releases it and returns the
// value to nil. Setters reuse a block of the same kind; on a change of kind they free first or
// build the new payload aside. CopyData likewise overwrites in place, or lets BuildCopy fill a
// fresh value that TakeOver then moves in. Custom kinds go through the handler set of their type
// id.
constexpr const char* kGeDataSource = "c4d_gedata";

// Getters return references, so a type mismatch needs objects of static lifetime to refer to.
constexpr BaseTime kZeroTime{};
constexpr Vector kZeroVector{};
constexpr Matrix kIdentityMatrix{};
constexpr Memory kEmptyMemory{};
const Uuid kZeroUuid{};

// Built on the first call, not at program start, so a getter that runs during another source
// file's static initialisation still finds a finished string.
const String& EmptyString() {
  static const String empty;
  return empty;
}

const Filename& EmptyFilename() {
  static const Filename empty;
  return empty;
}

// Aliases must be folded before a tag is stored: Free, the getters and the comparison switch on
// the main tags only. StringAlias7, for example, becomes String; stored as it came, it would reach
// no String case and its block would not be released.
Int32 CanonicalType(Int32 type) {
  switch (type) {
    case GeDataType::VectorAlias: return GeDataType::Vector;
    case GeDataType::StringAlias7:
    case GeDataType::StringAlias12: return GeDataType::String;
    case GeDataType::Int32Alias: return GeDataType::Int32;
    default: return type;
  }
}

// A fresh copy of length bytes (MemAllocClear); false when memory runs out.
Bool DuplicateBytes(const void* bytes, Int64 length, void*& out) {
  out = nullptr;
  // Nothing to copy counts as success with a null out, so callers must test the return value and
  // not the pointer.
  if (length <= 0 || !bytes) return true;
  out = MemAllocClear(length);
  if (!out) return false;
  std::memcpy(out, bytes, size_t(length));
  return true;
}

// A pure range test: an id without a table row or without built handlers passes too, so the
// handler lookup that follows still has to be checked for null.
Bool IsCustomType(Int32 type) { return type >= CUSTOMDATATYPE_FIRST; }

}  // namespace

// --- Construction ---

GeData::GeData(Int32 value) { SetInt32(value); }
GeData::GeData(Float value) { SetFloat(value); }
GeData::GeData(Int64 value) { SetInt64(value); }
GeData::GeData(VoidPointer value) { SetVoid(value); }
GeData::GeData(const Vector& value) { SetVector(value); }
GeData::GeData(const Matrix& value) { SetMatrix(value); }
GeData::GeData(const BaseTime& value) { SetTime(value); }
// The plain char text is decoded as code page text before it is stored.
GeData::GeData(const Char* text) { SetString(String(text, STRING_ENCODING_CODEPAGE)); }
GeData::GeData(const String& value) { SetString(value); }
GeData::GeData(const Filename& value) { SetFilename(value); }
GeData::GeData(const BaseContainer& value) { SetContainer(value); }
GeData::GeData(const Memory& value) { SetMemory(value.bytes, value.length); }
GeData::GeData(const BaseLink& value) { SetBaseLink(value); }
// A type without handlers, a null payload or a failed copy leaves the new value nil; a constructor
// has no other way to report it.
GeData::GeData(Int32 type, const void* payload) { SetCustomDataType(type, payload); }
GeData::GeData(const GeData& other) { CopyData(other, *this, nullptr); }

GeData& GeData::operator=(const GeData& other) {
  CopyData(other, *this, nullptr);
  return *this;
}

// Yields the kind's default content, or nil when SetType fails, so callers can check the resulting
// type.
GeData GeData::OfType(Int32 type) {
  GeData value;
  value.SetType(type);
  return value;
}

// One shared constant, for callers that must return a reference to a value that does not exist.
const GeData& GeData::NilValue() {
  static const GeData nil;
  return nil;
}

// --- Type switching ---

Bool GeData::SetType(Int32 type) {
  type = CanonicalType(type);
  // The word is overwritten without a Free, so an owned payload would leak here: call this only on
  // a new or freed value. Clearing all 64 bits also gives the scalar kinds their start value of
  // zero or null.
  _payload.i64 = 0;
  void* block = nullptr;
  switch (type) {
    case GeDataType::Nil:
      _type = GeDataType::Nil;
      return true;
    case GeDataType::VoidPointer:
    case GeDataType::Int32:
    case GeDataType::Float:
    case GeDataType::Int64:
      _type = type;
      return true;
    // The allocating cases only fill block; the single null check after the switch handles failure
    // for all of them.
    case GeDataType::BaseTime: block = NewObj<BaseTime>(); break;
    case GeDataType::Vector: block = NewObj<Vector>(); break;
    case GeDataType::Matrix: block = NewObj<Matrix>(); break;
    case GeDataType::Memory: block = NewObj<Memory>(); break;
    case GeDataType::String: block = NewObj<String>(); break;
    case GeDataType::Filename: block = NewObj<Filename>(); break;
    case GeDataType::Container: block = NewObj<BaseContainer>(); break;
    case GeDataType::BaseLink: block = GeDataLinkAlloc(); break;
    case GeDataType::Uuid: block = NewObj<Uuid>(); break;
    // An empty record rather than a null word, so that every path may rely on the record.
    case GeDataType::RawCustomData: block = NewObj<RawCustomData>(); break;
    default:
      if (IsCustomType(type)) {
        const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(type);
        // Custom ids whose handlers are not built end as nil, without a debug stop. Their file
        // bytes are held under the RawCustomData tag instead.
        if (!handlers) {
          _type = GeDataType::Nil;
          return false;
        }
        block = handlers->AllocData();
        break;
      }
      // A tag no kind knows: kept without payload.
      SCENEDOC_DEBUGSTOP(kGeDataSource);
      // Reports success although the payload stays null. Free has nothing to release for such a
      // tag, and BuildCopy refuses it, so copies of it become nil.
      _type = type;
      return true;
  }
  if (!block) {
    SCENEDOC_DEBUGSTOP(kGeDataSource);
    _type = GeDataType::Nil;
    return false;
  }
  // Tag and pointer are stored only once the block exists. Getters and comparison dereference the
  // payload without a null check and rely on this.
  _type = type;
  _payload.ptr = block;
  return true;
}

// Releases the payload by its tag. The value is nil afterwards, so a second call does nothing.
void GeData::Free() {
  switch (_type) {
    case GeDataType::BaseTime: { BaseTime* p = Ptr<BaseTime>(); DeleteObj(p); break; }
    case GeDataType::Vector: { Vector* p = Ptr<Vector>(); DeleteObj(p); break; }
    case GeDataType::Matrix: { Matrix* p = Ptr<Matrix>(); DeleteObj(p); break; }
    case GeDataType::String: { String* p = Ptr<String>(); DeleteObj(p); break; }
    case GeDataType::Filename: { Filename* p = Ptr<Filename>(); DeleteObj(p); break; }
    case GeDataType::Container: { BaseContainer* p = Ptr<BaseContainer>(); DeleteObj(p); break; }
    case GeDataType::Uuid: { Uuid* p = Ptr<Uuid>(); DeleteObj(p); break; }
    case GeDataType::BaseLink: GeDataLinkFree(Ptr<BaseLink>()); break;
    case GeDataType::Memory: {
      Memory* p = Ptr<Memory>();
      // The byte block has to go before the record, because its address is stored only there.
      if (p) MemFree(p->bytes);
      DeleteObj(p);
      break;
    }
    case GeDataType::RawCustomData: {
      RawCustomData* p = Ptr<RawCustomData>();
      // Same order as for Memory: the carried bytes first, then the record that points to them.
      if (p) MemFree(p->bytes);
      DeleteObj(p);
      break;
    }
    default:
      // Scalars, nil and unknown tags also arrive here and own nothing; a VoidPointer's target is
      // not released.
      if (IsCustomType(_type)) {
        const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(_type);
        if (handlers) handlers->FreeData(_payload.ptr);
      }
      break;
  }
  _type = GeDataType::Nil;
  _payload.i64 = 0;
}

// Moves the payload without allocating, so it cannot fail once fresh is built. fresh must be a
// separate value that is not stored inside this one, since Free runs before its fields are read.
void GeData::TakeOver(GeData& fresh) {
  Free();
  _type = fresh._type;
  _payload = fresh._payload;
  // Without this reset two values would own the same block and both would release it.
  fresh._type = GeDataType::Nil;
  fresh._payload.i64 = 0;
}

// --- Setters ---

void GeData::SetInt32(Int32 value) {
  if (_type != GeDataType::Int32) {
    Free();
    _type = GeDataType::Int32;
  }
  // The whole word is cleared first because the 32-bit store covers only half of it; otherwise
  // bits of an earlier value would remain in the other half.
  _payload.i64 = 0;
  _payload.i32 = value;
}

void GeData::SetFloat(Float value) {
  if (_type != GeDataType::Float) {
    Free();
    _type = GeDataType::Float;
  }
  _payload.f = value;
}

void GeData::SetInt64(Int64 value) {
  if (_type != GeDataType::Int64) {
    Free();
    _type = GeDataType::Int64;
  }
  _payload.i64 = value;
}

// Stores the address only. Ownership stays with the caller, who must keep the target alive as long
// as it is used through this value.
void GeData::SetVoid(VoidPointer value) {
  if (_type != GeDataType::VoidPointer) {
    Free();
    _type = GeDataType::VoidPointer;
  }
  _payload.ptr = value;
}

// A value that already holds a vector keeps its block, so pointers returned earlier stay valid and
// see the new content. Null means the allocation failed and the value is now nil.
Vector* GeData::SetVector(const Vector& value) {
  if (_type != GeDataType::Vector) {
    Free();
    if (!SetType(GeDataType::Vector)) return nullptr;
  }
  *Ptr<Vector>() = value;
  return Ptr<Vector>();
}

Matrix* GeData::SetMatrix(const Matrix& value) {
  if (_type != GeDataType::Matrix) {
    Free();
    if (!SetType(GeDataType::Matrix)) return nullptr;
  }
  *Ptr<Matrix>() = value;
  return Ptr<Matrix>();
}

// There is no return value: after a failed allocation the caller can only notice that the type is
// nil.
void GeData::SetTime(const BaseTime& value) {
  if (_type != GeDataType::BaseTime) {
    Free();
    if (!SetType(GeDataType::BaseTime)) return;
  }
  *Ptr<BaseTime>() = value;
}

void GeData::SetUuid(const Uuid& value) {
  if (_type != GeDataType::Uuid) {
    Free();
    if (!SetType(GeDataType::Uuid)) return;
  }
  *Ptr<Uuid>() = value;
}

// On a change of kind the new string is completed in a separate value before the old payload is
// released. Failure on that path leaves nil, while a failed overwrite of an existing string also
// returns null but keeps the String type.
String* GeData::SetString(const String& value) {
  if (_type != GeDataType::String) {
    GeData fresh;
    if (!fresh.SetType(GeDataType::String)) {
      Free();
      return nullptr;
    }
    *fresh.Ptr<String>() = value;  // before Free: value may live inside this value
    // A string copy that runs out of memory keeps its old, shorter text.
    if (fresh.Ptr<String>()->GetLength() != value.GetLength()) {
      Free();
      return nullptr;
    }
    TakeOver(fresh);
    return Ptr<String>();
  }
  // Setting a value to its own string, such as the reference from GetString, skips the assignment
  // and succeeds.
  if (&value != Ptr<String>()) {
    *Ptr<String>() = value;
    if (Ptr<String>()->GetLength() != value.GetLength()) return nullptr;
  }
  return Ptr<String>();
}

// Follows the same steps as SetString, but detects an incomplete copy by comparing the whole
// filename instead of a length.
Filename* GeData::SetFilename(const Filename& value) {
  if (_type != GeDataType::Filename) {
    GeData fresh;
    if (!fresh.SetType(GeDataType::Filename)) {
      Free();
      return nullptr;
    }
    *fresh.Ptr<Filename>() = value;
    if (!(*fresh.Ptr<Filename>() == value)) {  // the copy ran out of memory
      Free();
      return nullptr;
    }
    TakeOver(fresh);
    return Ptr<Filename>();
  }
  if (&value != Ptr<Filename>()) {
    *Ptr<Filename>() = value;
    if (!(*Ptr<Filename>() == value)) return nullptr;
  }
  return Ptr<Filename>();
}

void GeData::SetContainer(const BaseContainer& value) {
  if (_type == GeDataType::Container) {
    *Ptr<BaseContainer>() = value;
    return;
  }
  // Cloned before the old value goes: the container may be part of it.
  BaseContainer* clone = value.GetClone(0, nullptr);
  Free();
  // A failed clone leaves the value nil, since the old payload is already gone.
  if (!clone) return;
  _type = GeDataType::Container;
  _payload.ptr = clone;
}

Memory* GeData::SetMemory(const void* bytes, Int64 length) {
  if (length < 0) length = 0;
  void* copy = nullptr;
  // The bytes are copied before anything is released, so they may point into this value's own
  // block. On failure the old content is dropped as well.
  if (!DuplicateBytes(bytes, length, copy)) {
    Free();
    return nullptr;
  }
  if (_type != GeDataType::Memory) {
    Free();
    if (!SetType(GeDataType::Memory)) {
      // The copy has no owner yet at this point and would leak.
      MemFree(copy);
      return nullptr;
    }
  }
  Memory* block = Ptr<Memory>();
  MemFree(block->bytes);
  block->bytes = copy;
  // Keeps the rule that a positive length comes with real bytes, which the memcmp in the
  // comparison needs. A call with null bytes and length 16 therefore stores length 0.
  block->length = copy ? length : 0;
  return block;
}

// An existing link is overwritten in place and reports the result of that copy. Any other kind is
// replaced by a clone made beforehand, and a failed clone leaves nil and gives false.
Bool GeData::SetBaseLink(const BaseLink& link) {
  if (_type == GeDataType::BaseLink) return GeDataLinkCopy(link, *Ptr<BaseLink>());
  BaseLink* clone = GeDataLinkClone(link, nullptr);
  Free();
  if (!clone) return false;
  _type = GeDataType::BaseLink;
  _payload.ptr = clone;
  return true;
}

void GeData::SetCustomDataType(Int32 type, const void* payload) {
  GeData fresh;
  const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(type);
  // The tests run in this order because the copy needs an allocated payload to write into. Missing
  // handlers or a failed SetType leave fresh nil; a failed copy leaves a payload that must be
  // freed. In each of these cases the value itself ends up nil.
  if (handlers && fresh.SetType(type) && !handlers->CopyData(payload, fresh._payload.ptr, nullptr))
    fresh.Free();
  TakeOver(fresh);
}

// Takes ownership of bytes on every path, failure included, so the caller must not free them
// afterwards. They must not belong to the current payload, which is released first.
Bool GeData::SetRawCustomData(Int32 typeId, Int32 level, void* bytes, Int64 count) {
  Free();
  RawCustomData* record = NewObj<RawCustomData>();
  if (!record) {
    MemFree(bytes);
    return false;
  }
  record->typeId = typeId;
  record->level = level;
  record->bytes = bytes;
  // Null bytes or a negative count are stored as 0, so a count of 8 without a block cannot send a
  // reader past null.
  record->count = bytes ? (count > 0 ? count : 0) : 0;
  _type = GeDataType::RawCustomData;
  _payload.ptr = record;
  return true;
}

// --- Getters ---

#define GEDATA_MISMATCH()                               \
  do {                                                  \
    if (_type != GeDataType::Nil) SCENEDOC_DEBUGSTOP(kGeDataSource); \
  } while (0)

// Only Int32 values count as booleans: a Float of 1.0 gives false and a debug stop.
Bool GeData::GetBool() const {
  if (_type == GeDataType::Int32) return _payload.i32 != 0;
  // The mismatch check stays silent for nil, so reading an unset value just gives the default,
  // while any other wrong kind triggers a debug stop.
  GEDATA_MISMATCH();
  return false;
}

Int32 GeData::GetInt32() const {
  if (_type == GeDataType::Int32) return _payload.i32;
  // A plain cast would be undefined in C++ for NaN or for a value outside the Int32 range, such as
  // 3e9.
  if (_type == GeDataType::Float) return TruncateToInt32(_payload.f);
  GEDATA_MISMATCH();
  return 0;
}

// No conversion takes place between the integer widths: an Int32 value of 5 reads as 0 here, and
// GetInt32 gives 0 for an Int64 value.
Int64 GeData::GetInt64() const {
  if (_type == GeDataType::Int64) return _payload.i64;
  GEDATA_MISMATCH();
  return 0;
}

Float GeData::GetFloat() const {
  if (_type == GeDataType::Float) return _payload.f;
  if (_type == GeDataType::Int32) return Float(_payload.i32);
  GEDATA_MISMATCH();
  return 0.0;
}

VoidPointer GeData::GetVoid() const {
  if (_type == GeDataType::VoidPointer) return _payload.ptr;
  GEDATA_MISMATCH();
  return nullptr;
}

// The reference points into the owned block and ends with it, so it must not be kept across a
// change of kind.
const Vector& GeData::GetVector() const {
  if (_type == GeDataType::Vector) return *Ptr<Vector>();
  GEDATA_MISMATCH();
  return kZeroVector;
}

const Matrix& GeData::GetMatrix() const {
  if (_type == GeDataType::Matrix) return *Ptr<Matrix>();
  GEDATA_MISMATCH();
  return kIdentityMatrix;
}

const BaseTime& GeData::GetTime() const {
  if (_type == GeDataType::BaseTime) return *Ptr<BaseTime>();
  GEDATA_MISMATCH();
  return kZeroTime;
}

const String& GeData::GetString() const {
  if (_type == GeDataType::String) return *Ptr<String>();
  GEDATA_MISMATCH();
  return EmptyString();
}

const Filename& GeData::GetFilename() const {
  if (_type == GeDataType::Filename) return *Ptr<Filename>();
  GEDATA_MISMATCH();
  return EmptyFilename();
}

// The container stays owned by this value although the pointer allows changes. A mismatch gives
// null instead of an empty default, so the result must be checked.
BaseContainer* GeData::GetContainer() const {
  if (_type == GeDataType::Container) return Ptr<BaseContainer>();
  GEDATA_MISMATCH();
  return nullptr;
}

const Memory& GeData::GetMemory() const {
  if (_type == GeDataType::Memory) return *Ptr<Memory>();
  GEDATA_MISMATCH();
  return kEmptyMemory;
}

#undef GEDATA_MISMATCH

// Unlike the getters above, a different kind is answered with null and no debug stop, so this can
// serve as a type test.
BaseLink* GeData::GetBaseLink() const {
  return _type == GeDataType::BaseLink ? Ptr<BaseLink>() : nullptr;
}

BaseList2D* GeData::GetLink() const {
  return _type == GeDataType::BaseLink ? GeDataLinkTarget(Ptr<BaseLink>()) : nullptr;
}

const RawCustomData* GeData::GetRawCustomData() const {
  return _type == GeDataType::RawCustomData ? Ptr<RawCustomData>() : nullptr;
}

// The type has to match exactly and aliases are not folded: asking a String value for StringAlias7
// gives null.
void* GeData::GetValuePointer(Int32 type) const {
  if (_type != type) return nullptr;
  switch (_type) {
    case GeDataType::Nil: return nullptr;
    case GeDataType::Int32:
    case GeDataType::Float:
    // These kinds have no heap block, so the address is that of the word inside this object and is
    // valid only as long as the object itself.
    case GeDataType::Int64: return const_cast<Payload*>(&_payload);
    default:
      // The pointer itself for VoidPointer, the heap value or payload object for the rest; null
      // for a tag no kind knows (it has no payload).
      return _payload.ptr;
  }
}

// --- Equality ---

Bool GeData::operator==(const GeData& other) const {
  const Int32 b = other._type;
  switch (_type) {
    case GeDataType::VoidPointer: return b == _type && _payload.ptr == other._payload.ptr;
    case GeDataType::Int32:
      if (b == GeDataType::Int32) return _payload.i32 == other._payload.i32;
      // Numbers compare across kinds, so Int32 3 equals Float 3.0. The Float case mirrors this,
      // which keeps the result the same with the operands swapped.
      return b == GeDataType::Float && Float(_payload.i32) == other._payload.f;
    case GeDataType::Float:
      // Plain floating-point comparison: NaN is unequal even to itself.
      if (b == GeDataType::Float) return _payload.f == other._payload.f;
      return b == GeDataType::Int32 && _payload.f == Float(other._payload.i32);
    case GeDataType::BaseTime: return b == _type && Ptr<BaseTime>()->Equals(*other.Ptr<BaseTime>());
    case GeDataType::Vector: return b == _type && VectorEqual(*Ptr<Vector>(), *other.Ptr<Vector>());
    case GeDataType::Matrix: return b == _type && MatrixEqual(*Ptr<Matrix>(), *other.Ptr<Matrix>());
    case GeDataType::Int64: return b == _type && _payload.i64 == other._payload.i64;
    case GeDataType::Memory: {
      // Same length and the same bytes: equal lengths alone would make different blocks equal,
      // and a changed block would go unnoticed by containers.
      if (b != _type) return false;
      const Memory& m1 = *Ptr<Memory>();
      const Memory& m2 = *other.Ptr<Memory>();
      if (m1.length != m2.length) return false;
      // The length test comes first so that empty blocks, whose bytes are null, do not reach
      // memcmp.
      return m1.length == 0 || m1.bytes == m2.bytes || std::memcmp(m1.bytes, m2.bytes, size_t(m1.length)) == 0;
    }
    case GeDataType::String: return b == _type && *Ptr<String>() == *other.Ptr<String>();
    case GeDataType::Filename: return b == _type && *Ptr<Filename>() == *other.Ptr<Filename>();
    case GeDataType::Container: return b == _type && *Ptr<BaseContainer>() == *other.Ptr<BaseContainer>();
    case GeDataType::BaseLink:
      // Links are equal when they lead to the same object, even if the link objects differ; two
      // links that both resolve to null are equal too.
      return b == _type && GeDataLinkTarget(Ptr<BaseLink>()) == GeDataLinkTarget(other.Ptr<BaseLink>());
    // Ids compare by their bytes (an id must at least equal itself).
    case GeDataType::Uuid: return b == _type && *Ptr<Uuid>() == *other.Ptr<Uuid>();
    default:
      // Nil, raw records and unknown tags fail this test and compare unequal to everything,
      // including a value of their own kind. Code looking for nil must therefore check the type.
      if (IsCustomType(_type) && b == _type) {
        const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(_type);
        return handlers && handlers->CompareData(_payload.ptr, other._payload.ptr) == 0;
      }
      return false;
  }
}

// --- Copying ---

Bool GeData::BuildCopy(const GeData& source, LinkTranslation* translation) {
  // Writes tag and payload without releasing anything, so it must run on a nil value. When it
  // returns false the value is nil again.
  const Int32 type = source._type;
  switch (type) {
    case GeDataType::VoidPointer:
    case GeDataType::Int32:
    case GeDataType::Float:
    case GeDataType::Int64:
      _type = type;
      // For a VoidPointer this copies the address, so both values refer to the same target.
      _payload = source._payload;
      return true;
    case GeDataType::BaseTime:
    case GeDataType::Vector:
    case GeDataType::Matrix:
    case GeDataType::Uuid:
    case GeDataType::String:
    case GeDataType::Filename:
      // Creates a default object of the kind first; the assignment below then fills it.
      if (!SetType(type)) return false;
      switch (type) {
        case GeDataType::BaseTime: *Ptr<BaseTime>() = *source.Ptr<BaseTime>(); break;
        case GeDataType::Vector: *Ptr<Vector>() = *source.Ptr<Vector>(); break;
        case GeDataType::Matrix: *Ptr<Matrix>() = *source.Ptr<Matrix>(); break;
        case GeDataType::Uuid: *Ptr<Uuid>() = *source.Ptr<Uuid>(); break;
        case GeDataType::String: *Ptr<String>() = *source.Ptr<String>(); break;
        // Only Filename is left here, as the outer case labels admit no other type.
        default: *Ptr<Filename>() = *source.Ptr<Filename>(); break;
      }
      return true;
    case GeDataType::Memory: {
      const Memory& m = *source.Ptr<Memory>();
      // An empty source block still yields a record, so null here means failure and not emptiness.
      return SetMemory(m.bytes, m.length) != nullptr;
    }
    case GeDataType::Container: {
      // The translation is handed on so that links nested inside the container can be translated
      // as well.
      BaseContainer* clone = source.Ptr<BaseContainer>()->GetClone(0, translation);
      if (!clone) return false;
      _type = type;
      _payload.ptr = clone;
      return true;
    }
    case GeDataType::BaseLink: {
      BaseLink* clone = GeDataLinkClone(*source.Ptr<BaseLink>(), translation);
      if (!clone) return false;
      _type = type;
      _payload.ptr = clone;
      return true;
    }
    case GeDataType::RawCustomData: {
      const RawCustomData& r = *source.Ptr<RawCustomData>();
      void* bytes = nullptr;
      if (!DuplicateBytes(r.bytes, r.count, bytes)) return false;
      // No cleanup is needed after a failure, because SetRawCustomData frees the bytes itself.
      return SetRawCustomData(r.typeId, r.level, bytes, r.count);
    }
    default:
      if (IsCustomType(type)) {
        const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(type);
        if (!handlers || !SetType(type)) return false;
        if (!handlers->CopyData(source._payload.ptr, _payload.ptr, translation)) {
          // A payload that was only partly copied is dropped, so the result is either complete or
          // nil.
          Free();
          return false;
        }
        return true;
      }
      return false;  // nil and tags no kind knows copy as nil
  }
}

void GeData::CopyData(const GeData& source, GeData& destination, LinkTranslation* translation) {
  // Copying onto itself has to stop here, since for some kinds it would clone the value only to
  // replace it.
  if (&source == &destination) return;
  const Int32 type = source._type;
  // Links are left out because the in-place GeDataLinkCopy takes no translation; rebuilding them
  // through BuildCopy lets the clone apply it.
  if (type == destination._type && type != GeDataType::BaseLink) {
    // Same kind: overwrite in place where the payload can be reused.
    switch (type) {
      case GeDataType::VoidPointer:
      case GeDataType::Int32:
      case GeDataType::Float:
      case GeDataType::Int64: destination._payload = source._payload; return;
      case GeDataType::BaseTime: *destination.Ptr<BaseTime>() = *source.Ptr<BaseTime>(); return;
      case GeDataType::Vector: *destination.Ptr<Vector>() = *source.Ptr<Vector>(); return;
      case GeDataType::Matrix: *destination.Ptr<Matrix>() = *source.Ptr<Matrix>(); return;
      case GeDataType::Uuid: *destination.Ptr<Uuid>() = *source.Ptr<Uuid>(); return;
      case GeDataType::String: *destination.Ptr<String>() = *source.Ptr<String>(); return;
      case GeDataType::Filename: *destination.Ptr<Filename>() = *source.Ptr<Filename>(); return;
      case GeDataType::Memory: {
        const Memory& m = *source.Ptr<Memory>();
        // SetMemory duplicates the bytes before releasing the old block, and makes the destination
        // nil if memory runs out.
        destination.SetMemory(m.bytes, m.length);
        return;
      }
      default:
        if (IsCustomType(type)) {
          const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(type);
          // After a failed in-place copy the destination becomes nil, so it keeps neither its old
          // content nor a partial one.
          if (!handlers || !handlers->CopyData(source._payload.ptr, destination._payload.ptr, translation))
            destination.Free();
          return;
        }
        break;  // containers and raw records are rebuilt below
    }
  }
  // Built aside first: the source may live inside the destination (an entry of its container).
  GeData fresh;
  // The result can be ignored: on failure fresh is nil, and the destination then becomes nil too.
  fresh.BuildCopy(source, translation);
  // Only now is the old payload released. If the destination is a container and the source is its
  // entry holding Int32 7, fresh already holds the 7 when the container and that entry are
  // destroyed.
  destination.TakeOver(fresh);
}

}  // namespace scenedoc
