#include "runner_console_problems.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "c4d_memory.h"
#include "host_resource_files.h"
#include "runner_paths.h"

namespace runner {

namespace {

// The importer's lines that standard error tells again.
constexpr char kTextureNotWritten[] = "Warning: Texture not written: ";
constexpr char kTextureNotHeld[] = "Warning: Texture missing: ";
constexpr char kEngineModeNotUsed[] = "Warning: C4D Engine Material Mode not used, ";
constexpr std::size_t kWarningLength = sizeof "Warning: " - 1;
constexpr char kStoredInUse[] = "Stored settings of the last import in use where they differ from the defaults: ";

bool BeginsWith(const host::String& line, const char* start) {
  host::Int32 i = 0;
  for (; start[i] != '\0'; ++i)
    if (i >= line.GetLength() || line.ConstCharRefAt(i) != host::UInt16(static_cast<unsigned char>(start[i])))
      return false;
  return true;
}

// Whether the line holds the text (8-bit, as the C library's texts are) at from.
bool HoldsAt(const host::String& line, host::Int32 from, const char* text) {
  const host::Int32 length = static_cast<host::Int32>(std::strlen(text));
  if (from < 0 || length > line.GetLength() - from) return false;
  for (host::Int32 i = 0; i < length; ++i)
    if (line.ConstCharRefAt(from + i) != host::UInt16(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

bool EndsWith(const host::String& line, const char* end) {
  return HoldsAt(line, line.GetLength() - static_cast<host::Int32>(std::strlen(end)), end);
}

bool Holds(const host::String& line, const char* text) {
  for (host::Int32 at = 0; at < line.GetLength(); ++at)
    if (HoldsAt(line, at, text)) return true;
  return false;
}

// Whether the line ends with ": " and the reason in the system's words, as the importer tells it.
bool HasReason(const host::String& line, int reason) {
  const char* text = std::strerror(reason);
  if (text == nullptr || text[0] == '\0') return false;
  const host::Int32 at = line.GetLength() - static_cast<host::Int32>(std::strlen(text));
  return HoldsAt(line, at - 2, ": ") && HoldsAt(line, at, text);
}

// Whether a line told with the system's reason that a name is too long names a file whose own
// name (after the path's last separator) is no longer than the 255 bytes a file name may have:
// then its path is what is too long.
bool FileNameFits(const host::String& line) {
  const host::Int32 end = line.GetLength() - static_cast<host::Int32>(std::strlen(std::strerror(ENAMETOOLONG))) - 2;
  host::Int32 start = end;
  for (; start > 0; --start) {
    const host::UInt16 c = line.ConstCharRefAt(start - 1);
#if defined(_WIN32)
    if (c == '\\') break;
#endif
    if (c == '/') break;
  }
  return host::ToUtf8(line.SubStr(start, end - start)).size() <= 255;
}

// Which way leads to a texture the importer told not written: another folder, where the folder
// could not be made, the system refused the file for want of rights or room, or its path is too
// long; no textures, where no folder takes its name; none the runner knows otherwise (the console
// says why).
ConsoleProblems::Way WayToTexture(const host::String& line) {
  static const int kRightsOrRoom[] = {EACCES, EPERM, EROFS, ENOSPC,
#if defined(EDQUOT)
                                      EDQUOT,
#endif
  };
  if (Holds(line, ": its folder cannot be made: ")) return ConsoleProblems::WAY_FOLDER;
  for (const int reason : kRightsOrRoom)
    if (HasReason(line, reason)) return ConsoleProblems::WAY_FOLDER;
  // A folder of a shorter path takes a name that fits.
  if (HasReason(line, ENAMETOOLONG))
    return FileNameFits(line) ? ConsoleProblems::WAY_FOLDER : ConsoleProblems::WAY_NO_TEXTURES;
  if (EndsWith(line, ": its suffix alone is longer than the 255 bytes a file name may have") ||
      EndsWith(line, ": its suffix alone is as long as the 255 bytes a file name may have, leaving no room for a "
                     "name"))
    return ConsoleProblems::WAY_NO_TEXTURES;
  return ConsoleProblems::WAY_NONE;
}

}  // namespace

void ConsoleProblems::Note(const host::String& line) {
  // A text kept while an allocation failed may be cut short; it is not told at all.
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  const auto lost = [failedBefore] { return scenedoc::GetFailedAllocationCount() != failedBefore; };
  if (BeginsWith(line, kStoredInUse)) {
    const host::Int32 start = static_cast<host::Int32>(sizeof kStoredInUse - 1);
    const std::string listed = ShownOnOneLine(line.SubStr(start, line.GetLength() - start));
    // A second import of the run that used the same settings says nothing new.
    if (!lost() && std::find(_storedInUse.begin(), _storedInUse.end(), listed) == _storedInUse.end())
      _storedInUse.push_back(listed);
    return;
  }
  if (!BeginsWith(line, "Warning:") && !BeginsWith(line, "Error:") && !BeginsWith(line, "Fatal:")) return;
  if (BeginsWith(line, kTextureNotWritten)) {
    ++_texturesNotWritten;
    _waysToTextures |= WayToTexture(line);
  }
  if (BeginsWith(line, kTextureNotHeld)) ++_texturesNotHeld;
  if (BeginsWith(line, kEngineModeNotUsed)) {
    const host::Int32 start = static_cast<host::Int32>(kWarningLength);
    std::string told = ShownOnOneLine(line.SubStr(start, line.GetLength() - start));
    if (!lost()) _engineModeNotUsed.push_back(std::move(told));
  }
  if (_count++ > 0) return;
  // Counted before the first is kept: a first lost (thrown away or cut short) leaves the count
  // without a first to quote, and no later line takes its place.
  _firstLost = true;
  _first = ShownOnOneLine(line);
  _firstLost = lost();
}

std::string ShownOnOneLine(const host::String& text) {
  // A name from the file in it must not break the line or reach the terminal as a command.
  host::String shown = text;
  for (host::Int32 i = 0; i < shown.GetLength(); ++i) {
    const host::UInt16 c = shown.ConstCharRefAt(i);
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) shown.CharRefAt(i) = host::UInt16('?');
  }
  return host::ToUtf8(shown);
}

std::string ShownOnOneLine(const std::string& text) {
  // Bytes below 0x80 are never part of a longer UTF-8 character: the text splits there into
  // stretches of other bytes, each UTF-8 text or not.
  std::string shown;
  std::string asText;
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      asText += text[at++];
      continue;
    }
    size_t end = at;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
    const std::string stretch = text.substr(at, end - at);
    at = end;
    if (IsUtf8Name(stretch)) {
      asText += stretch;
      continue;
    }
    shown += ShownOnOneLine(host::FromUtf8(asText)) + stretch;
    asText.clear();
  }
  return shown + ShownOnOneLine(host::FromUtf8(asText));
}

void ConsoleProblems::Tell() const {
  if (_count == 0) return;
  // The ways that lead to the textures not written, each where it helps.
  std::string ways;
  if ((_waysToTextures & WAY_FOLDER) != 0) ways += "; --answer 12205=FOLDER writes the textures into FOLDER";
  if ((_waysToTextures & WAY_NO_TEXTURES) != 0)
    ways += "; no folder takes a name that long: --answer 12204=off imports without textures";
  // Without its first line whole the count is not told: the run failed for want of memory.
  if (!_firstLost && _count == 1)
    std::fprintf(stderr, "vemro-host: the console received 1 warning or error: %s\n", _first.c_str());
  else if (!_firstLost)
    std::fprintf(stderr, "vemro-host: the console received %lld warnings or errors, the first: %s\n", _count,
                 _first.c_str());
  // Another folder brings no texture the scene does not hold.
  if (_texturesNotHeld > 0 && _texturesNotWritten > 0) {
    std::fprintf(stderr,
                 "vemro-host: %lld textures are missing, %lld the scene names but does not hold, %lld not written "
                 "(the console says why)%s\n",
                 _texturesNotHeld + _texturesNotWritten, _texturesNotHeld, _texturesNotWritten, ways.c_str());
  } else if (_texturesNotHeld > 0) {
    const char* them = _texturesNotHeld == 1 ? "it" : "them";
    std::fprintf(stderr,
                 "vemro-host: %lld %s missing, the scene names %s but does not hold %s (the console names %s)\n",
                 _texturesNotHeld, _texturesNotHeld == 1 ? "texture is" : "textures are", them, them, them);
  } else if (_texturesNotWritten == 1) {
    // The import goes on without them: the way to have them is another folder.
    std::fprintf(stderr, "vemro-host: 1 texture is missing, it was not written (the console says why)%s\n",
                 ways.c_str());
  } else if (_texturesNotWritten > 1) {
    std::fprintf(stderr,
                 "vemro-host: %lld textures are missing, they were not written (the console says why)%s\n",
                 _texturesNotWritten, ways.c_str());
  }
  // The materials look otherwise than the scene's: why, and the way back, stand out here, unless the
  // first line above says it already.
  for (const std::string& told : _engineModeNotUsed) {
    const bool isFirst = !_firstLost && _first.compare(0, kWarningLength, "Warning: ") == 0 &&
                         _first.compare(kWarningLength, std::string::npos, told) == 0;
    if (!isFirst) std::fprintf(stderr, "vemro-host: warning: %s\n", told.c_str());
  }
}

void ConsoleProblems::TellStoredSettingsInUse() const {
  for (const std::string& listed : _storedInUse)
    std::fprintf(stderr,
                 "vemro-host: the import used settings an earlier import stored, where they differ from the "
                 "defaults: %s; put --answer 11404=0 first: it goes back to the defaults\n",
                 listed.c_str());
}

}  // namespace runner
