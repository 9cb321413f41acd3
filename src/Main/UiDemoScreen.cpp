/*
 * Builds a tree of UI objects that shows the toolkit's widgets on one screen, then plays a short
 * scripted change of them. Create makes the root while inactive and calls Build, which cuts the
 * safe area into titled sections and hands each section's body to its own builder. Along the way
 * the builders store weak references to the list, its rows, the item strip's tweener and the story
 * text. Start launches Script, which moves those parts and finds two toggles by object name, so
 * Build has to have run first. Status reads the same references at a later moment to report how
 * many rows are on and how much text is revealed.
 */
#include "UiDemoScreen.h"

#include <cstdio>

#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiText.h"
#include "SafeArea/CanvasHelper.h"
#include "SafeArea/SafeAreaHelper.h"
#include "UI_Extensions/PelkoAspectFitter.h"
#include "UI_Extensions/PelkoGridLayoutGroup.h"
#include "UI_Extensions/PelkoScrollRect.h"
#include "UI_Extensions/PelkoScrollRectDirectionNotice.h"
#include "UI_Extensions/PelkoScrollRectTweener.h"
#include "UI_Extensions/PelkoUIScrollRectOcclusion.h"
#include "UI_Extensions/TypewriterEffect.h"
#include "toolkit/Tweening/TweenScale.h"
#include "toolkit/UI/ColorSlider.h"
#include "toolkit/UI/PelkoImageAnimation.h"
#include "toolkit/UI/PelkoSliderByRectMask.h"
#include "toolkit/UI/SelectableSpriteSwap.h"
#include "toolkit/UI/SyncImageWhenEnable.h"
#include "toolkit/UI/SyncTextSize.h"
#include "toolkit/UI/ToggleFollow.h"
#include "toolkit/UI/ToggleTween.h"
#include "toolkit/UI/UiBuilders.h"

using engine::Color;
using engine::TextAnchor;
using engine::UiImage;
using engine::UiRect;
using engine::UiText;

namespace {

const Color kInk = Color::FromHex(0x3b2a1a);
const Color kPaper = Color::FromHex(0xfff4dc);
const Color kGold = Color::FromHex(0xffd54f);

using uibuild::Area;
using uibuild::Label;
using uibuild::Picture;

// Returns the image so that a caller can keep hold of it, as the button row does for its sprite
// swap. The sprite key is taken as a view, which lets callers pass a joined temporary such as
// "ui/slot_" plus a number: the temporary lives until the call ends.
UiImage& Panel(UiRect& r, std::string_view sprite, const Color& color = Color::White()) {
  return Picture(r, sprite, color, true);
}

// A section of the screen: a panel with a heading over its body.
UiRect& Section(UiRect& parent, const std::string& name, const std::string& heading, glm::vec2 anchorMin,
                glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax) {
  // The caller gets the body back, not the box, so whatever it adds stays clear of the heading.
  UiRect& box = Area(parent, name, anchorMin, anchorMax, offsetMin, offsetMax);
  Panel(box, "ui/panel");
  // Offsets count from the top edge: the heading runs from 16 to 84 below it, 68 high, and the
  // body starts at 92, which leaves a gap of 8.
  UiRect& head = Area(box, "Heading", {0, 1}, {1, 1}, {28, -84}, {-28, -16});
  Label(head, "<b>" + heading + "</b>", 44, kInk, TextAnchor::MiddleLeft);
  return Area(box, "Body", {0, 0}, {1, 1}, {24, 24}, {-24, -92});
}

// Lists the atlas keys that begin with "item/", in the atlas's own order. Searching backwards from
// position 0 can match only at the start, so "item/x" passes and "ui/item/x" does not. Without a
// main atlas the list is empty, and callers must cope with that. The grid and the badge both use
// this order, so the badge's picture is that of the grid's first tile.
std::vector<std::string> ItemKeys() {
  std::vector<std::string> keys;
  if (const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main())
    for (const std::string& key : atlas->Keys())
      if (key.rfind("item/", 0) == 0) keys.push_back(key);
  return keys;
}

}  // namespace

UiDemoScreen* UiDemoScreen::Create() {
  UiRect& root = UiRect::Create("UiDemo");
  // Built asleep, woken whole: every part finds its neighbours when it wakes.
  root.gameObject().SetActive(false);
  // The component goes on while the root is still inactive, so Start and its script come after
  // Build has filled the references they read.
  auto* screen = root.gameObject().AddComponent<UiDemoScreen>();
  screen->Build();
  root.gameObject().SetActive(true);
  return screen;
}

// Shares out the safe area by anchors: buttons in the lowest tenth, items from 0.1 to 0.42, and
// above them the list on the left, with the story over the widgets on the right, split at 0.71.
// The root must already carry a UiRect, which Create sees to. A section moved here needs its
// neighbours' anchors moved with it, or they overlap.
void UiDemoScreen::Build() {
  UiRect& root = *gameObject().GetComponent<UiRect>();
  gameObject().AddComponent<engine::UiCanvas>();
  gameObject().AddComponent<engine::UiScaler>()->matchWidthOrHeight = 0.5f;
  gameObject().AddComponent<CanvasHelper>();
  // A child of the root and not of the safe area, so the colour also fills the margins that the
  // safe area leaves out.
  UiRect& back = UiRect::Create("Backdrop", root);
  back.Stretch();
  back.gameObject().AddComponent<UiImage>()->SetColor(Color::FromHex(0x243447));

  UiRect& safe = UiRect::Create("Safe", root);
  safe.Stretch();
  safe.gameObject().AddComponent<SafeAreaHelper>();

  UiRect& title = Area(safe, "Title", {0, 1}, {1, 1}, {40, -150}, {-40, -30});
  Label(title, "<b>UI toolkit</b> <color=#ffd54f>demo</color>", 76, Color::White());

  // The top offset of 170 clears the title, which ends 150 below the top edge. The inner offsets
  // of 16 on either side of the middle make a gap of 32 between the two columns.
  BuildList(Section(safe, "List", "500 rows", {0, 0.42f}, {0.5f, 1}, {40, 0}, {-16, -170}));
  BuildTypewriter(Section(safe, "Story", "Typewriter", {0.5f, 0.71f}, {1, 1}, {16, 0}, {-40, -170}));
  BuildWidgets(Section(safe, "Widgets", "Widgets", {0.5f, 0.42f}, {1, 0.71f}, {16, 0}, {-40, -24}));
  BuildGrid(Section(safe, "Items", "Items", {0, 0.1f}, {1, 0.42f}, {40, 0}, {-40, -24}));

  // Buttons whose labels share one best-fit size, and a locked one.
  UiRect& bar = Area(safe, "Buttons", {0, 0}, {1, 0.1f}, {40, 40}, {-40, -16});
  auto* row = bar.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row->SetSpacing(24);
  auto* sync = bar.gameObject().AddComponent<SyncTextSize>();
  const struct {
    const char* name;
    const char* sprite;
    const char* text;
  } buttons[] = {{"Play", "ui/button_green", "Play"},
                 {"Upgrade", "ui/button_blue", "Upgrade everything"},
                 {"Locked", "ui/button_yellow", "Locked"}};
  for (const auto& b : buttons) {
    UiRect& r = UiRect::Create(b.name, bar);
    UiImage& face = Panel(r, b.sprite);
    auto* button = r.gameObject().AddComponent<engine::Button>();
    UiRect& textArea = Area(r, "Text", {0, 0}, {1, 1}, {20, 12}, {-20, -12});
    UiText& text = Label(textArea, std::string("<b>") + b.text + "</b>", 52, Color::White());
    // Each label may shrink from 52 down to 16 to fit its box. The labels differ a lot in length,
    // which is what gives the shared size something to settle.
    text.SetBestFit(true);
    text.SetMinSize(16);
    text.SetMaxSize(52);
    sync->texts.emplace_back(&text);
    // The name is a plain char pointer, so it is wrapped in a view to compare the text and not the
    // addresses.
    if (std::string_view(b.name) == "Locked") {
      auto* swap = r.gameObject().AddComponent<SelectableSpriteSwap>();
      swap->Target = &face;
      swap->NormalSprite = engine::SpriteAtlas::Get(b.sprite);
      swap->DisableSprite = engine::SpriteAtlas::Get("ui/button_gray");
      button->SetInteractable(false);
    }
  }
}

// Builds a vertical list whose rows all exist from the start; the occlusion part then switches
// them off and on as they leave and enter the view. The rows must stay direct children of the
// content, because Status counts them there.
void UiDemoScreen::BuildList(UiRect& area) {
  Panel(area, "ui/panel_dark");
  auto* view = area.gameObject().AddComponent<engine::ScrollView>();
  view->horizontal = false;
  UiRect& viewport = Area(area, "Viewport", {0, 0}, {1, 1}, {12, 12}, {-12, -12});
  viewport.gameObject().AddComponent<engine::UiClip>();
  UiRect& content = UiRect::Create("Content", viewport);
  // Anchored and pivoted at the top edge, the content grows downwards as its height changes, so
  // the first row stays at the top.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  auto* column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetPadding({8, 8, 8, 8});
  column->SetSpacing(10);
  // The rows keep the height of 96 set on them below. The fitter then gets 500 rows of 96, 499
  // gaps of 10 and 16 of padding, 53006 in all.
  column->SetChildControlHeight(false);
  column->SetChildForceExpandHeight(false);
  content.gameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  const char* rewards[] = {"res/Gold", "res/Gem", "res/TheLuc", "res/Exp"};
  for (int i = 0; i < kRows; ++i) {
    UiRect& row = UiRect::Create("Row" + std::to_string(i + 1), content);
    row.SetSizeDelta({0, 96});
    // Backgrounds repeat every six rows and reward icons every four: for i = 5, the sixth row,
    // that gives "ui/slot_5" and rewards[1], "res/Gem". The divisor 4 has to match the length of
    // the rewards array.
    Panel(row, "ui/slot_" + std::to_string(i % 6));
    UiRect& text = Area(row, "Text", {0, 0}, {1, 1}, {28, 0}, {-100, 0});
    Label(text, "Row " + std::to_string(i + 1), 40, Color::White(), TextAnchor::MiddleLeft);
    // A square of 68, centred on the row's height and 20 in from its right edge. The text stops
    // 100 from that edge, 12 short of the icon.
    UiRect& icon = Area(row, "Icon", {1, 0.5f}, {1, 0.5f}, {-88, -34}, {-20, 34});
    Picture(icon, rewards[i % 4]);
  }
  view->SetContent(&content);
  view->SetViewport(&viewport);
  area.gameObject().AddComponent<PelkoUIScrollRectOcclusion>();
  list_ = view;
  rows_ = &content;
}

void UiDemoScreen::BuildGrid(UiRect& area) {
  // The strip is wider than the view: arrows show where more items lie.
  UiRect& frame = Area(area, "Strip", {0, 0}, {1, 1}, {64, 0}, {-64, 0});
  // The strip is inset by 64 on both sides, which leaves room for the arrows, 56 wide, and a gap
  // of 8.
  auto* view = frame.gameObject().AddComponent<PelkoScrollRect>();
  view->vertical = false;
  frame.gameObject().AddComponent<UiImage>()->SetColor(Color::FromHex(0xe9d3a8));
  UiRect& viewport = Area(frame, "Viewport", {0, 0}, {1, 1});
  viewport.gameObject().AddComponent<engine::UiClip>();
  UiRect& content = UiRect::Create("Content", viewport);
  // Pinned to the left edge at full height, the content grows to the right as columns are added.
  content.SetAnchors({0, 0}, {0, 1});
  content.SetPivot({0, 0.5f});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  auto* grid = content.gameObject().AddComponent<PelkoGridLayoutGroup>();
  // With two rows and a vertical start axis, tiles fill a column before the next one begins: 0 and
  // 1 share the first column, 2 and 3 the second. Ten tiles make five columns, 5 * 160 + 4 * 18 +
  // 36 = 908 wide, which the fitter gives to the content.
  grid->SetConstraint(PelkoGridLayoutGroup::Constraint::FixedRowCount);
  grid->SetConstraintCount(2);
  grid->SetStartAxis(PelkoGridLayoutGroup::StartAxis::Vertical);
  grid->SetCellSize({160, 160});
  grid->SetSpacing({18, 18});
  grid->SetPadding({18, 18, 18, 18});
  grid->SetChildAlignment(TextAnchor::MiddleLeft);
  content.gameObject().AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  int n = 0;
  for (const std::string& key : ItemKeys()) {
    UiRect& tile = UiRect::Create("Tile" + std::to_string(n), content);
    Panel(tile, "ui/slot_" + std::to_string(n % 6));
    UiRect& icon = Area(tile, "Icon", {0, 0}, {1, 1}, {18, 18}, {-18, -18});
    Picture(icon, key);
    ++n;
  }
  view->SetContent(&content);
  view->SetViewport(&viewport);
  gridTweener_ = frame.gameObject().AddComponent<PelkoScrollRectTweener>();
  auto* arrows = frame.gameObject().AddComponent<PelkoScrollRectDirectionNotice>();
  // The arrows are children of the section's body, not of the strip, so the viewport's clip does
  // not cut them.
  UiRect& left = Area(area, "Left", {0, 0.5f}, {0, 0.5f}, {0, -28}, {56, 28});
  Picture(left, "ui/icon_back");
  UiRect& right = Area(area, "Right", {1, 0.5f}, {1, 0.5f}, {-56, -28}, {0, 28});
  Picture(right, "ui/icon_play");
  arrows->leftNotice = &left.gameObject();
  arrows->rightNotice = &right.gameObject();
}

void UiDemoScreen::BuildTypewriter(UiRect& area) {
  // The hero runs in a square kept square inside its corner.
  UiRect& portrait = Area(area, "Portrait", {0, 0}, {0.36f, 1});
  Panel(portrait, "ui/slot_2");
  UiRect& hero = UiRect::Create("Hero", portrait);
  auto* fit = hero.gameObject().AddComponent<PelkoAspectFitter>();
  fit->SetAspectMode(PelkoAspectFitter::AspectMode::FitInParent);
  // The first frame is set as a still picture; if the atlas or the clip is not found, the
  // animation gets no frames from here.
  Picture(hero, "unit/HeroMeoCam/run/0");
  auto* run = hero.gameObject().AddComponent<PelkoImageAnimation>();
  if (const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main())
    if (const engine::SpriteClip* clip = atlas->FindClip("unit/HeroMeoCam", "run")) run->sprites = clip->frames;
  // A badge showing the first item of the strip below.
  UiRect& badge = Area(portrait, "Badge", {1, 0}, {1, 0}, {-70, 6}, {-6, 70});
  auto* copy = badge.gameObject().AddComponent<UiImage>();
  auto* sync = badge.gameObject().AddComponent<SyncImageWhenEnable>();
  sync->myImage = copy;
  const std::vector<std::string> items = ItemKeys();
  if (!items.empty()) {
    // This object exists only to hold the sprite that the badge copies. It has zero-size anchors
    // and stays inactive, so it is not seen itself. With no items in the atlas it is not made, and
    // the badge is left without a target.
    UiRect& source = Area(area, "BadgeSource", {0, 0}, {0, 0});
    source.gameObject().SetActive(false);
    sync->target = &Picture(source, items.front());
  }

  UiRect& textArea = Area(area, "Text", {0.36f, 0}, {1, 1}, {24, 0}, {0, 0});
  UiText& story = Label(textArea,
                        "Meow! The cats are on their way: stay close to Pelko, pick up every coin, and keep the "
                        "zombies back until dawn.",
                        36, kInk, TextAnchor::UpperLeft);
  // The typewriter sits on the same object as the text it reveals. Typing is begun by Script, not
  // here.
  typewriter_ = story.gameObject().AddComponent<TypewriterEffect>();
  story_ = &story;
}

// Stacks three lines in a column: a slider, a masked bar, and the tabs with the star. Script finds
// "TabB" and "Star" by object name, so renaming either here means changing it there too.
void UiDemoScreen::BuildWidgets(UiRect& area) {
  auto* column = area.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(18);
  column->SetChildForceExpandHeight(false);
  // Makes one line of the column. Its height goes in as a preferred height for the layout group to
  // read: 60, 48 and 120 with two gaps of 18 come to 264.
  auto line = [&](const std::string& name, float height) -> UiRect& {
    UiRect& r = UiRect::Create(name, area);
    r.gameObject().AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
    return r;
  };

  // A slider whose fill colour follows its value.
  UiRect& power = line("Power", 60);
  UiRect& track = Area(power, "Track", {0, 0}, {1, 1}, {0, 12}, {0, -12});
  Panel(track, "ui/bar_bg");
  UiRect& fillArea = Area(track, "FillArea", {0, 0}, {1, 1}, {4, 4}, {-4, -4});
  UiRect& fill = UiRect::Create("Fill", fillArea);
  // The fill adds no size of its own, so its extent comes from its anchors alone.
  fill.SetSizeDelta({0, 0});
  UiImage& fillImage = Picture(fill, "ui/white");
  auto* slider = power.gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(&fill);
  auto* colour = power.gameObject().AddComponent<ColorSlider>();
  colour->sliderFill = &fillImage;
  colour->lerpColor = true;
  slider->SetValue(0.7f);

  // A bar shown by cutting its mask.
  UiRect& health = line("Health", 48);
  Panel(health, "ui/bar_bg");
  UiRect& inner = Area(health, "Mask", {0, 0}, {1, 1}, {4, 4}, {-4, -4});
  auto* mask = inner.gameObject().AddComponent<engine::UiClip>();
  UiRect& green = UiRect::Create("Green", inner);
  // The green bar keeps the full width of the mask's box whatever the value; only the clip around
  // it changes, so the picture is cut and not squeezed.
  green.Stretch();
  Panel(green, "ui/bar_green");
  auto* cut = inner.gameObject().AddComponent<PelkoSliderByRectMask>();
  cut->rectMask = mask;
  cut->SetValue(0.45f);

  // Tabs with a bar under the one switched on, and a star that grows
  // while its toggle is on.
  UiRect& tabs = line("Tabs", 120);
  UiRect& marker = UiRect::Create("Marker", tabs);
  marker.SetSizeDelta({90, 14});
  Panel(marker, "ui/bar_yellow");
  // The three tabs share this group, so switching one on switches the others off. The star's
  // toggle is left out of it and changes independently.
  auto* group = tabs.gameObject().AddComponent<engine::ToggleGroup>();
  const char* names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    // Each tab is 90 wide and starts 104 after the one before, leaving a gap of 14: the left edges
    // lie at 10, 114 and 218.
    const float left = static_cast<float>(i) * 104.f + 10;
    UiRect& tab = Area(tabs, std::string("Tab") + names[i], {0, 0.5f}, {0, 0.5f}, {left, -36}, {left + 90, 54});
    Panel(tab, "ui/slot_" + std::to_string(i + 1));
    Label(tab, std::string("<b>") + names[i] + "</b>", 48, Color::White());
    auto* toggle = tab.gameObject().AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    auto* follow = tab.gameObject().AddComponent<ToggleFollow>();
    // Every tab is given the same marker, so there is one bar that moves between them.
    follow->follower = &marker.gameObject();
    follow->anchorOffset = {0, -54};  // under the tab's lower edge
    if (i == 0) toggle->SetIsOn(true);
  }
  UiRect& starBox = Area(tabs, "Star", {1, 0.5f}, {1, 0.5f}, {-100, -36}, {-10, 54});
  Panel(starBox, "ui/slot_0");
  UiRect& star = Area(starBox, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {-30, -30}, {30, 30});
  Picture(star, "ui/star");
  starBox.gameObject().AddComponent<engine::Toggle>();
  auto* grow = star.gameObject().AddComponent<TweenScale>();
  grow->from = glm::vec3(1.f);
  grow->to = glm::vec3(1.5f);
  grow->duration = 0.4f;
  // The tween starts disabled so that it does not play by itself; the toggle's tween part on the
  // box is handed it below.
  grow->SetEnabled(false);
  auto* tween = starBox.gameObject().AddComponent<ToggleTween>();
  tween->tweeners.emplace_back(grow);
}

void UiDemoScreen::Start() { StartCoroutine(Script()); }

// What a player would see in the first seconds: the story types itself,
// the item strip glides, the list is scrolled a little way down, the tabs
// and the star change.
engine::Routine UiDemoScreen::Script() {
  // The references are weak, so each is checked at the point of use, after any wait before it. A
  // part that has gone is skipped and the rest of the script still runs.
  if (TypewriterEffect* t = typewriter_.get()) t->StartTyping();
  co_await engine::WaitForSecondsRealtime{0.2};
  if (PelkoScrollRectTweener* t = gridTweener_.get()) t->ScrollHorizontal(0.55f, 1.2f);
  // Position 1 is the top of the list. With 500 rows this is 1 - 40 / 492, about 0.919: some 40
  // rows down if about eight fit in the view. The float 40 keeps the division from being done in
  // whole numbers, which would give 0.
  if (engine::ScrollView* list = list_.get()) list->SetVerticalNormalizedPosition(1.f - 40.f / (kRows - 8));
  co_await engine::WaitForSecondsRealtime{0.4};
  // Reached about 0.6 s after the script began, counting both waits. Switching B on takes the
  // group over from A, which BuildWidgets switched on.
  if (engine::GameObject* tab = engine::GameObject::Find("TabB"))
    if (auto* toggle = tab->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
  if (engine::GameObject* star = engine::GameObject::Find("Star"))
    if (auto* toggle = star->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
}

// Safe to call when the parts are gone: a missing list counts as 0 rows on, and a missing story as
// 0 of 0 characters.
std::string UiDemoScreen::Status() const {
  int on = 0;
  // Reads each row's own active flag, not whether its parents are active, since that flag is what
  // switching a single row changes.
  if (const UiRect* rows = rows_.get())
    for (const engine::GameObject* row : rows->gameObject().children()) on += row->activeSelf() ? 1 : 0;
  int shown = 0, total = 0;
  if (UiText* story = story_.get()) {
    total = story->characterCount();
    // The visible limit may be larger than the text, so it is capped: a limit of 200 on 120
    // characters counts as 120 shown.
    shown = std::min(total, story->maxVisibleCharacters());
  }
  // Four ints of at most 11 characters each and 35 characters of fixed text need 80 bytes with the
  // terminator, so the line is not cut short. A longer format needs this sum done again.
  char line[128];
  std::snprintf(line, sizeof line, "%d of %d rows on, %d of %d characters shown", on, kRows, shown, total);
  return line;
}
