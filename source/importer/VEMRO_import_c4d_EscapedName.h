// A scene's own name for a console line, its control characters shown as escapes.
#pragma once

#include <string>

#include "host_types.h"

// The name's bytes as the scene holds them, decoded by its encoding (UTF-8, else the code page),
// with each control character and each byte that is no character shown as an escape, as the
// document listing shows them (\x01, \u0085): the console would show them as '?', and a name that
// is refused for one must say which.
host::String EscapedSceneName(const std::string& bytes, host::Bool utf8);
// A text as read, its control characters shown as escapes the same way.
host::String EscapedText(const host::String& text);
