#include "VEMRO_import_c4d_Plugin.h"

#include "VEMRO_import_c4d_Direct.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Menu.h"
#include "VEMRO_import_c4d_Register.h"
#include "host_resources.h"
#include "tolvek_Console.h"

namespace {

struct Registration {
  host::Bool (*run)();
  const char* name;
};

// The order matters: later plug-ins rely on the tags and commands registered before them.
const Registration kRegistrations[] = {
    {RegisterVemroTag, "VemroTag"},
    {RegisterNewNullTag, "NewNullTag"},
    {RegisterSortTag, "SortTag"},
    {RegisterUpdateTag, "UpdateTag"},
    {RegisterLoaderCommand, "LoaderCommand"},
    {RegisterSorter, "Sorter"},
    {RegisterCleaner, "Cleaner"},
    {RegisterUpdater, "Updater"},
    {RegisterLoaderDirect, "LoaderDirect"},
    {RegisterReceiveMessage, "ReceiveMessage"},
    {RegisterObjNode, "ObjNode"},
};

void PrintBanner() {
  ConsolePrint("! =====================================");
  ConsolePrint("! %s", vemro::PRODUCT_TEXT);
  ConsolePrint("!");
  ConsolePrint("! Initial build %d by %s", vemro::INITIAL_BUILD_YEAR, vemro::MAKER_ADDRESS);
  ConsolePrint("! =====================================");
}

}  // namespace

host::Bool VemroPluginStart() {
  // A registration that lost an allocation is told by the start as out of memory alone.
  const cAllocationWatch watch;
  for (const Registration& r : kRegistrations) {
    if (!r.run()) {
      if (!watch.Lost()) ConsolePrint("Vemro failed to register '%s'", r.name);
      return false;
    }
  }
  PrintBanner();
  return true;
}

host::Bool VemroPluginMessage(host::Int32 id, void* data) {
  switch (id) {
    case vemro::MSG_PRIORITY:
      // The host always passes the priority's address; a null one is answered, not written.
      if (data == nullptr) return false;
      *static_cast<host::Int32*>(data) = vemro::START_PRIORITY;
      return true;
    case vemro::MSG_INIT_RESOURCES:
      return host::InitPluginResources();
    case vemro::MSG_BUILD_MENUS:
      BuildMenus();
      return true;
    case vemro::MSG_RUN_HIDDEN_IMPORT:
      return RunHiddenImportCommand();
    case vemro::MSG_CLOSE_DIRECT_DOCUMENT:
      return CloseDirectLoadDocument();
    default:
      return false;
  }
}

void VemroPluginEnd() {}
