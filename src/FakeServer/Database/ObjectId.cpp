/*
 * Makes row ids and player numbers from clock ticks plus random bits. NewId and NewGid each lock
 * the shared state, take a tick value above the last one handed out, draw, and pass both to a
 * function that only combines them. SetGenerator and Seed replace the random source alone; the
 * ticks still come from the clock.
 */
#include "FakeServer/Database/ObjectId.h"

#include <charconv>
#include <limits>
#include <mutex>
#include <random>

#include "Engine/Random.h"
#include "FakeServer/Database/DatabaseTexts.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

// The mutex guards both generator and lastTicks. The helpers below do not lock, so their callers
// must hold it. As std::mutex is not recursive, a custom generator must not call NewId, NewGid or
// SetGenerator.
struct State {
  std::mutex mutex;
  ObjectId::Generator generator;  // empty: the engine's
  int64_t lastTicks = std::numeric_limits<int64_t>::min();
};

State& TheState() {
  static State state;
  return state;
}

uint64_t Draw64(State& state) {
  return state.generator ? state.generator() : engine::Random::Generator()();
}

// Uniform in [0, n) by rejection, so that every value is equally likely.
uint64_t DrawBelow(State& state, uint64_t n) {
  // For n = 1000 the limit is 18446744073709551000; draws from there up are repeated, as they
  // would make the remainders 0 to 615 likelier. n must not be 0.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % n;
  for (;;) {
    const uint64_t r = Draw64(state);
    if (r < limit) return r % n;
  }
}

// The clock's ticks, or one past the last ones handed out when the clock
// has not moved beyond them.
int64_t NextTicks(State& state) {
  const int64_t clockTicks = TimeUtils::UtcNow().Ticks();
  // If the clock reads 100 twice, the calls get 100 and 101; if it steps back, counting goes on
  // from the last value.
  const int64_t ticks = clockTicks > state.lastTicks ? clockTicks : state.lastTicks + 1;
  state.lastTicks = ticks;
  return ticks;
}

}  // namespace

std::string ObjectId::IdFromTicks(int64_t ticks, std::string_view hex4) {
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, ticks);
  std::string id(digits, r.ptr);
  id.append(consts::ObjectIdSeparator);
  id.append(hex4);
  return id;
}

int64_t ObjectId::GidFromTicks(int64_t ticks, int32_t draw) {
  // Two's-complement wrap-around, done on unsigned values.
  const uint64_t bits = static_cast<uint64_t>(ticks) * 1000u + static_cast<uint64_t>(static_cast<int64_t>(draw));
  const auto v = static_cast<int64_t>(bits);
  if (v == 0) return 1;
  // The lowest int64_t has no positive counterpart, so negating it would overflow; with this case
  // and the one for 0, the result is always above 0.
  if (v == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::max();
  return v < 0 ? -v : v;
}

std::string ObjectId::NewId() {
  static constexpr char kHex[] = "0123456789abcdef";
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  const int64_t ticks = NextTicks(state);
  const uint64_t bits = Draw64(state);
  // The low 16 bits of the draw, highest four first: 0x1a2f gives 1a2f.
  const char hex4[4] = {kHex[(bits >> 12) & 0xF], kHex[(bits >> 8) & 0xF], kHex[(bits >> 4) & 0xF], kHex[bits & 0xF]};
  return IdFromTicks(ticks, std::string_view(hex4, 4));
}

int64_t ObjectId::NewGid() {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  const int64_t ticks = NextTicks(state);
  const auto draw = static_cast<int32_t>(DrawBelow(state, 1000));
  return GidFromTicks(ticks, draw);
}

ObjectId::Generator ObjectId::SetGenerator(Generator generator) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  Generator previous = std::move(state.generator);
  state.generator = std::move(generator);
  return previous;
}

void ObjectId::Seed(uint64_t seed) {
  // Shared ownership lets copies of the lambda advance one engine instead of each repeating the
  // sequence.
  SetGenerator([engine = std::make_shared<std::mt19937_64>(seed)] { return (*engine)(); });
}
