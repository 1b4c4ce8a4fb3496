// Field readers of the scene file: numbers, flags and the two text forms.
#include <cstring>
#include <string>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderInput.h"
#include "VEMRO_import_c4d_LoaderText.h"

using namespace scenedoc;

namespace {
constexpr Int32 kUtf8TextBuffer = 1024;
constexpr Int32 kByteTextBuffer = 256;
constexpr Int32 kFixedTextBuffer = 256;
}  // namespace

Bool cLoader::ReadInt(Int32* dst) {
  if (_input->ReadInt32(dst)) return true;
  ReadFailed();
  return false;
}

Bool cLoader::ReadBool(Bool* dst) {
  if (_input->ReadBool(dst)) return true;
  ReadFailed();
  return false;
}

Bool cLoader::ReadReal(Float64* dst) {
  if (_header.precision) {
    if (_input->ReadFloat64(dst)) return true;
  } else {
    Float32 f;
    if (_input->ReadFloat32(&f)) {
      *dst = f;
      return true;
    }
  }
  ReadFailed();
  return false;
}

Bool cLoader::ReadVector(Vector* v, Float64 scale) {
  if (!ReadReal(&v->x) || !ReadReal(&v->y) || !ReadReal(&v->z)) return false;
  v->x *= scale;
  v->y *= scale;
  v->z *= scale;
  return true;
}

// Reads a text of length bytes (-1: an Int32 count first) into a field of size bytes: up to the
// first NUL, cut on a character boundary; the bytes that do not fit are skipped.
Bool cLoader::ReadText(char* dst, Int32 size, Int32 length) {
  dst[0] = 0;
  Int32 n = length;
  if (n < 0 && !ReadInt(&n)) return false;
  if (n < 0) {
    ReadFailed();
    return false;
  }
  if (n > _input->Left()) {
    _input->FailLimit();
    return false;
  }
  // One byte more than fits tells whether the cut falls inside a character.
  const Int32 take = n < size ? n : size;
  char bytes[kUtf8TextBuffer];
  if (!_input->Read(bytes, take) || !_input->Skip(n - take)) return false;
  Int32 len = 0;
  while (len < take && bytes[len] != 0) ++len;
  if (len > size - 1) len = _header.utf8 ? Utf8CutLength(bytes, len, size - 1) : size - 1;
  std::memcpy(dst, bytes, static_cast<size_t>(len));
  dst[len] = 0;
  return true;
}

Bool cLoader::ReadSizedString(String* dst, Int32 length, std::string* bytes) {
  char text[kUtf8TextBuffer];
  const Int32 size = _header.utf8 ? kUtf8TextBuffer : kByteTextBuffer;
  if (!ReadText(text, size, length)) return false;
  dst->SetCString(text, -1, _header.utf8 ? STRING_ENCODING_UTF8 : STRING_ENCODING_CODEPAGE);
  if (bytes != nullptr) bytes->assign(text);
  return true;
}

Bool cLoader::ReadSizedString(String* dst, std::string* lostBytes) {
  if (!ReadSizedString(dst, -1, lostBytes)) return false;
  const Int32 encoding = _header.utf8 ? STRING_ENCODING_UTF8 : STRING_ENCODING_CODEPAGE;
  // Written back, each unit takes at most three bytes.
  char back[3 * kUtf8TextBuffer + 1];
  const Int32 n = dst->GetCString(back, static_cast<Int32>(sizeof back), encoding);
  if (static_cast<size_t>(n) == lostBytes->size() && std::memcmp(back, lostBytes->data(), lostBytes->size()) == 0)
    lostBytes->clear();
  return true;
}

Bool cLoader::ReadFixedString(char* dst, Int32 length) {
  return ReadText(dst, kFixedTextBuffer, length);
}
