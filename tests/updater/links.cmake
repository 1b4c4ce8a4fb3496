# The version-check tests run the host runtime with the built plug-in and an HTTPS server of their
# own (OpenSSL) on the loopback address.
find_package(OpenSSL REQUIRED)
set(AREA_LINKS vemro_host_embedded vemro_plugin_test_fixture OpenSSL::SSL OpenSSL::Crypto)
