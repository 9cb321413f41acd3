#pragma once
// A list of listeners of one event of a battle object, called in the order
// they were added. Adding answers an id; removing an id takes that one
// registration away. Listeners may add or remove listeners while the event
// is raised: one added then first hears the next raise, one removed is not
// called any more.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UnitEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    (raising_ > 0 ? added_ : entries_).push_back(Entry{++lastId_, std::move(listener), false});
    changed_ = changed_ || raising_ > 0;
    return lastId_;
  }
  bool Remove(int id) {
    for (std::vector<Entry>* list : {&entries_, &added_}) {
      for (Entry& e : *list) {
        if (e.id == id && !e.removed) {
          e.removed = true;
          if (raising_ == 0) {
            Compact();
          } else {
            changed_ = true;
          }
          return true;
        }
      }
    }
    return false;
  }
  void Raise(Args... args) {
    ++raising_;
    // Entries neither move nor die while raising: additions wait in added_,
    // removals only mark.
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (!entries_[i].removed) entries_[i].listener(args...);
    // The lists are tidied only when a listener came or went meanwhile
    // (most raises, a hit on a monster, change nothing).
    if (--raising_ == 0 && changed_) Compact();
  }
  // Asks for the listeners' memory ahead of a raise.
  void Prefetch() const {
    if (!entries_.empty()) __builtin_prefetch(entries_.data());
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const std::vector<Entry>* list : {&entries_, &added_})
      for (const Entry& e : *list) n += e.removed ? 0 : 1;
    return n;
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    bool removed;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (Entry& e : added_)
      if (!e.removed) entries_.push_back(std::move(e));
    added_.clear();
    changed_ = false;
  }
  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  int lastId_ = 0;
  int raising_ = 0;
  bool changed_ = false;  // added or removed while raising: Compact when the outermost raise ends
};
