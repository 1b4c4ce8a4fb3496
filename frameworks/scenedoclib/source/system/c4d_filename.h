// Filename: a path text with the operations that split it into directory, file and suffix and
// join such parts again. A Filename can also name a block of memory instead of a file: the byte
// file layer then reads from or writes into its memory descriptor. Nothing here touches the disk.
#pragma once

#include "c4d_memoryfile.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class Filename {
 public:
  Filename();
  Filename(const String& path);
  // UTF-8 text.
  Filename(const Char* path);
  // directory + file: the directory's path, one separator and the file part of the second;
  // failed when either is failed.
  Filename(const Filename& directory, const Filename& file);
  Filename(const Filename& other);
  ~Filename();
  // A descriptor of the other Filename replaces this one's; without one this one's stays.
  Filename& operator=(const Filename& other);

  // One trailing separator is removed, then trailing spaces.
  void SetString(const String& path);
  String GetString() const { return _path; }
  // True when the path is not empty.
  Bool Content() const { return _path.GetLength() > 0; }
  // True when the path could not be made whole (memory ran out while it was put together): it
  // is empty then, every part of it and every path joined with it is failed too, and nothing may
  // be made, written, moved or removed under it.
  Bool Failed() const { return _path.Failed(); }

  // Paths beginning with "preset://" split at '/' on every platform.
  Bool IsPreset() const;
  Bool IsMemoryFile() const;
  // The separator this Filename splits and joins with.
  UInt16 GetSeparator() const;

  Filename GetDirectory() const;
  Filename GetFile() const;
  String GetFileString() const;
  void SetDirectory(const Filename& directory);
  void SetFile(const Filename& file);
  void AddFile(const Filename& file);

  // Suffixes of up to six units count (the '.' within the last seven units of the path).
  String GetSuffix() const;
  // Case-insensitive test of the text after the last '.' of the file part.
  Bool CheckSuffix(const String& suffix) const;
  void ClearSuffix();
  // Removes the last suffix of the file part whatever its length.
  void ClearSuffixComplete();
  void SetSuffix(const String& suffix);

  // Paths compared without regard to letter case; descriptors are not compared.
  Bool operator==(const Filename& other) const;
  Bool operator!=(const Filename& other) const { return !(*this == other); }

  // Reads from the caller's bytes, which stay the caller's and must outlive every use.
  void SetMemoryReadMode(void* data, Int64 size);
  // Collects what is written into the caller's descriptor, which stays the caller's and must
  // outlive this Filename and its copies.
  void SetMemoryWriteMode(MemoryFile* descriptor);
  // The active memory descriptor, or null for a path on disk.
  MemoryFile* GetMemoryFile() const { return _active; }

 private:
  // Position of the last separator, -1 when there is none.
  Int32 FindLastSeparator() const;
  // Position of the '.' starting the suffix (after the last separator), -1 when there is none.
  Int32 FindSuffixDot() const;
  void CopyDescriptorFrom(const Filename& other);
  void DetachDescriptor();

  String _path;
  MemoryFile* _active = nullptr;
  MemoryFile _embedded;
};

}  // namespace scenedoc
