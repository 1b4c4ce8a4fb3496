// The plug-in library's entry: its module identifier and the three calls the SDK entry makes.
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Plugin.h"
#include "host_entry.h"
#include "tolvek_Console.h"

HOST_MODULE_IDENTIFIER("net.vemro.importer");

namespace host {

Bool PluginStart() {
  const cAllocationWatch watch;
  const Bool started = CallGuarded<Bool>(false, [] { return VemroPluginStart(); });
  // The host learns only that the plug-in did not start; the console says why.
  if (!started && watch.Lost()) ConsolePrint("Vemro failed to start: out of memory");
  return started;
}
Bool PluginMessage(Int32 id, void* data) {
  const cAllocationWatch watch;
  const Bool answered = CallGuarded<Bool>(false, [&] { return VemroPluginMessage(id, data); });
  if (!answered && id == vemro::MSG_INIT_RESOURCES && watch.Lost())
    ConsolePrint("Vemro failed to load its resources: out of memory");
  return answered;
}
void PluginEnd() { CallGuarded([] { VemroPluginEnd(); }); }

}  // namespace host
