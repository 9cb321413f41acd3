#include "Engine/Physics2D/Physics2DWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>


namespace engine {
namespace {

// Colliders per chunk of the snapshot on the workers, and walkers per task
// of the pair finding (fixed, so a task's work does not depend on the
// thread count).
constexpr int kShapeChunk = 512;
constexpr int kPairChunk = 256;

// Calls task(i) for every i in [0, count) on the workers; each task writes
// only what belongs to its own index.
template <class Task>
void RunTasks(size_t count, Task&& task) {
  if (count == 1) task(size_t{0});
  if (count <= 1) return;
  tbb::parallel_for(
      tbb::blocked_range<size_t>(0, count, 1),
      [&task](const tbb::blocked_range<size_t>& r) {
        for (size_t i = r.begin(); i != r.end(); ++i) task(i);
      },
      tbb::simple_partitioner());
}

bool Finite(const Bounds2D& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

float DistanceSq(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

// Cell range [lo, hi] of one axis for a coordinate range, clamped to the
// grid; false when the range misses the grid.
bool CellRange(float from, float to, float origin, float inverseCell, int cells, int& lo, int& hi) {
  const float a = (from - origin) * inverseCell;
  const float b = (to - origin) * inverseCell;
  if (!(b >= 0.f) || !(a < static_cast<float>(cells))) return false;
  lo = a <= 0.f ? 0 : static_cast<int>(a);
  hi = b >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(b);
  return true;
}

}  // namespace

Physics2DWorld::Physics2DWorld(Runtime& runtime) : runtime_(runtime) {
  std::fill(std::begin(matrix_), std::end(matrix_), kAllLayers);
  // Room for the hits of a query through a thick crowd, so that queries in
  // a running battle do not grow it.
  hits_.reserve(256);
  systemId_ = runtime_.AddSystem(FramePhase::FixedStep, 0, [this] { Step(); });
}

Physics2DWorld::~Physics2DWorld() {
  runtime_.RemoveSystem(systemId_);
  for (Collider2D* c : colliders_)
    if (c) c->inWorld_ = false;
  for (const Joining& j : joining_) j.collider->inWorld_ = false;
}

void Physics2DWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  if (collide) {
    matrix_[a] |= Layers::MaskOf(b);
    matrix_[b] |= Layers::MaskOf(a);
  } else {
    matrix_[a] &= ~Layers::MaskOf(b);
    matrix_[b] &= ~Layers::MaskOf(a);
  }
}

bool Physics2DWorld::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
  return (matrix_[a] & Layers::MaskOf(b)) != 0;
}

size_t Physics2DWorld::contactCount() const {
  return static_cast<size_t>(std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return !c.dead; }));
}

void Physics2DWorld::Add(Collider2D* c) {
  if (c->inWorld_) return;
  // A newer collider than every listed one joins the list at once; an older
  // one (enabled again) joins it, in id order, at the next snapshot.
  if (colliderIds_.empty() || static_cast<uint32_t>(c->id_) > colliderIds_.back()) {
    colliders_.push_back(c);
    colliderIds_.push_back(static_cast<uint32_t>(c->id_));
  } else {
    joining_.push_back({static_cast<uint32_t>(c->id_), c});
  }
  ++colliderCount_;
  c->inWorld_ = true;
  MarkStale(c->layer());
}

void Physics2DWorld::MarkStale(int layer) {
  if (layer >= 0 && layer < kLayerCount) staleLayers_ |= Layers::MaskOf(layer);
}

void Physics2DWorld::Remove(Collider2D* c) {
  if (!c->inWorld_) return;
  // Its slot is emptied now and closed at the next snapshot.
  const auto at = std::lower_bound(colliderIds_.begin(), colliderIds_.end(), static_cast<uint32_t>(c->id_));
  const size_t slot = static_cast<size_t>(at - colliderIds_.begin());
  if (at != colliderIds_.end() && *at == static_cast<uint32_t>(c->id_) && colliders_[slot] == c) {
    colliders_[slot] = nullptr;
    ++emptySlots_;
    firstEmpty_ = std::min(firstEmpty_, slot);
    // Until the next snapshot the listed colliders keep their slots: the
    // layer it has there is stale too.
    if (slot < slots_.size()) MarkStale(slots_[slot].layer);
  } else {
    std::erase_if(joining_, [c](const Joining& j) { return j.collider == c; });
  }
  --colliderCount_;
  c->inWorld_ = false;
  MarkStale(c->layer());
  // Its contacts end now, in list order; the partners hear of it unless the
  // runtime is being torn down as a whole. Its own list finds them without
  // walking every contact.
  if (c->contactStep_ != step_) return;
  for (int at = c->firstContact_; at >= 0;) {
    Contact& k = contacts_[static_cast<size_t>(at)];
    at = k.lo == c ? k.nextLo : k.nextHi;
    if (k.dead) continue;
    k.dead = true;
    if (!k.announced || runtime_.shuttingDown()) continue;
    Collider2D* lo = k.lo;
    Collider2D* hi = k.hi;
    Deliver(lo, hi, EventKind::Exit, false);
    Deliver(hi, lo, EventKind::Exit, false);
  }
}

void Physics2DWorld::SettleMembers() {
  if (emptySlots_ == 0 && joining_.empty()) return;
  // The slots before the first emptied one stay as they are.
  size_t kept = std::min(firstEmpty_, colliders_.size());
  for (size_t i = kept; i < colliders_.size(); ++i) {
    if (!colliders_[i]) continue;
    colliders_[kept] = colliders_[i];
    colliderIds_[kept] = colliderIds_[i];
    ++kept;
  }
  colliders_.resize(kept);
  colliderIds_.resize(kept);
  emptySlots_ = 0;
  firstEmpty_ = SIZE_MAX;
  if (joining_.empty()) return;
  std::sort(joining_.begin(), joining_.end(), [](const Joining& a, const Joining& b) { return a.id < b.id; });
  // Merged in place from the back by the ids kept beside the list: the
  // colliders themselves, all over the heap, are not read.
  size_t listed = colliders_.size(), joined = joining_.size(), out = listed + joined;
  colliders_.resize(out);
  colliderIds_.resize(out);
  while (joined > 0) {
    const uint32_t id = joining_[joined - 1].id;
    --out;
    if (listed > 0 && colliderIds_[listed - 1] > id) {
      --listed;
      colliders_[out] = colliders_[listed];
      colliderIds_[out] = colliderIds_[listed];
    } else {
      --joined;
      colliders_[out] = joining_[joined].collider;
      colliderIds_[out] = id;
    }
  }
  joining_.clear();
}

// ---- snapshot ----

void Physics2DWorld::Sync() {
  SettleMembers();
  for (int l = 0; l < kLayerCount; ++l)
    if (usedLayers_ & Layers::MaskOf(l)) {
      grids_[l].members.clear();
      grids_[l].hasTrigger = false;
    }
  usedLayers_ = 0;
  const size_t n = colliders_.size();
  bodies_.resize(n);
  slots_.resize(n);
  bodyItems_.resize(n);
  chunkMembers_.resize(n);
  const size_t chunks = (n + kShapeChunk - 1) / kShapeChunk;
  chunkSpread_.resize(chunks * kLayerCount);
  RunTasks(chunks, [this, n](size_t k) {
    TakeShapes(static_cast<int>(k) * kShapeChunk, static_cast<int>(std::min(n, (k + 1) * kShapeChunk)));
  });
  // Each layer's members are its chunks' runs, in chunk order (id order).
  for (int l = 0; l < kLayerCount; ++l) {
    Grid& g = grids_[l];
    g.built = false;
    size_t count = 0;
    for (size_t k = 0; k < chunks; ++k) count += static_cast<size_t>(chunkSpread_[k * kLayerCount + static_cast<size_t>(l)].count);
    if (count == 0) continue;
    usedLayers_ |= Layers::MaskOf(l);
    g.members.resize(count);
    int* out = g.members.data();
    // In chunk order, so that the sums come out the same at any thread count.
    g.spread = Spread{};
    for (size_t k = 0; k < chunks; ++k) {
      const Spread& part = chunkSpread_[k * kLayerCount + static_cast<size_t>(l)];
      if (part.count == 0) continue;
      out = std::copy_n(chunkMembers_.begin() + static_cast<std::ptrdiff_t>(k * kShapeChunk) + part.first, part.count, out);
      g.hasTrigger = g.hasTrigger || part.trigger;
      g.spread.sum += part.sum;
      g.spread.largest = std::max(g.spread.largest, part.largest);
      g.spread.lo = glm::min(g.spread.lo, part.lo);
      g.spread.hi = glm::max(g.spread.hi, part.hi);
    }
  }
  staleLayers_ = 0;
  snapshotFrame_ = runtime_.time().frameCount;
}

void Physics2DWorld::TakeShapes(int begin, int end) {
  Spread* spread = &chunkSpread_[static_cast<size_t>(begin / kShapeChunk) * kLayerCount];
  std::fill(spread, spread + kLayerCount, Spread{});
  const auto n = static_cast<size_t>(end);
  Collider2D* const* colliders = colliders_.data();
  Slot* slots = slots_.data();
  for (auto i = static_cast<size_t>(begin); i < n; ++i) {
    // The colliders and their objects lie all over the heap: ask for every
    // line of them a few steps ahead, far enough for each miss to end
    // before the next step of the chain reads it.
    if (i + 16 < n) {
      // Points at most half a collider apart: one falls in every line it
      // spans, since it is at most two lines long.
      constexpr size_t kBytes = std::max(sizeof(BoxCollider2D), sizeof(CircleCollider2D));
      static_assert(kBytes <= 128);
      const char* c = reinterpret_cast<const char*>(colliders[i + 16]);
      __builtin_prefetch(c);
      __builtin_prefetch(c + kBytes / 2);
      __builtin_prefetch(c + kBytes - 1);
    }
    if (i + 8 < n) {
      const char* o = reinterpret_cast<const char*>(colliders[i + 8]->gameObject_);
      __builtin_prefetch(o);
      __builtin_prefetch(o + 63);
    }
    if (i + 4 < n) __builtin_prefetch(colliders[i + 4]->gameObject_->parent());
    const Collider2D* c = colliders[i];
    slots[i] = {-1, false};
    if (c->isDestroyed()) continue;
    const int layer = c->layer();
    if (layer < 0 || layer >= kLayerCount) continue;
    const Shape2D shape = c->shape();
    if (!Finite(shape.bounds)) continue;  // a broken transform touches nothing
    const bool trigger = c->isTrigger;
    const glm::vec2 size = shape.bounds.size();
    const Item item{shape.bounds.center(), 0.5f * std::max(size.x, size.y), static_cast<int>(i)};
    bodies_[i] = {shape, const_cast<Collider2D*>(c), static_cast<uint32_t>(c->id_), item.extent, trigger};
    slots[i] = {static_cast<int8_t>(layer), trigger};
    bodyItems_[i] = item;
    Spread& s = spread[layer];
    ++s.count;
    s.trigger = s.trigger || trigger;
    s.sum += item.extent;
    s.largest = std::max(s.largest, item.extent);
    s.lo = glm::min(s.lo, item.center);
    s.hi = glm::max(s.hi, item.center);
  }
  // The chunk's members by layer, each layer's run in id order.
  int at = 0;
  for (int l = 0; l < kLayerCount; ++l) {
    spread[l].first = at;
    at += spread[l].count;
  }
  int next[kLayerCount];
  for (int l = 0; l < kLayerCount; ++l) next[l] = spread[l].first;
  int* members = chunkMembers_.data() + begin;
  for (auto i = static_cast<size_t>(begin); i < n; ++i)
    if (slots[i].layer >= 0) members[next[slots[i].layer]++] = static_cast<int>(i);
}

void Physics2DWorld::EnsureSnapshot(LayerMask mask) {
  // A query reads only the grids of its layers: colliders of other layers
  // that came or went since (a bullet given back to its pool while an
  // explosion asks for the monsters) leave its answer unchanged.
  if ((staleLayers_ & mask) != 0 || snapshotFrame_ != runtime_.time().frameCount) Sync();
  EnsureGrids(mask & usedLayers_);
}

void Physics2DWorld::EnsureGrids(LayerMask layers) {
  int build[kLayerCount];
  int count = 0;
  for (int l = 0; l < kLayerCount; ++l)
    if ((layers & Layers::MaskOf(l)) && !grids_[l].built) build[count++] = l;
  // Each grid reads the snapshot and writes only itself.
  RunTasks(static_cast<size_t>(count), [&](size_t k) { BuildGrid(grids_[build[k]]); });
  for (int k = 0; k < count; ++k) grids_[build[k]].built = true;
}

void Physics2DWorld::BuildGrid(Grid& g) {
  g.big.clear();
  g.nx = g.ny = 0;
  g.reach = 0.f;
  // Read through plain pointers and locals: the grid's own buffers would
  // otherwise be read again after every store.
  const Item* bodies = bodyItems_.data();
  const int* members = g.members.data();
  const size_t count = g.members.size();
  const float largest = g.spread.largest;
  const float mean = static_cast<float>(g.spread.sum / static_cast<double>(count));
  const bool anyBig = largest > 8.f * mean;
  const float limit = anyBig ? 4.f * mean : largest;
  // Without members far larger than the rest, the snapshot's spread of the
  // layer is the cells' own.
  glm::vec2 lo = g.spread.lo, hi = g.spread.hi;
  float reach = largest;
  size_t bucketed = count;
  if (anyBig) {
    lo = glm::vec2(INFINITY);
    hi = glm::vec2(-INFINITY);
    reach = 0.f;
    bucketed = 0;
    for (size_t k = 0; k < count; ++k) {
      const Item& e = bodies[members[k]];
      if (e.extent > limit) {
        g.big.push_back(e);
        continue;
      }
      ++bucketed;
      lo = glm::min(lo, e.center);
      hi = glm::max(hi, e.center);
      reach = std::max(reach, e.extent);
    }
  }
  g.reach = reach;
  if (bucketed == 0) return;
  // Cells as wide as the largest member, fewer than about four per member.
  double cell = std::max(2.0 * reach, 1e-4);
  const double maxCells = 4.0 * static_cast<double>(bucketed) + 64.0;
  double cellsX = 0, cellsY = 0;
  for (;;) {
    cellsX = std::floor((static_cast<double>(hi.x) - lo.x) / cell) + 1;
    cellsY = std::floor((static_cast<double>(hi.y) - lo.y) / cell) + 1;
    if (cellsX * cellsY <= maxCells) break;
    cell *= 2;
  }
  const int nx = static_cast<int>(cellsX), ny = static_cast<int>(cellsY);
  const glm::vec2 origin = lo;
  const float inverseCell = static_cast<float>(1.0 / cell);
  g.nx = nx;
  g.ny = ny;
  g.origin = origin;
  g.inverseCell = inverseCell;
  const size_t cells = static_cast<size_t>(nx) * static_cast<size_t>(ny);
  // Room for the most cells this many members may take: the cell count
  // follows the members' spread, which creeps to a new peak now and then.
  g.cellStart.reserve(static_cast<size_t>(maxCells) + 1);
  g.cellStart.assign(cells + 1, 0);
  g.cellOf.resize(count);
  int* start = g.cellStart.data();
  int* cellOf = g.cellOf.data();
  for (size_t k = 0; k < count; ++k) {
    const Item& e = bodies[members[k]];
    if (e.extent > limit) {
      cellOf[k] = -1;
      continue;
    }
    const int ix = std::clamp(static_cast<int>((e.center.x - origin.x) * inverseCell), 0, nx - 1);
    const int iy = std::clamp(static_cast<int>((e.center.y - origin.y) * inverseCell), 0, ny - 1);
    cellOf[k] = ix + iy * nx;
    ++start[cellOf[k] + 1];
  }
  for (size_t i = 1; i <= cells; ++i) start[i] += start[i - 1];
  // Counting sort, stable: each cell lists its members in id order.
  g.items.resize(bucketed);
  Item* out = g.items.data();
  // The cells' lines were last read by other threads: ask for each place
  // a few members ahead (where the member will go unless others of its
  // cell come first).
  constexpr size_t kAhead = 16;
  for (size_t k = 0; k < count; ++k) {
    if (k + kAhead < count && cellOf[k + kAhead] >= 0) __builtin_prefetch(&out[start[cellOf[k + kAhead]]], 1);
    if (cellOf[k] >= 0) out[start[cellOf[k]]++] = bodies[members[k]];
  }
  // start[c] now holds the end of cell c; shift back to starts.
  for (size_t i = cells; i > 0; --i) start[i] = start[i - 1];
  start[0] = 0;
}

template <class F>
void Physics2DWorld::Query(const Grid& g, const Bounds2D& bounds, F&& visit) const {
  auto near = [&bounds](const Item& e) {
    return e.center.x + e.extent >= bounds.min.x && e.center.x - e.extent <= bounds.max.x &&
           e.center.y + e.extent >= bounds.min.y && e.center.y - e.extent <= bounds.max.y;
  };
  int x0, x1, y0, y1;
  if (g.nx > 0 && CellRange(bounds.min.x - g.reach, bounds.max.x + g.reach, g.origin.x, g.inverseCell, g.nx, x0, x1) &&
      CellRange(bounds.min.y - g.reach, bounds.max.y + g.reach, g.origin.y, g.inverseCell, g.ny, y0, y1)) {
    for (int y = y0; y <= y1; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(g.nx);
      const int begin = g.cellStart[row + static_cast<size_t>(x0)];
      const int end = g.cellStart[row + static_cast<size_t>(x1) + 1];
      for (int i = begin; i < end; ++i) {
        const Item& e = g.items[static_cast<size_t>(i)];
        if (near(e)) visit(e.body);
      }
    }
  }
  for (const Item& e : g.big)
    if (near(e)) visit(e.body);
}

// ---- contacts ----

void Physics2DWorld::FindPairs() {
  pairTasks_.clear();
  LayerMask gridLayers = 0;
  for (int a = 0; a < kLayerCount; ++a) {
    if (!(usedLayers_ & Layers::MaskOf(a))) continue;
    for (int b = a; b < kLayerCount; ++b) {
      if (!(usedLayers_ & Layers::MaskOf(b)) || !LayersCollide(a, b)) continue;
      const Grid& ga = grids_[a];
      const Grid& gb = grids_[b];
      if (!ga.hasTrigger && !gb.hasTrigger) continue;  // two solids never report
      // Walk the side whose members can make pairs, against the other's
      // grid: without triggers of its own, a layer only pairs with the
      // other's triggers.
      int walk = a, grid = b;
      if (a != b && (!ga.hasTrigger || (gb.hasTrigger && gb.members.size() < ga.members.size()))) std::swap(walk, grid);
      gridLayers |= Layers::MaskOf(grid);
      const int members = static_cast<int>(grids_[walk].members.size());
      for (int from = 0; from < members; from += kPairChunk)
        pairTasks_.push_back({static_cast<int8_t>(walk), static_cast<int8_t>(grid), !grids_[grid].hasTrigger, from,
                              std::min(from + kPairChunk, members)});
    }
  }
  EnsureGrids(gridLayers);
  const size_t tasks = pairTasks_.size();
  if (taskPairs_.size() < tasks) taskPairs_.resize(tasks);
  // Each task's buffer keeps room for twice its share of the last step's
  // pairs: one chunk's count varies more than the total, and a buffer
  // growing mid-battle would allocate.
  const size_t room = 2 * pairs_.size() / std::max<size_t>(tasks, 1) + kPairChunk;
  for (size_t t = 0; t < tasks; ++t)
    if (taskPairs_[t].capacity() < room) taskPairs_[t].reserve(room + room / 2);
  RunTasks(tasks, [this](size_t t) { RunPairTask(t); });

  // Every task's pairs are sorted; merge them by key (keys are unique).
  pairs_.clear();
  mergeHeads_.clear();
  mergeAt_.assign(tasks, 0);
  const auto later = [](const std::pair<uint64_t, size_t>& x, const std::pair<uint64_t, size_t>& y) {
    return x.first > y.first;
  };
  for (size_t t = 0; t < tasks; ++t)
    if (!taskPairs_[t].empty()) mergeHeads_.push_back({taskPairs_[t].front().key, t});
  if (mergeHeads_.size() == 1) {
    const std::vector<Pair>& only = taskPairs_[mergeHeads_.front().second];
    pairs_.assign(only.begin(), only.end());
    return;
  }
  std::make_heap(mergeHeads_.begin(), mergeHeads_.end(), later);
  while (!mergeHeads_.empty()) {
    std::pop_heap(mergeHeads_.begin(), mergeHeads_.end(), later);
    const size_t t = mergeHeads_.back().second;
    const std::vector<Pair>& run = taskPairs_[t];
    size_t& at = mergeAt_[t];
    // Take the run's pairs up to the next head's key in one go.
    const uint64_t until = mergeHeads_.size() > 1 ? mergeHeads_.front().first : UINT64_MAX;
    do pairs_.push_back(run[at++]);
    while (at < run.size() && run[at].key < until);
    if (at < run.size()) {
      mergeHeads_.back().first = run[at].key;
      std::push_heap(mergeHeads_.begin(), mergeHeads_.end(), later);
    } else {
      mergeHeads_.pop_back();
    }
  }
}

void Physics2DWorld::RunPairTask(size_t index) {
  const PairTask& task = pairTasks_[index];
  std::vector<Pair>& out = taskPairs_[index];
  out.clear();
  const Grid& walk = grids_[task.walk];
  const Grid& grid = grids_[task.grid];
  const bool same = task.walk == task.grid;
  auto test = [this, &out](int a, int b) {
    const Body& x = bodies_[static_cast<size_t>(a)];
    const Body& y = bodies_[static_cast<size_t>(b)];
    if (!x.trigger && !y.trigger) return;
    if (!x.shape.bounds.Overlaps(y.shape.bounds) || !ShapesOverlap(x.shape, y.shape)) return;
    const int lo = std::min(a, b), hi = std::max(a, b);
    out.push_back({(uint64_t{bodies_[static_cast<size_t>(lo)].id} << 32) | bodies_[static_cast<size_t>(hi)].id, lo, hi});
  };
  for (int k = task.begin; k < task.end; ++k) {
    const int a = walk.members[static_cast<size_t>(k)];
    const Body& x = bodies_[static_cast<size_t>(a)];
    if (task.needTrigger && !x.trigger) continue;
    Query(grid, x.shape.bounds, [&](int b) {
      if (!same || b > a) test(a, b);
    });
  }
  // The walkers come in id order: a run whose walkers are the pairs' lower
  // ids is often ordered already.
  const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  if (!std::is_sorted(out.begin(), out.end(), byKey)) std::sort(out.begin(), out.end(), byKey);
}

void Physics2DWorld::Step() {
  Sync();
  FindPairs();

  // Merge the last step's contacts with this step's pairs, both by key.
  nextContacts_.clear();
  events_.clear();
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < pairs_.size()) {
    if (i < contacts_.size() && contacts_[i].dead) {
      ++i;
      continue;
    }
    const bool haveOld = i < contacts_.size();
    const bool haveNew = j < pairs_.size();
    if (haveOld && (!haveNew || contacts_[i].key < pairs_[j].key)) {
      const Contact& old = contacts_[i++];
      if (old.announced) events_.push_back({EventKind::Exit, -1, old.lo, old.hi});
      continue;
    }
    const Pair& p = pairs_[j++];
    Collider2D* lo = bodies_[static_cast<size_t>(p.lo)].collider;
    Collider2D* hi = bodies_[static_cast<size_t>(p.hi)].collider;
    bool announced = false;
    if (haveOld && contacts_[i].key == p.key) {
      announced = contacts_[i].announced;
      ++i;
    }
    events_.push_back({announced ? EventKind::Stay : EventKind::Enter, static_cast<int>(nextContacts_.size()), lo, hi});
    nextContacts_.push_back({p.key, lo, hi, false, false});
    nextContacts_.back().announced = announced;
  }
  contacts_.swap(nextContacts_);
  LinkContacts();

  // Callbacks may disable or destroy colliders: a contact that ended
  // meanwhile is skipped (its exit, if due, was told when it ended).
  // The colliders told, their objects and their components lie all over
  // the heap: they are asked for a few events ahead, in stages (the
  // colliders, their objects, the objects' component lists, the
  // components), each stage reading what the one before asked for, so that
  // the misses of several contacts overlap. Only the colliders of a contact
  // still going are read: one that left the world may be gone.
  const auto going = [this](size_t k) -> const Event* {
    if (k >= events_.size()) return nullptr;
    const Event& next = events_[k];
    return next.kind != EventKind::Exit && contacts_[static_cast<size_t>(next.contact)].dead ? nullptr : &next;
  };
  for (size_t e = 0; e < events_.size(); ++e) {
    if (const Event* next = going(e + 12))
      for (const Collider2D* c : {next->lo, next->hi}) __builtin_prefetch(c);
    if (const Event* next = going(e + 8))
      for (const Collider2D* c : {next->lo, next->hi}) c->gameObject_->PrefetchContactState();
    if (const Event* next = going(e + 4))
      for (const Collider2D* c : {next->lo, next->hi})
        if (const GameObject& o = *c->gameObject_; o.takesContacts()) __builtin_prefetch(o.components().data());
    if (const Event* next = going(e + 2))
      for (const Collider2D* c : {next->lo, next->hi})
        if (const GameObject& o = *c->gameObject_; o.takesContacts())
          // The first few: most objects that take contacts have no more.
          for (size_t i = 0; i < o.components().size() && i < 4; ++i) __builtin_prefetch(o.components()[i].get());
    const Event ev = events_[e];
    if (ev.kind == EventKind::Exit) {
      Deliver(ev.lo, ev.hi, EventKind::Exit, false);
      Deliver(ev.hi, ev.lo, EventKind::Exit, false);
      continue;
    }
    Contact& k = contacts_[static_cast<size_t>(ev.contact)];
    if (k.dead || !Live(ev.lo) || !Live(ev.hi)) continue;
    k.announced = true;
    Deliver(ev.lo, ev.hi, ev.kind, true);
    if (!contacts_[static_cast<size_t>(ev.contact)].dead) Deliver(ev.hi, ev.lo, ev.kind, true);
  }
}

void Physics2DWorld::LinkContacts() {
  ++step_;
  // Backwards, each contact put in front: every list ends in list order.
  for (size_t k = contacts_.size(); k-- > 0;) {
    // Ask for the colliders, then their objects (read when the contacts
    // are told), a few contacts ahead.
    if (k >= 8) {
      __builtin_prefetch(contacts_[k - 8].lo);
      __builtin_prefetch(contacts_[k - 8].hi);
    }
    if (k >= 4) {
      __builtin_prefetch(contacts_[k - 4].lo->gameObject_);
      __builtin_prefetch(contacts_[k - 4].hi->gameObject_);
    }
    Contact& contact = contacts_[k];
    for (Collider2D* c : {contact.lo, contact.hi}) {
      (c == contact.lo ? contact.nextLo : contact.nextHi) = c->contactStep_ == step_ ? c->firstContact_ : -1;
      c->firstContact_ = static_cast<int>(k);
      c->contactStep_ = step_;
    }
  }
}

void Physics2DWorld::Deliver(Collider2D* self, Collider2D* other, EventKind kind, bool requireLive) {
  GameObject& object = self->gameObject();
  if (!object.takesContacts()) return;
  const size_t n = object.components().size();
  for (size_t i = 0; i < n && i < object.components().size(); ++i) {
    if (requireLive && (!Live(self) || !Live(other))) return;
    Component* c = object.components()[i].get();
    if (!c->isActiveAndEnabled() || c->isDestroyed()) continue;
    switch (kind) {
      case EventKind::Enter: c->OnContactEnter(*self, *other); break;
      case EventKind::Stay: c->OnContactStay(*self, *other); break;
      case EventKind::Exit: c->OnContactExit(*self, *other); break;
    }
  }
}

// ---- queries ----

int Physics2DWorld::Overlap(const Shape2D& query, LayerMask mask, std::span<Collider2D*> results) {
  if (results.empty()) return 0;
  EnsureSnapshot(mask);
  hits_.clear();
  for (int l = 0; l < kLayerCount; ++l) {
    if (!(mask & usedLayers_ & Layers::MaskOf(l))) continue;
    Query(grids_[l], query.bounds, [&](int m) {
      const Body& b = bodies_[static_cast<size_t>(m)];
      if (!b.shape.bounds.Overlaps(query.bounds) || !ShapesOverlap(query, b.shape)) return;
      __builtin_prefetch(b.collider);
      hits_.push_back({DistanceSq(b.shape.center, query.center), b.id, m, 0.f, {}});
    });
  }
  // Whether each still lives once all are found: the colliders lie all
  // over the heap, and each was asked for as it was found.
  std::erase_if(hits_, [this](const Hit& h) { return !Live(bodies_[static_cast<size_t>(h.body)].collider); });
  const auto before = [](const Hit& x, const Hit& y) { return x.order < y.order || (x.order == y.order && x.id < y.id); };
  const size_t n = std::min(hits_.size(), results.size());
  std::partial_sort(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(n), hits_.end(), before);
  for (size_t i = 0; i < n; ++i) results[i] = bodies_[static_cast<size_t>(hits_[i].body)].collider;
  return static_cast<int>(n);
}

int Physics2DWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                            std::span<RayHit2D> results) {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (results.empty() || !(length > 0.f) || !(distance >= 0.f)) return 0;
  const glm::vec2 dir = direction / length;
  EnsureSnapshot(mask);
  hits_.clear();
  const glm::vec2 end = std::isfinite(distance) ? origin + dir * distance : origin + dir * 1e30f;
  const Bounds2D reach{glm::min(origin, end), glm::max(origin, end)};
  for (int l = 0; l < kLayerCount; ++l) {
    if (!(mask & usedLayers_ & Layers::MaskOf(l))) continue;
    Query(grids_[l], reach, [&](int m) {
      const Body& b = bodies_[static_cast<size_t>(m)];
      float t;
      glm::vec2 normal;
      if (!b.shape.bounds.Overlaps(reach) || !RaycastShape(b.shape, origin, dir, distance, t, normal) ||
          !Live(b.collider))
        return;
      hits_.push_back({t, b.id, m, t, normal});
    });
  }
  const auto before = [](const Hit& x, const Hit& y) { return x.order < y.order || (x.order == y.order && x.id < y.id); };
  const size_t n = std::min(hits_.size(), results.size());
  std::partial_sort(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(n), hits_.end(), before);
  for (size_t i = 0; i < n; ++i) {
    const Hit& h = hits_[i];
    results[i] = {bodies_[static_cast<size_t>(h.body)].collider, origin + dir * h.distance, h.normal, h.distance,
                  distance > 0.f && std::isfinite(distance) ? h.distance / distance : 0.f};
  }
  return static_cast<int>(n);
}

}  // namespace engine
