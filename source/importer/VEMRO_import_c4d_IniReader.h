// IniReader: lookups in a small text file of key=value lines, such as the version file of the
// version check. No sections, comments or quoting; every lookup scans the file from its start
// through one 4096-byte chunk and one 256-byte line, so nothing is allocated per line.
#pragma once

#include <cstddef>
#include <memory>

#include "host_types.h"

class IniReader {
 public:
  enum : host::Int32 {
    CHUNK_SIZE = 4096,
    LINE_SIZE = 256,  // 255 characters and the terminator
  };

  IniReader();
  ~IniReader();
  IniReader(const IniReader&) = delete;
  IniReader& operator=(const IniReader&) = delete;

  // Opens the file for reading; afterwards GetError tells whether that failed.
  void Open(const host::Filename& name);
  void Close();
  // The file's error code when opening failed, else 0.
  host::Int32 GetError() const { return _error; }

  // The value of the first line whose key equals key byte for byte, copied into value (at most
  // 255 characters and a terminator); false when no line has the key.
  host::Bool Lookup(const char* key, char value[LINE_SIZE]);
  // The value decoded as the host decodes 8-bit text, or def when the key is not found.
  host::String GetString(const char* key, const host::String& def);

  // Splits a line at its first "=" into key and value, both without leading and trailing
  // spaces; false for an empty line or one without "=".
  static host::Bool SplitLine(const char* line, char key[LINE_SIZE], char value[LINE_SIZE]);

 private:
  // The next non-empty line into _line; false when the file delivers no more bytes.
  host::Bool ReadLine();
  // Copies count bytes of text without leading and trailing spaces (byte 32 only; tabs stay).
  static void TrimSpaces(const char* text, std::size_t count, char out[LINE_SIZE]);

  std::unique_ptr<host::BaseFile> _file;
  host::Int64 _position = 0;
  host::Int64 _length = 0;
  host::Int32 _error = 0;
  host::Int64 _chunkFilled = 0;  // bytes the last chunk read delivered
  char _chunk[CHUNK_SIZE] = {};
  char _line[LINE_SIZE] = {};
};
