#include "VEMRO_import_c4d_Command.h"

#include <memory>

#include "VEMRO_import_c4d_Direct.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Import.h"
#include "VEMRO_import_c4d_Register.h"
#include "host_bitmap.h"
#include "host_events.h"
#include "host_paths.h"
#include "host_resources.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

constexpr Int32 kCommandInfo = PLUGINFLAG_HIDE;
constexpr Int32 kIconSize = 16;

// Frees the bitmap on every way out.
struct BitmapHolder {
  HostBitmap* bitmap = HostBitmap::Alloc();
  ~BitmapHolder() { HostBitmap::Free(bitmap); }
};

}  // namespace

Bool cCommandPluginVEMRO::Execute(BaseDocument* doc) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    const cAllocationWatch watch;
    ConsolePrint("%s", vemro::FRAME_LINE);
    ConsolePrint("File Opened from Plugins Menu");
    ConsolePrint("%s", vemro::FRAME_LINE);
    StopAllThreads();
    Int32 code = RunImport(doc, false, Filename());
    if (watch.Lost()) code = vemro::IDS_OUT_OF_MEMORY;
    if (code != 0) ShowImportError(code);
    return code == 0;
  });
}

Bool RegisterLoaderCommand() {
  // A resource that lost an allocation is not missing: the start tells itself out of memory.
  const cAllocationWatch watch;
  BitmapHolder icons;
  const Filename file(Filename(GetPluginPath(), Filename("res")), Filename("Vemro_type.tif"));
  if (icons.bitmap == nullptr || icons.bitmap->InitFromFile(file) != IMAGE_OK) {
    if (!watch.Lost()) ConsolePrint("Vemro failed to load image: Vemro_type.tif");
    return false;
  }
  RegisterIcon(vemro::ICON_COMMAND_LEFT, icons.bitmap, 0, 0, kIconSize, kIconSize);
  RegisterIcon(vemro::ICON_COMMAND_RIGHT, icons.bitmap, kIconSize, 0, kIconSize, kIconSize);

  const String help = GeLoadString(vemro::IDS_STATUSCLICK);
  if (!help.Content()) {
    if (!watch.Lost()) ConsolePrint("Vemro failed to load str: IDS_STATUSCLICK");
    return false;
  }
  const String name = GeLoadString(vemro::IDS_IMPORTNAME);
  if (!name.Content()) {
    if (!watch.Lost()) ConsolePrint("Vemro failed to load str: IDS_IMPORTNAME");
    return false;
  }
  // Everything that can throw is done before a command is handed over: the host owns it from
  // the call on, a command made before a throw would be lost.
  HostBitmap* icon = AutoBitmap(String("Vemro_window.tif"));
  auto command = std::make_unique<cCommandPluginVEMRO>();
  if (!RegisterCommandPlugin(vemro::ID_IMPORT_COMMAND, name, kCommandInfo, icon, help, command.release()))
    return false;
  auto hidden = std::make_unique<cCommandPluginHideVEMRO>();
  return RegisterCommandPlugin(vemro::ID_IMPORT_HIDDEN, name, kCommandInfo, nullptr, help, hidden.release());
}
