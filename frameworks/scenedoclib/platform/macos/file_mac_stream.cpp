// The platform byte file of the macOS build: a stdio stream over a locked descriptor.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "file_mac_finder.h"
#include "file_mac_lockedopen.h"
#include "mac_utf8.h"
#include "platform_file.h"
#include "platform_unix_hold.h"

namespace scenedoc {

struct PlatformFile {
  std::FILE* stream = nullptr;
  std::unique_ptr<char[]> buffer;  // the stdio buffer, alive until the stream is closed
};

namespace {

std::FILE* OpenForMode(const char* path, Int32 mode) {
  using namespace macos;
  switch (mode) {
    case PLATFORM_OPEN_APPEND:
      return OpenLockedFile(path, LOCKED_ACCESS_WRITE, LOCKED_KEEP_CONTENTS);
    case PLATFORM_OPEN_READ:
    case 4:
    case PLATFORM_OPEN_SHAREDREAD:
      // Shared reading takes the same shared lock as reading: a locking writer stays out.
      return OpenLockedFile(path, LOCKED_ACCESS_READ, 0);
    case PLATFORM_OPEN_WRITE:
      return OpenLockedFile(path, LOCKED_ACCESS_WRITE, 0);
    case PLATFORM_OPEN_READWRITE:
      return OpenLockedFile(path, LOCKED_ACCESS_READWRITE, LOCKED_KEEP_CONTENTS);
    case PLATFORM_OPEN_CREATENEW:
      return OpenLockedFile(path, LOCKED_ACCESS_WRITE, LOCKED_CREATE_NEW);
    default:
      return nullptr;
  }
}

// The UTF-8 name of a zero-terminated UTF-16 path; false for an empty or broken one, and with
// errno ENOMEM when memory ran out.
bool SystemName(const Utf16Char* path, std::string& utf8) noexcept {
  if (!path) return false;
  const std::size_t length = macos::Utf16Length(path);
  try {
    return length > 0 && length <= 0x7FFFFFFF && macos::Utf16ToUtf8(path, length, utf8);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
}

}  // namespace

PlatformFile* OpenSystemFile(const Utf16Char* path, Int32 mode, Int32 type, Int32 creator) {
  if (!path) return nullptr;
  const std::size_t length = macos::Utf16Length(path);
  std::string utf8;
  if (length == 0 || length > 0x7FFFFFFF || !macos::Utf16ToUtf8(path, length, utf8)) return nullptr;
  std::unique_ptr<PlatformFile> file(new (std::nothrow) PlatformFile);
  if (!file) {
    errno = ENOMEM;  // the caller tells a lack of memory from a file it cannot open
    return nullptr;
  }
  file->stream = OpenForMode(utf8.c_str(), mode);
  if (!file->stream) return nullptr;
  if ((mode == PLATFORM_OPEN_WRITE || mode == PLATFORM_OPEN_CREATENEW) && (type != 0 || creator != 0)) {
    // The Finder information is a courtesy: the open stands whether it can be set or not.
    macos::SetFinderTypeAndCreator(path, static_cast<Int32>(length), type, creator);
  }
  return file.release();
}

Bool PlatformFileSetBuffer(PlatformFile* file, Int64 size) {
  if (!file || !file->stream || size < 0) return false;
  if (size == 0) return std::setvbuf(file->stream, nullptr, _IONBF, 0) == 0;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<std::size_t>(size)]);
  if (!buffer) return false;
  if (std::setvbuf(file->stream, buffer.get(), _IOFBF, static_cast<std::size_t>(size)) != 0) return false;
  file->buffer = std::move(buffer);
  return true;
}

Int64 PlatformFileRead(PlatformFile* file, void* dst, Int64 n) {
  if (!file || !file->stream || !dst || n <= 0) return 0;
  return static_cast<Int64>(std::fread(dst, 1, static_cast<std::size_t>(n), file->stream));
}

Bool PlatformFileAtEnd(PlatformFile* file) { return file && file->stream && std::feof(file->stream) != 0; }

Int64 PlatformFileWrite(PlatformFile* file, const void* src, Int64 n) {
  if (!file || !file->stream || !src || n <= 0) return 0;
  return static_cast<Int64>(std::fwrite(src, 1, static_cast<std::size_t>(n), file->stream));
}

Bool PlatformFileSeek(PlatformFile* file, Int64 offset, Int32 origin) {
  if (!file || !file->stream) return false;
  int whence = SEEK_SET;
  switch (origin) {
    case PLATFORM_SEEK_SET:
      whence = SEEK_SET;
      break;
    case PLATFORM_SEEK_CUR:
      whence = SEEK_CUR;
      break;
    case PLATFORM_SEEK_END:
      whence = SEEK_END;
      break;
    default:
      return false;
  }
  return fseeko(file->stream, static_cast<off_t>(offset), whence) == 0;
}

Int64 PlatformFileTell(PlatformFile* file) {
  if (!file || !file->stream) return -1;
  return static_cast<Int64>(ftello(file->stream));
}

Bool PlatformFileClose(PlatformFile* file) {
  if (!file) return false;
  // Closing the stream closes the descriptor and so drops the lock.
  const Bool ok = file->stream ? std::fclose(file->stream) == 0 : true;
  delete file;
  return ok;
}

Bool PlatformFileReplace(const Utf16Char* from, const Utf16Char* to) {
  std::string source, target;
  if (!SystemName(from, source) || !SystemName(to, target)) return false;
  // The contents must be on the disk before the name is, or a crash could leave an empty file.
  // Locked as while it was written, so that no one takes it for a file its writer left (a file
  // system without locks moves it unlocked, as it was written).
  const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0 || errno == ENOTSUP || errno == EOPNOTSUPP;
  const bool moved = locked && fsync(fd) == 0 && std::rename(source.c_str(), target.c_str()) == 0;
  close(fd);
  return moved;
}

PlatformHold* PlatformFileHold(PlatformFile* file, const Utf16Char* path) {
  return file && file->stream ? HoldOpenDescriptor(fileno(file->stream), path, AT_FDCWD, nullptr) : nullptr;
}

PlatformFile* OpenSystemFileIn(const PlatformFolder* folder, const Utf16Char* name, const PlatformReplaced* replaces,
                               const Utf16Char* path, Int32 type, Int32 creator) {
  std::string utf8;
  const int fd = PlatformFolderDescriptor(folder);
  // In a bound folder only a name of its own: a path would lead out of it again.
  if (fd < 0 || !SystemName(name, utf8) || utf8.find('/') != std::string::npos) return nullptr;
  std::unique_ptr<PlatformFile> file(new (std::nothrow) PlatformFile);
  if (!file) {
    errno = ENOMEM;
    return nullptr;
  }
  // The temporary of a file being replaced is its writer's alone until it takes that file's rights.
  const Int32 ownerOnly = PlatformReplacesDocument(replaces) ? macos::LOCKED_OWNER_ONLY : 0;
  file->stream =
      macos::OpenLockedFileAt(fd, utf8.c_str(), macos::LOCKED_ACCESS_WRITE, macos::LOCKED_CREATE_NEW | ownerOnly);
  if (!file->stream) return nullptr;
  const std::size_t length = path ? macos::Utf16Length(path) : 0;
  if ((type != 0 || creator != 0) && length > 0 && length <= 0x7FFFFFFF) {
    // A courtesy, as in OpenSystemFile.
    macos::SetFinderTypeAndCreator(path, static_cast<Int32>(length), type, creator);
  }
  return file.release();
}

PlatformHold* PlatformFileHoldIn(PlatformFile* file, const PlatformFolder* folder, const Utf16Char* name,
                                 const PlatformReplaced* replaced) {
  const int fd = PlatformFolderDescriptor(folder);
  return file && file->stream && fd >= 0 ? HoldOpenDescriptor(fileno(file->stream), name, fd, replaced) : nullptr;
}

Bool PlatformFileIdentify(PlatformFile* file, PlatformFileIdentity& identity) {
  return file && file->stream && IdentifyDescriptor(fileno(file->stream), identity);
}

Bool PlatformFileRemove(const Utf16Char* path) {
  std::string name;
  return SystemName(path, name) && unlink(name.c_str()) == 0;
}

}  // namespace scenedoc
