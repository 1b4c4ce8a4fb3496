# The dialog tests drive the plug-in's dialogs in-process through the host runtime, with the
# plug-in's own resource folder.
if(TARGET vemro_importer_core AND TARGET vemro_host_embedded AND NOT TARGET vemro_dialogs_test_fixture)
  add_library(vemro_dialogs_test_fixture INTERFACE)
  target_compile_definitions(vemro_dialogs_test_fixture INTERFACE
    DIALOGS_RES_DIR="${PROJECT_SOURCE_DIR}/source/importer/res")
endif()
set(AREA_LINKS vemro_importer_core vemro_host_embedded vemro_dialogs_test_fixture)
