set(AREA_LINKS scenedoc_core_macos)
# The library that fails a chosen open of the C library for want of memory (Linux only).
if(TARGET vemro_fail_call AND NOT TARGET vemro_platform_macos_fail_call)
  add_library(vemro_platform_macos_fail_call INTERFACE)
  target_compile_definitions(vemro_platform_macos_fail_call INTERFACE
    VEMRO_FAIL_CALL_LIBRARY="$<TARGET_FILE:vemro_fail_call>")
  add_dependencies(vemro_platform_macos_fail_call vemro_fail_call)
endif()
if(TARGET vemro_platform_macos_fail_call)
  list(APPEND AREA_LINKS vemro_platform_macos_fail_call)
endif()
