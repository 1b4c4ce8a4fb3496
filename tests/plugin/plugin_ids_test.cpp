// The plug-in's ids and its scene-building result codes are fixed numbers that the host, saved
// documents and the message resources know them by: each constant against its number.
#include <gtest/gtest.h>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_ImportController.h"

namespace plugintest {
namespace {

using host::Int32;

// A row sets the value a header gives a constant beside the same number written out by hand, so an
// edit to the header alone fails the test instead of moving both sides together. Rows are filled
// by position: swapping the first two fields would still compile and still compare equal, but a
// later failure would report its two sides the wrong way round.
struct Fixed {
  // Rows are brace-initialised, which refuses a narrowing conversion: a constant whose value does
  // not fit Int32 stops the build rather than being cut down to some other number.
  Int32 constant;
  // A plain literal in each row. Naming another constant here would let two values that changed
  // together still agree.
  Int32 number;
  // Printed only on a mismatch, where the two numbers alone would not tell which row failed.
  const char* name;
};

// The test compares each constant with its number but does not ask that numbers differ, because
// some are shared between kinds: 1027287 is both the scene loader and the direct-load container,
// 1027288 the import command and the settings container, 1027289 the hidden command and the
// message that runs it, 1027291 the message plug-in and the direct-load event.
TEST(PluginIds, EachIdIsItsFixedNumber) {
  // A constant without a row goes unnoticed, so a new id needs its row here as well as its
  // definition.
  const Fixed ids[] = {
      // Registered plug-ins.
      {vemro::ID_SCENE_LOADER, 1027287, "scene loader"},
      {vemro::ID_IMPORT_COMMAND, 1027288, "import command"},
      {vemro::ID_IMPORT_HIDDEN, 1027289, "hidden import command"},
      {vemro::ID_SETTINGS_TAG, 1027290, "settings tag"},
      {vemro::ID_MESSAGE_PLUGIN, 1027291, "message plug-in"},
      {vemro::ID_CLEANER, 1027292, "cleaner"},
      {vemro::ID_SORTER, 1027293, "sorter"},
      {vemro::ID_NEWNULL_TAG, 1028593, "importer-null marker tag"},
      {vemro::ID_OBJECT_NODE, 1028632, "node plug-in"},
      {vemro::ID_UPDATER, 1028635, "updater"},
      {vemro::ID_NOSORT_TAG, 1028663, "no-sort marker tag"},
      {vemro::ID_NOUPDATE_TAG, 1028680, "no-update marker tag"},
      // Icons.
      {vemro::ICON_COMMAND_LEFT, 1033710, "command icon, first half"},
      {vemro::ICON_COMMAND_RIGHT, 1033711, "command icon, second half"},
      {vemro::ICON_MENU_LOGO, 1051411, "menu logo"},
      // World plug-in containers.
      {vemro::WORLD_DIRECT_LOAD, 1027287, "direct-load hand-over"},
      {vemro::WORLD_PRESETS, 1027288, "last import settings"},
      // Host messages and events.
      {vemro::MSG_PRIORITY, 0, "priority query"},
      {vemro::MSG_INIT_RESOURCES, 1, "initialise resources"},
      {vemro::MSG_BUILD_MENUS, 1001188, "build menus"},
      {vemro::MSG_RUN_HIDDEN_IMPORT, 1027289, "run the hidden import"},
      {vemro::MSG_CLOSE_DIRECT_DOCUMENT, 1054062, "close the direct-load document"},
      {vemro::EVENT_DIRECT_LOAD, 1027291, "direct-load core event"},
      {vemro::START_PRIORITY, 10100, "start priority"},
      // String resources.
      {vemro::IDS_OUT_OF_MEMORY, 10005, "out of memory"},
      {vemro::IDS_CANCEL_QUESTION, 14000, "cancel question"},
      {vemro::IDS_CANCELLED, 14001, "cancelled"},
      {vemro::IDS_TAG_VEMRO, 15000, "settings tag name"},
      {vemro::IDS_TAG_NEWNULL, 15001, "importer-null tag name"},
      {vemro::IDS_TAG_NOSORT, 15002, "no-sort tag name"},
      {vemro::IDS_TAG_NOUPDATE, 15003, "no-update tag name"},
      {vemro::IDS_IMPORTNAME, 16001, "import command name"},
      {vemro::IDS_IMPORTTITLE, 16002, "file dialog title"},
      {vemro::IDS_STATUSCLICK, 16003, "import command help"},
      {vemro::IDS_LOADERNAME, 16004, "scene loader name"},
      {vemro::IDS_SORTERNAME, 18000, "sorter name"},
      {vemro::IDS_SORTERSTATUS, 18001, "sorter help"},
      {vemro::IDS_CLEANERNAME, 19000, "cleaner name"},
      {vemro::IDS_CLEANERSTATUS, 19001, "cleaner help"},
      {vemro::IDS_UPDATERNAME, 21000, "updater name"},
      {vemro::IDS_UPDATERSTATUS, 21001, "updater help"},
      {vemro::IDS_UPDATE_FAILED, 21002, "version check failed"},
      {vemro::IDS_UPDATE_NOTHING_NEW, 21003, "nothing newer"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each row that differs.
  for (const Fixed& id : ids) EXPECT_EQ(id.constant, id.number) << id.name;
}

// A result code is the id of the message shown for it.
TEST(PluginIds, EachSceneBuildingResultIsItsFixedCode) {
  // Codes 10005 and 14001 equal IDS_OUT_OF_MEMORY and IDS_CANCELLED in the table above, so a
  // change to one side alone breaks the link from code to message. The numbers have gaps: 10024 is
  // followed by 10026, and 10028 by 10030. A code therefore cannot be worked out from its
  // position, and adding one must not shift those after it.
  const Fixed codes[] = {
      {BUILD_OK, 0, "success"},
      {BUILD_ERROR_MEMORY, 10005, "out of memory"},
      {BUILD_ERROR_LIGHT_GROUP, 10016, "the lights group null cannot be made"},
      {BUILD_ERROR_CAMERA_GROUP, 10017, "the cameras null cannot be made"},
      {BUILD_ERROR_POLYGON_OBJECT, 10018, "a polygon object cannot be allocated"},
      {BUILD_ERROR_GROUP_NULL, 10019, "a group null cannot be made"},
      {BUILD_ERROR_LIGHT_OBJECT, 10020, "a light object cannot be allocated"},
      {BUILD_ERROR_CAMERA_OBJECT, 10021, "a camera object cannot be allocated"},
      {BUILD_ERROR_RESOURCE, 10022, "a string resource is empty"},
      {BUILD_ERROR_TARGET_NULL, 10023, "a target null cannot be made"},
      {BUILD_ERROR_TARGET_TAG, 10024, "a target tag cannot be made"},
      {BUILD_ERROR_WELD, 10026, "the weld failed"},
      {BUILD_ERROR_UVW_TAG, 10027, "the UVW tag cannot be allocated"},
      {BUILD_ERROR_TEXTURE_TAG, 10028, "a texture tag cannot be allocated"},
      {BUILD_ERROR_PHONG, 10030, "the phong step failed"},
      {BUILD_ERROR_MARKER_TAG, 10031, "the marker tag cannot be made"},
      {BUILD_ERROR_GRASS_TAG, 10032, "a grass tag cannot be allocated"},
      {BUILD_ERROR_LAYER_LIST, 10033, "the document has no layer list"},
      {BUILD_ERROR_LAYER, 10034, "a layer cannot be allocated"},
      {BUILD_ERROR_MATERIAL, 10035, "no material for the shader"},
      {BUILD_ERROR_NORMALS, 10036, "the normals command failed"},
      {BUILD_ERROR_OPTIMIZE, 10040, "the optimisation failed"},
      {BUILD_ERROR_NO_BASE, 10041, "no base for an instance group"},
      {BUILD_ERROR_INSTANCE, 10042, "an instance object cannot be made"},
      {BUILD_ERROR_LIGHT_TYPE, 10059, "a mapped light's type is not a whole number"},
      {BUILD_CANCELLED, 14001, "cancelled by the user"},
  };
  for (const Fixed& code : codes) EXPECT_EQ(code.constant, code.number) << code.name;
}

// The import run's own results: what a whole run returns besides its builders' codes.
TEST(PluginIds, EachImportRunResultIsItsFixedCode) {
  // Two numbers also occur among the building codes: 10005 means out of memory in both, while
  // 10022 is an empty string resource there and the empty dialog title here. The number alone
  // therefore does not tell which stage returned it. Success has no row here; zero is checked as
  // BUILD_OK above.
  const Fixed codes[] = {
      {RUN_ERROR_SETTINGS_DIALOG, 10002, "the settings dialog cannot be created"},
      {RUN_ERROR_INSTANCE_DIALOG, 10003, "the instance dialog cannot be created"},
      {RUN_ERROR_SETTINGS_TAG, 10004, "the settings tag cannot be created"},
      {RUN_ERROR_MEMORY, 10005, "out of memory"},
      {RUN_ERROR_NOT_SCENE, 10008, "not a scene file"},
      {RUN_ERROR_NEW_DOCUMENT, 10013, "a new document cannot be allocated"},
      {RUN_ERROR_UVW_COUNT, 10014, "UVW and polygon record counts differ"},
      {RUN_ERROR_ROOT_NULL, 10015, "the root null cannot be allocated"},
      {RUN_ERROR_RESOURCES, 10022, "the dialog title's string is empty"},
      {RUN_ERROR_INSTANCE_GROUPS, 10043, "the instance groups cannot be built"},
  };
  // The loop takes its bounds from the array, so an added row is checked without a count to keep
  // in step.
  for (const Fixed& code : codes) EXPECT_EQ(code.constant, code.number) << code.name;
}

}  // namespace
}  // namespace plugintest
