# The scene-file reader and the index tables, as a static library the plug-in module links. It
# compiles against the scene document library's headers but does not link the library: inside
# the plug-in those symbols come from the host program; tests and tools link scenedoc_core.
if(NOT TARGET vemro_reader)
  file(GLOB VEMRO_READER_SOURCES CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_LIST_DIR}/VEMRO_import_c4d_Loader*.cpp
       ${CMAKE_CURRENT_LIST_DIR}/VEMRO_import_c4d_Memory*.cpp)
  add_library(vemro_reader STATIC ${VEMRO_READER_SOURCES})
  set_target_properties(vemro_reader PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(vemro_reader PUBLIC ${CMAKE_CURRENT_LIST_DIR}
    $<TARGET_PROPERTY:scenedoc_core,INTERFACE_INCLUDE_DIRECTORIES>)
endif()
