// The cause of a refused photometric file, read from its bytes as the library's reader reads them.
#include "VEMRO_import_c4d_ProfileRefusal.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "c4d_ieslight.h"

using namespace host;

namespace {

// The reader's probe: the first so many bytes must show IESN or TILT beginning at least nine bytes
// before their end, that is within the first 1,016.
constexpr std::size_t kProbeBytes = 1024;
// The characters of a token the reader keeps.
constexpr std::size_t kTokenCharacters = 256;

// The file's tokens as the reader takes them: lines end at '\n' ('\r' dropped), a token ends at a
// blank, ',' or '=' (which it consumes), and a ',' or '=' where a token starts ends an empty one.
class Tokens {
 public:
  Tokens(const char* text, std::size_t size) : _text(text), _size(size) {}

  // The next token of the current line; false when only blanks remain there.
  bool InLine(std::string& token) {
    while (_at < _size && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\r')) ++_at;
    if (_at >= _size || _text[_at] == '\n') return false;
    token.clear();
    // As the reader, keeping so many characters of a token: a file of no lines is no long token.
    while (_at < _size && !Ends(_text[_at])) {
      if (_text[_at] != '\r' && token.size() < kTokenCharacters) token += _text[_at];
      ++_at;
    }
    if (_at < _size && _text[_at] != '\n') ++_at;
    return true;
  }
  // The next token, from the following lines once this one is used up.
  bool Next(std::string& token) {
    while (!InLine(token)) {
      if (!NextLine()) return false;
    }
    return true;
  }
  // Moves to the start of the next line; false at the end of the file.
  bool NextLine() {
    while (_at < _size && _text[_at] != '\n') ++_at;
    if (_at >= _size) return false;
    ++_at;
    return true;
  }

 private:
  static bool Ends(char c) { return c == ' ' || c == '\t' || c == ',' || c == '=' || c == '\n'; }
  const char* _text;
  std::size_t _size;
  std::size_t _at = 0;
};

// Moves the tokens past the first line whose first token is TILT; false when there is none.
bool FindTiltLine(Tokens& tokens) {
  std::string token;
  do {
    if (tokens.InLine(token) && token == "TILT") return true;
  } while (tokens.NextLine());
  return false;
}

// The next token as a number; an empty token is 0.
bool Number(Tokens& tokens, double& value) {
  std::string token;
  if (!tokens.Next(token)) return false;
  if (token.empty()) {
    value = 0.0;
    return true;
  }
  // The reader's numbers: digits, a point, an exponent and signs, nothing the C library reads beside.
  if (token.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(token.c_str(), &end);
  return errno == 0 && end == token.c_str() + token.size();
}

// Whether the photometric data after the TILT line give more vertical or horizontal angles than
// the reader takes.
bool TooManyAngles(const char* text, std::size_t size) {
  Tokens tokens(text, size);
  std::string tilt;
  if (!FindTiltLine(tokens) || !tokens.InLine(tilt)) return false;
  double value = 0.0;
  if (tilt == "INCLUDE") {
    double count = 0.0;
    if (!Number(tokens, value) || !Number(tokens, count) || count < 0.0 || count > 1e6) return false;
    for (long i = 0; i < 2 * static_cast<long>(count); ++i)
      if (!Number(tokens, value)) return false;
  } else if (tilt != "NONE") {
    return false;
  }
  double vertical = 0.0, horizontal = 0.0;
  if (!Number(tokens, value) || !Number(tokens, value) || !Number(tokens, value) || !Number(tokens, vertical) ||
      !Number(tokens, horizontal))
    return false;
  return vertical >= scenedoc::IES_MAX_ANGLES + 1 || horizontal >= scenedoc::IES_MAX_ANGLES + 1;
}

}  // namespace

const char* ProfileRefusal(Int32 result, const char* bytes, std::size_t size) {
  if (result == scenedoc::IES_ERROR_OPEN) return "it cannot be opened";
  if (result == scenedoc::IES_ERROR_NOT_IES) {
    if (bytes == nullptr) return "it is not a photometric file";
    if (size == 0) return "it is empty";
    Tokens tokens(bytes, size);
    if (size > kProbeBytes && FindTiltLine(tokens)) return "no TILT line begins in its first 1,016 bytes";
    return "it is not a photometric file";
  }
  if (bytes != nullptr && result == scenedoc::IES_ERROR_PARSE && TooManyAngles(bytes, size))
    return "more than 1,024 angles";
  return "it cannot be read as a photometric file";
}
