/*
 * Runs several transfers on one curl multi handle: Start attaches a request, Poll advances them
 * all and finishes those that are done. Requests are listed as raw pointers, which do not keep
 * them alive, so each must be taken out with Remove before it dies.
 */
#include "BaseGame/Network/CurlMulti.h"

#include <algorithm>

#include "BaseGame/Network/WebRequest.h"

std::shared_ptr<CurlMulti> CurlMulti::Create() { return std::shared_ptr<CurlMulti>(new CurlMulti()); }

CurlMulti::CurlMulti() {
  WebRequest::InitLibrary();
  multi_ = curl_multi_init();
}

CurlMulti::~CurlMulti() {
  // Easy handles have to leave the multi handle before it is cleaned up.
  for (WebRequest* request : requests_) {
    curl_multi_remove_handle(multi_, request->easy_);
    request->multi_.reset();
    request->Fail("the transfer was cancelled");
  }
  if (multi_) curl_multi_cleanup(multi_);
}

void CurlMulti::Start(const std::shared_ptr<WebRequest>& request) {
  if (!request || request->isDone() || request->easy_ == nullptr) return;
  if (!multi_ || curl_multi_add_handle(multi_, request->easy_) != CURLM_OK) {
    request->Fail("the transfer could not be started");
    return;
  }
  // A weak link, so a request does not prolong the life of this object.
  request->multi_ = weak_from_this();
  requests_.push_back(request.get());
}

void CurlMulti::Poll() {
  if (requests_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    WebRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    // Copied now because curl frees the message once Remove detaches its handle.
    const CURLcode code = message->data.result;
    if (!request) continue;
    Remove(request);
    request->Finish(code);
  }
}

void CurlMulti::Remove(WebRequest* request) {
  const auto it = std::find(requests_.begin(), requests_.end(), request);
  if (it == requests_.end()) return;
  curl_multi_remove_handle(multi_, request->easy_);
  request->multi_.reset();
  requests_.erase(it);
}
