// The plug-in library's entry: its module identifier and the three calls the SDK entry makes.
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Plugin.h"
#include "host_entry.h"
#include "tolvek_Console.h"

HOST_MODULE_IDENTIFIER("net.vemro.importer");

namespace {

// A start lost to a failed allocation (one of the library's, of a container, or a std::bad_alloc
// caught here) is told on the console, and to the host as a failed allocation of the library's, so
// that it says why the plug-in did not start.
void TellStartOutOfMemory(const char* line) {
  ConsolePrint("%s", line);
  scenedoc::NoteFailedAllocation();
}

}  // namespace

namespace host {

Bool PluginStart() {
  const cAllocationWatch watch;
  const Bool started = CallGuarded<Bool>(false, [] { return VemroPluginStart(); });
  if (!watch.Lost()) return started;
  // Whatever the start answered: a registration that lost an allocation (a name cut short) is no start.
  TellStartOutOfMemory("Vemro failed to start: out of memory");
  return false;
}
Bool PluginMessage(Int32 id, void* data) {
  const cAllocationWatch watch;
  const Bool answered = CallGuarded<Bool>(false, [&] { return VemroPluginMessage(id, data); });
  if (id != vemro::MSG_INIT_RESOURCES || !watch.Lost()) return answered;
  // Whatever the loading answered: a string table that lost an allocation is short of strings.
  TellStartOutOfMemory("Vemro failed to load its resources: out of memory");
  return false;
}
void PluginEnd() { CallGuarded([] { VemroPluginEnd(); }); }

}  // namespace host
