/*
 * Builds and frees the modules of an import in two stages. The reader, the settings and the
 * helpers come first; the index tables and builders follow once the settings are final, since they
 * take the import mode and root as they are made. Modules hold plain pointers to one another while
 * the controller owns them all, so they are made from the bottom up and freed from the top down.
 */
#include "VEMRO_import_c4d_ImportController.h"

#include <new>

#include "VEMRO_import_c4d_ImportScene.h"
#include "VEMRO_import_c4d_ImportTools.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Memory.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_SceneBuild.h"
#include "host_console.h"

cController::cController() = default;
cController::~cController() { DestroyModules(this); }

void CreateModules(cController* c) {
  c->parameters.reset(new (std::nothrow) cParameters());
  c->file.reset(new (std::nothrow) host::BaseFile());
  if (c->file != nullptr) {
    c->loader.reset(new (std::nothrow) cLoader(c->file.get()));
    if (c->loader != nullptr) c->loader->SetServices(&c->services);
  }
  if (c->loader != nullptr && c->parameters != nullptr)
    c->attrib.reset(new (std::nothrow) cAttrib(c->loader.get(), c->parameters.get(), c->madeFolders));
  c->cleaner.reset(new (std::nothrow) cCleaner());
}

host::Bool CreateSceneModules(cController* c) {
  if (c->loader == nullptr || c->parameters == nullptr || c->attrib == nullptr) return false;
  cParameters* p = c->parameters.get();
  // Only an update, mode 2, hands over an existing root; in the other modes the scene starts from
  // null.
  c->scene.reset(new (std::nothrow) cImportScene(p->importMode == 2 ? p->rootObject : nullptr));
  c->memory.reset(new (std::nothrow) cMemory(c->loader.get(), p->importMode, c->scene.get()));
  c->camera.reset(new (std::nothrow) cCamera(c->loader.get(), c->attrib.get(), p));
  c->light.reset(new (std::nothrow) cLight(c->loader.get(), c->attrib.get(), p));
  if (c->memory != nullptr && c->light != nullptr)
    c->hierarchy.reset(new (std::nothrow) cHierarchy(c->loader.get(), p, c->attrib.get(),
                                                     c->memory.get(), c->light.get()));
  return c->scene != nullptr && c->memory != nullptr && c->camera != nullptr &&
         c->light != nullptr && c->light->Ready() && c->hierarchy != nullptr && c->hierarchy->Ready();
}

void DestroyModules(cController* c) {
  const bool any = c->parameters != nullptr || c->file != nullptr || c->loader != nullptr;
  // Users go before what they point to: the hierarchy before the memory, the memory before the
  // scene, the loader before its file.
  c->hierarchy.reset();
  c->memory.reset();
  c->scene.reset();
  c->light.reset();
  c->camera.reset();
  c->cleaner.reset();
  c->attrib.reset();
  c->loader.reset();
  c->parameters.reset();
  c->file.reset();
  // RunImport calls this itself and the destructor calls it again; the second call finds nothing
  // left and does not touch the pointer or status bar.
  if (!any) return;
  host::SetMousePointer(host::MOUSE_NORMAL);
  host::StatusClear();
}
