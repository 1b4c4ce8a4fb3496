# The version-check tests run the host runtime with the built plug-in and an HTTPS server of their
# own (OpenSSL) on the loopback address.
if(WIN32)
  # Debian has no Windows build of OpenSSL for the test server, and Wine's TLS certificate checks
  # are not the ones Windows makes.
  set(AREA_NOT_ON_WINDOWS "its HTTPS test server needs OpenSSL, which has no Windows build here")
  return()
endif()
find_package(OpenSSL REQUIRED)
set(AREA_LINKS vemro_host_embedded vemro_plugin_test_fixture OpenSSL::SSL OpenSSL::Crypto)
