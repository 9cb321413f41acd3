#pragma once
// One callback of an event list (a tween's finish callbacks): either a
// direct callback, or a method of a target component bound by name, as
// templates bind them. Named methods are found in a registry that the
// classes offering them fill at start-up:
//
//   EventDelegate::Register<PopupBase>("Hide", [](PopupBase& p, const boost::json::array&) { p.Hide(); });
//   EventDelegate close(popup, "Hide");
//
// A delegate marked oneShot is removed from its list after it has run once.
// Two delegates are equal when they are copies of one direct callback, or
// name the same method of the same target with the same parameters.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <boost/json/array.hpp>

#include "Engine/GameObject.h"

class EventDelegate {
 public:
  using Callback = std::function<void()>;
  template <class T>
  using Method = std::function<void(T& target, const boost::json::array& parameters)>;

  EventDelegate() = default;
  // A direct callback; each one made this way is distinct from every other.
  EventDelegate(Callback callback, bool oneShot = false);
  // A method of the target by its registered name.
  EventDelegate(engine::Component* target, std::string methodName, boost::json::array parameters = {},
                bool oneShot = false);

  bool oneShot = false;

  // There is something to run: a direct callback, or a live target whose
  // kind offers the method.
  bool isValid() const;
  // Runs it; false when there was nothing to run.
  bool Execute() const;
  bool operator==(const EventDelegate& other) const;

  engine::Component* target() const { return target_.get(); }
  const std::string& methodName() const { return method_; }
  const boost::json::array& parameters() const { return parameters_; }

  // Registers (or replaces) a named method of components of kind T.
  template <class T>
  static void Register(std::string methodName, Method<T> method) {
    RegisterInvoker(
        std::move(methodName), std::type_index(typeid(T)),
        [](const engine::Component& target) { return dynamic_cast<const T*>(&target) != nullptr; },
        [method = std::move(method)](engine::Component& target, const boost::json::array& parameters) {
          method(dynamic_cast<T&>(target), parameters);
        });
  }
  // Whether a component of the target's kind offers the method.
  static bool HasMethod(const engine::Component& target, std::string_view methodName);

  // Runs every delegate of the list in order; a oneShot one is removed
  // after it ran. Callbacks may change the list while it runs.
  static void Execute(std::vector<EventDelegate>& list);
  // Appends the delegate unless an equal one is in the list.
  static void Add(std::vector<EventDelegate>& list, const EventDelegate& delegate);
  // Removes the first equal delegate; false when there was none.
  static bool Remove(std::vector<EventDelegate>& list, const EventDelegate& delegate);

 private:
  using Accepts = bool (*)(const engine::Component&);
  using Invoker = std::function<void(engine::Component&, const boost::json::array&)>;
  static void RegisterInvoker(std::string methodName, std::type_index type, Accepts accepts, Invoker invoker);

  std::shared_ptr<const Callback> callback_;
  engine::WeakRef<engine::Component> target_;
  std::string method_;
  boost::json::array parameters_;
};
