#pragma once
// Parallel loops on the engine's worker threads (oneTBB).
//
// ParallelFor(n, grain, body) calls body(i) for every i in [0, n), split into
// chunks of about `grain` items run on the workers; below kSerialBelow items
// it runs in order on the calling thread. It returns once every call is done.
// The chunks run in any order, so a body must write only what belongs to its
// own index (and read only what no call writes): then the result is the same
// at any worker count.

#include <functional>

namespace engine::jobs {

inline constexpr int kSerialBelow = 256;

// The work split into ranges [begin, end).
void ParallelForRanges(int n, int grain, const std::function<void(int begin, int end)>& body);

template <class Body>
void ParallelFor(int n, int grain, Body&& body) {
  ParallelForRanges(n, grain, [&body](int begin, int end) {
    for (int i = begin; i < end; ++i) body(i);
  });
}

// At most this many threads take part (the calling one included); 0 or
// less: as many as the machine has.
void SetWorkers(int workers);
int workers();

}  // namespace engine::jobs
