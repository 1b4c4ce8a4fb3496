#include "VEMRO_import_c4d_ToolCommands.h"

#include <memory>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Register.h"
#include "VEMRO_import_c4d_Updater.h"
#include "host_bitmap.h"
#include "host_events.h"
#include "host_resources.h"
#include "host_selection.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

struct ToolCommand {
  Int32 id;
  Int32 nameId;
  const char* nameKey;
  Int32 helpId;
  const char* helpKey;
  const char* icon;
};

// The help text is looked at first, then the name; a missing one names its string.
// The command is the caller's until the host takes it, also when a string or the icon throws. A
// string that lost an allocation is not missing: the start tells itself out of memory.
Bool RegisterTool(const ToolCommand& c, std::unique_ptr<CommandData> data) {
  const cAllocationWatch watch;
  const String help = GeLoadString(c.helpId);
  if (!help.Content()) {
    if (!watch.Lost()) ConsolePrint("Vemro failed to load str: %s", c.helpKey);
    return false;
  }
  const String name = GeLoadString(c.nameId);
  if (!name.Content()) {
    if (!watch.Lost()) ConsolePrint("Vemro failed to load str: %s", c.nameKey);
    return false;
  }
  HostBitmap* icon = AutoBitmap(String(c.icon));
  return RegisterCommandPlugin(c.id, name, PLUGINFLAG_HIDE, icon, help, data.release());
}

}  // namespace

Int32 SelectionCommandState(BaseDocument* doc) {
  // Asked by the host: a selection that cannot be listed for want of memory leaves the command
  // disabled, and the host learns of the loss from the library's count.
  return CallGuarded<Int32>(0, [&]() -> Int32 {
    return GetActiveObjects(doc, GETACTIVEOBJECTS_FIRST).empty() ? 0 : CMD_ENABLED;
  });
}

Bool cCommandUpdater::Execute(BaseDocument*) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    StopAllThreads();
    // The updater deletes its local copy of the version file when it goes.
    cUpdater updater;
    return updater.Run();
  });
}

Bool RegisterSorter() {
  return RegisterTool({vemro::ID_SORTER, vemro::IDS_SORTERNAME, "IDS_SORTERNAME",
                       vemro::IDS_SORTERSTATUS, "IDS_SORTERSTATUS", "Vemro_sort.tif"},
                      std::make_unique<cCommandSorter>());
}

Bool RegisterCleaner() {
  return RegisterTool({vemro::ID_CLEANER, vemro::IDS_CLEANERNAME, "IDS_CLEANERNAME",
                       vemro::IDS_CLEANERSTATUS, "IDS_CLEANERSTATUS", "Vemro_delnull.tif"},
                      std::make_unique<cCommandCleaner>());
}

Bool RegisterUpdater() {
  return RegisterTool({vemro::ID_UPDATER, vemro::IDS_UPDATERNAME, "IDS_UPDATERNAME",
                       vemro::IDS_UPDATERSTATUS, "IDS_UPDATERSTATUS", "Vemro_update.tif"},
                      std::make_unique<cCommandUpdater>());
}
