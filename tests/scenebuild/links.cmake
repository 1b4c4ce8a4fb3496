# The import tests run the host runtime with the built plug-in and write their scene files with the
# test scene writer.
set(AREA_LINKS vemro_host_embedded vemro_plugin_test_fixture vemro_test_support vemro_fake_material_libraries)

# Stand-ins for the material-file library: one reporting another version, one whose export fails.
if(NOT TARGET vemro_fake_material_libraries)
  set(_fake_src ${CMAKE_CURRENT_SOURCE_DIR}/scenebuild/fake_library/fake_material_library.cpp)
  add_library(vemro_fake_library_other_version MODULE ${_fake_src})
  target_compile_definitions(vemro_fake_library_other_version PRIVATE FAKE_DLL_VERSION=263 FAKE_CREATE_RESULT=1)
  add_library(vemro_fake_library_failing_export MODULE ${_fake_src})
  target_compile_definitions(vemro_fake_library_failing_export PRIVATE FAKE_DLL_VERSION=262 FAKE_CREATE_RESULT=0)
  set_target_properties(vemro_fake_library_other_version vemro_fake_library_failing_export PROPERTIES
    PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fake_libraries)
  add_library(vemro_fake_material_libraries INTERFACE)
  target_compile_definitions(vemro_fake_material_libraries INTERFACE
    VEMRO_FAKE_LIBRARY_OTHER_VERSION="$<TARGET_FILE:vemro_fake_library_other_version>"
    VEMRO_FAKE_LIBRARY_FAILING_EXPORT="$<TARGET_FILE:vemro_fake_library_failing_export>")
  add_dependencies(vemro_fake_material_libraries vemro_fake_library_other_version vemro_fake_library_failing_export)
endif()

# LeakSanitizer's scan of thread-local blocks faults when the material-file library is unloaded and
# loaded again in one process, as two library-mode imports in one test do (the unloaded module's
# slot keeps a stale range). These tests scan no thread-local blocks: a block only such a block
# held would show as a leak, none is hidden.
set(AREA_SANITIZE_ENVIRONMENT LSAN_OPTIONS=use_tls=0)
