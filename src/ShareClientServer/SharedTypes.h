#pragma once
// Vocabulary of the shared records.
//
// Records of the player's data and of the protocol are plain structs whose
// JSON form is declared with ENGINE_JSON_RECORD / ENGINE_JSON_DEFINE. Their
// fields keep the distinctions the stored format makes:
//   Text        a text that may be null (written as null) or empty;
//   Ref<T>      a reference to a record that copies share; null allowed;
//   ListRef<T>  a list that copies share; null allowed;
//   MapRef<K,V> an insertion-ordered map that copies share; null allowed.
// A record's copy constructor copies these handles, so a copy shares what its
// source refers to; a deep copy is spelled out where a record needs one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/OrderedMap.h"

using Text = std::optional<std::string>;

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using ListRef = std::shared_ptr<std::vector<T>>;

template <class K, class V>
using MapRef = std::shared_ptr<engine::OrderedMap<K, V>>;

template <class T, class... Args>
Ref<T> New(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

template <class T>
ListRef<T> NewList(std::vector<T> items = {}) {
  return std::make_shared<std::vector<T>>(std::move(items));
}

template <class K, class V>
MapRef<K, V> NewMap() {
  return std::make_shared<engine::OrderedMap<K, V>>();
}

inline bool IsNullOrEmpty(const Text& text) { return !text || text->empty(); }

// The text, or "" when null.
inline std::string_view TextOf(const Text& text) {
  return text ? std::string_view(*text) : std::string_view();
}
