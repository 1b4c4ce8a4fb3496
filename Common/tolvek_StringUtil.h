// The makers' string routines, written over the scene document library's String.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "c4d_memory.h"
#include "c4d_string.h"
#include "tolvek_Vector.h"

// Splits at every occurrence of the separator (taken as one unit long). Parts are not trimmed and
// empty parts stay: "" gives one empty part, "12," gives "12" and "". An empty separator splits
// nothing.
inline tolvek_Vector<scenedoc::String> SplitString(const scenedoc::String& text, const scenedoc::String& separator) {
  tolvek_Vector<scenedoc::String> parts;
  scenedoc::String rest = text;
  scenedoc::Int32 position = -1;
  while (separator.Content() && rest.FindFirst(separator, &position, 0)) {
    parts.Append(rest.SubStr(0, position));
    rest = rest.SubStr(position + 1, rest.GetLength());
  }
  parts.Append(rest);
  return parts;
}

// Reads a number the way C atol does: leading blanks, an optional sign, decimal digits up to the
// first other character; no digits give 0. Very long digit runs saturate instead of overflowing.
inline std::int32_t tolvek_ReadLeadingInt(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  std::int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value < (INT64_MAX - 9) / 10) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(value);
}

// The same walk as SplitString; every part is read as a number (see tolvek_ReadLeadingInt).
inline tolvek_Vector<std::int32_t> SplitStringToInts(const scenedoc::String& text, const scenedoc::String& separator) {
  tolvek_Vector<std::int32_t> numbers;
  const tolvek_Vector<scenedoc::String> parts = SplitString(text, separator);
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    scenedoc::Char* utf8 = parts[i].GetCStringCopy(scenedoc::STRING_ENCODING_UTF8);
    numbers.Append(tolvek_ReadLeadingInt(utf8));
    if (utf8) scenedoc::MemFree(utf8);
  }
  return numbers;
}

inline scenedoc::String StringFromUtf8(const char* text) {
  return scenedoc::String(text, scenedoc::STRING_ENCODING_UTF8);
}

// The text as UTF-8, each unit on its own (a surrogate pair as two 3-byte sequences), as the
// library's encoding 4 writes it and reads it back; empty when it is empty or out of memory. Not
// for the system's calls: a path's name there is scenedoc::Utf8NameOf's, with each pair as the one
// character it stands for. The copy goes also when making the std::string throws.
inline std::string StringToUtf8(const scenedoc::String& text) {
  struct FreeCopy {
    void operator()(scenedoc::Char* copy) const { scenedoc::MemFree(copy); }
  };
  const std::unique_ptr<scenedoc::Char, FreeCopy> copy(text.GetCStringCopy(scenedoc::STRING_ENCODING_UTF8));
  return copy != nullptr ? std::string(copy.get()) : std::string();
}

// Every unit except the blanks of C isspace (space, tab, line feed, vertical tab, form feed,
// carriage return).
inline scenedoc::String RemoveWhitespace(const scenedoc::String& text) {
  scenedoc::String result;
  const scenedoc::Int32 length = text.GetLength();
  for (scenedoc::Int32 i = 0; i < length; ++i) {
    const scenedoc::UInt16 c = text.ConstCharRefAt(i).GetChar();
    if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
    result.InsertChar(result.GetLength(), c);
  }
  return result;
}

// The mapping engine's name for the same routine.
inline scenedoc::String StringRemoveWhitespace(const scenedoc::String& text) { return RemoveWhitespace(text); }

// A missing first String counts as empty.
inline bool StringEquals(const scenedoc::String* a, const scenedoc::String& b) {
  static const scenedoc::String empty;
  return (a ? *a : empty).Compare(b) == 0;
}

inline bool StringIsEmpty(const scenedoc::String* text) { return !text || !text->Content(); }
