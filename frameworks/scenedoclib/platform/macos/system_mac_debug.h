// The alert text of an internal-failure report on macOS.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {
namespace macos {

// Size of the length-prefixed alert: a length byte, at most 254 bytes of text, a terminator.
constexpr int kAlertSize = 256;

// Writes "ALERT: <source>, Line <line>" behind a length byte. A source path too long for the
// buffer is cut (on a UTF-8 character boundary) so that the line number always fits.
void FormatDebugAlert(unsigned char (&alert)[kAlertSize], Int32 line, const char* source);

}  // namespace macos
}  // namespace scenedoc
