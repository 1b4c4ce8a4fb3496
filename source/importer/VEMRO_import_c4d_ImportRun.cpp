#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Import.h"

host::Int32 RunImport(host::BaseDocument*, host::Bool, const host::Filename&) {
  return vemro::IDS_CANCELLED;
}
