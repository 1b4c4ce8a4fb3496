# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX thread model, for std::thread and
# std::mutex), the C and C++ runtimes linked into every program and library, and Wine to run the
# tests and the tools the build runs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
# Libraries cross-built for this toolchain (libjpeg-turbo, curl) are searched here as well.
if(VEMRO_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VEMRO_WINDOWS_DEPS})
elseif(DEFINED ENV{VEMRO_WINDOWS_DEPS})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{VEMRO_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLLs to ship beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Every program and library in one folder, so the loader finds the DLLs beside the programs
# (third-party builds that install their files turn this off with VEMRO_ONE_OUTPUT_FOLDER=OFF).
if(NOT DEFINED CMAKE_RUNTIME_OUTPUT_DIRECTORY AND NOT VEMRO_ONE_OUTPUT_FOLDER STREQUAL "OFF")
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()

find_program(VEMRO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VEMRO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VEMRO_WINE})
endif()

# The Linux builds' optimisation level: -O3 costs build time, and GCC 12 reports false array
# bounds in the standard library's vector code at -O3.
# The Windows platform files append -O3 to the _INIT values, so the cache entries are given.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of Release builds")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of Release builds")
