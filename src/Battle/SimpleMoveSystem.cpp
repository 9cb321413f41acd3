#include "Battle/SimpleMoveSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Battle/BattleRandom.h"
#include "Battle/BattleSeams.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Log.h"
#include "Engine/Math.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

engine::WeakRef<SimpleMoveSystem> g_instance;

constexpr float kEpsilon = engine::math::kEpsilon;
constexpr float kDegToRad = 0.017453292f;
constexpr float kEdgeMargin = 0.1f;  // a body this close to the border turns at once
constexpr int kGrain = 256;          // movers per parallel chunk
// Separation on several threads takes smaller chunks: the movers of a packed
// crowd's core, next to each other in grid order, cost many times the others.
constexpr int kSeparationGrain = 64;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// x clamped to [lo, hi], the lower bound tested first.
float ClampLowFirst(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// The world position; a root object's is its local one (no matrices).
glm::vec3 WorldPosition(const engine::Transform& t) {
  return t.gameObject().parent() ? t.position() : t.localPosition;
}

void SetWorldPosition(engine::Transform& t, glm::vec3 p) {
  if (t.gameObject().parent()) {
    t.SetPosition(p);
  } else {
    t.localPosition = p;
  }
}

}  // namespace

// ---- The per-mover arrays ----------------------------------------------------------------

// What the step of mover i reads (copied at the start of the step) and
// what it writes, one array per field. Allocated once for kMaxMovers.
struct SimpleMoveSystem::Records {
  std::vector<float> posX, posY;    // where it stands when the step starts
  std::vector<float> destX, destY;
  std::vector<float> radius, timeScale, stopDist;
  std::vector<uint8_t> hasPath, dashing;

  std::vector<float> outDirX, outDirY;
  std::vector<uint8_t> inOrder;  // its results must be applied in record order
  std::vector<Result> results;   // kept for those applied in record order

  // Between the passes of the step.
  std::vector<float> stepLength, probeX, probeY, sepX, sepY;
  std::vector<uint8_t> stage, pushed;

  int count = 0;
  float maxRadius = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;  // where the bodies stand
  bool writeInOrder = false;  // some record's are
  engine::Rect region;
  float dt = 0;

  explicit Records(std::size_t n) {
    for (auto* v : {&posX, &posY, &destX, &destY, &radius,
                    &timeScale, &stopDist, &outDirX, &outDirY, &stepLength, &probeX,
                    &probeY, &sepX, &sepY})
      v->assign(n, 0.f);
    for (auto* v : {&hasPath, &dashing, &inOrder, &stage, &pushed}) v->assign(n, 0);
    results.assign(n, Result{});
  }
};

// The bodies sorted into square cells by where they stand, each cell in
// record order. A cell is at least as wide as the widest pair of bodies, so
// every body that can overlap one at a point lies in the 3 x 3 cells
// around it.
struct SimpleMoveSystem::Grid {
  // Every body array ends in kPad spare entries, so that a group of four
  // read from the last body of a cell stays inside the array.
  static constexpr int kPad = 4;
  std::vector<int> cellStart;  // cells + 1
  std::vector<int> cellOf;     // by record
  std::vector<float> x, y, r;  // by cell
  std::vector<int> k;          // by cell: the record
  float originX = 0, originY = 0, inverse = 1;
  int nx = 1, ny = 1;

  explicit Grid(std::size_t n) {
    cellStart.reserve(2 * n + 2);
    cellOf.assign(n, 0);
    for (auto* v : {&x, &y, &r}) v->assign(n + kPad, 0.f);
    k.assign(n + kPad, -1);
  }

  void Build(const Records& d) {
    const int n = d.count;
    const float minX = d.minX, maxX = d.maxX, minY = d.minY, maxY = d.maxY;
    float cell = std::max(2 * d.maxRadius * 1.01f + 0.01f, 1e-3f);
    // At most about two cells per body: a sparse map gets wider cells.
    const double maxCells = 2.0 * n + 2;
    for (;;) {
      nx = static_cast<int>(std::floor((maxX - minX) / cell)) + 1;
      ny = static_cast<int>(std::floor((maxY - minY) / cell)) + 1;
      if (static_cast<double>(nx) * ny <= maxCells) break;
      cell *= 1.5f;
    }
    originX = minX;
    originY = minY;
    inverse = 1.f / cell;
    const int cells = nx * ny;
    cellStart.assign(static_cast<std::size_t>(cells) + 1, 0);
    for (int i = 0; i < n; ++i) {
      const int c = CellX(d.posX[i]) + CellY(d.posY[i]) * nx;
      cellOf[static_cast<std::size_t>(i)] = c;
      ++cellStart[static_cast<std::size_t>(c) + 1];
    }
    for (int c = 0; c < cells; ++c) cellStart[static_cast<std::size_t>(c) + 1] += cellStart[static_cast<std::size_t>(c)];
    // Counting sort, stable: each cell holds its bodies in record order.
    // cellStart[c] runs as the write cursor of cell c and ends as its end.
    for (int i = 0; i < n; ++i) {
      const auto slot = static_cast<std::size_t>(cellStart[static_cast<std::size_t>(cellOf[static_cast<std::size_t>(i)])]++);
      x[slot] = d.posX[i];
      y[slot] = d.posY[i];
      r[slot] = d.radius[i];
      k[slot] = i;
    }
    for (int c = cells; c > 0; --c) cellStart[static_cast<std::size_t>(c)] = cellStart[static_cast<std::size_t>(c) - 1];
    cellStart[0] = 0;
  }

  // Truncation instead of floor: they differ only below 0, which clamps to 0 anyway.
  int CellX(float x) const { return std::clamp(static_cast<int>((x - originX) * inverse), 0, nx - 1); }
  int CellY(float y) const { return std::clamp(static_cast<int>((y - originY) * inverse), 0, ny - 1); }
};

namespace {

struct Push {
  int k;
  float x, y;
};

// The push of body k on body i at the point (px, py), when they overlap.
inline bool PushOf(float px, float py, float r, float kx, float ky, float rk, Push& out, int k) {
  const float wx = px - kx;
  const float wy = py - ky;
  const float e = Length(wx, wy);
  const float reach = r + rk;
  if (!(e > 0.01f && e < reach)) return false;
  const float s = reach - e;
  out = Push{k, wx * s / e, wy * s / e};
  return true;
}

inline glm::vec2 Average(float sx, float sy, int count) {
  if (count < 2) return {sx, sy};
  const float c = static_cast<float>(count);
  return {sx / c, sy / c};
}

// Separation of record i at the point by comparing it with every other record.
glm::vec2 SeparationAllPairs(const auto& d, int i, float px, float py) {
  const float r = d.radius[i];
  float sx = 0, sy = 0;
  int count = 0;
  Push p{};
  for (int k = 0; k < d.count; ++k) {
    if (k == i || !PushOf(px, py, r, d.posX[k], d.posY[k], d.radius[k], p, k)) continue;
    sx += p.x;
    sy += p.y;
    ++count;
  }
  return Average(sx, sy, count);
}

// A crowded mover's pushes, on each thread (kept out of the common path).
[[gnu::noinline]] std::vector<Push>& CrowdPushes() {
  thread_local std::vector<Push> pushes;
  return pushes;
}

// Sums pushes in record order (sorting them first).
glm::vec2 SumInRecordOrder(Push* pushes, int n) {
  // Insertion sort: a handful of pushes, mostly in order already.
  for (int a = 1; a < n; ++a) {
    const Push key = pushes[a];
    int b = a - 1;
    for (; b >= 0 && pushes[b].k > key.k; --b) pushes[b + 1] = pushes[b];
    pushes[b + 1] = key;
  }
  float sx = 0, sy = 0;
  for (int a = 0; a < n; ++a) {
    sx += pushes[a].x;
    sy += pushes[a].y;
  }
  return Average(sx, sy, n);
}

#if defined(__SSE2__)
constexpr int kMaxRankGroups = 64;  // groups of four kept by a mover before its pushes spill

// The sum, in record order, of the `count` pushes kept in G groups of four
// whose lanes without a push hold a key after every record's: the rank of
// each lane (how many keys are smaller) is counted for all lanes at once,
// and the pushes are summed in the order of their ranks.
template <int G>
[[gnu::always_inline]] inline glm::vec2 SumByRank(const int* keys, const float* px, const float* py, int count) {
  __m128i key[G], rank[G];
  _Pragma("GCC unroll 4") for (int a = 0; a < G; ++a) {
    key[a] = _mm_load_si128(reinterpret_cast<const __m128i*>(keys + 4 * a));
    rank[a] = _mm_setzero_si128();
  }
  auto countBelow = [&](__m128i v) {
    _Pragma("GCC unroll 4") for (int a = 0; a < G; ++a) rank[a] = _mm_sub_epi32(rank[a], _mm_cmpgt_epi32(key[a], v));
  };
  _Pragma("GCC unroll 4") for (int b = 0; b < G; ++b) {
    countBelow(_mm_shuffle_epi32(key[b], 0x00));
    countBelow(_mm_shuffle_epi32(key[b], 0x55));
    countBelow(_mm_shuffle_epi32(key[b], 0xaa));
    countBelow(_mm_shuffle_epi32(key[b], 0xff));
  }
  alignas(16) int place[4 * G];
  _Pragma("GCC unroll 4") for (int a = 0; a < G; ++a)
    _mm_store_si128(reinterpret_cast<__m128i*>(place + 4 * a), rank[a]);
  // The lanes without a push all rank `count` and write past the pushes.
  int order[4 * G + 1];
  _Pragma("GCC unroll 16") for (int l = 0; l < 4 * G; ++l) order[place[l]] = l;
  float sx = 0, sy = 0;
  for (int a = 0; a < count; ++a) {
    sx += px[order[a]];
    sy += py[order[a]];
  }
  return Average(sx, sy, count);
}

// The same for `count` pushes in full groups of four, the last one padded
// with keys after every record's: each group's ranks take one compare per
// push, four groups at a time against each push's key spread over a
// register once.
inline glm::vec2 SumByDenseRank(const int* keys, const float* px, const float* py, int count) {
  const int groups = (count + 3) / 4;
  alignas(16) __m128i every[4 * kMaxRankGroups];
  for (int b = 0; b < count; ++b) every[b] = _mm_set1_epi32(keys[b]);
  alignas(16) int place[4 * kMaxRankGroups];
  const auto* key = reinterpret_cast<const __m128i*>(keys);
  auto* rankOut = reinterpret_cast<__m128i*>(place);
  int a = 0;
  for (; a + 4 <= groups; a += 4) {
    const __m128i k0 = _mm_load_si128(key + a), k1 = _mm_load_si128(key + a + 1);
    const __m128i k2 = _mm_load_si128(key + a + 2), k3 = _mm_load_si128(key + a + 3);
    __m128i r0 = _mm_setzero_si128(), r1 = r0, r2 = r0, r3 = r0;
    for (int b = 0; b < count; ++b) {
      const __m128i v = every[b];
      r0 = _mm_sub_epi32(r0, _mm_cmpgt_epi32(k0, v));
      r1 = _mm_sub_epi32(r1, _mm_cmpgt_epi32(k1, v));
      r2 = _mm_sub_epi32(r2, _mm_cmpgt_epi32(k2, v));
      r3 = _mm_sub_epi32(r3, _mm_cmpgt_epi32(k3, v));
    }
    _mm_store_si128(rankOut + a, r0);
    _mm_store_si128(rankOut + a + 1, r1);
    _mm_store_si128(rankOut + a + 2, r2);
    _mm_store_si128(rankOut + a + 3, r3);
  }
  for (; a < groups; ++a) {
    const __m128i k = _mm_load_si128(key + a);
    __m128i r = _mm_setzero_si128();
    for (int b = 0; b < count; ++b) r = _mm_sub_epi32(r, _mm_cmpgt_epi32(k, every[b]));
    _mm_store_si128(rankOut + a, r);
  }
  // The padding lanes all rank `count` and write past the pushes.
  int order[4 * kMaxRankGroups + 1];
  for (int l = 0; l < 4 * groups; ++l) order[place[l]] = l;
  float sx = 0, sy = 0;
  for (int b = 0; b < count; ++b) {
    sx += px[order[b]];
    sy += py[order[b]];
  }
  return Average(sx, sy, count);
}
#endif

// The same through the grid, to the last bit: each row of cells around the
// point is one run of bodies, and with SSE four of them take the exact
// test at once (the packed root, product and quotient round as the single
// ones do). The order of a sum matters only from three terms on: two
// pushes, or one, give the same sum in any order, and a sum that starts at
// +0 never becomes -0, so the +0 of a body that does not overlap adds
// nothing. So the pushes are summed as they come, and only a mover with
// three or more puts its pushes into record order. The outcome of the test
// is a coin toss to the processor, so it is written without branches.
[[gnu::always_inline]] inline glm::vec2 SeparationGrid(const auto& d, const auto& g, int i, float px, float py) {
  const float r = d.radius[i];
  // A little wider than any overlap, so rounding never loses a neighbour.
  const float reach = (r + d.maxRadius) * 1.01f + 0.01f;
  const int x0 = g.CellX(px - reach), x1 = g.CellX(px + reach);
  const int y0 = g.CellY(py - reach), y1 = g.CellY(py + reach);
  bool crowded = false;  // some pushes went to CrowdPushes()
  const int* starts = g.cellStart.data();
  const float* bx = g.x.data();
  const float* by = g.y.data();
  const float* br = g.r.data();
  const int* bk = g.k.data();
#if defined(__SSE2__)
  const __m128 qx = _mm_set1_ps(px), qy = _mm_set1_ps(py), qr = _mm_set1_ps(r);
  const __m128 least = _mm_set1_ps(0.01f);
  const __m128i self = _mm_set1_epi32(i);
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
  const __m128i noKey = _mm_set1_epi32(std::numeric_limits<int>::max());
  static constexpr int kOnes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  // The groups of four with at least one push, kept for the sort; more
  // go to CrowdPushes().
  constexpr int kGroups = kMaxRankGroups;
  // Group a fills places 4a to 4a + 3.
  alignas(16) float gx[4 * kGroups], gy[4 * kGroups];
  alignas(16) int gk[4 * kGroups];
  int gbits[kGroups];
  int groups = 0;
  // Out of line, and the count passed by value, so that the loop keeps it in a register.
  const auto spill = [](const float* sx, const float* sy, const int* sk, const int* sbits, int n,
                        std::vector<Push>& to) {
    for (int a = 0; a < n; ++a)
      for (int j = 0; j < 4; ++j)
        if ((sbits[a] >> j) & 1) to.push_back(Push{sk[4 * a + j], sx[4 * a + j], sy[4 * a + j]});
  };
  __m128 sumX = _mm_setzero_ps(), sumY = _mm_setzero_ps();
  int count = 0;
  const int nx = g.nx;
  for (int cy = y0; cy <= y1; ++cy) {
    const int row = cy * nx;
    const int end = starts[row + x1 + 1];
    for (int s = starts[row + x0]; s < end; s += 4) {
      const __m128 wx = _mm_sub_ps(qx, _mm_loadu_ps(bx + s));
      const __m128 wy = _mm_sub_ps(qy, _mm_loadu_ps(by + s));
      const __m128 e = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(wx, wx), _mm_mul_ps(wy, wy)));
      const __m128 both = _mm_add_ps(qr, _mm_loadu_ps(br + s));
      const __m128 overlap = _mm_sub_ps(both, e);
      const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bk + s));
      // Lanes past the run and the body itself are out.
      const __m128i valid =
          _mm_andnot_si128(_mm_cmpeq_epi32(k, self), _mm_cmplt_epi32(lanes, _mm_set1_epi32(end - s)));
      const __m128 hit = _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(e, least), _mm_cmplt_ps(e, both)), _mm_castsi128_ps(valid));
      const __m128 pushX = _mm_and_ps(_mm_div_ps(_mm_mul_ps(wx, overlap), e), hit);
      const __m128 pushY = _mm_and_ps(_mm_div_ps(_mm_mul_ps(wy, overlap), e), hit);
      sumX = _mm_add_ps(sumX, pushX);
      sumY = _mm_add_ps(sumY, pushY);
      const int bits = _mm_movemask_ps(hit);
      count += kOnes[bits];
      _mm_store_ps(gx + 4 * groups, pushX);
      _mm_store_ps(gy + 4 * groups, pushY);
      // Lanes without a push get a key after every record's.
      const __m128i pushed = _mm_castps_si128(hit);
      _mm_store_si128(reinterpret_cast<__m128i*>(gk + 4 * groups),
                      _mm_or_si128(_mm_and_si128(pushed, k), _mm_andnot_si128(pushed, noKey)));
      gbits[groups] = bits;
      groups += bits != 0;
      if (groups == kGroups) [[unlikely]] {
        spill(gx, gy, gk, gbits, groups, CrowdPushes());
        crowded = true;
        groups = 0;
      }
    }
  }
  if (!crowded) {
    if (count < 3) {
      alignas(16) float lx[4], ly[4];
      _mm_store_ps(lx, sumX);
      _mm_store_ps(ly, sumY);
      return Average(lx[0] + lx[1] + lx[2] + lx[3], ly[0] + ly[1] + ly[2] + ly[3], count);
    }
    // The pushes of up to three groups are put in record order in place.
    switch (groups) {
      case 1: return SumByRank<1>(gk, gx, gy, count);
      case 2: return SumByRank<2>(gk, gx, gy, count);
      case 3: return SumByRank<3>(gk, gx, gy, count);
      default: break;
    }
    // More groups, as in a packed crowd: their pushes are gathered into
    // full groups of four and ranked the same way.
    constexpr int kPlaces = 4 * kGroups;
    alignas(16) float fx[kPlaces], fy[kPlaces];
    alignas(16) int key[kPlaces + 4];
    int n = 0;
    for (int a = 0; a < groups; ++a)
      for (int j = 0; j < 4; ++j) {
        fx[n] = gx[4 * a + j];
        fy[n] = gy[4 * a + j];
        key[n] = gk[4 * a + j];
        n += (gbits[a] >> j) & 1;
      }
    for (int j = n; j < n + 4; ++j) key[j] = std::numeric_limits<int>::max();
    return SumByDenseRank(key, fx, fy, n);
  }
  std::vector<Push>& many = CrowdPushes();
  spill(gx, gy, gk, gbits, groups, many);
#else
  constexpr int kFew = 32;
  Push few[kFew];
  int n = 0;
  for (int cy = y0; cy <= y1; ++cy) {
    const int row = cy * g.nx;
    const int end = starts[row + x1 + 1];
    for (int s = starts[row + x0]; s < end; ++s) {
      const float wx = px - bx[s];
      const float wy = py - by[s];
      const float e = Length(wx, wy);
      const float both = r + br[s];
      const float overlap = both - e;
      few[n] = Push{bk[s], wx * overlap / e, wy * overlap / e};
      n += static_cast<int>((e > 0.01f) & (e < both) & (bk[s] != i));
      if (n == kFew) [[unlikely]] {
        CrowdPushes().insert(CrowdPushes().end(), few, few + n);
        crowded = true;
        n = 0;
      }
    }
  }
  if (!crowded) return SumInRecordOrder(few, n);
  std::vector<Push>& many = CrowdPushes();
  many.insert(many.end(), few, few + n);
#endif
  const glm::vec2 sum = SumInRecordOrder(many.data(), static_cast<int>(many.size()));
  many.clear();
  return sum;
}

}  // namespace

// ---- Life ------------------------------------------------------------------------------------

SimpleMoveSystem* SimpleMoveSystem::instance() { return g_instance.get(); }

SimpleMoveSystem::SimpleMoveSystem() {
  movers_.reserve(kMaxMovers);
  frameMovers_.reserve(kMaxMovers);
  pendingAdd_.reserve(64);
}

SimpleMoveSystem::~SimpleMoveSystem() = default;

void SimpleMoveSystem::Awake() {
  g_instance = this;
  records_ = std::make_unique<Records>(kMaxMovers);
  grid_ = std::make_unique<Grid>(kMaxMovers);
}

void SimpleMoveSystem::OnEnable() {
  g_instance = this;
  engine::Runtime& runtime = gameObject().runtime();
  // After every Update, before the routines and late updates.
  systemId_ = runtime.AddSystem(engine::FramePhase::Update, 0,
                                [this] { Step(static_cast<float>(engine::Time::deltaTime())); });
}

void SimpleMoveSystem::OnDisable() {
  if (systemId_ != 0) gameObject().runtime().RemoveSystem(systemId_);
  systemId_ = 0;
}

void SimpleMoveSystem::OnDestroy() {
  for (SimpleMove* m : movers_) {
    if (!m) continue;
    m->inMovers_ = m->pendingRemove_ = false;
    m->index_ = -1;
  }
  for (SimpleMove* m : pendingAdd_)
    if (m) m->pendingAdd_ = false;
  movers_.clear();
  pendingAdd_.clear();
  frameMovers_.clear();
}

// ---- Registration ---------------------------------------------------------------------------

void SimpleMoveSystem::Register(SimpleMove& mover) {
  if (mover.pendingRemove_) {  // still listed: it simply stays
    mover.pendingRemove_ = false;
    --removalsWaiting_;
    return;
  }
  if (mover.inMovers_ || mover.pendingAdd_) return;
  const int listedAfter = static_cast<int>(movers_.size()) - removalsWaiting_ + pendingCount_;
  if (listedAfter >= kMaxMovers) {
    ++refused_;
    // The first refusal and then at every power of two, not once a frame.
    if ((refused_ & (refused_ - 1)) == 0)
      engine::Log::Warning("SimpleMoveSystem: " + std::to_string(kMaxMovers) +
                           " movers are listed; a mover was not registered (" + std::to_string(refused_) +
                           " refused so far)");
    return;
  }
  mover.sharesObject_ = false;
  for (const auto& c : mover.gameObject().components())
    if (c.get() != &mover && dynamic_cast<SimpleMove*>(c.get())) mover.sharesObject_ = true;
  mover.pendingAdd_ = true;
  mover.addFrame_ = engine::Time::frameCount();
  pendingAdd_.push_back(&mover);
  ++pendingCount_;
}

void SimpleMoveSystem::Unregister(SimpleMove& mover) {
  if (mover.pendingAdd_) {  // never listed: it simply does not join
    mover.pendingAdd_ = false;
    --pendingCount_;
    return;
  }
  if (mover.inMovers_ && !mover.pendingRemove_) {
    mover.pendingRemove_ = true;
    ++removalsWaiting_;
  }
}

void SimpleMoveSystem::Forget(SimpleMove& mover) {
  Unregister(mover);
  if (mover.inMovers_) {
    movers_[static_cast<std::size_t>(mover.index_)] = nullptr;
    forgotten_ = true;
    if (mover.pendingRemove_) --removalsWaiting_;
  }
  mover.inMovers_ = mover.pendingRemove_ = false;
  mover.index_ = -1;
  for (SimpleMove*& m : pendingAdd_)
    if (m == &mover) m = nullptr;
  for (SimpleMove*& m : frameMovers_)
    if (m == &mover) m = nullptr;
}

void SimpleMoveSystem::DropRemoved() {
  if (removalsWaiting_ == 0 && !forgotten_) return;
  forgotten_ = false;
  std::size_t kept = 0;
  for (SimpleMove* m : movers_) {
    if (!m) continue;
    if (m->pendingRemove_) {
      m->pendingRemove_ = false;
      m->inMovers_ = false;
      m->index_ = -1;
      continue;
    }
    m->index_ = static_cast<int>(kept);
    movers_[kept++] = m;
  }
  movers_.resize(kept);
  removalsWaiting_ = 0;
}

void SimpleMoveSystem::AdmitPending(int64_t frame, bool all) {
  std::size_t kept = pendingAdd_.size();
  for (std::size_t j = pendingAdd_.size(); j-- > 0;) {
    SimpleMove* m = pendingAdd_[j];
    if (m && m->pendingAdd_ && !all && m->addFrame_ >= frame) {
      pendingAdd_[--kept] = m;  // waits for the next step
      continue;
    }
    if (!m || !m->pendingAdd_) continue;  // unregistered again, or a stale copy
    m->pendingAdd_ = false;
    --pendingCount_;
    m->inMovers_ = true;
    m->index_ = static_cast<int>(movers_.size());
    movers_.push_back(m);
  }
  pendingAdd_.erase(pendingAdd_.begin(), pendingAdd_.begin() + static_cast<std::ptrdiff_t>(kept));
}

// ---- The step ----------------------------------------------------------------------------------

void SimpleMoveSystem::Step(float dt) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return;  // nothing moves, nothing is applied
  const int64_t frame = engine::Time::frameCount();
  DropRemoved();
  AdmitPending(frame, false);
  frameMovers_.assign(movers_.rbegin(), movers_.rend());
  float slow = 0;
  if (const auto* spell = hero->gameObject().GetComponent<HeroSlowSpell>()) slow = spell->SlowMovePercent();
  if (!frameMovers_.empty()) {
    Fill(slow, dt);
    Run();
  }
  frameMovers_.clear();
  AdmitPending(frame, true);
}

// Movers and their objects lie scattered over the heap: while one is read
// or written, the ones a few places ahead are asked for.
void SimpleMoveSystem::Prefetch(SimpleMove* const* movers, int n, int i) {
  constexpr int kAhead = 8;
  if (i + 2 * kAhead < n)
    if (const char* m = reinterpret_cast<const char*>(movers[i + 2 * kAhead]))
      for (std::size_t line = 0; line < sizeof(SimpleMove); line += 64) __builtin_prefetch(m + line);
  if (i + kAhead < n)
    if (const SimpleMove* m = movers[i + kAhead]) {
      // The transform and the parent behind it, which may lie on the next line.
      const char* t = reinterpret_cast<const char*>(m->cachedTransform_);
      __builtin_prefetch(t);
      __builtin_prefetch(t + sizeof(engine::Transform) + sizeof(void*) - 1);
    }
}

void SimpleMoveSystem::Fill(float slowPercent, float dt) {
  Records& d = *records_;
  const int n = static_cast<int>(frameMovers_.size());
  d.count = n;
  d.region = MapRegion;
  d.dt = dt;
  // Record i is filled from mover i alone (its object and the objects above
  // it only read), so the movers are read on every worker. (One capture: a
  // larger closure would be allocated by std::function at every step.)
  struct {
    Records& d;
    SimpleMove* const* movers;
    int n;
    float slow;
  } job{d, frameMovers_.data(), n, slowPercent};
  engine::jobs::ParallelForRanges(n, kGrain, [&job](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      Prefetch(job.movers, job.n, i);
      FillOne(job.d, *job.movers[i], i, job.slow);
    }
  });
  // One pass over the records for what the grid needs of them all.
  float maxRadius = 0;
  float minX = d.posX[0], maxX = minX, minY = d.posY[0], maxY = minY;
  bool inOrder = false;
  for (int i = 0; i < n; ++i) {
    maxRadius = std::max(maxRadius, d.radius[i]);
    minX = std::min(minX, d.posX[i]);
    maxX = std::max(maxX, d.posX[i]);
    minY = std::min(minY, d.posY[i]);
    maxY = std::max(maxY, d.posY[i]);
    inOrder |= d.inOrder[i] != 0;
  }
  d.maxRadius = maxRadius;
  d.minX = minX;
  d.maxX = maxX;
  d.minY = minY;
  d.maxY = maxY;
  d.writeInOrder = inOrder;
}

namespace {

// A mover's step runs in three passes over a chunk of records: the copy
// in with the steering (where it heads and where separation is measured),
// separation, and the move itself. Each pass is a short chain of work per
// record, so the processor overlaps the records; one pass for the whole
// step would be one long chain per mover, waiting on roots, quotients and
// the grid in turn. The steering goes with the copy in: its roots and
// quotients fill the time spent waiting for the mover's fields.
enum Stage : uint8_t { kIdle, kAhead, kArrive };

// What steering reads of a mover, beside the records it writes.
struct SteerInput {
  float px, py, destX, destY, dirX, dirY, speed, turnRate, radius, timeScale;
  bool hasPath, dashing, ignoreAvoidance;
};

template <class D>
void Steer(D& d, int i, const SteerInput& in) {
  d.stage[i] = kIdle;
  const float speed = in.speed;
  if (!(speed > 0) || !in.hasPath) return;
  const float px = in.px, py = in.py;
  const float vx = in.destX - px, vy = in.destY - py;
  const float t = Length(vx, vy);
  if (!(t > kEpsilon)) return;
  const glm::vec2 dir(in.dirX, in.dirY);
  const engine::Rect& region = d.region;
  const float r = in.radius;
  const float ts = in.timeScale;
  const bool dashing = in.dashing;
  const bool noPush = dashing || in.ignoreAvoidance;
  glm::vec2 heading(vx / t, vy / t);
  const bool nearEdge = px < region.xMin() + r + kEdgeMargin || px > region.xMax() - r - kEdgeMargin ||
                        py < region.yMin() + r + kEdgeMargin || py > region.yMax() - r - kEdgeMargin;
  if (!dashing && !nearEdge)
    heading = engine::math::RotateTowards(dir, heading, ts * in.turnRate * kDegToRad * d.dt, 1.f);
  const float u = speed * d.dt * ts;
  d.outDirX[i] = heading.x;
  d.outDirY[i] = heading.y;
  d.stepLength[i] = u;
  d.stage[i] = t > u ? kAhead : kArrive;
  d.pushed[i] = !noPush;
  // Separation is measured where the step would end without it.
  d.sepX[i] = d.sepY[i] = 0;
  d.probeX[i] = t > u ? px + u * heading.x : in.destX;
  d.probeY[i] = t > u ? py + u * heading.y : in.destY;
}

}  // namespace

[[gnu::always_inline]] inline void SimpleMoveSystem::FillOne(Records& d, SimpleMove& m, int i, float slowPercent) {
  // The end of a dash that ran out or lost its path since the last step.
  if (m.dashing_ && (m.dashDistanceLeft_ <= 0 || !m.hasPath_)) m.EndDash();
  const engine::Transform& t = m.GetTransform();
  const glm::vec3 p = WorldPosition(t);
  float speed = m.dashing_ ? m.dashSpeed_ * (m.SpdMod + 1) : m.GetSpeed();
  if (slowPercent > 0) speed = speed - speed * slowPercent / 100;
  if (speed < 0) speed = 0;
  SteerInput in;
  in.speed = m.stopped_ ? 0.f : speed;
  in.turnRate = m.stopped_ ? 0.f : m.TurnRate;
  in.destX = d.destX[i] = m.destination_.x;
  in.destY = d.destY[i] = m.destination_.y;
  in.hasPath = m.hasPath_;
  d.hasPath[i] = m.hasPath_;
  in.radius = d.radius[i] = m.BodyRadius;
  in.px = d.posX[i] = p.x;
  in.py = d.posY[i] = p.y;
  // Without a heading of its own it starts from its transform's facing.
  if (m.lastDir_.x * m.lastDir_.x + m.lastDir_.y * m.lastDir_.y < kEpsilon) {
    const glm::vec3 facing = t.rotation() * glm::vec3(1.f, 0.f, 0.f);
    in.dirX = facing.x;
    in.dirY = facing.y;
  } else {
    in.dirX = m.lastDir_.x;
    in.dirY = m.lastDir_.y;
  }
  in.timeScale = d.timeScale[i] = m.TimeScale;
  d.stopDist[i] = m.StopingDistance;
  in.dashing = m.dashing_;
  d.dashing[i] = m.dashing_;
  in.ignoreAvoidance = m.IgnoreAvoidance;
  // Writing a child's world position reads the objects above it, and two
  // movers of one object write one transform: then the results are applied
  // in record order, on the main thread.
  d.inOrder[i] = t.gameObject().parent() != nullptr || m.sharesObject_;
  Steer(d, i, in);
}

namespace {

template <class D, class G>
[[gnu::always_inline]] inline void Separate(D& d, const G* grid, int i) {
  if (d.stage[i] == kIdle || !d.pushed[i]) return;
  const glm::vec2 s = grid ? SeparationGrid(d, *grid, i, d.probeX[i], d.probeY[i])
                           : SeparationAllPairs(d, i, d.probeX[i], d.probeY[i]);
  d.sepX[i] = s.x;
  d.sepY[i] = s.y;
}

// The move of record i into `out` (a SimpleMoveSystem::Result).
template <class D, class R>
[[gnu::always_inline]] inline void Move(const D& d, int i, R& out) {
  const uint8_t stage = d.stage[i];
  out.written = false;
  out.covered = 0;  // a record not written this step moved nothing
  if (stage == kIdle) return;
  const float px = d.posX[i], py = d.posY[i];
  const float u = d.stepLength[i];
  const float ts = d.timeScale[i];
  const float r = d.radius[i];
  const engine::Rect& region = d.region;
  auto limit = [u](float& mx, float& my) {
    if (mx * mx + my * my > u * u) {
      const float length = Length(mx, my);
      if (length <= 1e-5f) {
        mx = my = 0;
      } else {
        mx = mx / length * u;
        my = my / length * u;
      }
    }
  };
  float qx, qy;
  if (stage == kAhead) {
    float mx = u * d.outDirX[i] + ts * d.sepX[i];
    float my = u * d.outDirY[i] + ts * d.sepY[i];
    limit(mx, my);
    qx = px + mx;
    qy = py + my;
  } else if (!d.pushed[i]) {
    qx = d.destX[i];
    qy = d.destY[i];
  } else {
    float mx = (d.destX[i] - px) + ts * d.sepX[i];
    float my = (d.destY[i] - py) + ts * d.sepY[i];
    limit(mx, my);
    qx = px + mx;
    qy = py + my;
  }
  qx = ClampLowFirst(qx, region.xMin() + r, region.xMax() - r);
  qy = ClampLowFirst(qy, region.yMin() + r, region.yMax() - r);
  out.hasPath = Length(d.destX[i] - qx, d.destY[i] - qy) <= d.stopDist[i] ? false : d.hasPath[i] != 0;
  out.x = qx;
  out.y = qy;
  out.dirX = d.outDirX[i];
  out.dirY = d.outDirY[i];
  // Only a dash counts the distance it covers.
  if (d.dashing[i]) out.covered = Length(qx - px, qy - py);
  out.written = true;
}

}  // namespace

void SimpleMoveSystem::Run() {
  Records& d = *records_;
  const Grid* grid = nullptr;
  if (neighbours == Neighbours::Grid) {
    grid_->Build(d);
    grid = grid_.get();
  }
  // Each mover's step reads only the records and writes only its own
  // results, and applying them touches only its own mover and object: any
  // split of the work between threads gives the same bits. Separation runs
  // in grid order, so that neighbouring movers share the cells they read.
  const int grain = engine::jobs::workers() > 1 ? kSeparationGrain : kGrain;
  engine::jobs::ParallelForRanges(d.count, grain, [&d, grid](int begin, int end) {
    if (grid) {
      for (int s = begin; s < end; ++s) Separate(d, grid, grid->k[static_cast<std::size_t>(s)]);
    } else {
      for (int i = begin; i < end; ++i) Separate(d, grid, i);
    }
  });
  struct {
    Records& d;
    SimpleMove* const* movers;
    bool applyHere;
  } job{d, frameMovers_.data(), !d.writeInOrder};
  engine::jobs::ParallelForRanges(d.count, kGrain, [&job](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      if (job.applyHere) {
        Result r;
        Move(job.d, i, r);
        Prefetch(job.movers, job.d.count, i);
        Apply(r, job.movers[i], true);
      } else {
        Move(job.d, i, job.d.results[static_cast<std::size_t>(i)]);
      }
    }
  });
  if (!job.applyHere)
    for (int i = 0; i < d.count; ++i) {
      Prefetch(job.movers, d.count, i);
      Apply(d.results[static_cast<std::size_t>(i)], job.movers[i], false);
    }
}

[[gnu::always_inline]] inline void SimpleMoveSystem::Apply(const Result& r, SimpleMove* m, bool root) {
  if (!m) return;
  if (r.written) {
    if (root) {
      m->GetTransform().localPosition = glm::vec3(r.x, r.y, 0.f);
    } else {
      SetWorldPosition(m->GetTransform(), glm::vec3(r.x, r.y, 0.f));
    }
    m->hasPath_ = r.hasPath;
    m->lastDir_ = glm::vec3(r.dirX, r.dirY, 0.f);
  }
  if (m->dashing_ && m->dashDistanceLeft_ > 0) m->dashDistanceLeft_ -= r.covered;
  if (m->dashing_ && (m->dashDistanceLeft_ <= 0 || !m->hasPath_)) m->EndDash();
}

// ---- The map ----------------------------------------------------------------------------------

namespace {
engine::Rng& MoveStream() {
  static engine::Rng fallback(0x6d6f766573ull, engine::StreamNameHash(BattleRandom::kMoves));
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? manager->Random().Stream(BattleRandom::kMoves) : fallback;
}
}  // namespace

glm::vec2 SimpleMoveSystem::RandomPointInRegion(bool smaller) {
  const engine::Rect& r = smaller ? SmallerCombatMapRegion : MapRegion;
  engine::Rng& rng = MoveStream();
  const float x = rng.Range(r.xMin(), r.xMax());
  const float y = rng.Range(r.yMin(), r.yMax());
  return {x, y};
}

glm::vec2 SimpleMoveSystem::RandomPointNear(bool smaller, glm::vec2 center, float distance) {
  const engine::Rect& r = smaller ? SmallerCombatMapRegion : MapRegion;
  glm::vec2 d = MoveStream().InsideUnitCircle();
  const float length = Length(d.x, d.y);
  d = length <= 1e-5f ? glm::vec2(0.f) : d / length;
  const float ox = d.x * distance, oy = d.y * distance;
  const glm::vec2 candidates[] = {
      {center.x + ox, center.y + oy}, {center.x - ox, center.y - oy},
      {center.x + ox, center.y - oy}, {center.x - ox, center.y + oy}};
  for (const glm::vec2& c : candidates)
    if (r.Contains(c)) return c;
  return {0.f, 0.f};
}

glm::vec2 SimpleMoveSystem::ClampToMap(glm::vec2 point, float radius) const {
  return {ClampLowFirst(point.x, MapRegion.xMin() + radius, MapRegion.xMax() - radius),
          ClampLowFirst(point.y, MapRegion.yMin() + radius, MapRegion.yMax() - radius)};
}

bool SimpleMoveSystem::IsAtMapEdge(glm::vec2 point, float radius) const {
  return point.x <= MapRegion.xMin() + radius || point.y <= MapRegion.yMin() + radius ||
         point.x >= MapRegion.xMax() - radius || point.y >= MapRegion.yMax() - radius;
}

glm::vec2 SimpleMoveSystem::ClipToMap(glm::vec2 position, glm::vec2 push, float margin) const {
  auto factor = [](float x, float move, float lo, float hi) {
    const float to = x + move;
    if (to < lo) return std::fabs((lo - x) / move);
    if (to > hi) return std::fabs((hi - x) / move);
    return 1.f;
  };
  const float fx = factor(position.x, push.x, MapRegion.xMin() + margin, MapRegion.xMax() - margin);
  const float fy = factor(position.y, push.y, MapRegion.yMin() + margin, MapRegion.yMax() - margin);
  const float f = std::min(fx, fy);
  return f < 1 ? position + push * f : position + push;
}
