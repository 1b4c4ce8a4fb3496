// Internal to the string layer: the two 8-bit code pages and the process-wide conversion tables
// built from the platform's one.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// Characters of the bytes 0..255; 0 for a byte without a character.
extern const UInt16 kCodePageWindows1252[256];
extern const UInt16 kCodePageMacRoman[256];  // 0xDB is the euro sign

struct CodePageTables {
  // Indexed by a byte, or by a byte pair (first byte * 256 + second byte).
  UInt16 toUnicode[65536];
  // Indexed by a UTF-16 unit: a byte, or a byte pair when above 255.
  UInt16 fromUnicode[65536];
};

// Fills both tables from a code page, all 256 bytes.
void BuildCodePageTables(CodePageTables& tables, const UInt16 (&page)[256]);

// The platform code page's tables, built when the library is loaded (and at the latest on first
// use, so strings constructed by other static initialisers convert correctly too).
const CodePageTables& PlatformCodePageTables();
const UInt16 (&PlatformCodePage())[256];

}  // namespace scenedoc
