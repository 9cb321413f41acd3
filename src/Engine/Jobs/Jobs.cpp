/*
 * Runs index ranges through TBB and holds the one process-wide limit on its threads, which
 * SetWorkers replaces under a lock.
 */
#include "Engine/Jobs/Jobs.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

namespace engine::jobs {
namespace {

struct Limit {
  std::mutex lock;
  std::unique_ptr<tbb::global_control> control;
};

Limit& TheLimit() {
  static Limit limit;
  return limit;
}

}  // namespace

// Ranges are halved until none exceeds the grain: 1000 items at grain 300 split to 500, then to
// four ranges of 250. A grain below 1 counts as 1.
void ParallelForRanges(int n, int grain, const std::function<void(int, int)>& body) {
  if (n <= 0) return;
  if (n < kSerialBelow) {
    body(0, n);
    return;
  }
  // The simple partitioner keeps chunks at the grain asked for.
  tbb::parallel_for(
      tbb::blocked_range<int>(0, n, static_cast<size_t>(std::max(grain, 1))),
      [&body](const tbb::blocked_range<int>& r) { body(r.begin(), r.end()); }, tbb::simple_partitioner());
}

void SetWorkers(int workers) {
  Limit& limit = TheLimit();
  std::lock_guard<std::mutex> hold(limit.lock);
  // Dropping the control lifts its limit, so 0 or less ends here with TBB's own default.
  limit.control.reset();
  if (workers > 0)
    limit.control = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism,
                                                          static_cast<size_t>(workers));
}

int workers() {
  return static_cast<int>(tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
}

}  // namespace engine::jobs
