// Byte files on Windows: a C run-time descriptor opened with share modes, wrapped in a stream; folder
// listings.
#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform_file.h"

namespace scenedoc {

struct PlatformFile {
  FILE* stream = nullptr;
  char* buffer = nullptr;
  // The run time needs a seek between a write and a following read (and the reverse).
  int lastOp = 0;  // 0 none or seek, 1 read, 2 write
};

struct PlatformHold {
  HANDLE handle = INVALID_HANDLE_VALUE;  // a copy of the file's own handle, with its sharing
  std::vector<wchar_t> name;             // the held file's path, zero-terminated
};

namespace {

void Sync(PlatformFile* file, int op) {
  if (file->lastOp != 0 && file->lastOp != op) _fseeki64(file->stream, 0, SEEK_CUR);
  file->lastOp = op;
}

// CREATE_NEW fails on any entry of that name, links included. Others may neither read nor write
// the file, but its name may be deleted while it is open: a program ended by Ctrl-C removes the
// file it was writing that way. Opened with no other handle, which is what keeps a finder of
// files left by writers away from it.
int CreateNewFile(const Utf16Char* path, int flags) {
  // DELETE too: a new file whose stream cannot be had is removed through this very handle.
  const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(path), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

// A wide path of the system from a zero-terminated UTF-16 one, with the tail given.
std::vector<wchar_t> WidePathWith(const Utf16Char* path, const wchar_t* tail) {
  std::vector<wchar_t> wide;
  for (size_t i = 0; path[i] != 0; ++i) wide.push_back(static_cast<wchar_t>(path[i]));
  for (; *tail != 0; ++tail) wide.push_back(*tail);
  wide.push_back(0);
  return wide;
}

bool IdentityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info, PlatformFileIdentity& identity) {
  if (!GetFileInformationByHandle(handle, &info)) return false;
  identity.device = info.dwVolumeSerialNumber;
  identity.number = (static_cast<UInt64>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

// Deletes the file opened on handle (with DELETE access, a link opened as itself) where it is a
// plain file and, with identity, that very file; closes handle.
bool RemoveOpened(HANDLE handle, const PlatformFileIdentity* identity) {
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  PlatformFileIdentity opened;
  FILE_DISPOSITION_INFO dispose{};
  dispose.DeleteFile = TRUE;
  const bool removed =
      IdentityOf(handle, info, opened) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
      (!identity || (opened.device == identity->device && opened.number == identity->number)) &&
      SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
  CloseHandle(handle);
  return removed;
}

struct SearchClose {
  void operator()(HANDLE search) const { FindClose(search); }
};

}  // namespace

PlatformFile* OpenSystemFile(const Utf16Char* path, Int32 mode, Int32 type, Int32 creator) {
  (void)type;
  (void)creator;
  if (!path || path[0] == 0) return nullptr;
  int flags = _O_BINARY | _O_NOINHERIT;
  int share = _SH_DENYRW;
  const wchar_t* streamMode = L"wb";
  switch (mode) {
    case PLATFORM_OPEN_APPEND: flags |= _O_WRONLY | _O_CREAT; break;
    case PLATFORM_OPEN_READ: flags |= _O_RDONLY; share = _SH_DENYWR; streamMode = L"rb"; break;
    case PLATFORM_OPEN_WRITE: flags |= _O_WRONLY | _O_CREAT; break;
    case PLATFORM_OPEN_READWRITE: flags |= _O_RDWR | _O_CREAT; streamMode = L"w+b"; break;
    case PLATFORM_OPEN_SHAREDREAD: flags |= _O_RDONLY; share = _SH_DENYNO; streamMode = L"rb"; break;
    case PLATFORM_OPEN_CREATENEW: flags |= _O_WRONLY; break;
    default: return nullptr;
  }
  // Made before the file is touched: a lack of memory must not leave a file created or cut.
  std::unique_ptr<PlatformFile> file(new (std::nothrow) PlatformFile);
  if (!file) {
    errno = ENOMEM;  // the caller tells a lack of memory from a file it cannot open
    return nullptr;
  }
  int fd = -1;
  if (mode == PLATFORM_OPEN_CREATENEW) {
    fd = CreateNewFile(path, flags);
    if (fd < 0) return nullptr;
  } else if (_wsopen_s(&fd, reinterpret_cast<const wchar_t*>(path), flags, share, _S_IREAD | _S_IWRITE) != 0 ||
             fd < 0) {
    return nullptr;
  }
  // The descriptor is already open, so "w+b" here does not cut the file. The stream comes before
  // the contents are cut, and a new file goes again when there is none: a lack of memory leaves the
  // file as it found it.
  FILE* stream = _wfdopen(fd, streamMode);
  if (!stream) {
    const int error = errno;
    if (mode == PLATFORM_OPEN_CREATENEW) {
      FILE_DISPOSITION_INFO gone = {};
      gone.DeleteFile = TRUE;
      SetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), FileDispositionInfo, &gone,
                                 sizeof gone);
    }
    _close(fd);
    errno = error;
    return nullptr;
  }
  if (mode == PLATFORM_OPEN_WRITE && _chsize_s(fd, 0) != 0) {
    const int error = errno;
    fclose(stream);
    errno = error;
    return nullptr;
  }
  file->stream = stream;
  return file.release();
}

Bool PlatformFileSetBuffer(PlatformFile* file, Int64 size) {
  if (!file) return false;
  if (size <= 0) return setvbuf(file->stream, nullptr, _IONBF, 0) == 0;
  char* buffer = static_cast<char*>(malloc(static_cast<size_t>(size)));
  if (!buffer) return false;
  if (setvbuf(file->stream, buffer, _IOFBF, static_cast<size_t>(size)) != 0) {
    free(buffer);
    return false;
  }
  free(file->buffer);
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
  return _fseeki64(file->stream, offset, whence) == 0;
}

Int64 PlatformFileTell(PlatformFile* file) {
  if (!file) return -1;
  return static_cast<Int64>(_ftelli64(file->stream));
}

Bool PlatformFileClose(PlatformFile* file) {
  if (!file) return true;
  const bool ok = fclose(file->stream) == 0;
  free(file->buffer);
  delete file;
  return ok;
}

Bool PlatformFileReplace(const Utf16Char* from, const Utf16Char* to) {
  if (!from || !to || from[0] == 0 || to[0] == 0) return false;
  // Write-through: the move returns only once the new contents and name are on the disk.
  return MoveFileExW(reinterpret_cast<const wchar_t*>(from), reinterpret_cast<const wchar_t*>(to),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

PlatformHold* PlatformFileHold(PlatformFile* file, const Utf16Char* path) {
  if (!file || !path || path[0] == 0) return nullptr;
  const HANDLE own = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file->stream)));
  if (own == INVALID_HANDLE_VALUE) return nullptr;
  std::unique_ptr<PlatformHold> hold(new (std::nothrow) PlatformHold);
  if (!hold) {
    errno = ENOMEM;
    return nullptr;
  }
  try {
    hold->name = WidePathWith(path, L"");
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return nullptr;
  }
  // The copy keeps the file open, so that the no-sharing open of a finder of left files fails.
  if (!DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &hold->handle, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return nullptr;
  return hold.release();
}

Bool PlatformHeldReplace(PlatformHold* hold, const Utf16Char* to) {
  if (!hold || !to || to[0] == 0 || !FlushFileBuffers(hold->handle)) return false;
  // The file shares its deletion, and with it its move; write-through as PlatformFileReplace. A
  // file that is open cannot be replaced: one that another writer has just moved there and not
  // yet let go of, or that a reader reads, is waited for a little.
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(hold->name.data(), reinterpret_cast<const wchar_t*>(to),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 100) return false;
    Sleep(10);
  }
}

Bool PlatformHeldRemove(PlatformHold* hold) {
  // The name goes once the hold's handle, the last one, is closed; a file put at it since stays.
  BY_HANDLE_FILE_INFORMATION info;
  PlatformFileIdentity held;
  return hold && IdentityOf(hold->handle, info, held) &&
         PlatformFileRemoveIdentified(reinterpret_cast<const Utf16Char*>(hold->name.data()), held);
}

void PlatformHoldRelease(PlatformHold* hold) {
  if (!hold) return;
  CloseHandle(hold->handle);
  delete hold;
}

Bool PlatformFileRemove(const Utf16Char* path) {
  if (!path || path[0] == 0) return false;
  return DeleteFileW(reinterpret_cast<const wchar_t*>(path)) != 0;
}

Bool PlatformFileIdentify(PlatformFile* file, PlatformFileIdentity& identity) {
  if (!file) return false;
  const HANDLE own = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file->stream)));
  BY_HANDLE_FILE_INFORMATION info;
  return own != INVALID_HANDLE_VALUE && IdentityOf(own, info, identity);
}

Bool PlatformFileRemoveIdentified(const Utf16Char* path, const PlatformFileIdentity& identity) {
  if (!path || path[0] == 0) return false;
  // Shared every way: the writer's own handles (writing, deletion) stay open meanwhile. A link is
  // opened as itself and then left alone.
  return RemoveOpened(CreateFileW(reinterpret_cast<const wchar_t*>(path), DELETE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                      &identity);
}

Bool PlatformFileRemoveUnheld(const Utf16Char* path) {
  if (!path || path[0] == 0) return false;
  // No sharing: the open fails while any other handle is open on the file. A link is opened as
  // itself and then left alone.
  return RemoveOpened(CreateFileW(reinterpret_cast<const wchar_t*>(path), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                      nullptr);
}

Bool PlatformListFolder(const Utf16Char* folder, Bool (*found)(const Utf16Char* name, void* context),
                        void* context) {
  if (!found || !folder || folder[0] == 0) return false;
  const size_t length = std::char_traits<char16_t>::length(folder);
  const bool separated = folder[length - 1] == u'\\' || folder[length - 1] == u'/';
  const std::vector<wchar_t> pattern = WidePathWith(folder, separated ? L"*" : L"\\*");
  WIN32_FIND_DATAW entry;
  const HANDLE first = FindFirstFileW(pattern.data(), &entry);
  if (first == INVALID_HANDLE_VALUE) return false;
  // Closed also when found throws.
  const std::unique_ptr<void, SearchClose> search(first);
  std::vector<Utf16Char> name;
  do {
    const std::wstring n = entry.cFileName;
    if (n == L"." || n == L"..") continue;
    name.assign(n.begin(), n.end());
    name.push_back(0);
    if (!found(name.data(), context)) break;
  } while (FindNextFileW(first, &entry));
  return true;
}

Bool PlatformFileQueryTime(const Utf16Char* path, Int32 which, PlatformFileTime& out) {
  out = PlatformFileTime{};
  if (!path || path[0] == 0 || which < 0 || which > 2) return false;
  std::vector<wchar_t> name;
  for (size_t i = 0; path[i] != 0; ++i) name.push_back(static_cast<wchar_t>(path[i]));
  // A bare drive ("C:") names the drive's current folder; its root is meant.
  if (name.size() == 2 && name[1] == L':') name.push_back(L'\\');
  name.push_back(0);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(name.data(), GetFileExInfoStandard, &data)) return false;
  const FILETIME& time = which == 0 ? data.ftCreationTime : which == 1 ? data.ftLastWriteTime : data.ftLastAccessTime;
  if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return false;
  FILETIME local;
  SYSTEMTIME st;
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &st)) return false;
  out.year = st.wYear;
  out.month = st.wMonth;
  out.day = st.wDay;
  out.hour = st.wHour;
  out.minute = st.wMinute;
  out.second = st.wSecond;
  return true;
}

// Names are kept as stored: old Mac paths have no Windows form.
void PlatformStoredFileName(Int32, String&) {}

}  // namespace scenedoc

#endif  // _WIN32
