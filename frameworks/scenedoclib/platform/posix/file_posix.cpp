// Byte files on POSIX systems: a descriptor with an advisory flock lock wrapped in a stdio
// stream. The locks give the sharing of the open modes among openers that also lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <ctime>
#include <string>

#include "platform_file.h"
#include "platform_unix_hold.h"
#include "platform_utf8.h"

namespace scenedoc {

struct PlatformFile {
  FILE* stream = nullptr;
  char* buffer = nullptr;  // stdio buffer set by PlatformFileSetBuffer
  // stdio needs a seek between a write and a following read (and the reverse).
  int lastOp = 0;  // 0 none or seek, 1 read, 2 write
};

namespace {

// The mode, before the umask, of a file created by name.
constexpr mode_t kNewFileMode = 0666;

// The system's name of a zero-terminated UTF-16 path; false for a text with an unpaired
// surrogate, which names no file (a replacement character would name a different one), and with
// errno ENOMEM when memory ran out.
bool SystemName(const Utf16Char* path, std::string& name) noexcept {
  try {
    return platform::Utf16ToUtf8(path, platform::Utf16Length(path), name) && !name.empty();
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
}

void Sync(PlatformFile* file, int op) {
  if (file->lastOp != 0 && file->lastOp != op) fseeko(file->stream, 0, SEEK_CUR);
  file->lastOp = op;
}

// Removes the file an open created as name in folder, while that name is still the file: never
// one that took its place, nor where a link leads.
void RemoveCreated(int folder, const char* name, const struct stat& created) {
  struct stat named;
  if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == created.st_dev &&
      named.st_ino == created.st_ino)
    unlinkat(folder, name, 0);
}

// The open of OpenSystemFile, of name looked up in folder (AT_FDCWD: a path); a file it creates is
// its opener's alone where ownerOnly.
PlatformFile* OpenAt(int folder, const Utf16Char* path, Int32 mode, bool ownerOnly = false) {
  if (!path || path[0] == 0) return nullptr;
  int flags = O_CLOEXEC;
  int lock = LOCK_EX;
  const char* streamMode = "wb";
  bool truncate = false;
  switch (mode) {
    case PLATFORM_OPEN_APPEND: flags |= O_WRONLY | O_CREAT; break;
    case PLATFORM_OPEN_READ: flags |= O_RDONLY; lock = LOCK_SH; streamMode = "rb"; break;
    case PLATFORM_OPEN_WRITE: flags |= O_WRONLY | O_CREAT; truncate = true; break;
    case PLATFORM_OPEN_READWRITE: flags |= O_RDWR | O_CREAT; streamMode = "r+b"; break;
    case PLATFORM_OPEN_SHAREDREAD: flags |= O_RDONLY; lock = 0; streamMode = "rb"; break;
    case PLATFORM_OPEN_CREATENEW: flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    default: return nullptr;
  }
  std::string name;
  if (!SystemName(path, name)) return nullptr;
  // In a bound folder only a name of its own: a path would lead out of it again.
  if (folder != AT_FDCWD && name.find('/') != std::string::npos) {
    errno = EINVAL;
    return nullptr;
  }
  // Made before the file is touched: a lack of memory must not leave a file created or cut.
  std::unique_ptr<PlatformFile> file(new (std::nothrow) PlatformFile);
  if (!file) {
    errno = ENOMEM;  // the caller tells a lack of memory from a file it cannot open
    return nullptr;
  }
  // A file to read is opened without waiting, and read only when it is a regular file: a fifo
  // put in its place after any check would keep the open waiting for a writer for ever.
  const bool reading = mode == PLATFORM_OPEN_READ || mode == PLATFORM_OPEN_SHAREDREAD;
  const mode_t created = ownerOnly ? 0600 : kNewFileMode;
  const int fd = openat(folder, name.c_str(), reading ? flags | O_NONBLOCK | O_NOCTTY : flags, created);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || (reading && !S_ISREG(st.st_mode))) {
    close(fd);
    return nullptr;
  }
  const int status = reading ? fcntl(fd, F_GETFL) : 0;
  if (reading && (status == -1 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1)) {
    close(fd);
    return nullptr;
  }
  // Never wait for another opener: a refused share is a failed open.
  if (lock != 0 && flock(fd, lock | LOCK_NB) != 0) {
    close(fd);
    return nullptr;
  }
  // A new file is unlocked until here: one that a finder of left files removed in between is not
  // the file of that name any more, and is given up as a name someone else took.
  struct stat named;
  if (mode == PLATFORM_OPEN_CREATENEW &&
      (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino)) {
    close(fd);
    errno = EEXIST;
    return nullptr;
  }
  // The stream comes before the contents are cut, and a new file goes again when there is none:
  // a lack of memory leaves the file as it found it.
  FILE* stream = fdopen(fd, streamMode);
  if (!stream) {
    const int error = errno;
    if (mode == PLATFORM_OPEN_CREATENEW) RemoveCreated(folder, name.c_str(), st);
    close(fd);
    errno = error;
    return nullptr;
  }
  // Cut the contents only once the file is ours alone.
  if (truncate && ftruncate(fd, 0) != 0) {
    const int error = errno;
    fclose(stream);
    errno = error;
    return nullptr;
  }
  file->stream = stream;
  return file.release();
}

}  // namespace

PlatformFile* OpenSystemFile(const Utf16Char* path, Int32 mode, Int32 type, Int32 creator) {
  (void)type;
  (void)creator;
  return OpenAt(AT_FDCWD, path, mode);
}

PlatformFile* OpenSystemFileIn(const PlatformFolder* folder, const Utf16Char* name, const PlatformReplaced* replaces,
                               const Utf16Char* path, Int32 type, Int32 creator) {
  (void)path;
  (void)type;
  (void)creator;
  const int fd = PlatformFolderDescriptor(folder);
  // The temporary of a file being replaced is its writer's alone until it takes that file's rights.
  return fd >= 0 ? OpenAt(fd, name, PLATFORM_OPEN_CREATENEW, PlatformReplacesDocument(replaces)) : nullptr;
}

Bool PlatformFileSetBuffer(PlatformFile* file, Int64 size) {
  if (!file) return false;
  if (size <= 0) return setvbuf(file->stream, nullptr, _IONBF, 0) == 0;
  char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
  if (!buffer) return false;
  if (setvbuf(file->stream, buffer, _IOFBF, static_cast<size_t>(size)) != 0) {
    std::free(buffer);
    return false;
  }
  std::free(file->buffer);
  file->buffer = buffer;
  return true;
}

Int64 PlatformFileRead(PlatformFile* file, void* dst, Int64 n) {
  if (!file || n <= 0) return 0;
  Sync(file, 1);
  return static_cast<Int64>(fread(dst, 1, static_cast<size_t>(n), file->stream));
}

Bool PlatformFileAtEnd(PlatformFile* file) { return file && feof(file->stream) != 0; }

Int64 PlatformFileWrite(PlatformFile* file, const void* src, Int64 n) {
  if (!file || n <= 0) return 0;
  Sync(file, 2);
  return static_cast<Int64>(fwrite(src, 1, static_cast<size_t>(n), file->stream));
}

Bool PlatformFileSeek(PlatformFile* file, Int64 offset, Int32 origin) {
  if (!file) return false;
  const int whence = origin == PLATFORM_SEEK_CUR ? SEEK_CUR : origin == PLATFORM_SEEK_END ? SEEK_END : SEEK_SET;
  file->lastOp = 0;
  return fseeko(file->stream, static_cast<off_t>(offset), whence) == 0;
}

Int64 PlatformFileTell(PlatformFile* file) {
  if (!file) return -1;
  return static_cast<Int64>(ftello(file->stream));
}

Bool PlatformFileClose(PlatformFile* file) {
  if (!file) return true;
  // fclose also drops the lock with the descriptor.
  const bool ok = fclose(file->stream) == 0;
  std::free(file->buffer);
  delete file;
  return ok;
}

Bool PlatformFileReplace(const Utf16Char* from, const Utf16Char* to) {
  if (!from || !to || from[0] == 0 || to[0] == 0) return false;
  std::string source, target;
  if (!SystemName(from, source) || !SystemName(to, target)) return false;
  // The contents must be on the disk before the name is, or a crash could leave an empty file.
  // Locked as while it was written, so that no one takes it for a file its writer left.
  const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool moved = flock(fd, LOCK_EX | LOCK_NB) == 0 && fsync(fd) == 0 &&
                     rename(source.c_str(), target.c_str()) == 0;
  close(fd);
  return moved;
}

PlatformHold* PlatformFileHold(PlatformFile* file, const Utf16Char* path) {
  return file ? HoldOpenDescriptor(fileno(file->stream), path, AT_FDCWD, nullptr) : nullptr;
}

PlatformHold* PlatformFileHoldIn(PlatformFile* file, const PlatformFolder* folder, const Utf16Char* name,
                                 const PlatformReplaced* replaced) {
  const int fd = PlatformFolderDescriptor(folder);
  return file && fd >= 0 ? HoldOpenDescriptor(fileno(file->stream), name, fd, replaced) : nullptr;
}

Bool PlatformFileIdentify(PlatformFile* file, PlatformFileIdentity& identity) {
  return file && IdentifyDescriptor(fileno(file->stream), identity);
}

Bool PlatformFileRemove(const Utf16Char* path) {
  if (!path || path[0] == 0) return false;
  std::string name;
  return SystemName(path, name) && unlink(name.c_str()) == 0;
}

Bool PlatformFileQueryTime(const Utf16Char* path, Int32 which, PlatformFileTime& out) {
  out = PlatformFileTime{};
  if (!path || path[0] == 0 || which < 0 || which > 2) return false;
  std::string name;
  if (!SystemName(path, name)) return false;
  struct statx sx;
  if (statx(AT_FDCWD, name.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_ATIME, &sx) != 0) return false;
  struct statx_timestamp ts{};
  if (which == 0) {
    // Not every file system records a creation time.
    if (!(sx.stx_mask & STATX_BTIME)) return false;
    ts = sx.stx_btime;
  } else {
    ts = which == 1 ? sx.stx_mtime : sx.stx_atime;
  }
  if (ts.tv_sec == 0 && ts.tv_nsec == 0) return false;
  const time_t seconds = static_cast<time_t>(ts.tv_sec);
  struct tm local;
  if (!localtime_r(&seconds, &local)) return false;
  out.year = static_cast<UInt16>(local.tm_year + 1900);
  out.month = static_cast<UInt16>(local.tm_mon + 1);
  out.day = static_cast<UInt16>(local.tm_mday);
  out.hour = static_cast<UInt16>(local.tm_hour);
  out.minute = static_cast<UInt16>(local.tm_min);
  out.second = static_cast<UInt16>(local.tm_sec);
  return true;
}

void PlatformStoredFileName(Int32, String&) {}

}  // namespace scenedoc
