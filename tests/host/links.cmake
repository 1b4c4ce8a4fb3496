# The host tests run the host runtime and load the test plug-in built in host/CMakeLists.txt.
set(AREA_LINKS vemro_host_embedded vemro_host_test_fixture)
# These run vemro-host through POSIX shell command lines with HOME and other variables set.
set(AREA_FILES_NOT_ON_WINDOWS host_runner_test.cpp host_home_env_test.cpp)
set(AREA_FILES_WHY "they start vemro-host through a POSIX shell")
