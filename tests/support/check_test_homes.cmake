# The suite's last test: no test made a host home in the homes the test programs run with
# (test_homes.h), as a host started without a home of its own does.
#   cmake -DHOMES=DIR -P check_test_homes.cmake
set(found "")
foreach(home user/.vemro-host vemro-host)
  if(EXISTS ${HOMES}/${home})
    file(GLOB_RECURSE made LIST_DIRECTORIES true ${HOMES}/${home}/*)
    list(APPEND found ${HOMES}/${home} ${made})
  endif()
endforeach()
if(found)
  list(SORT found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "a test started a host without a home of its own, which made:\n  ${lines}")
endif()
