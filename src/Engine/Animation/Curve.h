#pragma once
// A curve over time or life: keys (time, value) joined by straight lines,
// held flat before the first key and after the last. No keys reads 1.

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

class Curve {
 public:
  struct Key {
    float time;
    float value;
  };
  Curve() = default;
  Curve(std::initializer_list<Key> keys) : keys_(keys) {}
  static Curve Constant(float value) { return Curve{{0.f, value}}; }
  static Curve Linear(float from, float to) { return Curve{{0.f, from}, {1.f, to}}; }

  // Keys must be added in time order.
  void AddKey(float time, float value) { keys_.push_back({time, value}); }
  float Evaluate(float t) const;
  bool empty() const { return keys_.empty(); }
  float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  std::vector<Key> keys_;
};

inline float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 1.f;
  if (t <= keys_.front().time) return keys_.front().value;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const Key& b = keys_[i];
    if (t < b.time) {
      const Key& a = keys_[i - 1];
      return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
    }
  }
  return keys_.back().value;
}

}  // namespace engine
