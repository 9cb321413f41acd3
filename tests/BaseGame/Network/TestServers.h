#pragma once
// Loopback servers for the transport and bundle tests: a certificate made
// here by OpenSSL, an HTTP or HTTPS server on 127.0.0.1 running on its own
// thread, and a frame pump that drives a runtime until a condition holds.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Runtime.h"

namespace testnet {

// A self-signed certificate for 127.0.0.1 and localhost with its RSA key.
class TestCertificate {
 public:
  // Writes the certificate (PEM) into the folder as <name>.pem.
  TestCertificate(const std::filesystem::path& folder, const std::string& name);
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* certificate() const { return certificate_; }
  EVP_PKEY* key() const { return key_; }
  const std::filesystem::path& pemPath() const { return pemPath_; }
  std::string der() const;
  // The key as hex: SubjectPublicKeyInfo, and the bare RSA key.
  std::string publicKeyInfoHex() const;
  std::string bareKeyHex() const;

 private:
  X509* certificate_ = nullptr;
  EVP_PKEY* key_ = nullptr;
  std::filesystem::path pemPath_;
};

// One server on 127.0.0.1: TLS with a certificate, else plain HTTP. Routes
// are added before Start.
class TestServer {
 public:
  explicit TestServer(const TestCertificate* certificate = nullptr);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  httplib::Server& http() { return *server_; }
  // Listens on the port (0: any free one) and answers on its own thread.
  void Start(int port = 0);
  void Stop();
  int port() const { return port_; }
  std::string baseUrl() const;

 private:
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  int port_ = 0;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (for a moment).
int FreePort();

// Steps the runtime (1/60 s frames) until the condition holds or the real
// time runs out; answers the condition.
bool RunUntil(engine::Runtime& runtime, const std::function<bool()>& done, double seconds = 10);

}  // namespace testnet
