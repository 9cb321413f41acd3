/*
 * Switches list items on and off by testing their positions against a band around this object's
 * rect. Init subscribes to the scroll view and gathers the items and layout components; each
 * scroll report then tests every item. The first report after a refresh also fixes the band and
 * turns the layout off. A refresh asked for through the reset flag blocks reports until LateUpdate
 * has gathered the items again and turned the layout back on.
 */
#include "UI_Extensions/PelkoUIScrollRectOcclusion.h"

#include "Engine/Log.h"
#include "Engine/Math.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/ScrollView.h"

namespace {

template <class T>
void Switch(const engine::WeakRef<T>& component, bool on) {
  if (T* c = component.get()) c->SetEnabled(on);
}

}  // namespace

void PelkoUIScrollRectOcclusion::Awake() {
  if (!InitByUser) Init();
}

void PelkoUIScrollRectOcclusion::Init() {
  if (initialised_) {
    engine::Log::Error(
        "Control already initialized\nYou have to enable the InitByUser setting on the control in order to use "
        "Init() when running");
    return;
  }
  engine::ScrollView* view = gameObject().GetComponent<engine::ScrollView>();
  if (!view) {
    engine::Log::Error("UI_ScrollRectOcclusion => No ScrollRect component found");
    return;
  }
  // Set only once a view is found, so a call that failed for want of one can be repeated.
  initialised_ = true;
  scrollRect_ = engine::WeakRef<engine::ScrollView>(view);
  listener_ = view->onValueChanged.AddListener([this](glm::vec2 p) { OnScroll(p); });
  // The axes are copied once; later changes to the view's flags are not followed here.
  isVertical_ = view->vertical;
  isHorizontal_ = view->horizontal;
  CollectItems(false);
  if (engine::UiRect* content = view->content()) {
    const engine::GameObject& c = content->gameObject();
    contentSizeFitter_ = engine::WeakRef<engine::ContentSizeFitter>(c.GetComponent<engine::ContentSizeFitter>());
    verticalLayoutGroup_ =
        engine::WeakRef<engine::VerticalLayoutGroup>(c.GetComponent<engine::VerticalLayoutGroup>());
    horizontalLayoutGroup_ =
        engine::WeakRef<engine::HorizontalLayoutGroup>(c.GetComponent<engine::HorizontalLayoutGroup>());
    gridLayoutGroup_ = engine::WeakRef<engine::GridLayoutGroup>(c.GetComponent<engine::GridLayoutGroup>());
  }
}

void PelkoUIScrollRectOcclusion::OnDestroy() {
  if (engine::ScrollView* view = scrollRect_.get()) view->onValueChanged.RemoveListener(listener_);
}

void PelkoUIScrollRectOcclusion::CollectItems(bool switchOn) {
  items_.clear();
  engine::ScrollView* view = scrollRect_.get();
  engine::UiRect* content = view ? view->content() : nullptr;
  if (!content) return;
  for (engine::GameObject* child : content->gameObject().children()) {
    engine::UiRect* item = child->GetComponent<engine::UiRect>();
    if (!item) continue;
    if (switchOn) child->SetActive(true);
    items_.push_back(engine::WeakRef<engine::UiRect>(item));
  }
}

// Works per axis: a custom size of (0, 80) gives 80 for y, while x comes from the first item. On
// false the caller leaves that axis's margins as they were.
bool PelkoUIScrollRectOcclusion::ItemSize(int axis, float& size) const {
  size = customSizeItem[axis];
  if (!engine::math::Approximately(size, 0.f)) return true;
  // Without a set size the first item gives it; an empty list has none.
  if (items_.empty() || !items_.front()) return false;
  size = items_.front()->sizeDelta()[axis];
  return true;
}

void PelkoUIScrollRectOcclusion::ToggleGridComponents(bool toggle) {
  const engine::UiRect* self = gameObject().GetComponent<engine::UiRect>();
  const engine::Rect r = self ? self->rect() : engine::Rect{};
  float size = 0;
  // A rect from -200 to 200 with items 50 high gives a band from -250 to 250.
  if (isVertical_ && ItemSize(1, size)) {
    marginYMin_ = r.yMin() - size;
    marginYMax_ = r.yMax() + size;
  }
  if (isHorizontal_ && ItemSize(0, size)) {
    marginXMin_ = r.xMin() - size;
    marginXMax_ = r.xMax() + size;
  }
  Switch(verticalLayoutGroup_, toggle);
  Switch(horizontalLayoutGroup_, toggle);
  Switch(contentSizeFitter_, toggle);
  Switch(gridLayoutGroup_, toggle);
  hasDisabledGridComponents_ = !toggle;
}

void PelkoUIScrollRectOcclusion::OnScroll(glm::vec2) {
  // A report handled now would turn the layout off and hide items just before the refresh.
  if (reset_) return;
  if (!hasDisabledGridComponents_) ToggleGridComponents(false);
  const engine::UiRect* self = gameObject().GetComponent<engine::UiRect>();
  if (!self) return;
  for (const auto& ref : items_) {
    engine::UiRect* item = ref.get();
    if (!item) continue;
    // The band is in this object's local space, so the item's world position is converted before
    // the comparison.
    const glm::vec2 p = self->WorldToLocalPoint(item->transform().position());
    const bool insideY = marginYMin_ <= p.y && p.y <= marginYMax_;
    const bool insideX = marginXMin_ <= p.x && p.x <= marginXMax_;
    engine::GameObject& object = item->gameObject();
    // Only scrolling axes count: the margins of the other axis are never computed and keep their
    // initial -0.5 to 0.5, which would hide nearly everything.
    if (isVertical_ && isHorizontal_)
      object.SetActive(insideY && insideX);
    else if (isVertical_)
      object.SetActive(insideY);
    else if (isHorizontal_)
      object.SetActive(insideX);
  }
}

void PelkoUIScrollRectOcclusion::LateUpdate() {
  if (!reset_) return;
  reset_ = false;
  // Must come before the toggle, which may measure the first entry of the new list.
  CollectItems(true);
  ToggleGridComponents(true);
}
