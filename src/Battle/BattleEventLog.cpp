#include "Battle/BattleEventLog.h"

#include <array>
#include <bit>

#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// The hash takes a record's 37 bytes in this order, each field low byte
// first: frame (4), kind (1), unit (4), team (4), a (8), b (8), x (4), y (4).
// FNV-1a folds a zero byte in by the multiplication alone, so a run of k
// zero bytes is one multiplication by the prime's k-th power: only the bytes
// that are set cost a step of the (serial) chain. Most of a record's bytes
// are zero (the high bytes of small numbers, the positions of a hit).
constexpr int kRecordBytes = 37;

constexpr std::array<uint64_t, kRecordBytes + 1> PrimePowers() {
  std::array<uint64_t, kRecordBytes + 1> powers{};
  powers[0] = 1;
  for (int k = 1; k <= kRecordBytes; ++k) powers[k] = powers[k - 1] * kFnvPrime;
  return powers;
}
constexpr std::array<uint64_t, kRecordBytes + 1> kPrimePowers = PrimePowers();

// Bit i set when byte i (from the low end) of the word is not zero.
uint64_t SetBytes(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t high = (((word & kLow7) + kLow7) | word) & ~kLow7;
  // Bit 7 of each byte to bit 56 + the byte's index: the products' bits
  // never meet, so nothing carries.
  return ((high >> 7) * 0x0102040810204080ull) >> 56;
}

uint64_t HashRecord(uint64_t hash, int32_t frame, BattleEventKind kind, int32_t unit, int32_t team, int64_t a,
                    int64_t b, float x, float y) {
  const uint64_t f = static_cast<uint32_t>(frame), u = static_cast<uint32_t>(unit), t = static_cast<uint32_t>(team);
  const uint64_t ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
  const uint64_t ux = std::bit_cast<uint32_t>(x), uy = std::bit_cast<uint32_t>(y);
  // The 37 bytes as five words, byte i of the record at bits 8 * (i % 8) of word i / 8.
  const uint64_t words[5] = {
      f | uint64_t{static_cast<uint8_t>(kind)} << 32 | u << 40,
      u >> 24 | t << 8 | ua << 40,
      ua >> 24 | ub << 40,
      ub >> 24 | ux << 40,
      ux >> 24 | uy << 8,
  };
  uint64_t set = SetBytes(words[0]) | SetBytes(words[1]) << 8 | SetBytes(words[2]) << 16 |
                 SetBytes(words[3]) << 24 | SetBytes(words[4]) << 32;
  if (set == 0) return hash * kPrimePowers[kRecordBytes];
  int i = std::countr_zero(set);
  if (i > 0) hash *= kPrimePowers[static_cast<std::size_t>(i)];
  for (;;) {
    const uint64_t byte = (words[i >> 3] >> (8 * (i & 7))) & 0xFF;
    set &= set - 1;
    const int next = set ? std::countr_zero(set) : kRecordBytes;
    // This byte, then the zero bytes up to the next set one.
    hash = (hash ^ byte) * kPrimePowers[static_cast<std::size_t>(next - i)];
    if (!set) return hash;
    i = next;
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
  hash_ = HashRecord(hash_, at, kind, unit, team, a, b, x, y);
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
