#pragma once
// Short-lived arrays of power-of-two lengths (1 up to 2^29), reused instead
// of made anew. Each element type has its own pool for the whole run.
//
//   auto hits = ArrayPool<Hit>::Claim(100);   // 128 elements
//   int n = Query(hits->data(), hits.size());
//   ArrayPool<Hit>::Release(std::move(hits));
//
// Claim rounds the length up to the next power of two (1 for a minimum of 1
// or less) and refuses a minimum above 2^29 with std::length_error "Too high
// minimum length". A claimed array keeps whatever its last user left in it:
// callers track how many elements they filled. It is a move-only handle, so
// it has one owner and cannot be returned twice; a handle that goes out of
// scope returns its array.
//
// Any thread: claims and releases of one element type share one lock, held
// only for the pool's own push or pop; new arrays are made outside it.

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class ArrayPool {
 public:
  static constexpr int kMaxPower = 29;

  class Handle {
   public:
    Handle() = default;
    Handle(Handle&& other) noexcept
        : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)), power_(other.power_) {}
    Handle& operator=(Handle&& other) noexcept {
      if (this != &other) {
        ArrayPool::Release(std::move(*this));
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        power_ = other.power_;
      }
      return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { ArrayPool::Release(std::move(*this)); }

    T* data() const { return data_.get(); }
    size_t size() const { return size_; }
    T& operator[](size_t i) const { return data_[i]; }
    std::span<T> span() const { return {data_.get(), size_}; }
    explicit operator bool() const { return static_cast<bool>(data_); }

   private:
    friend class ArrayPool;
    Handle(std::unique_ptr<T[]> data, int power)
        : data_(std::move(data)), size_(size_t{1} << power), power_(power) {}
    std::unique_ptr<T[]> data_;
    size_t size_ = 0;
    int power_ = 0;
  };

  // An array of the smallest power-of-two length that is at least
  // minimumLength: an idle one of that length, or a new one.
  static Handle Claim(long long minimumLength) {
    int power = 0;
    while (power <= kMaxPower && (1LL << power) < minimumLength) ++power;
    if (power > kMaxPower) throw std::length_error("Too high minimum length");
    std::unique_ptr<T[]> data;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      auto& stack = stacks_[static_cast<size_t>(power)];
      if (!stack.empty()) {
        data = std::move(stack.back());
        stack.pop_back();
      }
    }
    if (!data) data = std::make_unique<T[]>(size_t{1} << power);
    return Handle(std::move(data), power);
  }

  // Pools the array, contents and all; the handle is left empty. An empty
  // handle (already released) pools nothing.
  static void Release(Handle&& handle) {
    std::unique_ptr<T[]> data = std::move(handle.data_);
    handle.size_ = 0;
    if (!data) return;
    std::lock_guard<std::mutex> hold(mutex_);
    stacks_[static_cast<size_t>(handle.power_)].push_back(std::move(data));
  }

  // Idle arrays of length 2^power (tests).
  static size_t idleCount(int power) {
    std::lock_guard<std::mutex> hold(mutex_);
    return stacks_[static_cast<size_t>(power)].size();
  }

 private:
  static inline std::mutex mutex_;
  static inline std::array<std::vector<std::unique_ptr<T[]>>, kMaxPower + 1> stacks_;
};
