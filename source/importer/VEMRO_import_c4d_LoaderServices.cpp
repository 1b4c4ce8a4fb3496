/*
 * Silent defaults for the reader's host calls: output is dropped, the user-break poll reports no
 * cancel, and callers share one static instance.
 */
#include "VEMRO_import_c4d_LoaderServices.h"

void cLoaderServices::PrintLine(const scenedoc::String&) {}
void cLoaderServices::SetStatusText(scenedoc::Int32) {}
void cLoaderServices::ClearStatus() {}
void cLoaderServices::SetStatusPercent(scenedoc::Int32, scenedoc::Int32) {}
scenedoc::Bool cLoaderServices::CheckUserBreak() { return false; }

cLoaderServices* SilentLoaderServices() {
  static cLoaderServices silent;
  return &silent;
}
