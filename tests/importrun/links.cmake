# The import tests run the host runtime with the built plug-in and write their scene files with the
# test scene writer.
set(AREA_LINKS vemro_host_embedded vemro_plugin_test_fixture vemro_test_support)
# These run vemro-host through POSIX shell command lines.
set(AREA_FILES_NOT_ON_WINDOWS importrun_runner_test.cpp importrun_presets_restart_test.cpp)
set(AREA_FILES_WHY "they start vemro-host through a POSIX shell")
