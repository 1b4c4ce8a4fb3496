# The reader is a static library of the plug-in; build it here too when the plug-in's CMake has
# not defined it yet.
if(NOT TARGET vemro_reader)
  include(${CMAKE_SOURCE_DIR}/source/importer/reader.cmake)
endif()
set(AREA_LINKS vemro_reader vemro_test_support scenedoc_core)
