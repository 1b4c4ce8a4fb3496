# The host tests run the host runtime and load the test plug-in built in host/CMakeLists.txt.
set(AREA_LINKS vemro_host_embedded vemro_host_test_fixture)
# Its tests start vemro-host, many of them for seconds each: one run per test under the sanitizers too.
set(AREA_EACH_TEST_ALONE ON)
