// Hash maps keyed by a String, for the look-ups by name that the index tables and scene building
// repeat for every element, group, material and layer: one hash of the UTF-16 units instead of a
// walk over a list. Equal keys are exactly equal Strings.
#pragma once

#include <string>
#include <unordered_map>

#include "c4d_string.h"

inline std::u16string NameKey(const scenedoc::String& name) {
  std::u16string key(static_cast<size_t>(name.GetLength()), u'\0');
  if (!key.empty())
    name.CopyUnits(reinterpret_cast<scenedoc::UInt16*>(&key[0]), name.GetLength());
  return key;
}

// The key of a name the scene gives: the name as read and, where reading lost something (bytes,
// else empty), the file's bytes after a unit 0, which no name read holds: names that read the same
// stay apart when the file's bytes differ.
inline std::u16string SceneNameKey(const scenedoc::String& name, const std::string& bytes) {
  std::u16string key = NameKey(name);
  if (!bytes.empty()) {
    key.push_back(u'\0');
    for (const char b : bytes) key.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
  }
  return key;
}

template <typename T>
using NameMap = std::unordered_map<std::u16string, T>;
