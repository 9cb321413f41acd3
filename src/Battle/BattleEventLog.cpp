#include "Battle/BattleEventLog.h"

#include <bit>
#include <type_traits>

#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

template <class T>
void Mix(uint64_t& hash, T value) {
  using U = std::conditional_t<sizeof(T) == 8, uint64_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint8_t>>;
  U bits;
  if constexpr (std::is_floating_point_v<T>) {
    bits = std::bit_cast<U>(value);
  } else {
    bits = static_cast<U>(value);
  }
#pragma GCC unroll 8
  for (std::size_t i = 0; i < sizeof(U); ++i) {
    hash ^= static_cast<uint8_t>(bits >> (8 * i));
    hash *= kFnvPrime;
  }
}

int64_t EngineFrame() { return engine::Runtime::HasCurrent() ? engine::Time::frameCount() : 0; }

}  // namespace

BattleEventLog::BattleEventLog(std::size_t capacity) : ring_(capacity > 0 ? capacity : 1) { Reset(); }

void BattleEventLog::Reset() {
  count_ = 0;
  next_ = 0;
  firstKept_ = 0;
  hash_ = kFnvOffset;
  originFrame_ = EngineFrame();
}

void BattleEventLog::SetCapacity(std::size_t capacity) {
  ring_.assign(capacity > 0 ? capacity : 1, BattleEvent{});
  firstKept_ = count_;  // serials go on; what was kept is gone
  next_ = static_cast<std::size_t>(count_ % ring_.size());
}

int32_t BattleEventLog::frame() const { return static_cast<int32_t>(EngineFrame() - originFrame_); }

void BattleEventLog::Publish(BattleEventKind kind, int32_t unit, int32_t team, int64_t a, int64_t b, float x,
                             float y) {
  const int32_t at = frame();
  uint64_t hash = hash_;
  Mix(hash, at);
  Mix(hash, static_cast<uint8_t>(kind));
  Mix(hash, unit);
  Mix(hash, team);
  Mix(hash, a);
  Mix(hash, b);
  Mix(hash, x);
  Mix(hash, y);
  hash_ = hash;
  BattleEvent& slot = ring_[next_];
  slot.frame = at;
  slot.kind = kind;
  slot.unit = unit;
  slot.team = team;
  slot.a = a;
  slot.b = b;
  slot.x = x;
  slot.y = y;
  next_ = next_ + 1 == ring_.size() ? 0 : next_ + 1;
  ++count_;
}

std::vector<BattleEvent> BattleEventLog::Since(uint64_t serial) const {
  std::vector<BattleEvent> out;
  ForEachSince(serial, [&](const BattleEvent& e) { out.push_back(e); });
  return out;
}
