if(WIN32)
  set(AREA_FILES_NOT_ON_WINDOWS execute_test.cpp utf8_convert_test.cpp)
  set(AREA_FILES_WHY "they test the POSIX layer (a shell script started; path names converted to UTF-8)")
endif()
