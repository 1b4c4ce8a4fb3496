// Key hashes of the makers' containers. They are part of the containers' observable layout
// (which bucket a key lands in), so they must not change.
#pragma once

#include <cstdint>

// h = h * 31 + b over the bytes of a zero-terminated text, each byte read as signed; null gives 0.
std::uint64_t HashStringKeyText(const char* text);

// Bit mix of an Int32 key read as unsigned 32-bit.
std::uint64_t HashIntKey(std::int32_t key);
