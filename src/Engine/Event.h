#pragma once
// A list of listeners called in the order they were added.
//
//   engine::Event<float> valueChanged;
//   int id = valueChanged.AddListener([](float v) { ... });
//   valueChanged.Invoke(0.5f);
//   valueChanged.RemoveListener(id);
//
// A listener may add or remove listeners while the event runs: one removed is
// not called any more, one added is first called by the next Invoke.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the id that removes the listener (always above 0).
  int AddListener(Handler handler) {
    const int id = nextId_++;
    slots_.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), false}));
    return id;
  }
  void RemoveListener(int id) {
    for (auto& slot : slots_)
      if (slot->id == id) slot->removed = true;
    std::erase_if(slots_, [id](const auto& slot) { return slot->id == id; });
  }
  void RemoveAllListeners() {
    for (auto& slot : slots_) slot->removed = true;
    slots_.clear();
  }
  size_t listenerCount() const { return slots_.size(); }

  void Invoke(Args... args) const {
    if (slots_.empty()) return;
    const std::vector<std::shared_ptr<Slot>> running = slots_;
    for (const auto& slot : running)
      if (!slot->removed && slot->handler) slot->handler(args...);
  }

 private:
  struct Slot {
    int id;
    Handler handler;
    bool removed;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
  int nextId_ = 1;
};

}  // namespace engine
