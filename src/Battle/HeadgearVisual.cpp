/*
 * Dresses or strips one bone of a figure. Wear builds a trial copy of the headgear to learn which
 * bone it belongs on, then either hands that copy to the bone or destroys it. The child's name is
 * the only record of what a bone wears, so renaming it would make the next call dress the bone
 * again.
 */
#include "Battle/HeadgearVisual.h"

#include <vector>

#include "Battle/BattleTemplates.h"
#include "Engine/Render/Renderable.h"
#include "Engine/Templates/Templates.h"

namespace {

void SetLayer(engine::GameObject& object, int layer) {
  object.layer = layer;
  for (engine::GameObject* child : object.children()) SetLayer(*child, layer);
}

}  // namespace

void HeadgearVisual::SetSorting(int sortingLayer, int sortingOrder) {
  for (engine::Renderable* r : gameObject().GetComponentsInChildren<engine::Renderable>(true)) {
    r->sortingLayer = sortingLayer;
    r->sortingOrder = sortingOrder;
  }
}

void HeadgearVisual::Wear(engine::GameObject& bone, const std::string& headgear, int objectLayer, int sortingLayer,
                          int sortingOrder) {
  const engine::TemplatePtr tmpl =
      headgear.empty() ? nullptr : engine::Templates::Get(std::string(kTemplatePrefix) + headgear);
  std::string expected(kDefaultBone);
  engine::GameObject* probe = nullptr;
  if (tmpl) {
    // The template says which bone it belongs on.
    probe = BattleTemplates::Instantiate(*tmpl);
    if (const auto* visual = probe->GetComponent<HeadgearVisual>()) expected = visual->boneName;
  }
  const auto clear = [&] {
    // Walks a copy of the list, so that destroying children cannot disturb the loop.
    const std::vector<engine::GameObject*> children = bone.children();
    for (engine::GameObject* child : children) engine::GameObject::Destroy(child);
  };
  if (headgear.empty() || bone.name() != expected) {
    clear();
  } else {
    bool worn = false;
    for (const engine::GameObject* child : bone.children()) worn = worn || child->name() == headgear;
    // Without a template there is no probe, and a matching bone keeps what it wore before.
    if (!worn && probe) {
      clear();
      probe->SetParent(&bone, false);
      probe->transform().localPosition = glm::vec3(0.f);
      probe->SetName(headgear);
      SetLayer(*probe, objectLayer);
      if (auto* visual = probe->GetComponent<HeadgearVisual>()) visual->SetSorting(sortingLayer, sortingOrder);
      probe->SetActive(true);
      // The bone owns the copy from here on; clearing the pointer keeps the clean-up below from
      // destroying it.
      probe = nullptr;
    }
  }
  if (probe) engine::GameObject::Destroy(probe);
}
