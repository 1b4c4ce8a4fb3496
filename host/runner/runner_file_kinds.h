// The kinds of file the actions read: a scene (--open, --import), which a scene loader of the
// plug-ins knows, and a document of the library (--load). A file given to the other option is
// told by the option that reads it.
#pragma once

#include <functional>
#include <string>

#include "host_plugins.h"
#include "host_runtime.h"

namespace runner {

// The first bytes of a file, however large the file is; false when it cannot be read, with the
// system's reason in why when given.
bool ReadProbe(const std::string& file, std::string& probe, std::string* why = nullptr);

// Hands the first scene loader that knows the file by its name and first bytes to use, within
// its plug-in; false when none knows it.
bool WithKnowingSceneLoader(host::HostRuntime& rt, const std::string& file, const std::string& probe,
                            const std::function<void(host::SceneLoaderData&)>& use);

// Whether the file is a document as the library's loader knows one, by its header.
bool IsDocumentFile(const std::string& file);

// Whether a save may replace the existing file: an empty one, or a .c4d document. Else false,
// with what the file is (a scene file, an image, some other file) or why it cannot be read in
// what: a save over it would lose it without a word.
bool MayReplaceBySave(const std::string& file, std::string& what);

// Tells on standard error, for a file that can be read, which option reads it when it is a
// document (after --open or --import) or a scene (after --load), and the suffix a scene lacks
// that no loader knows under its name; true when it told.
bool TellOtherKind(host::HostRuntime& rt, const std::string& file, const char* option);

}  // namespace runner
