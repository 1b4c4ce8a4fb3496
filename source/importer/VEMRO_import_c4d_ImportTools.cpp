// The version check is not written yet: the call below leaves everything as it is, so the import
// run keeps its order of steps.
#include "VEMRO_import_c4d_ImportTools.h"

cUpdater::cUpdater() = default;
cUpdater::~cUpdater() = default;
void cUpdater::Run() {}
