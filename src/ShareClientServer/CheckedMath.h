#pragma once
// 64-bit arithmetic of the game's rules that never overflows: results that
// do not fit are held at the 64-bit limits.

#include <cstdint>
#include <limits>

namespace checked {

inline constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A 128-bit value held at the 64-bit limits.
constexpr int64_t Saturate(__int128 v) {
  if (v > kMax) return kMax;
  if (v < kMin) return kMin;
  return static_cast<int64_t>(v);
}

constexpr int64_t Add(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
  return r;
}

constexpr int64_t Sub(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kMax : kMin;
  return r;
}

constexpr int64_t Mul(int64_t a, int64_t b) { return Saturate(static_cast<__int128>(a) * b); }

// a * b / divisor with the product in 128 bits, truncating toward zero.
// divisor must not be 0.
constexpr int64_t MulDiv(int64_t a, int64_t b, int64_t divisor) {
  return Saturate(static_cast<__int128>(a) * b / divisor);
}

}  // namespace checked
