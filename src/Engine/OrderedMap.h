// engine::OrderedMap: a hash map that remembers insertion order.
//
// Entries live in their own nodes (stable addresses), listed in insertion
// order in a vector; a hash set of node pointers gives O(1) lookup. Iteration
// yields std::pair<const K, V>& in insertion order, like std::map's entries.
//
//   find / contains / count / at / operator[]   O(1) expected
//   operator[] / try_emplace / insert_or_assign append a new key at the end
//   erase(key) / erase(it)                      O(n): the rest keep their order
//   reserve(n)                                  avoids rehashing while filling
//
// Equality compares the entries in order (two maps holding the same entries in
// another order are different). Iterators stay valid across inserts that do
// not reallocate the order vector (reserve first) and are invalidated by
// erase; references to entries stay valid until the entry is erased.
//
// With std::string keys, find/contains/count/at accept std::string_view (and
// string literals) without building a std::string.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

// Two structures describe the same entries: order_ owns the nodes and fixes their order, index_
// finds a node by its key. Between calls each node of order_ is in index_ once, and its pos equals
// its place in order_. Append and EraseAt keep both in step one entry at a time, so changes should
// go through them.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;
  using reference = value_type&;
  using const_reference = const value_type&;

 private:
  // One heap allocation per entry. Growing or shifting order_ moves only the pointers, which is
  // why references to entries survive it.
  struct Node {
    template <class... Args>
    explicit Node(std::size_t position, Args&&... args) : kv(std::forward<Args>(args)...), pos(position) {}
    value_type kv;
    // Leads from a node found by key to its iterator without a search; EraseAt renumbers it.
    std::size_t pos;  // index in order_
  };
  using NodePtr = std::unique_ptr<Node>;

  // Lookup key type accepted besides K: std::string_view for string keys.
  static constexpr bool kStringKey = std::is_same_v<K, std::string>;
  using AltKey = std::conditional_t<kStringKey, std::string_view, K>;

  // Hashes a stored node by its key, so a node and a bare key with equal keys land in the same
  // bucket. is_transparent lets index_.find take a key directly, with no Node built for the
  // search.
  struct NodeHash {
    using is_transparent = void;
    [[no_unique_address]] Hash hash;
    std::size_t operator()(const Node* n) const { return hash(n->kv.first); }
    std::size_t operator()(const K& k) const { return hash(k); }
    std::size_t operator()(const AltKey& k) const
      requires(kStringKey)
    {
      // std::hash<std::string> and std::hash<std::string_view> agree on equal text.
      return std::hash<std::string_view>{}(k);
    }
  };
  // Compares nodes and keys in either order, as the set may pass them both ways. The string_view
  // overloads compare the text in place, without a temporary string.
  struct NodeEq {
    using is_transparent = void;
    [[no_unique_address]] KeyEqual eq;
    bool operator()(const Node* a, const Node* b) const { return eq(a->kv.first, b->kv.first); }
    bool operator()(const Node* a, const K& b) const { return eq(a->kv.first, b); }
    bool operator()(const K& a, const Node* b) const { return eq(a, b->kv.first); }
    bool operator()(const Node* a, const AltKey& b) const
      requires(kStringKey)
    {
      return std::string_view(a->kv.first) == b;
    }
    bool operator()(const AltKey& a, const Node* b) const
      requires(kStringKey)
    {
      return a == std::string_view(b->kv.first);
    }
  };

  // Wraps an iterator over order_ and steps through the node pointer, so callers see the key and
  // value pair and not the unique_ptr. Moving by n costs O(1), as in a vector.
  template <bool Const>
  class Iter {
    using Base = std::conditional_t<Const, typename std::vector<NodePtr>::const_iterator,
                                    typename std::vector<NodePtr>::iterator>;

   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = OrderedMap::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const OrderedMap::value_type&, OrderedMap::value_type&>;
    using pointer = std::conditional_t<Const, const OrderedMap::value_type*, OrderedMap::value_type*>;

    Iter() = default;
    explicit Iter(Base it) : it_(it) {}
    // Exists only in the const version: an iterator converts to a const_iterator, never the
    // reverse.
    template <bool C = Const>
      requires(C)
    Iter(const Iter<false>& other) : it_(other.it_) {}  // NOLINT: iterator -> const_iterator

    reference operator*() const { return (*it_)->kv; }
    pointer operator->() const { return &(*it_)->kv; }
    reference operator[](difference_type n) const { return it_[n]->kv; }
    Iter& operator++() { ++it_; return *this; }
    Iter operator++(int) { Iter t = *this; ++it_; return t; }
    Iter& operator--() { --it_; return *this; }
    Iter operator--(int) { Iter t = *this; --it_; return t; }
    Iter& operator+=(difference_type n) { it_ += n; return *this; }
    Iter& operator-=(difference_type n) { it_ -= n; return *this; }
    friend Iter operator+(Iter a, difference_type n) { return a += n; }
    friend Iter operator+(difference_type n, Iter a) { return a += n; }
    friend Iter operator-(Iter a, difference_type n) { return a -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) { return a.it_ - b.it_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.it_ == b.it_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.it_ <=> b.it_; }

   private:
    friend class OrderedMap;
    // The conversion above reads it_ of the other version, which is a separate class.
    friend class Iter<!Const>;
    Base it_{};
  };

 public:
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  OrderedMap() = default;
  // A repeated key keeps its first place and takes the last value: {a,1}, {b,2}, {a,3} gives a=3,
  // b=2.
  OrderedMap(std::initializer_list<std::pair<K, V>> init) {
    reserve(init.size());
    for (const auto& [k, v] : init) insert_or_assign(k, v);
  }
  OrderedMap(const OrderedMap& other) { CopyFrom(other); }
  OrderedMap(OrderedMap&&) noexcept = default;
  // The copy is complete before anything here changes, so a copy that throws leaves this map as it
  // was. The old entries go away with the temporary.
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      OrderedMap copy(other);
      swap(copy);
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;
  ~OrderedMap() = default;

  // The nodes themselves stay where they are, so the raw pointers in each index_ still match the
  // order_ that travels with it.
  void swap(OrderedMap& other) noexcept {
    order_.swap(other.order_);
    index_.swap(other.index_);
  }
  friend void swap(OrderedMap& a, OrderedMap& b) noexcept { a.swap(b); }

  // --- capacity ---
  [[nodiscard]] bool empty() const noexcept { return order_.empty(); }
  size_type size() const noexcept { return order_.size(); }
  // Room in order_ keeps iterators valid while up to n entries are held; room in index_ only saves
  // rehashing, which does not touch iterators.
  void reserve(size_type n) {
    order_.reserve(n);
    index_.reserve(n);
  }
  void clear() noexcept {
    // The raw pointers go first, so that index_ never holds pointers to destroyed nodes.
    index_.clear();
    order_.clear();
  }

  // --- iteration (insertion order) ---
  iterator begin() noexcept { return iterator(order_.begin()); }
  iterator end() noexcept { return iterator(order_.end()); }
  const_iterator begin() const noexcept { return const_iterator(order_.begin()); }
  const_iterator end() const noexcept { return const_iterator(order_.end()); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  // Like back, needs a map that is not empty.
  value_type& front() { return order_.front()->kv; }
  const value_type& front() const { return order_.front()->kv; }
  value_type& back() { return order_.back()->kv; }
  const value_type& back() const { return order_.back()->kv; }

  // --- lookup ---
  iterator find(const K& key) { return At(Lookup(key)); }
  const_iterator find(const K& key) const { return At(Lookup(key)); }
  // For keys other than strings AltKey is K itself, and the requires clause removes what would be
  // a second overload with the same signature.
  iterator find(const AltKey& key)
    requires(kStringKey)
  {
    return At(Lookup(key));
  }
  const_iterator find(const AltKey& key) const
    requires(kStringKey)
  {
    return At(Lookup(key));
  }
  // A string literal converts equally well to std::string and std::string_view, so without this
  // overload the call would be ambiguous.
  iterator find(const char* key)
    requires(kStringKey)
  {
    return find(std::string_view(key));
  }
  const_iterator find(const char* key) const
    requires(kStringKey)
  {
    return find(std::string_view(key));
  }

  bool contains(const K& key) const { return Lookup(key) != nullptr; }
  bool contains(const AltKey& key) const
    requires(kStringKey)
  {
    return Lookup(key) != nullptr;
  }
  bool contains(const char* key) const
    requires(kStringKey)
  {
    return Lookup(std::string_view(key)) != nullptr;
  }
  size_type count(const K& key) const { return contains(key) ? 1 : 0; }

  V& at(const K& key) { return AtOrThrow(Lookup(key)); }
  const V& at(const K& key) const { return AtOrThrow(Lookup(key)); }
  V& at(const AltKey& key)
    requires(kStringKey)
  {
    return AtOrThrow(Lookup(key));
  }
  const V& at(const AltKey& key) const
    requires(kStringKey)
  {
    return AtOrThrow(Lookup(key));
  }
  V& at(const char* key)
    requires(kStringKey)
  {
    return at(std::string_view(key));
  }
  const V& at(const char* key) const
    requires(kStringKey)
  {
    return at(std::string_view(key));
  }

  // --- insertion (new keys go to the end) ---
  V& operator[](const K& key) { return try_emplace(key).first->second; }
  // A missing key is added with a value-initialized V, such as 0 for an int. Use find or at for a
  // lookup that must not insert.
  V& operator[](K&& key) { return try_emplace(std::move(key)).first->second; }

  // When the key is present the arguments are left unused and no V is built. Piecewise
  // construction builds key and value in place inside the node, so V needs neither a copy nor a
  // move constructor for this.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    if (Node* n = Lookup(key)) return {At(n), false};
    return {Append(std::piecewise_construct, std::forward_as_tuple(key),
                   std::forward_as_tuple(std::forward<Args>(args)...)),
            true};
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
    // The lookup comes before the move, so a key that is already present is not moved from.
    if (Node* n = Lookup(key)) return {At(n), false};
    return {Append(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                   std::forward_as_tuple(std::forward<Args>(args)...)),
            true};
  }
  // An existing entry is assigned in place and keeps its position and address; its stored key is
  // not replaced.
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    if (Node* n = Lookup(key)) {
      n->kv.second = std::forward<M>(value);
      return {At(n), false};
    }
    return {Append(key, std::forward<M>(value)), true};
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(K&& key, M&& value) {
    if (Node* n = Lookup(key)) {
      n->kv.second = std::forward<M>(value);
      return {At(n), false};
    }
    return {Append(std::move(key), std::forward<M>(value)), true};
  }
  // Inserts when the key is missing; keeps the stored value otherwise.
  std::pair<iterator, bool> insert(const std::pair<K, V>& kv) { return try_emplace(kv.first, kv.second); }
  // If the key is present, neither half of kv is moved from, since try_emplace only receives
  // references.
  std::pair<iterator, bool> insert(std::pair<K, V>&& kv) {
    return try_emplace(std::move(kv.first), std::move(kv.second));
  }

  // --- removal (the remaining entries keep their order) ---
  size_type erase(const K& key) {
    Node* n = Lookup(key);
    if (!n) return 0;
    EraseAt(n->pos);
    return 1;
  }
  size_type erase(const AltKey& key)
    requires(kStringKey)
  {
    Node* n = Lookup(key);
    if (!n) return 0;
    EraseAt(n->pos);
    return 1;
  }
  size_type erase(const char* key)
    requires(kStringKey)
  {
    return erase(std::string_view(key));
  }
  // Returns the iterator to the entry that followed the erased one.
  iterator erase(const_iterator it) {
    // Kept as an index because erasing from order_ invalidates the iterator. After the erase the
    // same index names the next entry, or end() if the last one went.
    std::size_t pos = static_cast<std::size_t>(it.it_ - order_.cbegin());
    EraseAt(pos);
    return iterator(order_.begin() + static_cast<std::ptrdiff_t>(pos));
  }

  // Walks both order vectors in step; the size check keeps the index in range for b. Keys are
  // compared with ==, not with KeyEqual.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.order_.size(); ++i) {
      const value_type& x = a.order_[i]->kv;
      const value_type& y = b.order_[i]->kv;
      if (!(x.first == y.first) || !(x.second == y.second)) return false;
    }
    return true;
  }

 private:
  // Yields a mutable node even from a const map, because index_ stores Node*. The return types of
  // the const find and at overloads put the constness back.
  template <class Q>
  Node* Lookup(const Q& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : *it;
  }
  // A null node, meaning a failed lookup, becomes end().
  iterator At(Node* n) {
    return n ? iterator(order_.begin() + static_cast<std::ptrdiff_t>(n->pos)) : end();
  }
  const_iterator At(Node* n) const {
    return n ? const_iterator(order_.begin() + static_cast<std::ptrdiff_t>(n->pos)) : end();
  }
  static V& AtOrThrow(Node* n) {
    if (!n) throw std::out_of_range("OrderedMap::at: key not found");
    return n->kv.second;
  }
  // The key must be known to be missing: index_ would ignore a duplicate while order_ kept it.
  // Callers look the key up first, or copy from a map whose keys are already unique.
  template <class... Args>
  iterator Append(Args&&... args) {
    // The size before push_back is the index the new node will get.
    auto node = std::make_unique<Node>(order_.size(), std::forward<Args>(args)...);
    Node* raw = node.get();
    order_.push_back(std::move(node));
    try {
      index_.insert(raw);
    } catch (...) {
      // Takes the node out again when the set cannot grow, so a failed insert leaves no entry that
      // iteration shows and lookup misses.
      order_.pop_back();
      throw;
    }
    return iterator(order_.end() - 1);
  }
  void EraseAt(std::size_t pos) {
    // Must come before the erase from order_, which destroys the node: the set reads the key
    // through the pointer to find its bucket.
    index_.erase(order_[pos].get());
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Entries after the gap moved down by one. Erasing b from a, b, c leaves c at index 1, and its
    // pos goes from 2 to 1.
    for (std::size_t i = pos; i < order_.size(); ++i) order_[i]->pos = i;
  }
  // Expects an empty map. It builds new nodes in the same order, so the copy shares no entry with
  // the source, and skips the lookup because the source has no duplicate keys.
  void CopyFrom(const OrderedMap& other) {
    reserve(other.size());
    for (const auto& node : other.order_) Append(node->kv.first, node->kv.second);
  }

  std::vector<NodePtr> order_;
  // Non-owning pointers into order_. Declared after it, so it is destroyed first, while the nodes
  // still exist.
  std::unordered_set<Node*, NodeHash, NodeEq> index_;
};

}  // namespace engine
