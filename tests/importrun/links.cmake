# The import tests run the host runtime with the built plug-in and write their scene files with the
# test scene writer.
set(AREA_LINKS vemro_host_embedded vemro_plugin_test_fixture vemro_test_support)
