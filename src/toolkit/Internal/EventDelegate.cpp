/*
 * Keeps one process-wide registry from method name to the kinds offering it, and runs delegates
 * through it. RegisterInvoker fills the registry; isValid and the single Execute look a bound
 * method up at each call, so a delegate may be built before its method is registered. The list
 * functions work on a plain vector and use operator== to recognise a delegate again after its
 * callback has run.
 */
#include "toolkit/Internal/EventDelegate.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

struct Entry {
  std::type_index type;
  bool (*accepts)(const engine::Component&);
  std::function<void(engine::Component&, const boost::json::array&)> invoker;
};

// Method name -> the kinds offering it, in the order they were registered.
std::map<std::string, std::vector<Entry>, std::less<>>& Registry() {
  // Built on first use, so classes that register during static initialisation find it ready
  // whatever the order of their translation units.
  static std::map<std::string, std::vector<Entry>, std::less<>> registry;
  return registry;
}

}  // namespace

EventDelegate::EventDelegate(Callback callback, bool oneShotCall)
    : oneShot(oneShotCall), callback_(callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr) {}

EventDelegate::EventDelegate(engine::Component* target, std::string methodName, boost::json::array parameters,
                             bool oneShotCall)
    : oneShot(oneShotCall), target_(target), method_(std::move(methodName)), parameters_(std::move(parameters)) {}

void EventDelegate::RegisterInvoker(std::string methodName, std::type_index type, Accepts accepts, Invoker invoker) {
  auto& entries = Registry()[std::move(methodName)];
  // A repeated type is replaced in place and keeps its position, which matters because Execute
  // takes the first entry that accepts the target.
  for (auto& e : entries)
    if (e.type == type) {
      e.accepts = accepts;
      e.invoker = std::move(invoker);
      return;
    }
  entries.push_back({type, accepts, std::move(invoker)});
}

bool EventDelegate::HasMethod(const engine::Component& target, std::string_view methodName) {
  const auto it = Registry().find(methodName);
  if (it == Registry().end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const Entry& e) { return e.accepts(target); });
}

bool EventDelegate::isValid() const {
  if (callback_) return static_cast<bool>(*callback_);
  engine::Component* target = target_.get();
  return target && !target->isDestroyed() && HasMethod(*target, method_);
}

bool EventDelegate::Execute() const {
  if (callback_) {
    if (!*callback_) return false;
    (*callback_)();
    return true;
  }
  engine::Component* target = target_.get();
  if (!target || target->isDestroyed()) return false;
  const auto it = Registry().find(method_);
  if (it == Registry().end()) return false;
  // A target of a derived class is accepted by its base's entry too: if both offer "Hide" and the
  // base registered first, the base's invoker runs.
  for (const auto& e : it->second)
    if (e.accepts(*target)) {
      const auto invoker = e.invoker;  // a copy: the method may register more
      invoker(*target, parameters_);
      return true;
    }
  return false;
}

bool EventDelegate::operator==(const EventDelegate& other) const {
  // Compares pointers, since std::function has no equality of its own; copies of a delegate share
  // the pointer. oneShot takes no part, so Add refuses a delegate that differs only in that flag.
  if (callback_ || other.callback_) return callback_ == other.callback_;
  return target_.get() == other.target_.get() && method_ == other.method_ && parameters_ == other.parameters_;
}

void EventDelegate::Execute(std::vector<EventDelegate>& list) {
  for (size_t i = 0; i < list.size();) {
    const EventDelegate running = list[i];  // a copy: the callback may change the list
    running.Execute();
    if (i >= list.size()) break;
    // The index stays put here: if A in [A, B] removes itself, B has moved to 0 and runs next.
    if (!(list[i] == running)) continue;  // removed or replaced while it ran
    if (running.oneShot) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void EventDelegate::Add(std::vector<EventDelegate>& list, const EventDelegate& delegate) {
  if (std::find(list.begin(), list.end(), delegate) == list.end()) list.push_back(delegate);
}

bool EventDelegate::Remove(std::vector<EventDelegate>& list, const EventDelegate& delegate) {
  const auto it = std::find(list.begin(), list.end(), delegate);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
