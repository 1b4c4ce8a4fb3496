// Links and goal markers in files: each is one memory value. A link's record is "alias2" and the
// key of its goal, optionally followed by the path text; a goal's marker is "agoal1" and its key.
#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_string.h"

namespace scenedoc {

namespace {
const Char kLinkMagic[6] = {'a', 'l', 'i', 'a', 's', '2'};
const Char kGoalMagic[6] = {'a', 'g', 'o', 'a', 'l', '1'};
constexpr Int64 kHeaderSize = 14;  // magic + key
constexpr Int64 kPathOffset = 18;  // header + path length

// Keys are stored little-endian whatever the host, so files written anywhere are the same.
void StoreKey(UChar* at, Int64 key) {
  UInt64 v = static_cast<UInt64>(key);
  for (Int32 i = 0; i < 8; ++i, v >>= 8) at[i] = static_cast<UChar>(v & 0xFF);
}

Int64 LoadKey(const UChar* at) {
  UInt64 v = 0;
  for (Int32 i = 7; i >= 0; --i) v = (v << 8) | at[i];
  return static_cast<Int64>(v);
}

void PutBigEndian32(UChar* at, UInt32 v) {
  at[0] = static_cast<UChar>(v >> 24);
  at[1] = static_cast<UChar>(v >> 16);
  at[2] = static_cast<UChar>(v >> 8);
  at[3] = static_cast<UChar>(v);
}

UInt32 GetBigEndian32(const UChar* at) {
  return (UInt32(at[0]) << 24) | (UInt32(at[1]) << 16) | (UInt32(at[2]) << 8) | UInt32(at[3]);
}

// The next memory value of the file; false (and nothing to free) when there is none.
Bool ReadBlock(HyperFile* hf, void*& raw, Int64& size) {
  if (hf->ReadMemory(raw, size) && raw) return true;
  MemFree(raw);
  return false;
}

// The key a goal is written with in this file; 0 for no goal or a file without translation.
Int64 FileKey(HyperFile* hf, const GeAliasGoal* goal) {
  LinkTranslation* translation = hf->GetLinkTranslation();
  return (goal && translation) ? translation->GetWriteKey(goal) : 0;
}
}  // namespace

Bool BaseLink::Write(HyperFile* hf) const {
  if (!hf) return false;
  const Int32 textBytes = HasPath() ? _path->GetCStringLen(STRING_ENCODING_CODEPAGE) : 0;
  const Int64 length = textBytes > 0 ? kPathOffset + textBytes : kHeaderSize;
  // One spare byte for the terminator the text conversion writes.
  UChar* block = static_cast<UChar*>(MemAllocClear(Int64(textBytes) + kPathOffset + 1));
  if (!block) return false;
  std::memcpy(block, kLinkMagic, sizeof(kLinkMagic));
  // An empty link is written with key 0, so a reader never ties it to a goal; so is a link to a
  // node that the file cannot hold, which a reader would find empty.
  const GeAliasGoal* goal = GetLink() ? GetAliasGoal() : nullptr;
  StoreKey(block + 6, FileKey(hf, goal && !goal->IsOutsideFiles() ? goal : nullptr));
  if (textBytes > 0) {
    PutBigEndian32(block + kHeaderSize, static_cast<UInt32>(textBytes));
    _path->GetCString(reinterpret_cast<Char*>(block + kPathOffset), textBytes + 1, STRING_ENCODING_CODEPAGE);
  }
  hf->WriteMemory(block, length);
  MemFree(block);
  return true;
}

Bool BaseLink::Read(HyperFile* hf) {
  if (!hf) return false;
  void* raw = nullptr;
  Int64 size = 0;
  if (!ReadBlock(hf, raw, size)) return false;
  const UChar* bytes = static_cast<const UChar*>(raw);
  if (size >= kHeaderSize && std::memcmp(bytes, kLinkMagic, sizeof(kLinkMagic)) == 0) {
    const Int64 key = LoadKey(bytes + 6);
    LinkTranslation* translation = hf->GetLinkTranslation();
    if (translation && translation->GetArray()) {
      Clear();
      if (key != 0) translation->GetArray()->TranslateLink(key, this, nullptr);
    }
    // The text length must lie inside the block and its text too.
    if (size >= kPathOffset) {
      const UInt32 textBytes = GetBigEndian32(bytes + kHeaderSize);
      if (Int64(textBytes) <= size - kPathOffset && textBytes <= 0x7FFFFFFF) {
        if (!_path) _path = NewObj<String>();
        if (_path)
          _path->SetCString(reinterpret_cast<const Char*>(bytes + kPathOffset), static_cast<Int32>(textBytes),
                            STRING_ENCODING_CODEPAGE);
      }
    }
  }
  MemFree(raw);
  return true;
}

Bool GeAliasGoal::Write(HyperFile* hf) const {
  if (!hf) return false;
  UChar block[kHeaderSize];
  std::memcpy(block, kGoalMagic, sizeof(kGoalMagic));
  StoreKey(block + 6, GetKey() != 0 || _markedInFile ? FileKey(hf, this) : 0);
  hf->WriteMemory(block, kHeaderSize);
  return true;
}

Bool GeAliasGoal::Read(HyperFile* hf) {
  if (!hf) return false;
  void* raw = nullptr;
  Int64 size = 0;
  if (!ReadBlock(hf, raw, size)) return false;
  const UChar* bytes = static_cast<const UChar*>(raw);
  Int64 key = 0;
  if (size == kHeaderSize && std::memcmp(bytes, kGoalMagic, sizeof(kGoalMagic)) == 0) key = LoadKey(bytes + 6);
  MemFree(raw);
  if (key != 0) _markedInFile = true;
  LinkTranslation* translation = hf->GetLinkTranslation();
  if (translation) translation->AddGoal(key, this);
  return true;
}

}  // namespace scenedoc
