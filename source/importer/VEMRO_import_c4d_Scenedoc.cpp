// cScenedoc: writing, loading and searching the library's temporary material files.
#include "VEMRO_import_c4d_Scenedoc.h"

#include "VEMRO_import_c4d_Dll.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_MadeFolders.h"
#include "VEMRO_import_c4d_Parameters.h"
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
}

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

Bool cScenedoc::LockFile(ScenedocFile& file) {
  const Filename lockPath(file.path.GetString() + String(".lock"));
  if (lockPath.Failed()) {
    _outOfMemory = true;
    return false;
  }
  const auto waiting = [&file] {
    ConsolePrintString(String("Waiting for another import that writes the material file ") +
                       file.path.GetString());
  };
  switch (file.lock.Lock(lockPath, waiting)) {
    case FileLockResult::Locked:
      return true;
    case FileLockResult::IsLink:
      ConsolePrintString(String("Error: Material file not written, its lock file is a link: ") +
                         lockPath.GetString());
      return false;
    case FileLockResult::SystemFolder:  // made so after the folder was checked
      TellSystemFolder(file.path.GetDirectory());
      return false;
    case FileLockResult::NameTooLong:
      // The name stays as it is made from the scene's; a shorter scene name is the way out.
      ConsolePrintString(String("Error: Material file not written, the name of its lock file is too long for the "
                                "file system: ") +
                         lockPath.GetString());
      return false;
    case FileLockResult::Failed:
      break;
  }
  ConsolePrintString(String("Error: Material file not written, its lock file cannot be locked: ") +
                     lockPath.GetString());
  return false;
}

Bool cScenedoc::CreateScenedocMaterials() {
  const Filename folder = TemporaryFolder();
  if (folder.Failed()) _outOfMemory = true;
  if (!folder.Content()) return false;
  if (scenedoc::SystemFolderOnPath(folder) != nullptr) {
    TellSystemFolder(folder);
    return false;
  }
  // Made in its parent opened and judged, as the texture folders are: a link swapped in for the
  // parent since the check cannot lead the making into the system's own folders.
  cMadeFolders made;
  if (!GeFExist(folder, true) && !made.Make(folder)) return false;

  BaseDocument* doc = _parameters->document;
  if (doc == nullptr) return false;
  const GeData& data = doc->GetDataContainer().GetData(scenedoc::DOCUMENT_UNITSCALE);
  const scenedoc::UnitScaleData* units = static_cast<const scenedoc::UnitScaleData*>(
      data.GetValuePointer(scenedoc::CUSTOMDATATYPE_UNITSCALE));
  Float64 unitScale = 1.0;
  Int32 unit = 3;
  if (units == nullptr || !units->Get(unitScale, unit)) return false;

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
    if (file.path.GetDirectory().GetString() != folder.GetString()) continue;
    // Another run may be between writing and loading a file of this name.
    Bool success = LockFile(file);
    if (success) {
      // Only a file this run wrote may be loaded: a file left by an earlier import goes first,
      // from the folder the lock was taken in.
      file.lock.RemoveBeside(file.path);
      cDll dll;
      dll.BuildDllPath(_loader, _parameters, file.version);
      success = dll.CallCreateMaterialFile(file.path, unitScale, unit);
      _outOfMemory = _outOfMemory || dll.OutOfMemory();
      dll.UnloadMaterialLibrary();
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
    file.lock.Release();
    any = any || file.document != nullptr;
  }
  return any;
}

scenedoc::BaseMaterial* cScenedoc::FindScenedocMaterial(const String& name) {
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
  ConsolePrintString(String("Warning: Material Idx ") + name +
                     String(" not found in scenedoc materials"));
  return nullptr;
}
