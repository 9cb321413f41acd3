#pragma once
// Short-lived lists for code that runs every frame, reused instead of made
// anew. Each element type has its own pool for the whole run.
//
//   auto targets = ListPool<Unit*>::Claim();   // empty
//   targets->push_back(unit);
//   ListPool<Unit*>::Release(std::move(targets));
//
// A claimed list is a move-only handle: it has one owner, and once released
// (or when the handle goes out of scope, which releases it) the owner holds
// nothing, so a list can never be returned twice or used after its return.
// Released lists are emptied and keep their capacity; the list released last
// is claimed first.
//
// Any thread: claims and releases of one element type share one lock, held
// only for the pool's own push or pop.

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <class T>
class ListPool {
 public:
  using List = std::vector<T>;

  class Handle {
   public:
    Handle() = default;
    Handle(Handle&&) noexcept = default;
    Handle& operator=(Handle&& other) noexcept {
      if (this != &other) {
        ListPool::Release(std::move(*this));
        list_ = std::move(other.list_);
      }
      return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { ListPool::Release(std::move(*this)); }

    List& operator*() const { return *list_; }
    List* operator->() const { return list_.get(); }
    List* get() const { return list_.get(); }
    explicit operator bool() const { return static_cast<bool>(list_); }

   private:
    friend class ListPool;
    explicit Handle(std::unique_ptr<List> list) : list_(std::move(list)) {}
    std::unique_ptr<List> list_;
  };

  // An empty list: the one released last, or a new one.
  static Handle Claim() {
    std::unique_ptr<List> list;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (!pool_.empty()) {
        list = std::move(pool_.back());
        pool_.pop_back();
      }
    }
    if (!list) list = std::make_unique<List>();
    return Handle(std::move(list));
  }

  // Empties the list and pools it; the handle is left empty. An empty
  // handle (already released) pools nothing.
  static void Release(Handle&& handle) {
    std::unique_ptr<List> list = std::move(handle.list_);
    if (!list) return;
    list->clear();  // outside the lock: the elements' destructors may be slow
    std::lock_guard<std::mutex> hold(mutex_);
    pool_.push_back(std::move(list));
  }

  // Lists waiting to be claimed (tests).
  static size_t idleCount() {
    std::lock_guard<std::mutex> hold(mutex_);
    return pool_.size();
  }

 private:
  static inline std::mutex mutex_;
  static inline std::vector<std::unique_ptr<List>> pool_;
};
