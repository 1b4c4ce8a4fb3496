// The tools an import run calls around scene building: the cleaner of the imported tree, the
// child sorter and the version check after an unknown file version.
#pragma once

#include "VEMRO_import_c4d_Cleaner.h"
#include "VEMRO_import_c4d_Sort.h"
#include "VEMRO_import_c4d_Updater.h"
