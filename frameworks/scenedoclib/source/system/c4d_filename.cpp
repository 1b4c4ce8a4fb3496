/*
 * Splits, joins and compares path texts, and tracks an optional memory descriptor that stands in
 * for a file on disk. Splitting rests on two searches, for the last separator and for the suffix
 * dot, and the separator itself depends on whether the path is a preset path. A descriptor is
 * either the embedded one, which views the caller's bytes, or a pointer to one the caller owns;
 * copying and detaching treat the two differently.
 */
#include "c4d_filename.h"

namespace scenedoc {

namespace {

constexpr UInt16 kSlash = '/';
#ifdef _WIN32
constexpr UInt16 kPlatformSeparator = '\\';
#else
constexpr UInt16 kPlatformSeparator = '/';
#endif
constexpr UInt16 kDot = '.';
constexpr UInt16 kSpace = ' ';
// A '.' further from the end than this does not start a suffix (suffixes of up to six units).
constexpr Int32 kSuffixWindow = 7;

Bool StartsWithPreset(const String& path) {
  static const String prefix("preset://", STRING_ENCODING_7BIT);
  return path.GetLength() >= prefix.GetLength() && path.ComparePart(prefix, prefix.GetLength(), 0) == 0;
}

void RemoveTrailingSpaces(String& text) {
  Int32 length = text.GetLength();
  while (length > 0 && text.ConstCharRefAt(length - 1).GetChar() == kSpace) --length;
  if (length < text.GetLength()) text.Delete(length, text.GetLength() - length);
}

String WithoutTrailingSpaces(const String& text) {
  String result(text);
  RemoveTrailingSpaces(result);
  return result;
}

String Joined(const String& directory, UInt16 separator, const String& file) {
  String result(directory);
  result += String(1, separator);
  result += file;
  return result;
}

}  // namespace

Filename::Filename() = default;

Filename::Filename(const String& path) { SetString(path); }

Filename::Filename(const Char* path) {
  if (path != nullptr) SetString(String(path, STRING_ENCODING_UTF8));
}

Filename::Filename(const Filename& directory, const Filename& file) {
  // A directory that could not be made must not leave the file alone, relative to wherever the
  // process runs.
  if (directory.Failed()) {
    SetString(directory._path);
    return;
  }
  // Without a directory the file part stands alone, with no leading separator that would turn it
  // into a path from the root.
  if (!directory.Content()) {
    SetString(file.GetFileString());
    return;
  }
  // The directory decides the separator, while the file part is split by the second name's own. An
  // empty file part leaves "a/b/", which SetString cuts back to "a/b".
  SetString(Joined(directory._path, directory.GetSeparator(), WithoutTrailingSpaces(file.GetFileString())));
}

Filename::Filename(const Filename& other) : _path(other._path) { CopyDescriptorFrom(other); }

Filename::~Filename() { _embedded.Free(); }

Filename& Filename::operator=(const Filename& other) {
  // Without this test a self-assignment would release the embedded descriptor before copying from
  // it.
  if (this == &other) return *this;
  _path = other._path;
  CopyDescriptorFrom(other);
  return *this;
}

void Filename::CopyDescriptorFrom(const Filename& other) {
  if (other._active == nullptr) return;
  if (other._active == &other._embedded) {
    // A read-mode view of the caller's bytes: copied, never owned.
    DetachDescriptor();
    _embedded = other._embedded;
    // Must point at this object's own copy; the other Filename's embedded descriptor ends with
    // that Filename.
    _active = &_embedded;
  } else {
    // A write-mode descriptor belongs to the caller: every copy must collect into that same
    // descriptor, or what is written through a copy would be lost with it.
    DetachDescriptor();
    _active = other._active;
  }
}

void Filename::DetachDescriptor() {
  // Only the embedded descriptor is this Filename's to release; a caller's write descriptor
  // keeps what was written into it.
  if (_active == &_embedded) _embedded.Release();
  _active = nullptr;
}

void Filename::SetString(const String& path) {
  _path = path;
  // Asked only after _path is set, because the new text decides whether '/' or the platform
  // separator applies.
  const UInt16 separator = GetSeparator();
  const Int32 length = _path.GetLength();
#ifdef _WIN32
  const Int32 shortest = 1;
#else
  const Int32 shortest = 2;  // "/" alone stays the root
#endif
  if (length >= shortest && _path.ConstCharRefAt(length - 1).GetChar() == separator) _path.Delete(length - 1, 1);
  RemoveTrailingSpaces(_path);
}

Bool Filename::IsPreset() const {
  // A path with a memory descriptor in use does not count as a preset path, even if its text
  // begins like one, so it splits at the platform separator.
  if (_active != nullptr && _active->flags != 0) return false;
  return StartsWithPreset(_path);
}

Bool Filename::IsMemoryFile() const { return _active != nullptr && _active->flags != 0; }

UInt16 Filename::GetSeparator() const { return IsPreset() ? kSlash : kPlatformSeparator; }

Int32 Filename::FindLastSeparator() const {
  Int32 position = -1;
  if (!_path.FindLastChar(GetSeparator(), &position)) return -1;
  return position;
}

Int32 Filename::FindSuffixDot() const {
  Int32 dot = -1;
  if (!_path.FindLastChar(kDot, &dot)) return -1;
  // A dot inside a directory name is no suffix: in "a.b/c" the dot at 1 lies before the separator
  // at 3, giving -1.
  return dot > FindLastSeparator() ? dot : -1;
}

Filename Filename::GetDirectory() const {
  Filename result;
  const Int32 separator = FindLastSeparator();
  // A failed path takes this branch even without a separator, so that the result is failed too and
  // not merely empty.
  if (separator >= 0 || Failed()) result.SetString(_path.SubStr(0, separator));
  return result;
}

Filename Filename::GetFile() const {
  Filename result;
  result.SetString(GetFileString());
  return result;
}

String Filename::GetFileString() const {
  const Int32 separator = FindLastSeparator();
  if (separator < 0) return _path;
  return _path.SubStr(separator + 1, _path.GetLength() - separator - 1);
}

void Filename::SetDirectory(const Filename& directory) {
  _path = Joined(directory._path, directory.GetSeparator(), GetFileString());
}

void Filename::SetFile(const Filename& file) {
  const UInt16 separator = GetSeparator();
  _path = Joined(GetDirectory()._path, separator, WithoutTrailingSpaces(file.GetFileString()));
}

void Filename::AddFile(const Filename& file) {
  // Must come before the Content test: a failed path is empty as well, and would otherwise be
  // replaced by the bare file name.
  if (Failed()) return;
  if (!Content()) {
    _path = file.GetFileString();
    return;
  }
  _path = Joined(_path, GetSeparator(), WithoutTrailingSpaces(file.GetFileString()));
}

String Filename::GetSuffix() const {
  const Int32 dot = FindSuffixDot();
  const Int32 length = _path.GetLength();
  // "a.123456" has length 8 and its dot at 1, so 1 >= 8 - 7 and the suffix counts; one more unit
  // and it is treated as part of the name.
  if (dot < 0 || dot < length - kSuffixWindow) return String();
  return _path.SubStr(dot + 1, length - dot - 1);
}

Bool Filename::CheckSuffix(const String& suffix) const {
  const Int32 dot = FindSuffixDot();
  // The window of GetSuffix does not apply here, so longer suffixes can match too.
  if (dot < 0) return false;
  const Int32 length = _path.GetLength() - dot - 1;
  if (length > suffix.GetLength()) return false;
  return _path.SubStr(dot + 1, length).ToLower().Compare(suffix.ToLower()) == 0;
}

void Filename::ClearSuffix() {
  const Int32 dot = FindSuffixDot();
  const Int32 length = _path.GetLength();
  if (dot < 0 || dot < length - kSuffixWindow) return;
  _path.Delete(dot, length - dot);
}

void Filename::ClearSuffixComplete() {
  const Int32 dot = FindSuffixDot();
  if (dot >= 0) _path.Delete(dot, _path.GetLength() - dot);
}

void Filename::SetSuffix(const String& suffix) {
  // A suffix too long for the window survives: setting "txt" on "a.1234567" gives "a.1234567.txt".
  ClearSuffix();
  _path += String(1, kDot);
  _path += suffix;
}

Bool Filename::operator==(const Filename& other) const { return _path.CompareNoCase(other._path) == 0; }

void Filename::SetMemoryReadMode(void* data, Int64 size) {
  DetachDescriptor();
  // FLAG_OWNS is left out because the bytes stay the caller's.
  _embedded.flags = MemoryFile::FLAG_READ;
  _embedded.data = data;
  _embedded.size = size;
  _active = &_embedded;
}

void Filename::SetMemoryWriteMode(MemoryFile* descriptor) {
  DetachDescriptor();
  // A null descriptor ends memory mode and leaves an ordinary path.
  if (descriptor == nullptr) return;
  descriptor->flags = MemoryFile::FLAG_WRITE | MemoryFile::FLAG_OWNS;
  _active = descriptor;
}

}  // namespace scenedoc
