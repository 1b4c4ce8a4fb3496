// cController: the modules of one import run, made before the run and freed after it.
#pragma once

#include <memory>

#include "VEMRO_import_c4d_ImportServices.h"
#include "host_types.h"

class cAttrib;
class cCamera;
class cCleaner;
class cHierarchy;
class cImportScene;
class cLight;
class cLoader;
class cMadeFolders;
class cMemory;
class cParameters;

struct cController {
  cController();
  ~cController();
  cController(const cController&) = delete;
  cController& operator=(const cController&) = delete;

  // Made by CreateModules in this order; a member whose allocation failed stays null and the run
  // fails where it first needs it.
  std::unique_ptr<cParameters> parameters;
  std::unique_ptr<host::BaseFile> file;
  std::unique_ptr<cLoader> loader;
  std::unique_ptr<cAttrib> attrib;
  std::unique_ptr<cCleaner> cleaner;
  // The index tables and the builders that use them depend on the import mode and the root that
  // the settings dialog chooses, so the run makes them once the dialog is confirmed.
  std::unique_ptr<cImportScene> scene;
  std::unique_ptr<cMemory> memory;
  std::unique_ptr<cCamera> camera;
  std::unique_ptr<cLight> light;
  std::unique_ptr<cHierarchy> hierarchy;
  cHostLoaderServices services;
  // Where the folders the run makes are listed (set before CreateModules; may stay null).
  cMadeFolders* madeFolders = nullptr;
};

// The run's own result codes, each the id of the message shown for it.
enum : host::Int32 {
  RUN_ERROR_SETTINGS_DIALOG = 10002,
  RUN_ERROR_INSTANCE_DIALOG = 10003,
  RUN_ERROR_SETTINGS_TAG = 10004,
  RUN_ERROR_MEMORY = 10005,
  RUN_ERROR_NOT_SCENE = 10008,
  RUN_ERROR_NEW_DOCUMENT = 10013,
  RUN_ERROR_UVW_COUNT = 10014,
  RUN_ERROR_ROOT_NULL = 10015,
  RUN_ERROR_RESOURCES = 10022,
  RUN_ERROR_INSTANCE_GROUPS = 10043,
};

void CreateModules(cController* controller);
// Frees the modules (the reader closes the file), then sets the mouse pointer back to normal and
// clears the status bar.
void DestroyModules(cController* controller);
// The run itself; 0 or an error code.
host::Int32 RunController(cController* controller, host::BaseDocument* doc, host::Bool direct,
                          const host::Filename& fileName);
// The index tables and the camera, light and hierarchy builders; false when one cannot be made.
host::Bool CreateSceneModules(cController* controller);
