/*
 * Fits text into fixed char fields: StringToField converts to UTF-8, CopyTextField stops at the
 * first NUL, and Utf8CutLength picks the cut.
 */
#include "VEMRO_import_c4d_LoaderText.h"

#include <cstring>
#include <vector>

using namespace scenedoc;

Int32 Utf8CutLength(const char* text, Int32 len, Int32 max) {
  if (len <= max) return len < 0 ? 0 : len;
  // Bytes 61 C3 A9 with max 2: text[2] is a continuation byte, so cut drops to 1 and C3 goes too.
  Int32 cut = max < 0 ? 0 : max;
  // text[cut] is the first byte left out; when it continues a sequence, drop its lead too.
  while (cut > 0 && (static_cast<UChar>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

void CopyTextField(char* field, Int32 size, const char* text, Int32 len) {
  if (size <= 0) return;
  Int32 n = 0;
  while (n < len && text[n] != 0) ++n;
  // One byte is kept back for the NUL.
  n = Utf8CutLength(text, n, size - 1);
  if (n > 0) std::memcpy(field, text, static_cast<size_t>(n));
  field[n] = 0;
}

void StringToField(const String& text, char* field, Int32 size) {
  if (size <= 0) return;
  const Int32 len = text.GetCStringLen(STRING_ENCODING_UTF8);
  if (len <= 0) {
    field[0] = 0;
    return;
  }
  std::vector<char> bytes(static_cast<size_t>(len) + 2, 0);
  text.GetCString(bytes.data(), len + 2, STRING_ENCODING_UTF8);
  CopyTextField(field, size, bytes.data(), len);
}
