set(AREA_LINKS vemro_mapdata vemro_mapping vemro_common scenedoc_core)
# The table listings that the built-in tables are compared with, read from the source tree.
if(NOT TARGET vemro_mapping_test_fixture)
  add_library(vemro_mapping_test_fixture INTERFACE)
  target_compile_definitions(vemro_mapping_test_fixture INTERFACE
    MAPPING_TABLES_DIR="${PROJECT_SOURCE_DIR}/tests/mapping/tables")
endif()
list(APPEND AREA_LINKS vemro_mapping_test_fixture)
