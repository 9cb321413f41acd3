/*
 * Gives developers a panel on the battle screen, a menu of battle tools and a level picker. The
 * menu pauses the battle while open and acts on the battle through the manager, player and spawner
 * singletons, checking each for null, so a tool does nothing when its target is absent. Its five
 * number fields write straight into the popup's members and the preference store, and the spawn
 * tools read those members on the next press. The menu's UI switch is passed on to the panel,
 * which registers itself in a file-level weak reference.
 */
#include "BattleUI/PopupCheatBattle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "BaseGame/GameClient.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/VuskWaveSpawner.h"
#include "BattleUI/BattleView.h"
#include "BattleUI/BattleWidgets.h"
#include "Engine/JsonEnum.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Random.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "FakeServer/GameServer/DeveloperTools.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "ShareClientServer/Config/ChapterConfig.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

bool g_enabled = false;
// Weak, so it never keeps the panel alive; OnEnable sets it, and the panel enabled last is the one
// instance() returns.
engine::WeakRef<CheatScreenBattle> g_panel;

// Without a preference store the fallback is returned, and Save quietly drops the value; the tools
// then still work, but their settings last only as long as the popup.
int Saved(std::string_view key, int fallback) {
  auto store = engine::PreferenceStore::Current();
  return store ? store->GetInt(key, fallback) : fallback;
}

void Save(std::string_view key, int value) {
  if (auto store = engine::PreferenceStore::Current()) store->SetInt(key, value);
}

}  // namespace

bool BattleDevTools::Enabled() { return g_enabled; }

void BattleDevTools::SetEnabled(bool enabled) {
  g_enabled = enabled;
  // The local server's switch follows this one, so the two cannot be set apart through this call.
  DeveloperTools::SetEnabled(enabled);
}

// ---- The panel on the battle screen ---------------------------------------------------

CheatScreenBattle* CheatScreenBattle::instance() { return g_panel.get(); }

CheatScreenBattle* CheatScreenBattle::Create(engine::UiRect& screenRoot) {
  engine::UiRect& area = battleui::Box(screenRoot, "CheatUI", {0.f, 1.f}, {20, -280}, {420, 100});
  battleui::Picture(area, "ui/panel_dark", engine::Color{1, 1, 1, 0.8f}, true);
  auto* panel = area.gameObject().AddComponent<CheatScreenBattle>();
  engine::UiRect& track = battleui::Area(area, "Zoom", {0, 0}, {1, 1}, {20, 30}, {-120, -30});
  battleui::Picture(track, "ui/bar_bg", engine::Color::White(), true);
  engine::UiRect& handle = battleui::Box(track, "Handle", {0.5f, 0.5f}, {0, 0}, {40, 60});
  battleui::Picture(handle, "ui/joystick_knob");
  auto* slider = track.gameObject().AddComponent<engine::Slider>();
  slider->SetHandleRect(&handle);
  // The range comes before the value, so the starting zoom of 1 is set within 0.5 to 2.
  slider->SetRange(0.5f, 2.f);
  slider->SetValueWithoutNotify(1.f);
  slider->onValueChanged.AddListener([panel](float v) { panel->OnSliderChange(v); });
  panel->zoomSlider = slider;
  battleui::MakeButton(area, "BtnToggleUI", {1.f, 0.5f}, {-10, 0}, {90, 80}, "ui/button_gray", "UI",
                       [panel] { panel->ToggleUI(); });
  return panel;
}

void CheatScreenBattle::OnEnable() {
  g_panel = this;
  // Create assigns zoomSlider only after adding this component, so the reference can still be
  // empty here. The value is set without notice, which leaves the view's zoom untouched.
  if (engine::Slider* s = zoomSlider.get()) s->SetValueWithoutNotify(1.f);
}

void CheatScreenBattle::OnDestroy() {
  // Only the registered panel clears the entry; an old panel destroyed after a new one was enabled
  // must not wipe the new one's registration.
  if (g_panel.get() == this) g_panel.reset();
}

void CheatScreenBattle::OnSliderChange(float value) {
  if (BattleView* view = BattleView::instance()) view->zoomScale = value;
}

void CheatScreenBattle::ToggleUI() {
  // Each object is flipped on its own state, not set to a common one, so parts that differ before
  // the call still differ after it. Expired references are skipped.
  for (const auto& ref : onOffUI)
    if (engine::GameObject* o = ref.get()) o->SetActive(!o->activeSelf());
  // Read after the flip, so it gives the new state: images turn opaque white (1, 1, 1, 1) when
  // shown and fully transparent (0, 0, 0, 0) when hidden.
  const float x = uiShown() ? 1.f : 0.f;
  for (const auto& ref : onOffImg)
    if (engine::UiImage* image = ref.get()) image->SetColor({x, x, x, x});
}

bool CheatScreenBattle::uiShown() const {
  // The last object in the list speaks for the whole set. An empty list or an expired last entry
  // counts as hidden.
  const engine::GameObject* last = onOffUI.empty() ? nullptr : onOffUI.back().get();
  return last && last->activeSelf();
}

// ---- The battle menu --------------------------------------------------------------------

PopupCheatBattle* PopupCheatBattle::instance() { return ReplacingPopup<PopupCheatBattle>::Instance(); }

PopupCheatBattle* PopupCheatBattle::ShowCheat() {
  PopupCheatBattle* popup = ReplacingPopup<PopupCheatBattle>::Open();
  if (popup) popup->Init();
  return popup;
}

int PopupCheatBattle::ParseField(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed: "12" gives 12 and "-3" gives -3, while "12a", " 5", an
  // empty text and a number too large for int give 0.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void PopupCheatBattle::Awake() {
  PopupBase::Awake();
  random_ = engine::Random::Stream(0x5eed, "devtools");
}

void PopupCheatBattle::AddField(engine::UiRect& body, const std::string& name, float y, int& value,
                                std::string_view key) {
  engine::UiRect& row = battleui::Box(body, name, {0.f, 1.f}, {0, y}, {420, 70});
  engine::UiRect& caption = battleui::Area(row, "Caption", {0, 0}, {0.6f, 1});
  battleui::Label(caption, name, 34, battleui::kInk, engine::TextAnchor::MiddleLeft);
  engine::UiRect& box = battleui::Area(row, "Field", {0.62f, 0}, {1, 1});
  battleui::Picture(box, "ui/slot_0", engine::Color::White(), true);
  engine::UiText& text = battleui::Label(box, std::to_string(value), 36, engine::Color::White());
  auto* field = box.gameObject().AddComponent<engine::InputField>();
  field->SetTextComponent(&text);
  field->SetTextWithoutNotify(std::to_string(value));
  // The listener writes through this pointer, so value has to be a member that lives as long as
  // the field, never a local. The key is copied into a string because the listener outlives this
  // call.
  int* held = &value;
  const std::string savedKey(key);
  field->onValueChanged.AddListener([held, savedKey](const std::string& t) {
    const int v = ParseField(t);
    // Text that changes without changing the number, such as "8" to "08", causes no write to the
    // store. Emptying the field does change it: 0 is stored.
    if (v == *held) return;
    *held = v;
    Save(savedKey, v);
  });
}

void PopupCheatBattle::Init() {
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->SetPaused(true);
  // The saved values are loaded before the fields are built, since AddField copies the current
  // number into the text.
  zomMinRange = Saved(kZomMinKey, 8);
  zomMaxRange = Saved(kZomMaxKey, 14);
  chestCount = Saved(kChestCountKey, 1);
  chestMinRange = Saved(kChestMinKey, 8);
  chestMaxRange = Saved(kChestMaxKey, 14);
  engine::UiRect& body = battleui::DialogFrame(gameObject(), "Developer", {1000, 1500});
  const struct {
    const char* name;
    std::function<void()> act;
  } toggles[] = {{"God mode", [this] { CheatBatTu(); }},
                 {"Block level-up", [this] { BlockLevelUp(); }},
                 {"Toggle UI", [this] { ToggleUI(); }},
                 {"Spawn chests", [this] { SpawnRuong(); }},
                 {"Levels", [] { PopupCheatLevel::ShowLevels(); }}};
  // The bound repeats the number of rows in the table above, so a new tool needs both changed.
  // Buttons step down by 110: the fifth sits at y = -450.
  for (int i = 0; i < 5; ++i)
    battleui::MakeButton(body, std::string("Btn") + toggles[i].name, {1.f, 1.f}, {0, -10.f - 110.f * i}, {420, 96},
                         "ui/button_blue", toggles[i].name, toggles[i].act);
  AddField(body, "Zombie min", -10, zomMinRange, kZomMinKey);
  AddField(body, "Zombie max", -90, zomMaxRange, kZomMaxKey);
  AddField(body, "Chests", -170, chestCount, kChestCountKey);
  AddField(body, "Chest min", -250, chestMinRange, kChestMinKey);
  AddField(body, "Chest max", -330, chestMaxRange, kChestMaxKey);

  buffCells_.clear();
  if (ConfigManager::Game && ConfigManager::Game->Buffs)
    for (const BuffStat& row : *ConfigManager::Game->Buffs) {
      if (row.Type == BuffType::STATS_UP) continue;
      // The number is taken from the cells kept so far, not from the configuration row, so the
      // skipped type leaves no gap in the grid and button i + 1 matches buffCells_[i].
      const int i = static_cast<int>(buffCells_.size());
      buffCells_.push_back(row.Type);
      const BuffData buff{row.Type};
      // Eight cells to a row, 115 apart: i = 10 falls in column 2 of row 1, at x = 230, y = -695.
      engine::Button& cell = battleui::MakeButton(body, "Buff" + std::to_string(i + 1), {0.f, 1.f},
                                                  {(i % 8) * 115.f, -580.f - (i / 8) * 115.f}, {105, 105},
                                                  "ui/slot_3", {}, [this, buff] { OnBuffClick(buff); });
      engine::UiRect& icon = battleui::Area(cell.rectTransform(), "Icon", {0, 0}, {1, 1}, {10, 10}, {-10, -10});
      // The icon covers most of the button, so it is taken out of touch detection and the touch
      // reaches the button.
      battleui::Picture(icon, engine::art::PowerUp(engine::EnumName(row.Type))).SetRaycastTarget(false);
    }
  int z = 0;
  if (ConfigManager::ZomDex && ConfigManager::ZomDex->zomCodeNames)
    for (const auto& [code, kind] : *ConfigManager::ZomDex->zomCodeNames) {
      const std::string id = code;
      // The same grid of eight, starting lower: z = 8 opens the second row at y = -945.
      engine::Button& cell = battleui::MakeButton(body, "Zom" + std::to_string(z + 1), {0.f, 1.f},
                                                  {(z % 8) * 115.f, -830.f - (z / 8) * 115.f}, {105, 105},
                                                  "ui/slot_5", {}, [this, id] { SpawnZombie(id); });
      engine::UiRect& icon = battleui::Area(cell.rectTransform(), "Icon", {0, 0}, {1, 1}, {8, 8}, {-8, -8});
      battleui::Picture(icon, engine::art::ZomDex(id)).SetRaycastTarget(false);
      ++z;
    }
  battleui::MakeButton(body, "BtnClose", {0.5f, 0.f}, {0, 10}, {360, 110}, "ui/button_green", "Close",
                       [this] { OnCloseBtnClick(); });
}

void PopupCheatBattle::OnCloseBtnClick() {
  // A repeated close must not reach the resume below, which could lift a pause set by something
  // else in the meantime.
  if (isClosed()) return;
  PopupBase::OnCloseBtnClick();
  // Resumed unless a battle popup still holds the pause.
  if (QuanlyManchoi* manager = QuanlyManchoi::instance(); manager && manager->Decisions().open().empty())
    manager->SetPaused(false);
}

void PopupCheatBattle::CheatBatTu() {
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->batTu = !manager->batTu;
}

void PopupCheatBattle::BlockLevelUp() {
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->blockLvlUp = !player->blockLvlUp;
}

void PopupCheatBattle::ToggleUI() {
  if (CheatScreenBattle* panel = CheatScreenBattle::instance()) panel->ToggleUI();
}

void PopupCheatBattle::OnBuffClick(const BuffData& buff) {
  QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  if (!player) return;
  // The pending level-up is credited before the choice is made, so the choice has one of its own
  // to go with.
  player->AddPendingLevelUps(1);
  player->ChooseBuff(buff);
}

// Picks a random direction and a whole-number distance, then moves the result into the spawn
// bounds. Without a hero it starts from the origin, and without a spawner the point is not
// clamped.
glm::vec3 PopupCheatBattle::RandomPointNearHero(int minimum, int maximum) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  const glm::vec3 from = hero ? hero->transform().position() : glm::vec3(0.f);
  // A point on the unit sphere: its flat part is at most 1 long.
  const float z = random_.Range(-1.f, 1.f);
  const float angle = random_.Range(0.f, 6.2831853f);
  // The flat length follows from the height z: z = 0.6 gives 0.8, so a draw of d = 10 lands 8
  // units from the hero. The max keeps the square root away from a negative argument.
  const float flat = std::sqrt(std::max(0.f, 1.f - z * z));
  // With the defaults 8 and 14 this draws 8 to 13.
  const float d = static_cast<float>(random_.Range(minimum, maximum));
  glm::vec3 at{from.x + flat * std::cos(angle) * d, from.y + flat * std::sin(angle) * d, from.z};
  if (const VuskWaveSpawner* spawner = manager ? manager->spawner.get() : nullptr) {
    const auto& b = spawner->spawnBounds;
    // Each axis is clamped by itself: with center 0 and extent 20, x = 23 becomes 20 and y is
    // untouched. Near an edge this can bring the point closer to the hero than the distance drawn.
    at.x = std::clamp(at.x, b.center.x - b.extents.x, b.center.x + b.extents.x);
    at.y = std::clamp(at.y, b.center.y - b.extents.y, b.center.y + b.extents.y);
  }
  return at;
}

void PopupCheatBattle::SpawnZombie(const std::string& unitId) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  VuskWaveSpawner* spawner = manager ? manager->spawner.get() : nullptr;
  if (spawner) spawner->SpawnByName(unitId, RandomPointNearHero(zomMinRange, zomMaxRange));
}

void PopupCheatBattle::SpawnRuong() {
  QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  if (!player) return;
  // Each chest draws its own point, so they scatter. A count of zero or less spawns none.
  for (int i = 0; i < chestCount; ++i) player->SpawnEliteChestAt(RandomPointNearHero(chestMinRange, chestMaxRange));
}

// ---- The level picker ----------------------------------------------------------------------

PopupCheatLevel* PopupCheatLevel::instance() { return ReplacingPopup<PopupCheatLevel>::Instance(); }
PopupCheatLevel* PopupCheatLevel::ShowLevels() { return ReplacingPopup<PopupCheatLevel>::Open(); }

void PopupCheatLevel::Awake() {
  PopupBase::Awake();
  engine::UiRect& body = battleui::DialogFrame(gameObject(), "Levels", {1000, 1500});
  const CauHinhChapters* chapters = ConfigManager::Chapters.get();
  // Without a chapter configuration the count is 0, the loop is skipped and only the Close button
  // appears.
  const int64_t maxChap = chapters ? chapters->MaxChap : 0;
  // Chapters count from 1 but levels from 0, so the first button reads "1-0". Both numbers go to
  // StartLevel unchanged.
  for (int c = 1; c <= maxChap; ++c) {
    const Ref<ChapterConfig> chapter = chapters->GetChapter(c);
    // A missing chapter, or one without a level list, adds no buttons.
    const int levels = chapter && chapter->Levels ? static_cast<int>(chapter->Levels->size()) : 0;
    for (int k = 0; k < levels; ++k) {
      // The cell number runs on across chapters, so the grid has no breaks between them. With six
      // to a row, i = 13 is column 1 of row 2, at x = 150, y = -180.
      const int i = cells_++;
      battleui::MakeButton(body, "Level" + std::to_string(c) + "_" + std::to_string(k), {0.f, 1.f},
                           {(i % 6) * 150.f, -(i / 6) * 90.f}, {140, 80}, "ui/button_yellow",
                           std::to_string(c) + "-" + std::to_string(k), [c, k] { StartLevel(c, k); });
    }
  }
  battleui::MakeButton(body, "BtnClose", {0.5f, 0.f}, {0, 10}, {360, 110}, "ui/button_green", "Close",
                       [this] { OnCloseBtnClick(); });
}

// Needs both a client and its connection to send the request; the picker closes in either case.
void PopupCheatLevel::StartLevel(int chapter, int level) {
  if (GameClient* client = GameClient::instance(); client && client->SrvConn)
    client->SrvConn->RequestStartCheatBattle(chapter, level);
  if (PopupCheatLevel* popup = instance()) popup->OnCloseBtnClick();
}
