// A scene's own name as a console line shows it, where reading it as text lost characters.
#pragma once

#include <string>

#include "host_types.h"

// The name as read where bytes is empty (it gives the scene's name back); else the bytes as
// UTF-8 text where they are, each character kept (one beyond 16 bits as a surrogate pair), and
// every byte that is not part of such text as '?'.
host::String ShownSceneName(const host::String& read, const std::string& bytes);
