// Text helpers of the reader: cutting byte texts to their fields without splitting a UTF-8
// character, and copying Strings into fixed char fields of the records.
#pragma once

#include "c4d_string.h"
#include "scenedoc_types.h"

// Length of the first len bytes of text when cut to at most max bytes; a cut never ends inside
// a UTF-8 sequence.
scenedoc::Int32 Utf8CutLength(const char* text, scenedoc::Int32 len, scenedoc::Int32 max);
// Copies up to the first NUL of len bytes into a field of size bytes, cut on a character
// boundary and NUL-terminated.
void CopyTextField(char* field, scenedoc::Int32 size, const char* text, scenedoc::Int32 len);
// The String as UTF-8 into a field of size bytes, cut on a character boundary.
void StringToField(const scenedoc::String& text, char* field, scenedoc::Int32 size);
