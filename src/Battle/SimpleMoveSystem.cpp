#include "Battle/SimpleMoveSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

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
  std::vector<float> dirX, dirY;    // heading of its last step
  std::vector<float> faceX, faceY;  // its transform's facing, used while it has no heading
  std::vector<float> speed, turnRate, radius, timeScale, stopDist;
  std::vector<uint8_t> hasPath, dashing, ignoreAvoidance;

  std::vector<float> nextX, nextY, outDirX, outDirY, lastTran;
  std::vector<uint8_t> outHasPath, written;

  int count = 0;
  float maxRadius = 0;
  engine::Rect region;
  float dt = 0;

  explicit Records(std::size_t n) {
    for (auto* v : {&posX, &posY, &destX, &destY, &dirX, &dirY, &faceX, &faceY, &speed, &turnRate, &radius,
                    &timeScale, &stopDist, &nextX, &nextY, &outDirX, &outDirY, &lastTran})
      v->assign(n, 0.f);
    for (auto* v : {&hasPath, &dashing, &ignoreAvoidance, &outHasPath, &written}) v->assign(n, 0);
  }
};

// The bodies sorted into square cells by where they stand, each cell in
// record order. A cell is at least as wide as the widest pair of bodies, so
// every body that can overlap one at a point lies in the 3 x 3 cells
// around it.
struct SimpleMoveSystem::Grid {
  struct Item {
    float x, y, r;
    int k;
  };
  std::vector<int> cellStart;  // cells + 1
  std::vector<int> cellOf;     // by record
  std::vector<Item> items;     // by cell
  float originX = 0, originY = 0, inverse = 1;
  int nx = 1, ny = 1;

  explicit Grid(std::size_t n) {
    cellStart.reserve(2 * n + 2);
    cellOf.assign(n, 0);
    items.assign(n, Item{});
  }

  void Build(const Records& d) {
    const int n = d.count;
    float minX = d.posX[0], maxX = minX, minY = d.posY[0], maxY = minY;
    for (int i = 1; i < n; ++i) {
      minX = std::min(minX, d.posX[i]);
      maxX = std::max(maxX, d.posX[i]);
      minY = std::min(minY, d.posY[i]);
      maxY = std::max(maxY, d.posY[i]);
    }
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
      const int slot = cellStart[static_cast<std::size_t>(cellOf[static_cast<std::size_t>(i)])]++;
      items[static_cast<std::size_t>(slot)] = Item{d.posX[i], d.posY[i], d.radius[i], i};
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

// The same through the grid: the pushes found are summed in record order,
// so the sum is the one of SeparationAllPairs to the last bit. Candidates
// are first sifted by their squared distance against a bound a little
// wider than any overlap (no root, no division); the few left take the
// exact test. Both tests are written without branches (their outcome is a
// coin toss to the processor): a candidate that fails is overwritten.
glm::vec2 SeparationGrid(const auto& d, const auto& g, int i, float px, float py) {
  const float r = d.radius[i];
  // A little wider than any overlap, so rounding never loses a neighbour.
  const float reach = (r + d.maxRadius) * 1.01f + 0.01f;
  const int x0 = g.CellX(px - reach), x1 = g.CellX(px + reach);
  const int y0 = g.CellY(py - reach), y1 = g.CellY(py + reach);
  constexpr int kFew = 32;
  Push few[kFew + 1];
  int n = 0;
  thread_local std::vector<Push> many;  // a crowd denser than kFew overlaps
  const auto* items = g.items.data();
  const int* starts = g.cellStart.data();
  constexpr int kBatch = 32;
  int near[kBatch + 1];
  int m = 0;
  auto exact = [&] {
    for (int a = 0; a < m; ++a) {
      const auto& item = items[near[a]];
      const float wx = px - item.x;
      const float wy = py - item.y;
      const float e = Length(wx, wy);
      const float both = r + item.r;
      const float overlap = both - e;
      few[n] = Push{item.k, wx * overlap / e, wy * overlap / e};
      n += static_cast<int>((e > 0.01f) & (e < both));
      if (n == kFew) [[unlikely]] {
        many.insert(many.end(), few, few + kFew);
        n = 0;
      }
    }
    m = 0;
  };
  for (int cy = y0; cy <= y1; ++cy) {
    const int row = cy * g.nx;
    const int end = starts[row + x1 + 1];
    for (int s = starts[row + x0]; s < end; ++s) {
      const auto& item = items[s];
      const float wx = px - item.x;
      const float wy = py - item.y;
      const float both = r + item.r;
      near[m] = s;
      m += static_cast<int>((wx * wx + wy * wy < both * both * 1.001f) & (item.k != i));
      if (m == kBatch) [[unlikely]]
        exact();
    }
  }
  exact();
  Push* pushes = few;
  if (!many.empty()) {
    many.insert(many.end(), few, few + n);
    pushes = many.data();
    n = static_cast<int>(many.size());
  }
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
  many.clear();
  return Average(sx, sy, n);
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
    Fill(slow);
    Run(dt);
    WriteBack();
  }
  frameMovers_.clear();
  AdmitPending(frame, true);
}

void SimpleMoveSystem::Fill(float slowPercent) {
  Records& d = *records_;
  const int n = static_cast<int>(frameMovers_.size());
  d.count = n;
  d.region = MapRegion;
  d.maxRadius = 0;
  for (int i = 0; i < n; ++i) {
    SimpleMove& m = *frameMovers_[static_cast<std::size_t>(i)];
    // The end of a dash that ran out or lost its path since the last step.
    if (m.dashing_ && (m.dashDistanceLeft_ <= 0 || !m.hasPath_)) m.EndDash();
    const engine::Transform& t = m.GetTransform();
    const glm::vec3 p = WorldPosition(t);
    float speed = m.dashing_ ? m.dashSpeed_ * (m.SpdMod + 1) : m.GetSpeed();
    if (slowPercent > 0) speed = speed - speed * slowPercent / 100;
    if (speed < 0) speed = 0;
    d.speed[i] = m.stopped_ ? 0.f : speed;
    d.turnRate[i] = m.stopped_ ? 0.f : m.TurnRate;
    d.destX[i] = m.destination_.x;
    d.destY[i] = m.destination_.y;
    d.hasPath[i] = m.hasPath_;
    d.radius[i] = m.BodyRadius;
    d.posX[i] = p.x;
    d.posY[i] = p.y;
    d.dirX[i] = m.lastDir_.x;
    d.dirY[i] = m.lastDir_.y;
    if (m.lastDir_.x * m.lastDir_.x + m.lastDir_.y * m.lastDir_.y < kEpsilon) {
      const glm::vec3 facing = t.rotation() * glm::vec3(1.f, 0.f, 0.f);
      d.faceX[i] = facing.x;
      d.faceY[i] = facing.y;
    }
    d.timeScale[i] = m.TimeScale;
    d.stopDist[i] = m.StopingDistance;
    d.dashing[i] = m.dashing_;
    d.ignoreAvoidance[i] = m.IgnoreAvoidance;
    d.written[i] = 0;
    d.lastTran[i] = 0;  // a record not written this step moved nothing
    d.maxRadius = std::max(d.maxRadius, m.BodyRadius);
  }
}

namespace {

template <class D, class G>
void MoveOne(D& d, const G* grid, int i) {
  const float speed = d.speed[i];
  if (!(speed > 0) || !d.hasPath[i]) return;
  const float px = d.posX[i], py = d.posY[i];
  const float vx = d.destX[i] - px, vy = d.destY[i] - py;
  const float t = Length(vx, vy);
  if (!(t > kEpsilon)) return;
  glm::vec2 dir(d.dirX[i], d.dirY[i]);
  if (dir.x * dir.x + dir.y * dir.y < kEpsilon) dir = glm::vec2(d.faceX[i], d.faceY[i]);
  const engine::Rect& region = d.region;
  const float r = d.radius[i];
  const float ts = d.timeScale[i];
  const bool dashing = d.dashing[i] != 0;
  const bool noPush = dashing || d.ignoreAvoidance[i] != 0;
  glm::vec2 heading(vx / t, vy / t);
  const bool nearEdge = px < region.xMin() + r + kEdgeMargin || px > region.xMax() - r - kEdgeMargin ||
                        py < region.yMin() + r + kEdgeMargin || py > region.yMax() - r - kEdgeMargin;
  if (!dashing && !nearEdge)
    heading = engine::math::RotateTowards(dir, heading, ts * d.turnRate[i] * kDegToRad * d.dt, 1.f);
  const float u = speed * d.dt * ts;
  auto separation = [&](float x, float y) {
    return grid ? SeparationGrid(d, *grid, i, x, y) : SeparationAllPairs(d, i, x, y);
  };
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
  if (t > u) {
    glm::vec2 s(0.f);
    if (!noPush) s = separation(px + u * heading.x, py + u * heading.y);
    float mx = u * heading.x + ts * s.x;
    float my = u * heading.y + ts * s.y;
    limit(mx, my);
    qx = px + mx;
    qy = py + my;
  } else if (noPush) {
    qx = d.destX[i];
    qy = d.destY[i];
  } else {
    const glm::vec2 s = separation(d.destX[i], d.destY[i]);
    float mx = vx + ts * s.x;
    float my = vy + ts * s.y;
    limit(mx, my);
    qx = px + mx;
    qy = py + my;
  }
  qx = ClampLowFirst(qx, region.xMin() + r, region.xMax() - r);
  qy = ClampLowFirst(qy, region.yMin() + r, region.yMax() - r);
  d.outHasPath[i] = Length(d.destX[i] - qx, d.destY[i] - qy) <= d.stopDist[i] ? 0 : d.hasPath[i];
  d.nextX[i] = qx;
  d.nextY[i] = qy;
  d.outDirX[i] = heading.x;
  d.outDirY[i] = heading.y;
  d.lastTran[i] = Length(qx - px, qy - py);
  d.written[i] = 1;
}

}  // namespace

void SimpleMoveSystem::Run(float dt) {
  Records& d = *records_;
  d.dt = dt;
  const Grid* grid = nullptr;
  if (neighbours == Neighbours::Grid) {
    grid_->Build(d);
    grid = grid_.get();
  }
  // Each mover's step writes only its own results: any split of the work
  // between threads gives the same bits.
  engine::jobs::ParallelForRanges(d.count, kGrain, [&d, grid](int begin, int end) {
    for (int i = begin; i < end; ++i) MoveOne(d, grid, i);
  });
}

void SimpleMoveSystem::WriteBack() {
  Records& d = *records_;
  for (int i = 0; i < d.count; ++i) {
    SimpleMove* m = frameMovers_[static_cast<std::size_t>(i)];
    if (!m) continue;
    if (d.written[i]) {
      SetWorldPosition(m->GetTransform(), glm::vec3(d.nextX[i], d.nextY[i], 0.f));
      m->hasPath_ = d.outHasPath[i] != 0;
      m->lastDir_ = glm::vec3(d.outDirX[i], d.outDirY[i], 0.f);
    }
    if (m->dashing_ && m->dashDistanceLeft_ > 0) m->dashDistanceLeft_ -= d.lastTran[i];
    if (m->dashing_ && (m->dashDistanceLeft_ <= 0 || !m->hasPath_)) m->EndDash();
  }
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
