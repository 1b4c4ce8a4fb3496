// cScenedoc: writing, loading and searching the library's temporary material files.
#include "VEMRO_import_c4d_Scenedoc.h"

#include <cerrno>
#include <cstring>

#include "VEMRO_import_c4d_Dll.h"
#include "VEMRO_import_c4d_EntryKind.h"
#include "VEMRO_import_c4d_FolderRoom.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_MadeFolders.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_SystemReason.h"
#include "c4d_basedocument.h"
#include "c4d_basematerial.h"
#include "c4d_unitscale.h"
#include "c4d_wholefile.h"
#include "host_documents.h"
#include "host_paths.h"
#include "host_resources.h"
#include "tolvek_Console.h"

using namespace host;

namespace {
constexpr Int32 IDS_MATERIAL_FILE_TAG = 42000;
// A name of this length fits on every file system the material file can be on.
constexpr Int32 kShortLockName = 64;
constexpr char kLockMark[] = ".~lock";
constexpr Int32 kLockDigits = 16;
// Less room than this on the material file's disk is named as the likely reason it was not written.
constexpr Int64 kLittleRoom = 1 << 20;
// Made so that no other user may put files into it: the materials of every import are read back from it.
constexpr int kMaterialFolderMode = 0755;

// The lock file of the material file at path. Its name is the material file's with ".lock" while
// that stays short; past that it is the start of the material file's name, ".~lock" and a number
// made from the whole name, no longer than that name, so that it fits wherever the material file
// fits. Names that differ only past their start get locks of their own; two that make the same
// number share one, which only makes one import wait for the other.
String LockPathOf(const Filename& path) {
  const String full = path.GetString();
  const String file = path.GetFileString();
  const Int32 length = file.GetLength();
  if (length + 5 <= kShortLockName) return full + String(".lock");
  UInt64 number = 0xCBF29CE484222325ull;
  for (Int32 i = 0; i < length; ++i) number = (number ^ file.ConstCharRefAt(i)) * 0x100000001B3ull;
  const Int32 mark = static_cast<Int32>(sizeof kLockMark - 1) + kLockDigits;
  Int32 kept = (length > kShortLockName ? length : kShortLockName) - mark;
  // A pair of units stands for one character: never cut in two.
  const UInt16 last = file.ConstCharRefAt(kept - 1);
  if (last >= 0xD800 && last <= 0xDBFF) --kept;
  static const char digits[] = "0123456789abcdef";
  char hex[kLockDigits + 1] = {};
  for (Int32 i = kLockDigits - 1; i >= 0; --i, number >>= 4) hex[i] = digits[number & 0xF];
  return full.SubStr(0, full.GetLength() - length + kept) + String(kLockMark) + String(hex);
}

// What keeps the material file from being had, and the way to have it, once.
String WhyAndWayOut(const String& cause, const char* wayOut) { return cause + String("; ") + String(wayOut); }
}  // namespace

cScenedoc::cScenedoc(cLoader* loader, cParameters* parameters)
    : _parameters(parameters), _loader(loader) {
  ScenedocFile file;
  file.version = DLL_LIBRARY_VERSION;
  _files.push_back(std::move(file));
}

cScenedoc::~cScenedoc() {
  for (ScenedocFile& file : _files)
    if (file.document != nullptr) FreeDocument(file.document);
  _files.clear();
}

Filename cScenedoc::TemporaryFolder() {
  // Without the host's folder the folder would be relative to wherever the host runs: none then.
  // A name memory ran out for stays failed, for the caller to refuse.
  const Filename temporary = GetHostFolder(HOSTPATH_TEMP);
  if (temporary.Failed() || !temporary.Content()) return temporary;
  return Filename(temporary, Filename(String("VemroTempFolder")));
}

// A material folder in the system's own folders gets no file, as one that cannot be made.
void cScenedoc::TellSystemFolder(const Filename& folder) {
  ConsolePrintString(String("Warning: Material file not written, its folder leads into /dev, /proc or /sys or "
                            "onto their file systems, the system's own folders: ") +
                     folder.GetString());
}

void cScenedoc::NoteWhy(const String& why) {
  if (!_whyNotUsed.Content()) _whyNotUsed = why;
}

void cScenedoc::NoteSystemFolder(const Filename& folder) {
  NoteWhy(WhyAndWayOut(String("its folder leads into /dev, /proc or /sys or onto their file systems: ") + folder.GetString(),
              "a host temporary folder elsewhere lets it be written"));
}

// A process out of descriptors (each save target of a run holds some) is told by that cause,
// whatever failed for want of them.
Bool cScenedoc::NoteOutOfDescriptors(const String& what, int systemReason) {
  if (systemReason != EMFILE && systemReason != ENFILE) return false;
  NoteWhy(WhyAndWayOut(what + String(": ") + ReasonText(systemReason),
                       "fewer files open at once, or a higher limit of them (ulimit -n), let it be written"));
  return true;
}

// The library ran and left no file. It does not say why: a process out of descriptors is told by
// the system's reason the call left; otherwise a full disk is the likeliest reason, and told when
// the disk has little room left.
void cScenedoc::NoteNotWritten(const Filename& path, int systemReason) {
  const Filename folder = path.GetDirectory();
  if (NoteOutOfDescriptors(String("the material library could not open a file to write into ") + folder.GetString(),
                           systemReason))
    return;
  const Int64 free = FreeBytesIn(folder);
  if (free >= 0 && free < kLittleRoom) {
    NoteWhy(WhyAndWayOut(String("the disk of ") + folder.GetString() + String(" has ") + String::FromInt64(free) +
                    String(" bytes free"),
                "room on that disk lets it be written"));
    return;
  }
  NoteWhy(WhyAndWayOut(String("the material library wrote no file into ") + folder.GetString(),
              "room on that disk, and the right to write there, let it be written"));
}

Bool cScenedoc::LockFile(ScenedocFile& file) {
  const Filename lockPath(LockPathOf(file.path));
  if (lockPath.Failed()) {
    _outOfMemory = true;
    return false;
  }
  const auto waiting = [&file] {
    ConsolePrintString(String("Waiting for another import that writes the material file ") +
                       file.path.GetString());
  };
  const cAllocationWatch watch;
  errno = 0;
  const FileLockResult locked = file.lock.Lock(lockPath, waiting);
  const int reason = errno;
  // A lock not had once an allocation failed has no reason of its own to tell (a name cut short
  // names no lock): the import fails as out of memory.
  if (locked != FileLockResult::Locked && watch.Lost()) {
    _outOfMemory = true;
    return false;
  }
  switch (locked) {
    case FileLockResult::Locked:
      return true;
    case FileLockResult::IsLink:
      ConsolePrintString(String("Error: Material file not written, its lock file is a link: ") +
                         lockPath.GetString());
      NoteWhy(WhyAndWayOut(String("its lock file is a link: ") + lockPath.GetString(), "removing the link lets it be written"));
      return false;
    case FileLockResult::SystemFolder:  // made so after the folder was checked
      TellSystemFolder(file.path.GetDirectory());
      NoteSystemFolder(file.path.GetDirectory());
      return false;
    case FileLockResult::NameTooLong:
      // The lock's name is no longer than the material file's: that name is too long. It stays as
      // it is made from the scene's.
      ConsolePrintString(String("Error: Material file not written, its name is too long for the file system: ") +
                         file.path.GetString());
      NoteWhy(WhyAndWayOut(String("its name is too long for the file system: ") + file.path.GetFileString(),
                  "a shorter name of the scene file lets it be written"));
      return false;
    case FileLockResult::Failed:
      break;
  }
  // What stands at the lock's name, where that is why, is told as itself with the way out; so is a
  // file or a folder the user may not write. Room is the way where the system gives no such reason.
  const cEntryFound found = EntryAt(lockPath);
  const Bool refused = reason == EACCES || reason == EPERM || reason == EROFS;
  String cause;
  const char* way = "room in the host's temporary folder lets it be written";
  if (found.kind != nullptr && std::strcmp(found.kind, "a file") != 0) {
    cause = String("its lock file is ") + String(found.kind) + String(", not a file: ") + lockPath.GetString();
    way = "removing it lets it be written";
  } else if (found.kind != nullptr && found.othersOwn && refused) {
    cause = String("its lock file belongs to another user: ") + lockPath.GetString();
    way = "that user removing it, or a host temporary folder of your own, lets it be written";
  } else {
    cause = String("its lock file cannot be locked: ") + lockPath.GetString() +
            (reason != 0 ? String(": ") + ReasonText(reason) : String());
    if (refused) way = "the right to write in the host's temporary folder lets it be written";
  }
  // A cause cut short for want of memory names no lock: the import fails as out of memory.
  if (watch.Lost()) {
    _outOfMemory = true;
    return false;
  }
  ConsolePrintString(String("Error: Material file not written, ") + cause);
  if (!NoteOutOfDescriptors(String("its lock file cannot be locked: ") + lockPath.GetString(), reason))
    NoteWhy(WhyAndWayOut(cause, way));
  return false;
}

Bool cScenedoc::CreateScenedocMaterials() {
  const Filename folder = TemporaryFolder();
  if (folder.Failed()) _outOfMemory = true;
  if (!folder.Content()) {
    NoteWhy(WhyAndWayOut(String("the host names no temporary folder to write it into"),
                "a host with a temporary folder lets it be written"));
    return false;
  }
  if (scenedoc::SystemFolderOnPath(folder) != nullptr) {
    TellSystemFolder(folder);
    NoteSystemFolder(folder);
    return false;
  }
  // Made in its parent opened and judged, as the texture folders are: a link swapped in for the
  // parent since the check cannot lead the making into the system's own folders.
  // The host makes its own temporary folder as it names it, and says nothing where it could not (a
  // process short of descriptors): one still missing is made here, so that the system's reason
  // is told, not that of the folder inside it.
  cMadeFolders made;
  int reason = REASON_NONE;
  const Filename hostFolder = folder.GetDirectory();
  if (hostFolder.Failed()) {
    _outOfMemory = true;
    return false;
  }
  if (!GeFExist(folder, true) &&
      ((!GeFExist(hostFolder, true) && !made.Make(hostFolder, &reason, kMaterialFolderMode)) ||
       !made.Make(folder, &reason, kMaterialFolderMode))) {
    if (reason == REASON_SYSTEM_FOLDER) {
      NoteSystemFolder(folder);
    } else if (!NoteOutOfDescriptors(String("its folder cannot be made: ") + folder.GetString(), reason)) {
      // A file, or a link that leads nowhere, in place of the host's own folder is what to remove.
      const char* kind = EntryAt(hostFolder).kind;
      if (kind == nullptr || std::strcmp(kind, "a folder") == 0 || std::strcmp(kind, "a link") == 0)
        NoteWhy(WhyAndWayOut(
            String("its folder cannot be made: ") + folder.GetString() + String(": ") + ReasonText(reason),
            "room in the host's temporary folder, and the right to write there, let it be written"));
      else if (std::strcmp(kind, "a link that leads nowhere") == 0)
        NoteWhy(WhyAndWayOut(String("the host's temporary folder is a link that leads nowhere: ") +
                                 hostFolder.GetString(),
                             "removing it or making its target lets it be written"));
      else
        NoteWhy(WhyAndWayOut(String("the host's temporary folder is ") + String(kind) + String(", not a folder: ") +
                                 hostFolder.GetString(),
                             "removing it lets it be written"));
    }
    return false;
  }

  BaseDocument* doc = _parameters->document;
  const GeData* data =
      doc != nullptr ? &doc->GetDataContainer().GetData(scenedoc::DOCUMENT_UNITSCALE) : nullptr;
  const scenedoc::UnitScaleData* units = data != nullptr ? static_cast<const scenedoc::UnitScaleData*>(
      data->GetValuePointer(scenedoc::CUSTOMDATATYPE_UNITSCALE)) : nullptr;
  Float64 unitScale = 1.0;
  Int32 unit = 3;
  if (units == nullptr || !units->Get(unitScale, unit)) {
    NoteWhy(WhyAndWayOut(String("the document has no unit scale to give it"), "a new document lets it be written"));
    return false;
  }

  Filename base = _parameters->fileName.GetFile();
  base.ClearSuffix();
  const String baseName =
      base.GetString() + String("_Vemro_") + GeLoadString(IDS_MATERIAL_FILE_TAG);
  Bool any = false;
  for (ScenedocFile& file : _files) {
    file.versionSuffix = String("_v") + String::FromInt32(file.version);
    file.fileTitle = baseName + file.versionSuffix;
    file.path = Filename(folder, Filename(file.fileTitle));
    file.path.SetSuffix(String("c4d"));
    // A name that could not be put together whole fails the import before anything is written.
    if (file.path.Failed()) {
      _outOfMemory = true;
      return false;
    }
    if (file.path.GetDirectory().GetString() != folder.GetString()) {
      NoteWhy(WhyAndWayOut(String("the name of the scene file makes no file name in ") + folder.GetString(),
                  "another name of the scene file lets it be written"));
      continue;
    }
    // Another run may be between writing and loading a file of this name.
    Bool success = LockFile(file);
    if (success) {
      // Only a file this run wrote may be loaded: a file left by an earlier import goes first,
      // from the folder the lock was taken in.
      file.lock.RemoveBeside(file.path);
      cDll dll;
      dll.BuildDllPath(_loader, _parameters, file.version);
      const String library = dll.GetPath().GetString();
      success = dll.CallCreateMaterialFile(file.path, unitScale, unit);
      _outOfMemory = _outOfMemory || dll.OutOfMemory();
      const Bool ran = dll.Ran();
      dll.UnloadMaterialLibrary();
      if (!ran) {
        if (!NoteOutOfDescriptors(String("the material library cannot be loaded: ") + library, dll.SystemReason()))
          NoteWhy(WhyAndWayOut(String("the material library cannot be used (the console says why): ") + library,
                               "the plug-in installed again, with its scenedoc folder, lets it be written"));
      }
      else if (!success || !GeFExist(file.path, false))
        NoteNotWritten(file.path, dll.SystemReason());
    }
    success = success && GeFExist(file.path, false);
    ConsolePrint("CreateMaterialFile: %s", success ? "success" : "failed");
    file.written = success ? 1 : 0;
    if (!success) file.lock.Release();
    any = any || success;
  }
  return any;
}

Bool cScenedoc::LoadScenedocMaterialFiles() {
  Bool any = false;
  for (ScenedocFile& file : _files) {
    if (file.written != 0 && GeFExist(file.path, false))
      file.document = LoadDocumentFile(file.path, SCENEFILTER_LOAD_MATERIALS);
    if (file.written != 0 && file.document == nullptr)
      NoteWhy(WhyAndWayOut(String("the material file written cannot be read back: ") + file.path.GetString(),
                  "room in the host's temporary folder lets it be read"));
    file.lock.Release();
    any = any || file.document != nullptr;
  }
  return any;
}

scenedoc::BaseMaterial* cScenedoc::FindScenedocMaterial(const String& name) {
  const cAllocationWatch watch;
  for (ScenedocFile& file : _files) {
    if (file.written == 0 || file.document == nullptr) continue;
    for (scenedoc::BaseList2D* m = file.document->GetFirstMaterial(); m != nullptr;
         m = static_cast<scenedoc::BaseList2D*>(m->GetNext())) {
      if (m->GetName() != name) continue;
      scenedoc::BaseMaterial* copy =
          dynamic_cast<scenedoc::BaseMaterial*>(m->GetClone(0, nullptr));
      if (copy != nullptr) return copy;
      break;
    }
  }
  // A copy or a name lost for want of memory is no material missing from the file: the import
  // fails as out of memory.
  if (!watch.Lost())
    ConsolePrintString(String("Warning: Material Idx ") + name + String(" not found in scenedoc materials"));
  return nullptr;
}
