// The warnings and errors a run's console received, and the settings of earlier runs it used,
// told once at the run's end: among a hundred console lines on standard output, an import that
// finished with a texture it could not write, or at another scale than the default, looks like
// any other.
#pragma once

#include <string>
#include <vector>

#include "host_types.h"

namespace runner {

// The text as one line: its control characters shown as '?'. May throw std::bad_alloc.
std::string ShownOnOneLine(const host::String& text);
// The same for text in bytes, as the command line brings it: a stretch that is no UTF-8 text (a
// Latin-1 name) keeps its bytes, so that the name is shown as given. Cut short where memory ran
// out (counted as a failed allocation).
std::string ShownOnOneLine(const std::string& text);

class ConsoleProblems {
 public:
  // The ways that lead to textures not written, as flags.
  enum Way : unsigned { WAY_NONE = 0, WAY_FOLDER = 1, WAY_NO_TEXTURES = 2 };

  // One console line as it is recorded: a warning or an error is one that begins "Warning:",
  // "Error:" or "Fatal:", as the plug-ins write them; a texture the importer could not write is
  // one that begins "Warning: Texture not written: ", one the scene names but does not hold one
  // that begins "Warning: Texture missing: " (each told once per texture). May throw
  // std::bad_alloc for the first warning, for each stored-settings line unlike those before, and
  // for each line that the C4D engine's material mode was not used.
  void Note(const host::String& line);
  // When the console received any: one line on standard error saying how many and the first (its
  // control characters shown as '?'), unless the first could not be kept whole; when textures are missing, one more with how many, why and,
  // for those not written, the answers that lead to them where they can (another texture folder
  // where rights or room were wanting, no textures where no folder takes the name); for each import that
  // made its materials without the C4D engine's material file it asked for, one more with why and
  // the way out (unless that is the first line).
  void Tell() const;
  // Each stored-settings list an import said it used, once, on standard error, with the answer
  // that goes back to the defaults.
  void TellStoredSettingsInUse() const;

 private:
  long long _count = 0;
  std::string _first;
  bool _firstLost = false;  // the first could not be kept whole for want of memory
  long long _texturesNotWritten = 0;
  long long _texturesNotHeld = 0;
  unsigned _waysToTextures = 0;  // the ways to the textures not written
  std::vector<std::string> _engineModeNotUsed;
  std::vector<std::string> _storedInUse;
};

}  // namespace runner
