/*
 * Finds values in a key=value file by reading it byte by byte through a chunk buffer. Open sets
 * the length and error state, Lookup rewinds and pulls lines from ReadLine, and SplitLine cuts
 * each into a trimmed pair until the key matches. All lookups share the file position, the chunk
 * and the line buffer, so one reader cannot serve two lookups at once.
 */
#include "VEMRO_import_c4d_IniReader.h"

#include <algorithm>
#include <cstring>

#include "tolvek_HostWrappers.h"

using namespace host;

namespace {

constexpr Int32 kMaxChars = IniReader::LINE_SIZE - 1;

Bool IsLineEnd(unsigned char c) { return c == 10 || c == 13 || c == 23; }

}  // namespace

void IniReader::TrimSpaces(const char* text, size_t count, char out[LINE_SIZE]) {
  size_t begin = 0;
  while (begin < count && text[begin] == ' ') ++begin;
  size_t end = count;
  while (end > begin && text[end - 1] == ' ') --end;
  // Longer text is cut to 255 characters, which leaves room for the terminator in out.
  const size_t n = std::min<size_t>(end - begin, kMaxChars);
  std::memcpy(out, text + begin, n);
  out[n] = '\0';
}

IniReader::IniReader() = default;

IniReader::~IniReader() { Close(); }

void IniReader::Open(const Filename& name) {
  Close();
  _position = 0;
  _length = 0;
  _error = 0;
  _chunkFilled = 0;
  _line[0] = '\0';
  _file = std::make_unique<BaseFile>();
  if (!OpenFileRead(*_file, name)) {
    _error = GetFileError(*_file);
    // A failed open must not leave the error at 0, which GetError's callers read as success.
    if (_error == 0) _error = scenedoc::BASEFILE_ERROR_OPEN;
    return;
  }
  _length = std::max<Int64>(_file->GetLength(), 0);
}

void IniReader::Close() {
  if (_file != nullptr) _file->Close();
  _file.reset();
}

Bool IniReader::ReadLine() {
  Int32 stored = 0;
  while (_position < _length) {
    const Int64 offset = _position % CHUNK_SIZE;
    // A new chunk is due whenever the position reaches a multiple of 4096: byte 4095 still comes
    // from the first chunk, byte 4096 loads the second.
    if (offset == 0) {
      const Int64 want = std::min<Int64>(CHUNK_SIZE, _length - _position);
      _chunkFilled = _file != nullptr ? _file->ReadBytes(_chunk, want, true) : 0;
    }
    // A file that shrank since it was opened delivers fewer bytes than its length promised.
    if (offset >= _chunkFilled) return false;
    const unsigned char c = static_cast<unsigned char>(_chunk[offset]);
    ++_position;
    if (IsLineEnd(c)) {
      if (stored > 0) break;
      continue;  // line ends before the first character: empty lines do not exist
    }
    _line[stored++] = static_cast<char>(c);
    // A full buffer ends the line early, and the rest comes as the next line: 300 characters
    // arrive as 255 and 45.
    if (stored == kMaxChars) break;
  }
  _line[stored] = '\0';
  // At the end of the file an empty line still counts as success; SplitLine then rejects it and
  // Lookup's loop ends.
  return stored > 0 || _position >= _length;
}

Bool IniReader::SplitLine(const char* line, char key[LINE_SIZE], char value[LINE_SIZE]) {
  const char* eq = std::strchr(line, '=');
  if (line[0] == '\0' || eq == nullptr) return false;
  TrimSpaces(line, static_cast<size_t>(eq - line), key);
  TrimSpaces(eq + 1, std::strlen(eq + 1), value);
  return true;
}

Bool IniReader::Lookup(const char* key, char value[LINE_SIZE]) {
  if (_file == nullptr || _error != 0 || key == nullptr) return false;
  // ReadLine derives the chunk offset from _position, so the position and the file pointer must go
  // back to 0 together.
  _position = 0;
  _chunkFilled = 0;
  if (!SeekFile(*_file, 0)) return false;
  char lineKey[LINE_SIZE];
  char lineValue[LINE_SIZE];
  while (_position < _length) {
    if (!ReadLine()) return false;
    if (!SplitLine(_line, lineKey, lineValue)) continue;
    if (std::strcmp(lineKey, key) == 0) {
      std::memcpy(value, lineValue, std::strlen(lineValue) + 1);
      return true;
    }
  }
  return false;
}

String IniReader::GetString(const char* key, const String& def) {
  char value[LINE_SIZE];
  if (!Lookup(key, value)) return def;
  return String(value);
}
