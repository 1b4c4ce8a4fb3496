# The plug-in tests run the host runtime, load the built plug-in and call its parts directly.
set(AREA_LINKS vemro_host_embedded vemro_plugin_test_fixture)
