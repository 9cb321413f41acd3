#pragma once
// The transfers in flight of one owner, on libcurl's multi interface.
// Poll moves every transfer on without waiting and completes those that
// ended; its owner calls it once a frame from a frame system:
//
//   multi_ = CurlMulti::Create();
//   systemId_ = runtime.AddSystem(engine::FramePhase::Update, 0, [m = multi_] { m->Poll(); });
//
// A request destroyed before it ended is taken out of the multi.
//
// Main thread only.

#include <curl/curl.h>

#include <memory>
#include <vector>

class WebRequest;

class CurlMulti : public std::enable_shared_from_this<CurlMulti> {
 public:
  static std::shared_ptr<CurlMulti> Create();
  ~CurlMulti();
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;

  // Begins the transfer; a request that cannot start is done at once.
  void Start(const std::shared_ptr<WebRequest>& request);
  void Poll();
  size_t inFlight() const { return requests_.size(); }

 private:
  friend class WebRequest;
  CurlMulti();
  void Remove(WebRequest* request);

  CURLM* multi_ = nullptr;
  std::vector<WebRequest*> requests_;  // each takes itself out when destroyed
};
