#pragma once
// One HTTP transfer on libcurl, moved on by a CurlMulti that a frame system
// polls: starting and waiting never block a frame.
//
//   WebRequest::Options o;
//   o.url = "https://example.test/api";
//   o.postFields = form.Encode();
//   o.timeOutSeconds = 30;
//   auto request = std::make_shared<WebRequest>(std::move(o));
//   multi->Start(request);
//   const WebRequest* pending = request.get();
//   co_await engine::WaitUntil{[pending] { return pending->isDone(); }};
//
// TLS always checks the chain and the host name (against the CA file when
// one is given, else the system's store) and, when a pin is given, the
// peer's public key as well. Redirects are not followed. A body larger than
// maxBodyBytes ends the transfer as a data-processing failure.
//
// Main thread only.

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class CurlMulti;

class WebRequest {
 public:
  enum class Result {
    InProgress,
    Success,               // an answer arrived (status below 400)
    ConnectionError,       // no answer: refused, time-out, TLS, name lookup
    ProtocolError,         // an HTTP error status
    DataProcessingError,   // the answer could not be taken (too large)
  };

  struct Options {
    std::string url;
    std::optional<std::string> postFields;  // a POST of this form text; a GET without
    int timeOutSeconds = 30;
    std::string protocols = "https";        // the schemes allowed, libcurl's list
    std::string pinnedPublicKey;            // libcurl's "sha256//..." form
    std::string caFile;
    size_t maxBodyBytes = 32u << 20;
  };

  explicit WebRequest(Options options);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const Options& options() const { return options_; }
  Result result() const { return result_; }
  bool isDone() const { return result_ != Result::InProgress; }
  // The HTTP status, 0 when no answer arrived.
  long responseCode() const { return responseCode_; }
  const std::string& body() const { return body_; }
  // What went wrong, for failures; empty on success.
  const std::string& error() const { return error_; }

 private:
  friend class CurlMulti;
  static void InitLibrary();
  static size_t OnData(char* data, size_t size, size_t count, void* self);
  // Called by the multi when the transfer has ended.
  void Finish(CURLcode code);
  // Ends the transfer before it started.
  void Fail(std::string error);

  Options options_;
  CURL* easy_ = nullptr;
  std::weak_ptr<CurlMulti> multi_;
  Result result_ = Result::InProgress;
  long responseCode_ = 0;
  std::string body_;
  std::string error_;
  bool tooLarge_ = false;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};
