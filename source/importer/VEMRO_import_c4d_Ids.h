// Ids of the plug-in: its registrations, icons, host messages and the string resources the
// plug-in's shell reads.
#pragma once

#include "host_types.h"

namespace vemro {

using host::Int32;

// Registered plug-ins.
enum : Int32 {
  ID_SCENE_LOADER = 1027287,
  ID_IMPORT_COMMAND = 1027288,
  ID_IMPORT_HIDDEN = 1027289,
  ID_SETTINGS_TAG = 1027290,
  ID_MESSAGE_PLUGIN = 1027291,
  ID_CLEANER = 1027292,
  ID_SORTER = 1027293,
  ID_NEWNULL_TAG = 1028593,
  ID_OBJECT_NODE = 1028632,
  ID_UPDATER = 1028635,
  ID_NOSORT_TAG = 1028663,
  ID_NOUPDATE_TAG = 1028680,
};

// Icons.
enum : Int32 {
  ICON_COMMAND_LEFT = 1033710,
  ICON_COMMAND_RIGHT = 1033711,
  ICON_MENU_LOGO = 1051411,
};

// World plug-in containers.
enum : Int32 {
  WORLD_DIRECT_LOAD = ID_SCENE_LOADER,  // hand-over of File > Open
  WORLD_PRESETS = ID_IMPORT_COMMAND,    // presets and the last import's settings
};

// Host messages and events.
enum : Int32 {
  MSG_PRIORITY = 0,
  MSG_INIT_RESOURCES = 1,
  MSG_BUILD_MENUS = 1001188,
  MSG_RUN_HIDDEN_IMPORT = 1027289,
  MSG_CLOSE_DIRECT_DOCUMENT = 1054062,
  EVENT_DIRECT_LOAD = 1027291,
  START_PRIORITY = 10100,
};

// String resources.
enum : Int32 {
  IDS_OUT_OF_MEMORY = 10005,
  IDS_CANCEL_QUESTION = 14000,
  IDS_CANCELLED = 14001,
  IDS_TAG_VEMRO = 15000,
  IDS_TAG_NEWNULL = 15001,
  IDS_TAG_NOSORT = 15002,
  IDS_TAG_NOUPDATE = 15003,
  IDS_IMPORTNAME = 16001,
  IDS_IMPORTTITLE = 16002,
  IDS_STATUSCLICK = 16003,
  IDS_LOADERNAME = 16004,
  IDS_SORTERNAME = 18000,
  IDS_SORTERSTATUS = 18001,
  IDS_CLEANERNAME = 19000,
  IDS_CLEANERSTATUS = 19001,
  IDS_UPDATERNAME = 21000,
  IDS_UPDATERSTATUS = 21001,
  IDS_UPDATE_FAILED = 21002,
  IDS_UPDATE_NOTHING_NEW = 21003,
};

// Product texts.
constexpr const char* PRODUCT_TEXT = "Vemro importer for Cinema4D v2.62";
constexpr const char* MAKER_ADDRESS = "https://www.vemro.net";
constexpr Int32 INITIAL_BUILD_YEAR = 2025;
constexpr const char* FRAME_LINE = "=====================================";
// The rule before each object, light or material block of scene building.
constexpr const char* RULE_LINE = "-------------------------------------------------------";

}  // namespace vemro
