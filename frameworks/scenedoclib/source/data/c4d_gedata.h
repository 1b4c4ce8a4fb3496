// GeData: the typed value of the library. A value is a type tag and one payload word; small
// kinds live in the word, larger kinds in a heap block the value owns, custom data types in a
// payload object that the type's handler set manages (c4d_customdatatype.h).
#pragma once

#include "c4d_basetime.h"
#include "c4d_filename.h"
#include "c4d_matrix.h"
#include "c4d_string.h"
#include "c4d_uuid.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;
class BaseLink;
class BaseList2D;
class HyperFile;
class LinkTranslation;

// Type tags of GeData. Ids of CUSTOMDATATYPE_FIRST (1000000) and above are custom data types.
namespace GeDataType {
constexpr scenedoc::Int32 Nil = 0;
constexpr scenedoc::Int32 VoidPointer = 14;
constexpr scenedoc::Int32 Int32 = 15;  // Bools too (0 or 1)
constexpr scenedoc::Int32 Float = 19;
constexpr scenedoc::Int32 BaseTime = 22;
constexpr scenedoc::Int32 Vector = 23;
constexpr scenedoc::Int32 Matrix = 25;
constexpr scenedoc::Int32 Int64 = 26;
constexpr scenedoc::Int32 Memory = 128;
constexpr scenedoc::Int32 String = 130;
constexpr scenedoc::Int32 Filename = 131;
constexpr scenedoc::Int32 Container = 132;
constexpr scenedoc::Int32 BaseLink = 133;
constexpr scenedoc::Int32 Uuid = 256;
// A custom value of a type this build cannot handle, kept as its raw file bytes.
constexpr scenedoc::Int32 RawCustomData = 257;

// Aliases accepted where a type is given: stored as Vector, String, String and Int32.
constexpr scenedoc::Int32 VectorAlias = 3;
constexpr scenedoc::Int32 StringAlias7 = 7;
constexpr scenedoc::Int32 StringAlias12 = 12;
constexpr scenedoc::Int32 Int32Alias = 400006001;
}  // namespace GeDataType

using VoidPointer = void*;

// A block of bytes. As the payload of a Memory value the block owns its bytes.
struct Memory {
  Int64 length = 0;
  void* bytes = nullptr;
};

// The payload of a RawCustomData value: a custom value of a foreign type as read from a file.
struct RawCustomData {
  Int32 typeId = 0;
  Int32 level = -1;  // version level of its chunk; -1 when the bytes were dropped
  Int64 count = 0;
  void* bytes = nullptr;  // the rest of the chunk, chunk end included; owned (MemAlloc)
};

class GeData {
 public:
  constexpr GeData() = default;
  GeData(Int32 value);
  // Single-precision arguments are widened to double.
  GeData(Float value);
  GeData(Int64 value);
  GeData(VoidPointer value);
  GeData(const Vector& value);
  GeData(const Matrix& value);
  GeData(const BaseTime& value);
  // 8-bit text decoded with the platform code page.
  GeData(const Char* text);
  GeData(const String& value);
  GeData(const Filename& value);
  GeData(const BaseContainer& value);
  // A copy of the bytes.
  GeData(const Memory& value);
  GeData(const BaseLink& value);
  // Custom value of the given type filled from a payload of that type; nil when the type is not
  // built or the copy fails.
  GeData(Int32 type, const void* payload);
  GeData(const GeData& other);
  GeData& operator=(const GeData& other);
  ~GeData() { Free(); }

  // The default value of the type (see SetType). Named so it cannot be confused with GeData(Int32).
  static GeData OfType(Int32 type);

  // Releases the payload; the value becomes nil.
  void Free();
  // Sets the tag and the type's default payload without releasing the old one: for nil values
  // or after Free. False (value nil) when memory runs out or the custom id is unknown.
  Bool SetType(Int32 type);

  // The tag; a RawCustomData value reports Nil, so foreign custom data reads as nil elsewhere.
  Int32 GetType() const { return _type == GeDataType::RawCustomData ? GeDataType::Nil : _type; }

  // --- Setters: a value of another type is freed first; the same type is overwritten in place.
  void SetInt32(Int32 value);
  void SetFloat(Float value);
  void SetInt64(Int64 value);
  void SetVoid(VoidPointer value);
  Vector* SetVector(const Vector& value);
  Matrix* SetMatrix(const Matrix& value);
  void SetTime(const BaseTime& value);
  void SetUuid(const Uuid& value);
  String* SetString(const String& value);
  Filename* SetFilename(const Filename& value);
  void SetContainer(const BaseContainer& value);
  Memory* SetMemory(const void* bytes, Int64 length);
  Bool SetBaseLink(const BaseLink& link);
  // Nil first, then a copy of the payload through the type's handlers.
  void SetCustomDataType(Int32 type, const void* payload);
  // Takes over a MemAlloc block of raw custom bytes (the file layer's form of a foreign type).
  // False (value nil, bytes released) when memory runs out.
  Bool SetRawCustomData(Int32 typeId, Int32 level, void* bytes, Int64 count);

  // --- Getters: another type gives the fallback (reported unless the value is nil).
  Bool GetBool() const;
  Int32 GetInt32() const;
  Int64 GetInt64() const;
  Float GetFloat() const;
  VoidPointer GetVoid() const;
  const Vector& GetVector() const;
  const Matrix& GetMatrix() const;
  const BaseTime& GetTime() const;
  const String& GetString() const;
  const Filename& GetFilename() const;
  BaseContainer* GetContainer() const;
  const Memory& GetMemory() const;
  BaseLink* GetBaseLink() const;
  // The node the link value points at; null for other types.
  BaseList2D* GetLink() const;
  // The raw record of foreign custom data; null for other types.
  const RawCustomData* GetRawCustomData() const;
  // The payload's address when the value has that tag, else null (no report).
  void* GetValuePointer(Int32 type) const;

  Bool operator==(const GeData& other) const;
  Bool operator!=(const GeData& other) const { return !(*this == other); }
  // Equal, or both nil: what data types holding values need so that a value equals its copy.
  Bool SameAs(const GeData& other) const {
    return (GetType() == GeDataType::Nil && other.GetType() == GeDataType::Nil) || *this == other;
  }

  // Deep copy of source into destination; links are re-targeted through the translation.
  static void CopyData(const GeData& source, GeData& destination, LinkTranslation* translation);
  void CopyData(GeData& destination, LinkTranslation* translation) const {
    CopyData(*this, destination, translation);
  }

  // The value's file form: Int32 tag, then the kind's item(s).
  Bool Write(HyperFile* hf) const;
  Bool Read(HyperFile* hf);

  // Values returned by lookups that find nothing.
  static const GeData& NilValue();

 private:
  union Payload {
    Int32 i32;
    Float f;
    Int64 i64;
    void* ptr;
  };

  template <typename T>
  T* Ptr() const {
    return static_cast<T*>(_payload.ptr);
  }
  // Builds a deep copy of source into this nil value; false (still nil) on failure.
  Bool BuildCopy(const GeData& source, LinkTranslation* translation);
  // Frees this value and takes over the payload of a fresh one, which becomes nil.
  void TakeOver(GeData& fresh);

  Int32 _type = GeDataType::Nil;
  Payload _payload{};
};

}  // namespace scenedoc
