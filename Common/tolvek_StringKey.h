// String keys of tolvek_Map: hashed over the key's code-page text (encoding 0), compared exactly
// on the UTF-16 units. Include this where a String-keyed map is declared.
#pragma once

#include "c4d_memory.h"
#include "c4d_string.h"
#include "tolvek_Map.h"

inline std::uint64_t HashStringKey(const scenedoc::String& key) {
  scenedoc::Char* text = key.GetCStringCopy(scenedoc::STRING_ENCODING_CODEPAGE);
  const std::uint64_t hash = HashStringKeyText(text);
  if (text) scenedoc::MemFree(text);
  return hash;
}

template <>
struct tolvek_KeyTraits<scenedoc::String> {
  static std::uint64_t Hash(const scenedoc::String& key) { return HashStringKey(key); }
  static bool Equal(const scenedoc::String& a, const scenedoc::String& b) { return a.Compare(b) == 0; }
};
