/*
 * Runs a one-thread TLS server on a loopback port the system picks, with certificates generated in
 * memory. A TestAuthority signs an Identity, the HttpsServer constructor loads it and starts the
 * thread, and Serve passes one connection at a time to Handle. Handle reads the request head,
 * notes its path and sends the current reply. The test thread and the server thread share the
 * reply and the last path under a mutex, while the counters and the stop flag are atomic.
 */
#include "https_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace httpstest {

namespace {

KeyPtr NewKey() { return KeyPtr(EVP_EC_gen("P-256")); }

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The "hash" and "keyid" values are worked out from these two certificates, so the subject's
  // public key must be set before this is called.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// A certificate for key, named cn, signed by issuerKey (the issuer's name from issuer, or its own
// when issuer is null).
CertPtr NewCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca,
                long serial) {
  CertPtr cert(X509_new());
  X509* c = cert.get();
  // Version numbers count from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn),
                             -1, -1, 0);
  X509_set_issuer_name(c, issuer != nullptr ? X509_get_subject_name(issuer) : name);
  X509_set_pubkey(c, key);
  X509* signer = issuer != nullptr ? issuer : c;
  bool ok = true;
  if (ca) {
    ok = AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
         AddExtension(c, signer, NID_subject_key_identifier, "hash");
  } else {
    // "keyid" copies the issuer's subject key identifier, which the authority branch above adds
    // for that purpose.
    ok = AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE") &&
         AddExtension(c, signer, NID_subject_alt_name, "IP:127.0.0.1") &&
         AddExtension(c, signer, NID_ext_key_usage, "serverAuth") &&
         AddExtension(c, signer, NID_authority_key_identifier, "keyid");
  }
  // Signing comes last because the signature covers every field and extension set before it.
  if (!ok || X509_sign(c, issuerKey, EVP_sha256()) == 0) return CertPtr();
  return cert;
}

bool SendAll(SSL* ssl, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const int n = SSL_write(ssl, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Waits until fd is readable or the timeout passes; false on timeout.
bool WaitReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

}  // namespace

TestAuthority::TestAuthority(const std::string& name) {
  _ca.key = NewKey();
  _ca.cert = NewCert(_ca.key.get(), name.c_str(), nullptr, _ca.key.get(), true, 1);
}

Identity TestAuthority::IssueServer() const {
  Identity id;
  id.key = NewKey();
  id.cert = NewCert(id.key.get(), "127.0.0.1", _ca.cert.get(), _ca.key.get(), false, 2);
  return id;
}

bool TestAuthority::WritePem(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = PEM_write_X509(f, _ca.cert.get()) == 1;
  // Buffered bytes may reach the disk only at fclose, so its result counts too; it runs even when
  // the PEM write failed.
  return std::fclose(f) == 0 && ok;
}

// Each extra header must bring its own line end, since the blank line that ends the head follows
// directly. A body of "version=2.62\n" gives Content-Length 13.
Reply Response(const std::string& status, const std::string& body, const std::string& extraHeaders) {
  Reply r;
  r.raw = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
          "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
  return r;
}

HttpsServer::HttpsServer(const Identity& identity) {
  // A client that gives up mid-reply must not end the test program.
  signal(SIGPIPE, SIG_IGN);
  _ctx = SSL_CTX_new(TLS_server_method());
  if (_ctx == nullptr || SSL_CTX_use_certificate(_ctx, identity.cert.get()) != 1 ||
      SSL_CTX_use_PrivateKey(_ctx, identity.key.get()) != 1)
    return;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(fd);
    return;
  }
  _port = ntohs(addr.sin_port);
  // Set only once the socket is bound and listening, so Ok() stays false after any earlier return.
  // The thread starts after it because Serve reads _listen.
  _listen = fd;
  _thread = std::thread([this] { Serve(); });
}

HttpsServer::~HttpsServer() {
  // The thread uses both the socket and the context, so it is stopped and joined before either is
  // released. An idle or stalled server sees the flag within about 20 ms; one waiting for request
  // bytes may take up to 2 seconds.
  _stop = true;
  if (_thread.joinable()) _thread.join();
  if (_listen >= 0) close(_listen);
  SSL_CTX_free(_ctx);
}

std::string HttpsServer::Address(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(_port) + path;
}

void HttpsServer::SetReply(const Reply& reply) {
  std::lock_guard<std::mutex> lock(_mutex);
  _reply = reply;
}

std::string HttpsServer::LastPath() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lastPath;
}

void HttpsServer::Serve() {
  while (!_stop) {
    if (!WaitReadable(_listen, 20)) {
      // Counted only when a full 20 ms passes without a waiting connection, and never while Handle
      // is busy, so a rising count shows that earlier connections are closed.
      ++_quiet;
      continue;
    }
    const int fd = accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++_connections;
    Handle(fd);
    close(fd);
  }
}

void HttpsServer::Handle(int fd) {
  SSL* ssl = SSL_new(_ctx);
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) == 1) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      // Bytes already decrypted inside the SSL object do not make the socket readable, so they are
      // checked first; polling alone could wait 2 seconds for data already here.
      if (SSL_pending(ssl) == 0 && !WaitReadable(fd, 2000)) break;
      const int n = SSL_read(ssl, buffer, sizeof buffer);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    Reply reply;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      // The path lies between the first two spaces: for "GET /a HTTP/1.1" a is 3 and b is 6,
      // giving the 2 characters "/a". Without two spaces it becomes empty.
      const size_t a = request.find(' ');
      const size_t b = a == std::string::npos ? a : request.find(' ', a + 1);
      _lastPath = b == std::string::npos ? std::string() : request.substr(a + 1, b - a - 1);
      // Copied under the lock so that a long or stalled send does not block SetReply.
      reply = _reply;
    }
    ++_requests;
    if (SendAll(ssl, reply.raw) && reply.stall) {
      // Keeps the connection open and silent until the client gives up or the server stops.
      while (!_stop) {
        if (WaitReadable(fd, 20) && SSL_read(ssl, buffer, sizeof buffer) <= 0) break;
      }
    } else {
      SSL_shutdown(ssl);
    }
  }
  SSL_free(ssl);
  // OpenSSL keeps its error queue per thread, so a failed handshake would otherwise leave entries
  // behind for the next connection.
  ERR_clear_error();
}

// Binding to port 0 makes the system choose a free port. The socket never listens and is closed
// before returning, so the number is not reserved; 0 means that no port was obtained.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  close(fd);
  return port;
}

}  // namespace httpstest
