if(WIN32)
  set(AREA_FILES_NOT_ON_WINDOWS zone_test.cpp)
  set(AREA_FILES_WHY "it sets time zones as POSIX TZ rules, which the Windows C run-time does not read")
endif()
