// Basic value types of the scene document library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scenedoc {

using Bool = bool;
using Char = char;
using UChar = unsigned char;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Int = Int64;
using UInt = UInt64;
using Float32 = float;
using Float64 = double;
using Float = Float64;
using Utf16Char = char16_t;
using Utf32Char = char32_t;

}  // namespace scenedoc

// A thread-local of the library. Where the library is loaded at run time, the system would give
// each thread its block of a default thread-local on first use, from malloc, and end the process
// when that allocation fails; in the static block it is there from the thread's start.
#if defined(__ELF__)
#define SCENEDOC_THREAD_LOCAL thread_local __attribute__((tls_model("initial-exec")))
#else
#define SCENEDOC_THREAD_LOCAL thread_local
#endif
