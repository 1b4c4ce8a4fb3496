// Internal to the string layer: 8-bit decoding and encoding over explicit conversion tables.
// A null tables pointer stands for tables not built yet (every encoding then falls back to
// 7-bit, except UTF-8 decoding, which never uses them).
#pragma once

#include "c4d_string_codepage.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Decodes length bytes. With out null only counts; otherwise writes exactly the counted units.
// Returns the number of units.
Int32 DecodeText(const CodePageTables* tables, const Char* text, Int32 length, Int32 encoding,
                 UInt16* out);

// Bytes that count units take in the encoding (no terminator).
Int64 EncodedLength(const CodePageTables* tables, const UInt16* units, Int32 count,
                    Int32 encoding);

// Writes at most size - 1 bytes and a terminating 0; returns the bytes before the terminator.
Int32 EncodeText(const CodePageTables* tables, const UInt16* units, Int32 count, Char* buffer,
                 Int32 size, Int32 encoding);

}  // namespace scenedoc
