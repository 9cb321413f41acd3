#pragma once
// The two ways configuration arrays are indexed:
//   per level  level L (counting from 1) reads entry min(L, length) - 1, so a
//              level past the end takes the last entry; level 0 or below has
//              no entry;
//   clamped    index i (counting from 0) reads entry min(i, length - 1); a
//              negative index has no entry.
// A null or empty array has no entry either. Each lookup answers a pointer
// to the entry, or nullptr, so that the caller picks its own fallback.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ShareClientServer/SharedTypes.h"

struct ConfigArrays {
  template <class T>
  static const T* PerLevel(const ListRef<T>& list, int64_t level) {
    if (!list || list->empty() || level <= 0) return nullptr;
    const std::size_t n = list->size();
    const std::size_t i = static_cast<uint64_t>(level) >= n ? n - 1 : static_cast<std::size_t>(level - 1);
    return &(*list)[i];
  }

  template <class T>
  static const T* Clamped(const ListRef<T>& list, int64_t index) {
    if (!list || list->empty() || index < 0) return nullptr;
    const std::size_t n = list->size();
    const std::size_t i = static_cast<uint64_t>(index) >= n ? n - 1 : static_cast<std::size_t>(index);
    return &(*list)[i];
  }

  // Entry `index` when it exists (no clamping).
  template <class T>
  static const T* At(const ListRef<T>& list, int64_t index) {
    if (!list || index < 0 || static_cast<uint64_t>(index) >= list->size()) return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
  }

  template <class T>
  static T PerLevelOr(const ListRef<T>& list, int64_t level, T fallback) {
    const T* p = PerLevel(list, level);
    return p ? *p : fallback;
  }
  template <class T>
  static T ClampedOr(const ListRef<T>& list, int64_t index, T fallback) {
    const T* p = Clamped(list, index);
    return p ? *p : fallback;
  }
  template <class T>
  static T AtOr(const ListRef<T>& list, int64_t index, T fallback) {
    const T* p = At(list, index);
    return p ? *p : fallback;
  }

  // Length of a list that may be null.
  template <class T>
  static std::size_t SizeOf(const ListRef<T>& list) {
    return list ? list->size() : 0;
  }
};
