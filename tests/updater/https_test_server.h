// A small HTTPS server on 127.0.0.1 for the version-check tests: a certificate authority made on
// the spot, a server certificate for 127.0.0.1 issued by it, and one canned reply per request.
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httpstest {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

// A certificate and its key.
struct Identity {
  KeyPtr key;
  CertPtr cert;
};

// A self-signed certificate authority that issues server certificates for 127.0.0.1.
class TestAuthority {
 public:
  explicit TestAuthority(const std::string& name);
  Identity IssueServer() const;
  // Writes the authority's certificate as PEM; false when that fails.
  bool WritePem(const std::string& path) const;

 private:
  Identity _ca;
};

// What the server sends for each request: the raw bytes (status line, headers, body), then it
// closes the connection, or with stall keeps it open without sending more until it stops.
struct Reply {
  std::string raw;
  bool stall = false;
};

// "HTTP/1.1 <status>" with Content-Length and the body.
Reply Response(const std::string& status, const std::string& body,
               const std::string& extraHeaders = std::string());

class HttpsServer {
 public:
  explicit HttpsServer(const Identity& identity);
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  bool Ok() const { return _listen >= 0; }
  int Port() const { return _port; }
  std::string Address(const std::string& path) const;
  void SetReply(const Reply& reply);
  // Connections accepted and requests read so far; the path of the last request.
  int Connections() const { return _connections.load(); }
  int Requests() const { return _requests.load(); }
  // Rounds the server waited with no connection open and none waiting to be accepted.
  int QuietRounds() const { return _quiet.load(); }
  std::string LastPath() const;

 private:
  void Serve();
  void Handle(int fd);

  SSL_CTX* _ctx = nullptr;
  int _listen = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::atomic<int> _connections{0};
  std::atomic<int> _requests{0};
  std::atomic<int> _quiet{0};
  mutable std::mutex _mutex;
  Reply _reply;
  std::string _lastPath;
  std::thread _thread;
};

// A loopback port that nothing listens on.
int ClosedPort();

}  // namespace httpstest
