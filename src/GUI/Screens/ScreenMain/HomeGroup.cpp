/*
 * Creates the home panel and keeps the first one reachable through a weak reference, set in Awake
 * and cleared in OnDestroy.
 */
#include "GUI/Screens/ScreenMain/HomeGroup.h"

#include "GUI/Shared/ResourceInfo.h"

namespace {
engine::WeakRef<HomeGroup> g_instance;
}  // namespace

HomeGroup* HomeGroup::instance() {
  HomeGroup* home = g_instance.get();
  return home && !home->isDestroyed() ? home : nullptr;
}

HomeGroup* HomeGroup::Create(engine::GameObject* parent) {
  auto* object = engine::GameObject::Create("HomeGroup", parent);
  auto* home = object->AddComponent<HomeGroup>();
  home->thanDenTicket = engine::GameObject::Create("ThanDenTicket", object)->AddComponent<ResourceInfo>();
  return home;
}

void HomeGroup::Awake() {
  if (!instance()) g_instance = this;
}

void HomeGroup::OnDestroy() {
  // Only the registered panel clears the reference, so destroying a second one leaves the first
  // reachable.
  if (g_instance.get() == this) g_instance = nullptr;
}
