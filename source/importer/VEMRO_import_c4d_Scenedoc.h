// cScenedoc: the .c4d material files the material-file library writes for one import, one per
// library version: written into a temporary folder, loaded as documents of their own (never put
// in the host's document list), asked for copies of their materials by record index, and freed
// when the import's material builder goes.
#pragma once

#include <memory>
#include <vector>

#include "VEMRO_import_c4d_FileLock.h"
#include "host_types.h"

class cLoader;
class cParameters;
namespace scenedoc {
class BaseMaterial;
}

struct ScenedocFile {
  host::Int32 version = 0;
  host::String versionSuffix;
  host::String fileTitle;
  host::Filename path;
  host::Int32 written = 0;
  host::BaseDocument* document = nullptr;
  // Held from before the file is written until it is loaded: runs that share the temporary
  // folder write files of the same name.
  cFileLock lock;
};

class cScenedoc {
 public:
  cScenedoc(cLoader* loader, cParameters* parameters);
  ~cScenedoc();
  cScenedoc(const cScenedoc&) = delete;
  cScenedoc& operator=(const cScenedoc&) = delete;

  host::Bool CreateScenedocMaterials();
  host::Bool LoadScenedocMaterialFiles();
  // The library ran out of memory: the import must fail instead of taking another material mode.
  host::Bool OutOfMemory() const { return _outOfMemory; }
  // A new copy (the caller's) of the first material of that name in the loaded files.
  scenedoc::BaseMaterial* FindScenedocMaterial(const host::String& name);

  // Why no material file could be used, with what lets a later import use one; empty until then.
  const host::String& WhyNotUsed() const { return _whyNotUsed; }

  const std::vector<ScenedocFile>& Files() const { return _files; }
  // The folder the files are written into, below host folder 9; empty without the host's folder,
  // failed when memory ran out while its name was made.
  static host::Filename TemporaryFolder();

 private:
  // Takes the lock of the file's lock file (beside it); false, with a message, when it cannot.
  host::Bool LockFile(ScenedocFile& file);
  static void TellSystemFolder(const host::Filename& folder);
  // The first reason given is kept: what fails after it follows from it.
  void NoteWhy(const host::String& why);
  void NoteSystemFolder(const host::Filename& folder);
  host::Bool NoteOutOfDescriptors(const host::String& what, int systemReason);
  void NoteNotWritten(const host::Filename& path, int systemReason);

  cParameters* _parameters;
  cLoader* _loader;
  std::vector<ScenedocFile> _files;
  host::Bool _outOfMemory = false;
  host::String _whyNotUsed;
};
