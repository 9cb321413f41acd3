/*
 * Keeps a chosen index within the options, mirrors its text in the caption and builds the popup
 * list from scratch on each opening. Value changes run through one clamping setter, which
 * refreshes the caption before it tells the listeners. Opening creates two separate object trees,
 * a blocker under the root canvas and the list under the dropdown, and holds both by weak
 * reference. The list reference doubles as the open state, so closing has to reset it as well as
 * destroy the objects.
 */
#include "Engine/UI/Dropdown.h"

#include <algorithm>

#include "Engine/UI/Button.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiText.h"

namespace engine {
namespace {

// Above everything else on the screen.
constexpr int kListOrder = 30000;

// Gives the object a canvas of its own with overridden sorting, so its order counts apart from its
// place in the hierarchy.
UiCanvas& OwnCanvas(GameObject& object, int order) {
  auto* c = object.AddComponent<UiCanvas>();
  c->SetOverrideSorting(true);
  c->SetSortingOrder(order);
  return *c;
}

UiImage& Background(GameObject& object, SpriteRef sprite, const Color& color) {
  auto* image = object.AddComponent<UiImage>();
  image->SetSprite(sprite);
  image->SetType(sprite && sprite->sliced() ? UiImage::Type::Sliced : UiImage::Type::Simple);
  image->SetColor(color);
  return *image;
}

}  // namespace

void Dropdown::SetCaptionText(UiText* text) {
  caption_ = WeakRef<UiText>(text);
  RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<Option> options) {
  options_ = std::move(options);
  // Clamps the old index to the new options: index 5 with three options becomes 2. Set() returns
  // early when the index stays the same, though its text may differ, hence the separate refresh
  // after it.
  Set(value_, false);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, nullptr});
  Set(value_, false);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  const int clamped = options_.empty() ? -1 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
  // An unchanged index raises no event, so picking the current option again only closes the list.
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  UiText* caption = caption_.get();
  if (!caption) return;
  // An index outside the options blanks the caption instead of reading past the vector.
  const bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
  caption->SetText(valid ? options_[static_cast<size_t>(value_)].text : std::string());
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerButton::Left) Show();
}

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable() || options_.empty() || isExpanded()) return;
  UiCanvas* canvas = UiCanvas::Of(gameObject());
  if (!canvas) return;
  UiCanvas& root = canvas->rootCanvas();

  // The blocker covers the screen below the list; a press on it closes.
  UiRect& blocker = UiRect::Create("Blocker", &root.gameObject());
  // Being a child of the root canvas, the blocker stretches over all of it and not just over the
  // dropdown. Its order is one below the list's, so items still get their presses, and its clear
  // image gives the raycast a graphic to hit.
  blocker.Stretch();
  OwnCanvas(blocker.gameObject(), kListOrder - 1);
  Background(blocker.gameObject(), nullptr, Color::Clear());
  blocker.gameObject().AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
  blocker_ = WeakRef<GameObject>(&blocker.gameObject());

  const int n = static_cast<int>(options_.size());
  const float h = style.itemHeight;
  // The extra 8 are the viewport's margins, 4 above and 4 below. With the default style three
  // options need 3 * 80 + 8 = 248, while ten would need 808 and are held to 480.
  const float listHeight = std::min(style.listHeight, h * static_cast<float>(n) + 8);
  UiRect& list = UiRect::Create("Dropdown List", &gameObject());
  // Anchored to the dropdown's bottom edge with the pivot at its own top: the list is as wide as
  // the dropdown and hangs down from 4 units below it.
  list.SetAnchors({0, 0}, {1, 0});
  list.SetPivot({0.5f, 1});
  list.SetSizeDelta({0, listHeight});
  list.SetAnchoredPosition({0, -4});
  OwnCanvas(list.gameObject(), kListOrder);
  Background(list.gameObject(), style.listSprite, style.listColor);
  list_ = WeakRef<GameObject>(&list.gameObject());

  UiRect& viewport = UiRect::Create("Viewport", list);
  viewport.Stretch();
  viewport.SetOffsetMin({4, 4});
  viewport.SetOffsetMax({-4, -4});
  viewport.gameObject().AddComponent<UiClip>();
  UiRect& content = UiRect::Create("Content", viewport);
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, h * static_cast<float>(n)});
  content.SetAnchoredPosition({0, 0});

  for (int i = 0; i < n; ++i) {
    const Option& option = options_[static_cast<size_t>(i)];
    UiRect& item = UiRect::Create("Item " + std::to_string(i) + ": " + option.text, content);
    item.SetAnchors({0, 1}, {1, 1});
    item.SetSizeDelta({0, h});
    // Items are stacked by hand, without a layout group: at height 80, item 2 starts 160 below the
    // content's top.
    item.SetInsetAndSizeFromParentEdge(RectEdge::Top, h * static_cast<float>(i), h);
    UiImage& background = Background(item.gameObject(), style.itemSprite, style.itemColor);
    UiRect& check = UiRect::Create("Item Checkmark", item);
    check.SetAnchors({0, 0.5f}, {0, 0.5f});
    check.SetSizeDelta({h * 0.3f, h * 0.3f});
    check.SetAnchoredPosition({h * 0.35f, 0});
    Background(check.gameObject(), nullptr, style.checkColor).SetRaycastTarget(false);
    UiRect& labelRect = UiRect::Create("Item Label", item);
    labelRect.Stretch();
    labelRect.SetOffsetMin({h * 0.7f, 0});
    labelRect.SetOffsetMax({-8, 0});
    auto* label = labelRect.gameObject().AddComponent<UiText>();
    label->SetText(option.text);
    label->SetFontSize(style.fontSize);
    label->SetColor(style.textColor);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetWrap(false);
    label->SetRaycastTarget(false);
    auto* toggle = item.gameObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(&background);
    toggle->SetGraphic(check.gameObject().GetComponent<UiImage>());
    // Set without notifying, and before the listener is added, so that marking the current item
    // does not pick it and close the list.
    toggle->SetIsOnWithoutNotify(i == value_);
    // The toggle's new state is ignored: a press on the item already on switches it off, yet still
    // counts as picking it.
    toggle->onValueChanged.AddListener([this, i](bool) {
      Set(i, true);
      Hide();
    });
  }

  auto* scroll = list.gameObject().AddComponent<ScrollView>();
  scroll->SetContent(&content);
  scroll->SetViewport(&viewport);
  scroll->horizontal = false;
  scroll->movementType = ScrollView::MovementType::Clamped;
  // Scrolls towards the current item when the items overflow. Position 1 is the top and 0 the
  // bottom: of ten options, index 0 gives 1 and index 9 gives 0. The n > 1 test keeps the division
  // from having a zero divisor.
  if (h * static_cast<float>(n) > viewport.rect().height && n > 1)
    scroll->SetVerticalNormalizedPosition(1.f - static_cast<float>(value_) / static_cast<float>(n - 1));
}

// Can be called when already closed, as both references are then null. Resetting them makes
// isExpanded() false at once, so Show() can build a new list.
void Dropdown::Hide() {
  if (GameObject* list = list_.get()) GameObject::Destroy(list);
  if (GameObject* blocker = blocker_.get()) GameObject::Destroy(blocker);
  list_.reset();
  blocker_.reset();
}

void Dropdown::OnDisable() {
  // The blocker is not a child of the dropdown, so it would stay over the screen if it were not
  // removed here.
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
