// Everything a plug-in of this host includes.
#pragma once

#include "host_bitmap.h"
#include "host_console.h"
#include "host_dialog.h"
#include "host_documents.h"
#include "host_entry.h"
#include "host_events.h"
#include "host_geometry.h"
#include "host_listview.h"
#include "host_menus.h"
#include "host_paths.h"
#include "host_plugins.h"
#include "host_prompts.h"
#include "host_resources.h"
#include "host_types.h"
#include "host_userarea.h"
#include "host_world.h"
