# The import tests run the host runtime with the built plug-in and write their scene files with the
# test scene writer. The command-line tests also start scripts/import on this build.
if(TARGET vemro_plugin_test_fixture AND NOT TARGET vemro_importrun_test_fixture)
  add_library(vemro_importrun_test_fixture INTERFACE)
  target_compile_definitions(vemro_importrun_test_fixture INTERFACE
    VEMRO_IMPORT_SCRIPT="${PROJECT_SOURCE_DIR}/scripts/import"
    VEMRO_BUILD_ROOT="${CMAKE_BINARY_DIR}")
  # The benchmarks are configured after the tests, under the same conditions: their folder, when
  # they are built, for the test of every program's --help.
  if(VEMRO_BUILD_BENCH AND NOT WIN32)
    find_package(benchmark QUIET)
    if(benchmark_FOUND)
      target_compile_definitions(vemro_importrun_test_fixture INTERFACE VEMRO_BENCH_DIR="${CMAKE_BINARY_DIR}/bench")
    endif()
  endif()
  # The library that holds a program right before it moves a chosen file into place (Linux only).
  if(TARGET vemro_hold_move)
    target_compile_definitions(vemro_importrun_test_fixture INTERFACE
      VEMRO_HOLD_MOVE_LIBRARY="$<TARGET_FILE:vemro_hold_move>")
    add_dependencies(vemro_importrun_test_fixture vemro_hold_move)
  endif()
  # The library that fails a chosen open of the C library for want of memory (Linux only).
  if(TARGET vemro_fail_call)
    target_compile_definitions(vemro_importrun_test_fixture INTERFACE
      VEMRO_FAIL_CALL_LIBRARY="$<TARGET_FILE:vemro_fail_call>")
    add_dependencies(vemro_importrun_test_fixture vemro_fail_call)
  endif()
  # The runner built with the allocation failure switch (POSIX builds only).
  if(TARGET vemro-host-faults)
    target_compile_definitions(vemro_importrun_test_fixture INTERFACE
      VEMRO_HOST_FAULTS_RUNNER="$<TARGET_FILE:vemro-host-faults>")
    add_dependencies(vemro_importrun_test_fixture vemro-host-faults)
  endif()
endif()
set(AREA_LINKS vemro_host_embedded vemro_plugin_test_fixture vemro_test_support vemro_importrun_test_fixture)
if(WIN32)
  set(AREA_FILES_NOT_ON_WINDOWS importrun_progress_test.cpp importrun_nothrow_failure_test.cpp
      importrun_allocation_switch.cpp importrun_allocation_leak_test.cpp importrun_failed_save_test.cpp
      importrun_interrupted_save_test.cpp importrun_path_joins_test.cpp importrun_few_descriptors_test.cpp
      importrun_menus_out_of_memory_test.cpp importrun_light_out_of_memory_test.cpp
      importrun_load_out_of_memory_test.cpp importrun_open_out_of_memory_test.cpp
      importrun_actions_out_of_memory_test.cpp importrun_command_record_test.cpp
      importrun_named_objects_out_of_memory_test.cpp importrun_readback_out_of_memory_test.cpp)
  set(AREA_FILES_WHY "the progress line is watched on a POSIX pseudo-terminal; a DLL does not use the program's operator new; the runner with the allocation failure switch is built on POSIX only; a save is stopped and signalled with POSIX signals; the descriptor limit is a POSIX one")
endif()
# Its tests start vemro-host and scripts/import, for seconds each: one run per test under the sanitizers too.
set(AREA_EACH_TEST_ALONE ON)
