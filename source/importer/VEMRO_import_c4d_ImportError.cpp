/*
 * Turns an import result into a warning box. The code is first translated to a string id, and one
 * particular reader error then starts the updater after the box.
 */
#include "VEMRO_import_c4d_Import.h"
#include "VEMRO_import_c4d_ImportTools.h"
#include "VEMRO_import_c4d_Loader.h"
#include "host_resources.h"
#include "tolvek_HostWrappers.h"

host::Int32 ImportErrorStringId(host::Int32 code) {
  struct Row {
    host::Int32 code;
    host::Int32 id;
  };
  // A table is needed because the codes have gaps: -8 gives 10807, the next row is -100 with
  // 10808, and -101 has no row.
  static const Row kRows[] = {{-1, 10800},   {-2, 10801},   {-3, 10802},   {-4, 10803},
                              {-5, 10804},   {-6, 10805},   {-7, 10806},   {-8, 10807},
                              {-100, 10808}, {-102, 10809}, {-103, 10810}, {-104, 10811},
                              {-105, 10812}};
  for (const Row& r : kRows)
    if (r.code == code) return r.id;
  return code;
}

host::Bool ShowImportError(host::Int32 code) {
  MessageBoxWarning(host::GeLoadString(ImportErrorStringId(code)));
  // A version the reader does not know may be read by a newer importer: offer the check.
  if (code == LOADER_ERROR_UNKNOWN_VERSION) {
    cUpdater updater;
    updater.Run();
  }
  return true;
}
