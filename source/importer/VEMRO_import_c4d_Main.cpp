// The plug-in library's entry: its module identifier and the three calls the SDK entry makes.
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Plugin.h"
#include "host_entry.h"

HOST_MODULE_IDENTIFIER("net.vemro.importer");

namespace host {

Bool PluginStart() { return CallGuarded<Bool>(false, [] { return VemroPluginStart(); }); }
Bool PluginMessage(Int32 id, void* data) {
  return CallGuarded<Bool>(false, [&] { return VemroPluginMessage(id, data); });
}
void PluginEnd() { CallGuarded([] { VemroPluginEnd(); }); }

}  // namespace host
