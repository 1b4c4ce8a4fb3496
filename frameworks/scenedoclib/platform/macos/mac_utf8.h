// UTF-16 texts of the library turned into the UTF-8 that the system's path and file calls take;
// the macOS layer uses the conversion the Linux layer shares.
#pragma once

#include "platform_utf8.h"

namespace scenedoc {
namespace macos {

using platform::Utf16Length;
using platform::Utf16ToUtf8;

}  // namespace macos
}  // namespace scenedoc
