/*
 * Wraps one libcurl easy handle: the constructor only configures it, OnData gathers the body while
 * the multi drives the transfer, and Finish turns the closing CURLcode into a Result and an error
 * text. The handle holds raw pointers to this object, its error buffer and its post text, so the
 * object must stay at one address until the handle is gone.
 */
#include "BaseGame/Network/WebRequest.h"

#include <mutex>
#include <utility>

#include "BaseGame/Network/CurlMulti.h"

void WebRequest::InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebRequest::WebRequest(Options options) : options_(std::move(options)) {
  InitLibrary();
  easy_ = curl_easy_init();
  // Fail leaves the request already done, so a waiter sees an error instead of waiting forever,
  // and the destructor finds no handle to free.
  if (!easy_) {
    Fail("the transfer could not be created");
    return;
  }
  curl_easy_setopt(easy_, CURLOPT_URL, options_.url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT, static_cast<long>(options_.timeOutSeconds));
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, options_.protocols.c_str());
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, options_.caFile.c_str());
  if (!options_.pinnedPublicKey.empty())
    curl_easy_setopt(easy_, CURLOPT_PINNEDPUBLICKEY, options_.pinnedPublicKey.c_str());
  if (options_.postFields) {
    // libcurl does not copy this text, so options_ must keep it unchanged until the transfer ends.
    // An empty but present string still makes a POST.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options_.postFields->size()));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, options_.postFields->data());
  }
}

WebRequest::~WebRequest() {
  // libcurl requires a handle to leave its multi before it is cleaned up. The lock fails
  // harmlessly when the multi has gone first.
  if (const auto multi = multi_.lock()) multi->Remove(this);
  if (easy_) curl_easy_cleanup(easy_);
}

size_t WebRequest::OnData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const size_t bytes = size * count;
  // A chunk that would cross the limit is dropped whole: with a limit of 10 and 8 bytes held, 3
  // more make 11 and none are kept. The flag lets Finish tell this from other write errors.
  if (request->body_.size() + bytes > request->options_.maxBodyBytes) {
    request->tooLarge_ = true;
    return 0;  // ends the transfer with a write error
  }
  request->body_.append(data, bytes);
  return bytes;
}

void WebRequest::Finish(CURLcode code) {
  if (code == CURLE_OK) {
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &responseCode_);
    // Redirects are not followed, so a 302 ends up as Success with its own body.
    if (responseCode_ >= 400) {
      result_ = Result::ProtocolError;
      error_ = "HTTP error " + std::to_string(responseCode_);
    } else {
      result_ = Result::Success;
    }
    return;
  }
  if (code == CURLE_WRITE_ERROR && tooLarge_) {
    result_ = Result::DataProcessingError;
    error_ = "the answer is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    return;
  }
  result_ = Result::ConnectionError;
  error_ = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
}

void WebRequest::Fail(std::string error) {
  result_ = Result::ConnectionError;
  error_ = std::move(error);
}
