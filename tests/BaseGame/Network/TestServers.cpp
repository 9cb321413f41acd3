/*
 * Gives network tests real endpoints to talk to. A certificate is built and signed in memory, also
 * written as PEM for code that wants a file, and lent to a server that answers on its own thread.
 * The server binds on the caller's thread, then listens in the background until it is stopped and
 * joined. Meanwhile the test thread can step a runtime against a real-time deadline.
 */
#include "BaseGame/Network/TestServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "BaseGame/Network/Hex.h"

namespace testnet {

namespace {

// Takes over the buffer an i2d call allocated: the bytes are copied out and the buffer is freed
// with OpenSSL's own allocator. A size of zero or less means the encoding failed, and it throws.
std::string Der(int size, unsigned char* bytes) {
  if (size <= 0) throw std::runtime_error("test certificate: DER encoding failed");
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  OPENSSL_free(bytes);
  return out;
}

}  // namespace

TestCertificate::TestCertificate(const std::filesystem::path& folder, const std::string& name) {
  // Shared by all certificates of the process, so two with the same name still differ in serial
  // number.
  static std::atomic<long> serial{1};
  key_ = EVP_RSA_gen(2048);
  certificate_ = X509_new();
  if (!key_ || !certificate_) throw std::runtime_error("test certificate: no key");
  // The version field counts from zero: 2 means X.509 v3, which the extension below needs.
  X509_set_version(certificate_, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate_), serial++);
  // Valid from an hour ago until a day from now, so a small clock difference does not reject it.
  X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate_), 86400);
  X509_set_pubkey(certificate_, key_);
  X509_NAME* subject = X509_get_subject_name(certificate_);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(certificate_, subject);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, certificate_, certificate_, nullptr, nullptr, 0);
  X509_EXTENSION* names =
      X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, const_cast<char*>("IP:127.0.0.1,DNS:localhost"));
  X509_add_ext(certificate_, names, -1);
  X509_EXTENSION_free(names);
  // Signing comes last because the signature covers every field set above.
  if (X509_sign(certificate_, key_, EVP_sha256()) <= 0) throw std::runtime_error("test certificate: signing failed");

  pemPath_ = folder / (name + ".pem");
  FILE* file = std::fopen(pemPath_.c_str(), "w");
  if (!file) throw std::runtime_error("test certificate: cannot write " + pemPath_.string());
  PEM_write_X509(file, certificate_);
  std::fclose(file);
}

TestCertificate::~TestCertificate() {
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

std::string TestCertificate::der() const {
  // A null pointer makes OpenSSL allocate the buffer itself, which Der then frees.
  unsigned char* bytes = nullptr;
  const int size = i2d_X509(certificate_, &bytes);
  return Der(size, bytes);
}

std::string TestCertificate::publicKeyInfoHex() const {
  unsigned char* bytes = nullptr;
  const int size = i2d_PUBKEY(key_, &bytes);
  return Hex::Encode(Der(size, bytes));
}

std::string TestCertificate::bareKeyHex() const {
  unsigned char* bytes = nullptr;
  const int size = i2d_PublicKey(key_, &bytes);
  return Hex::Encode(Der(size, bytes));
}

TestServer::TestServer(const TestCertificate* certificate) : tls_(certificate != nullptr) {
  if (certificate) {
    server_ = std::make_unique<httplib::SSLServer>(certificate->certificate(), certificate->key());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  // One request per connection: a kept-alive one would hold Stop for seconds.
  server_->set_keep_alive_max_count(1);
}

// Destroying a thread that is still joinable would terminate the program.
TestServer::~TestServer() { Stop(); }

// Binding happens before the thread starts, so the port is known on return and a bind failure
// throws to the caller.
void TestServer::Start(int port) {
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ <= 0) throw std::runtime_error("test server: cannot bind");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Does nothing when no thread runs, so a test may stop the server itself and the destructor can
// follow.
void TestServer::Stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::string TestServer::baseUrl() const { return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_); }

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose; getsockname then reads the choice back in network byte order.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("FreePort: no port");
  close(fd);
  return ntohs(address.sin_port);
}

bool RunUntil(engine::Runtime& runtime, const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the deadline, so one that already holds returns true without a
  // step.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    runtime.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testnet
