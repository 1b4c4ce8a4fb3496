// Why a light cannot take a photometric file, told by the file's own bytes where the reader's
// result alone does not say it.
#pragma once

#include <cstddef>

#include "host_types.h"

// The cause of a refused profile for the console, from IESLight::LoadFile's result (not 1) and
// the bytes of the file it read: an empty file, a TILT line the reader's probe does not reach (it
// looks for one beginning in the first 1,016 bytes), more angles than the reader takes; otherwise
// the result's own meaning.
// Null bytes: the file read is not known to hold them, and the result alone tells.
const char* ProfileRefusal(host::Int32 result, const char* bytes, std::size_t size);
