// The registrations the plug-in's start makes, in its order. Each returns true on success.
#pragma once

#include "host_types.h"

host::Bool RegisterVemroTag();
host::Bool RegisterNewNullTag();
host::Bool RegisterSortTag();
host::Bool RegisterUpdateTag();
host::Bool RegisterLoaderCommand();
host::Bool RegisterSorter();
host::Bool RegisterCleaner();
host::Bool RegisterUpdater();
host::Bool RegisterLoaderDirect();
host::Bool RegisterReceiveMessage();
host::Bool RegisterObjNode();
