/*
 * Runs the registered parts' frame work in two passes: Decide spread over jobs, then Apply one
 * part at a time in creation order. A part that starts or rejoins waits in joining_ until Settle
 * merges it into parts_, which stays sorted by order_. Leaving only blanks an entry there, so
 * indices hold while Run walks the list.
 */
#include "Battle/BattleParallelPhase.h"

#include <algorithm>

#include "Battle/SimpleMoveSystem.h"
#include "Engine/GameObject.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Runtime.h"

namespace {

// Components are made on the main thread only: the count is their creation order.
uint64_t g_nextOrder = 0;

constexpr std::size_t kRoom = 2 * SimpleMoveSystem::kMaxMovers;

}  // namespace

// ---- The part ------------------------------------------------------------------------------

ParallelPart::ParallelPart() : order_(++g_nextOrder) {}

ParallelPart::~ParallelPart() {
  if (listed_ && self_) LeavePhase(*self_);
}

void ParallelPart::StartPhase(engine::Component& self) {
  started_ = true;
  JoinPhase(self);
}

void ParallelPart::JoinPhase(engine::Component& self) {
  self_ = &self;
  // Until its Start the part waits: Start joins it.
  if (!started_ || listed_) return;
  BattleParallelPhase::Of(self.gameObject().runtime()).Join(*this);
}

void ParallelPart::LeavePhase(engine::Component& self) {
  if (!listed_) return;
  listed_ = false;
  if (BattleParallelPhase* phase = self.gameObject().runtime().FindService<BattleParallelPhase>()) phase->Leave(*this);
}

// ---- The phase -----------------------------------------------------------------------------

BattleParallelPhase::BattleParallelPhase(engine::Runtime& runtime) : runtime_(runtime) {
  parts_.reserve(kRoom);
  joining_.reserve(256);
  applies_.reserve(kRoom);
  // After every Update, before the movement step (order 0).
  systemId_ = runtime.AddSystem(engine::FramePhase::Update, -1, [this] { Run(); });
}

BattleParallelPhase::~BattleParallelPhase() {
  // A part can outlive the phase. Were its flag left set, a later JoinPhase would return early and
  // never list it.
  for (const Entry& e : parts_)
    if (e.part) e.part->listed_ = false;
  for (ParallelPart* part : joining_) part->listed_ = false;
  if (!runtime_.shuttingDown()) runtime_.RemoveSystem(systemId_);
}

BattleParallelPhase& BattleParallelPhase::Of(engine::Runtime& runtime) {
  return runtime.Service<BattleParallelPhase>();
}

void BattleParallelPhase::Join(ParallelPart& part) {
  part.listed_ = true;
  joining_.push_back(&part);
}

void BattleParallelPhase::Leave(ParallelPart& part) {
  // A part that joined since the last Settle is only here, so it can be erased outright.
  if (auto it = std::find(joining_.begin(), joining_.end(), &part); it != joining_.end()) {
    joining_.erase(it);
    return;
  }
  // A blanked entry keeps its order number, so the list stays sorted for this search.
  auto it = std::lower_bound(parts_.begin(), parts_.end(), part.order_,
                             [](const Entry& e, uint64_t order) { return e.order < order; });
  // Its entry stays, empty, until the next phase: a part leaving during
  // the applies is not applied.
  if (it != parts_.end() && it->part == &part) {
    it->part = nullptr;
    leftAny_ = true;
  }
}

void BattleParallelPhase::Settle() {
  // Blanks go first: the Decide pass uses each entry's part without a null check.
  if (leftAny_) {
    std::erase_if(parts_, [](const Entry& e) { return e.part == nullptr; });
    leftAny_ = false;
  }
  if (joining_.empty()) return;
  std::sort(joining_.begin(), joining_.end(),
            [](const ParallelPart* a, const ParallelPart* b) { return a->order_ < b->order_; });
  // Merged in from the back, in place: both lists are in creation order.
  std::size_t i = parts_.size(), j = joining_.size();
  parts_.resize(i + j, Entry{0, nullptr});
  // With orders 1, 4 listed and 2, 5 joining, it writes 5, 4, 2 from the back; 1 is already in
  // place when j reaches 0.
  for (std::size_t out = parts_.size(); j > 0;) {
    if (i > 0 && parts_[i - 1].order > joining_[j - 1]->order_) {
      parts_[--out] = parts_[--i];
    } else {
      ParallelPart* p = joining_[--j];
      parts_[--out] = Entry{p->order_, p};
    }
  }
  joining_.clear();
}

void BattleParallelPhase::Run() {
  Settle();
  const std::size_t n = parts_.size();
  applies_.resize(n);
  // Each index writes only its own applies_ slot, so the result doesn't depend on which job
  // finishes first.
  engine::jobs::ParallelFor(static_cast<int>(n), kGrain, [this](int k) {
    const auto i = static_cast<std::size_t>(k);
    ParallelPart* part = parts_[i].part;
    const engine::Component* self = part->self_;
    applies_[i] = self->isActiveAndEnabled() && !self->isDestroyed() && part->Decide();
  });
  // A part joining during an Apply lands in joining_ and waits for the next Run, so n stays valid.
  for (std::size_t i = 0; i < n; ++i) {
    if (!applies_[i]) continue;
    ParallelPart* part = parts_[i].part;
    if (!part) continue;
    const engine::Component* self = part->self_;
    // Checked again because an earlier Apply may have disabled or destroyed this component since
    // its Decide.
    if (self->isActiveAndEnabled() && !self->isDestroyed()) part->Apply();
  }
}
