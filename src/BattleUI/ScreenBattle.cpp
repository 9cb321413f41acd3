/*
 * Builds and drives the battle's HUD: joystick, clock, experience, skill button, health bars,
 * hints and the revive countdown. Awake builds the widgets once; OnActive and OnDeactive prepare
 * and clear them around a battle. In between, Update pulls from the battle manager: it binds the
 * hero's bar, forwards the keys to the joystick's control, reads the events not yet seen and
 * refreshes the clock on a timer. Input goes back the other way, to the player manager for the
 * skill and to the battle manager for the pause.
 */
#include "BattleUI/ScreenBattle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Battle/DonViChienDau.h"
#include "Battle/DonViNguoiChoi.h"
#include "Battle/HeroSkills/TuyetKyNhanVat.h"
#include "Battle/JoystickSwipeOut.h"
#include "Battle/PlayerMovement.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/VariableJoystick.h"
#include "BattleUI/BattleView.h"
#include "BattleUI/DMGIndicatorCtrl.h"
#include "BattleUI/HPBar.h"
#include "BattleUI/PelkoJoystickIndicator.h"
#include "BattleUI/PopupCheatBattle.h"
#include "Engine/Input/InputAction.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Camera.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "GUIManager/GUIManager.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

// Weak, so instance() gives null once the screen is destroyed.
engine::WeakRef<ScreenBattle> g_instance;
constexpr std::string_view kDynamicJoystickKey = "DynamicJoystick";

std::string Format1(const std::string& format, const std::string& value) {
  std::string out = format;
  if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

// A label that no longer exists counts as hidden.
bool Shown(const engine::WeakRef<engine::UiText>& label) {
  const engine::UiText* l = label.get();
  return l && l->gameObject().activeSelf();
}

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  // SetActive is called only on a real change, so callers may repeat the same state freely.
  if (engine::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetShown(const engine::WeakRef<engine::UiText>& label, bool shown) {
  if (engine::UiText* l = label.get(); l && l->gameObject().activeSelf() != shown) l->gameObject().SetActive(shown);
}

// The keys' push: unit length in one of eight directions, or zero.
glm::vec2 KeyPush() {
  auto held = [](engine::Key a, engine::Key b) {
    return engine::Input::ReadControl(engine::Input::KeyPath(a)).x > 0.5f ||
           engine::Input::ReadControl(engine::Input::KeyPath(b)).x > 0.5f;
  };
  // Opposite keys cancel out: with A and D both held, x is 1 - 1 = 0.
  const glm::vec2 push{(held(engine::Key::D, engine::Key::Right) ? 1.f : 0.f) -
                           (held(engine::Key::A, engine::Key::Left) ? 1.f : 0.f),
                       (held(engine::Key::W, engine::Key::Up) ? 1.f : 0.f) -
                           (held(engine::Key::S, engine::Key::Down) ? 1.f : 0.f)};
  // W with D gives (1, 1), shortened to about (0.71, 0.71) so that diagonals push no harder. Zero
  // is returned as it is, because normalizing it would divide by zero.
  return push == glm::vec2(0.f) ? push : glm::normalize(push);
}

// The hero's active skill, when its configuration lets the player use it.
bool SkillAllowed(const TuyetKyNhanVat& skills) {
  const TuyetKy* first = skills.GetSkill(0);
  // Needs three things: an active skill, a skill in slot 0 and the flag for that skill's
  // configuration.
  return skills.HasActiveSkill() && first && ConfigManager::IsSkillFlagSet(first->GetConfigId());
}

engine::Camera* BattleCamera() {
  BattleView* view = BattleView::instance();
  return view ? view->camera() : nullptr;
}

}  // namespace

ScreenBattle* ScreenBattle::instance() { return g_instance.get(); }

void ScreenBattle::Register() {
  GUIManager::RegisterTemplate(std::string(kScreenName), [](engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->Stretch();
    // The UiRect has to be there before ScreenBattle, because Build, called from Awake, works on
    // rectTransform().
    root.AddComponent<ScreenBattle>();
  });
}

void ScreenBattle::Awake() {
  g_instance = this;
  Build();
  activeSkAction_.AddBinding(engine::Input::KeyPath(engine::Key::Space));
  activeSkAction_.performed.AddListener([this](const engine::InputAction&) { UseHeroSkill(); });
  if (BattleDevTools::Enabled()) {
    CheatScreenBattle* panel = CheatScreenBattle::Create(rectTransform());
    // The developer panel is handed the joystick and the top bar, so both must be built by now and
    // keep these names, which FindChild looks up.
    for (const char* part : {"Joystick", "Top"})
      if (engine::GameObject* o = gameObject().FindChild(part)) panel->onOffUI.emplace_back(o);
    devAction_.AddBinding(engine::Input::KeyPath(engine::Key::Tab));
    devAction_.performed.AddListener([](const engine::InputAction&) {
      // Tab does nothing while a cheat popup exists or when no battle is running.
      if (QuanlyManchoi::instance() && !PopupCheatBattle::instance()) PopupCheatBattle::ShowCheat();
    });
  }
}

bool ScreenBattle::IsDynamicJoystick() {
  auto store = engine::PreferenceStore::Current();
  // No store, or no saved value, means the floating joystick.
  return store && store->GetInt(kDynamicJoystickKey, 0) > 0;
}

void ScreenBattle::SetDynamicJoystick(int value) {
  if (auto store = engine::PreferenceStore::Current()) store->SetInt(kDynamicJoystickKey, value > 0 ? 1 : 0);
  // An inactive screen needs no update, since OnActive applies the mode again.
  if (ScreenBattle* screen = instance(); screen && screen->gameObject().activeInHierarchy()) screen->ApplyJoystickMode();
}

void ScreenBattle::ApplyJoystickMode() {
  if (VariableJoystick* stick = joystick_.get())
    stick->SetMode(IsDynamicJoystick() ? JoystickType::Dynamic : JoystickType::Floating);
}

void ScreenBattle::BuildJoystick(engine::UiRect& root) {
  // A clear surface over the lower part of the screen takes the touches.
  engine::UiRect& area = battleui::Area(root, "Joystick", {0, 0}, {1, 0.62f});
  battleui::Picture(area, "ui/white", engine::Color{1, 1, 1, 0});
  engine::UiRect& base = battleui::Box(area, "Base", {0.5f, 0.5f}, {0, -260}, {256, 256});
  // Raycasts are off for the base, knob and arrow, so a touch on them still lands on the area that
  // carries the joystick.
  battleui::Picture(base, "ui/joystick_base", engine::Color{1, 1, 1, 0.85f}).SetRaycastTarget(false);
  engine::UiRect& knob = battleui::Box(base, "Knob", {0.5f, 0.5f}, {0, 0}, {112, 112});
  battleui::Picture(knob, "ui/joystick_knob").SetRaycastTarget(false);
  auto* stick = area.gameObject().AddComponent<VariableJoystick>();
  stick->background = &base;
  stick->handle = &knob;
  stick->SetDeadZone(0.1f);
  stick->joystickType = JoystickType::Floating;
  joystick_ = stick;
  swipeOut_ = area.gameObject().AddComponent<JoystickSwipeOut>();
  // The arrow turns around the base's centre, pointing up at rest.
  engine::UiRect& pivot = battleui::Box(base, "Indicator", {0.5f, 0.5f}, {0, 0}, {10, 10});
  engine::UiRect& arrow = battleui::Box(pivot, "Arrow", {0.5f, 0.5f}, {0, 150}, {70, 70});
  battleui::Picture(arrow, "ui/icon_play", engine::Color{1, 1, 1, 0}).SetRaycastTarget(false);
  // A quarter turn anticlockwise (pi / 2 radians) takes the icon from pointing right to pointing
  // up.
  arrow.transform().localRotation = glm::angleAxis(1.5707963f, glm::vec3(0, 0, 1));
  auto* indicator = area.gameObject().AddComponent<PelkoJoystickIndicator>();
  indicator->visualIndicator = &pivot;
  indicator->joystick = stick;
}

void ScreenBattle::PushByKeys() {
  VariableJoystick* stick = joystick_.get();
  if (!stick) return;
  // A finger on the stick has the say; the keys push again once it lifts.
  const bool finger = stick->CapturedPointer() != engine::kNoPointer;
  // While a finger holds the stick the push counts as zero and nothing is written. keyPush_ is
  // still set to zero, so keys held as the finger lifts count as a change and are written again.
  const glm::vec2 push = finger ? glm::vec2(0.f) : KeyPush();
  // Only a change is written, so idle keys do not overwrite the control with zero on each frame.
  if (push == keyPush_) return;
  keyPush_ = push;
  if (!finger) engine::Input::WriteControl(stick->m_ControlPath, push);
}

void ScreenBattle::OnDestroy() {
  // A newer screen may have taken the reference already; then it stays.
  if (g_instance.get() == this) g_instance.reset();
}

void ScreenBattle::Build() {
  engine::UiRect& root = rectTransform();
  // Bars and numbers first, so that the HUD draws over them.
  engine::UiRect& bars = battleui::Area(root, "Bars", {0, 0}, {1, 1});
  barLayer_ = &bars;
  auto* numbers = battleui::Area(root, "Numbers", {0, 0}, {1, 1}).gameObject().AddComponent<DMGIndicatorCtrl>();
  numbers_ = numbers;
  HPBar* hero = HPBar::Create(bars, "PlayerHp", {150, 24}, "ui/bar_green");
  hero->offset = {0, -80};
  playerHpBar_ = hero;
  BuildJoystick(root);

  engine::UiRect& top = battleui::Area(root, "Top", {0, 1}, {1, 1}, {0, -260}, {0, 0});
  battleui::Picture(top, "ui/white", engine::Color{0.05f, 0.06f, 0.1f, 0.35f}).SetRaycastTarget(false);
  // The clock: a badge (sun by day, moon at night) and its countdown.
  engine::UiRect& day = battleui::Box(top, "DayBadge", {0.5f, 1.f}, {-150, -30}, {110, 110});
  battleui::Picture(day, "ui/star", engine::Color::White());
  dayBadge_ = &day.gameObject();
  engine::UiRect& moon = battleui::Box(top, "NightBadge", {0.5f, 1.f}, {-150, -30}, {110, 110});
  battleui::Picture(moon, "ui/star_empty", engine::Color::FromHex(0xb8c8ff));
  nightBadge_ = &moon.gameObject();
  // Both badges share one place, and so do the two clock texts; RefreshClock shows one of each
  // pair.
  moon.gameObject().SetActive(false);
  engine::UiRect& dayText = battleui::Box(top, "TimeNgay", {0.5f, 1.f}, {60, -30}, {300, 110});
  timeNgayText_ = &battleui::Label(dayText, "0:00", 80, engine::Color::FromHex(0xffe27a));
  engine::UiRect& nightText = battleui::Box(top, "TimeDem", {0.5f, 1.f}, {60, -30}, {300, 110});
  timeDemText_ = &battleui::Label(nightText, "0:00", 80, engine::Color::FromHex(0xb8c8ff));
  // The battle's experience towards the next level.
  expBar_ = battleui::MakeBar(top, "Exp", {0.5f, 0.f}, {0, 30}, {900, 44}, "ui/bar_exp");
  engine::UiRect& level = battleui::Box(top, "Level", {0.f, 0.f}, {20, 80}, {220, 70});
  lbLevelPower_ = &battleui::Label(level, {}, 48, engine::Color::White(), engine::TextAnchor::MiddleLeft);
  btnPause_ = &battleui::MakeButton(top, "BtnPause", {1.f, 1.f}, {-24, -24}, {130, 130}, "ui/button_blue", {},
                                    [this] { OnBtnLeaveBattle(); })
                   .gameObject();
  engine::UiRect& pauseIcon = battleui::Area(*btnPause_->GetComponent<engine::UiRect>(), "Icon", {0, 0}, {1, 1},
                                             {22, 22}, {-22, -22});
  battleui::Picture(pauseIcon, "ui/icon_pause").SetRaycastTarget(false);

  // The skill button, low on the right: the bar fills as the skill gets ready.
  engine::Button& skill = battleui::MakeButton(root, "BtnSkill", {1.f, 0.f}, {-60, 360}, {200, 200},
                                               "ui/button_yellow", {}, [this] { UseHeroSkill(); });
  engine::UiRect& skillIcon = battleui::Area(skill.rectTransform(), "Icon", {0, 0}, {1, 1}, {26, 46}, {-26, -20});
  engine::UiImage& skillPicture = battleui::Picture(skillIcon, "ui/glow");
  skillPicture.SetRaycastTarget(false);
  skillIcon_ = &skillPicture;
  skillBar_ = battleui::MakeBar(skill.rectTransform(), "SkillBar", {0.5f, 0.f}, {0, 14}, {160, 26}, "ui/bar_yellow");
  btnSkill_ = &skill.gameObject();
  // Hidden until RefreshSkillBar finds a usable skill.
  skill.gameObject().SetActive(false);

  engine::UiRect& hint = battleui::Box(root, "FirstAct", {0.5f, 0.f}, {0, 620}, {900, 100});
  battleui::Label(hint, Localization::Get("txt_first_act"), 56, engine::Color::White());
  lbFirstAct_ = &hint.gameObject();
  engine::UiRect& tut = battleui::Box(root, "Tut", {0.5f, 0.f}, {0, 720}, {900, 100});
  battleui::Label(tut, Localization::Get("txt_tut_hint"), 50, engine::Color::White());
  lbTut_ = &tut.gameObject();
  engine::UiRect& boss = battleui::Box(root, "BossWarning", {0.5f, 1.f}, {0, -300}, {700, 110});
  battleui::Picture(boss, "ui/button_red", engine::Color{1, 1, 1, 0.9f}, true).SetRaycastTarget(false);
  battleui::Label(boss, "<b>" + Localization::Get("txt_boss_warning") + "</b>", 56, engine::Color::White());
  bossWarning_ = &boss.gameObject();
  // The count hangs under the bars' layer, so the HUD built later draws over it and
  // ShowReviveCount can place it in that layer's units.
  engine::UiRect& revive = battleui::Box(bars, "ReviveCount", {0.5f, 0.5f}, {0, 0}, {200, 160});
  reviveCount_ = &battleui::Label(revive, {}, 120, engine::Color::FromHex(0xffe27a));
  reviveCount_->gameObject().SetActive(false);
  // An empty bar at level 1, until the battle reports its own progress.
  SetExpProgress(0, 1);
}

void ScreenBattle::OnActive() {
  ScreenBase::OnActive();
  activeSkAction_.Enable();
  ApplyJoystickMode();
  // devAction_ has a binding only when the developer tools were on in Awake.
  if (!devAction_.bindings().empty()) devAction_.Enable();
  if (engine::GameObject* stick = joystick_ ? &joystick_->gameObject() : nullptr) stick->SetActive(true);
  if (JoystickSwipeOut* swipe = swipeOut_.get()) {
    // The old listener goes first; otherwise each activation would add another one and a single
    // swipe would be handled several times.
    swipe->RemoveSwipeListener(swipeListener_);
    swipeListener_ = swipe->AddSwipeListener([this](glm::vec2 direction) { OnJoystickSwipeOut(direction); });
  }
  SetExpProgress(0, 1);
  BindPlayerBar();
  SetShown(timeNgayText_, false);
  SetShown(timeDemText_, false);
  // Starts as day with both texts hidden, so that the RefreshClock(true) below sets the badges
  // even if the last battle ended at night.
  night_ = false;
  ShowHints();
  if (QuanlyManchoi::instance()) RefreshClock(true);
}

void ScreenBattle::OnDeactive() {
  ScreenBase::OnDeactive();
  activeSkAction_.Disable();
  devAction_.Disable();
  // A stick held as the screen goes lets go.
  if (engine::GameObject* stick = joystick_ ? &joystick_->gameObject() : nullptr) stick->SetActive(false);
  // The control would keep the last key push, so zero is written to it. This is skipped when the
  // keys pushed nothing.
  if (keyPush_ != glm::vec2(0.f)) {
    keyPush_ = glm::vec2(0.f);
    engine::Input::WriteControl(Joystick::kDefaultControlPath, keyPush_);
  }
  // With boundHero_ empty, the next OnActive or Update binds the hero of the new battle.
  boundHero_.reset();
  if (HPBar* bar = playerHpBar_.get()) bar->SetTarget(nullptr);
  ReleaseUnitBars();
  // Numbers left on screen do not wait for the next battle.
  if (DMGIndicatorCtrl* numbers = numbers_.get()) numbers->RemoveAll();
}

// The key's lowest bit tells the pool: chest bars have odd keys, elite bars even ones. Both
// release functions ignore a bar that is already gone, and the list is cleared only after the
// walk.
void ScreenBattle::ReleaseUnitBars() {
  // Bars of a battle that is gone go back to their pools.
  for (auto& [key, bar] : unitBars_) (key % 2 ? ReleaseChestBar(bar.get()) : ReleaseEliteBar(bar.get()));
  unitBars_.clear();
}

void ScreenBattle::ShowHints() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const BattleData* battle = manager ? manager->GetBattleData().get() : nullptr;
  // The hints show only in the Started state. A half-experience battle counts as the tutorial: it
  // gets its own hint and has no pause button and no boss warning.
  const bool waiting = manager && manager->State() == BattleState::Started;
  const bool tutorial = battle && QuanlyNguoichoi::IsHalfExpBattle(*battle);
  SetShown(lbTut_, waiting && tutorial);
  SetShown(lbFirstAct_, waiting && !tutorial);
  SetShown(btnPause_, !tutorial);
  SetShown(bossWarning_, waiting && !tutorial && battle && battle->HasBoss());
}

bool ScreenBattle::OnBackBtnClick() {
  OnBtnLeaveBattle();
  return true;
}

void ScreenBattle::OnBtnLeaveBattle() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  // Relies on the order of BattleState: from NightTimeOver on, the battle can no longer be paused
  // from here.
  if (!manager || manager->State() >= BattleState::NightTimeOver) return;
  // The pause decision opens the pause menu.
  manager->OpenPause();
}

void ScreenBattle::UseHeroSkill() {
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->AutoUseHeroSkill();
}

void ScreenBattle::OnJoystickSwipeOut(glm::vec2) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero || !hero->IsAlive()) return;
  const auto* skills = hero->gameObject().GetComponent<TuyetKyNhanVat>();
  if (skills && SkillAllowed(*skills)) UseHeroSkill();
  // Cleared whether or not a skill was used, so that the stick's last push does not keep the hero
  // moving after the swipe.
  if (auto* movement = hero->gameObject().GetComponent<PlayerMovement>()) movement->ClearInput();
}

bool ScreenBattle::skillBarShown() const {
  const engine::GameObject* button = btnSkill_.get();
  return button && button->activeSelf();
}

void ScreenBattle::RefreshSkillBar() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return;
  // Looked up once per hero.
  if (skillsOf_.get() != hero) {
    skillsOf_ = hero;
    heroSkills_ = hero->gameObject().GetComponent<TuyetKyNhanVat>();
    // The button shows whose skill it is.
    const auto* player = hero->gameObject().GetComponent<DonViNguoiChoi>();
    // Another kind of unit, or a hero without a portrait, leaves the icon as it was.
    const engine::SpriteRef portrait = player ? engine::SpriteAtlas::Get(engine::art::Hero(player->heroName)) : nullptr;
    if (engine::UiImage* icon = skillIcon_.get(); icon && portrait) icon->SetSprite(portrait);
  }
  engine::GameObject* button = btnSkill_.get();
  const TuyetKyNhanVat* skills = heroSkills_.get();
  if (!skills || !skills->HasActiveSkill()) {
    if (button && button->activeSelf()) button->SetActive(false);
    skillReady_ = false;
    return;
  }
  if (!button || !SkillAllowed(*skills)) return;
  if (!button->activeSelf()) button->SetActive(true);
  // Without a charge the skill cannot be used: the bar shows it empty.
  skillValue_ = skills->GetCharges(0) <= 0 ? 0.f : 1.f - skills->CooldownFraction(0);
  // A CooldownFraction of 0.25 puts the bar at 1 - 0.25 = 0.75. The bar's value does not decide
  // readiness; CanActivate does.
  skillBar_.Set(skillValue_);
  skillReady_ = skills->CanActivate(0);
}

void ScreenBattle::SetExpProgress(float value, int level) {
  expValue_ = value;
  expBar_.Set(value);
  if (engine::UiText* label = lbLevelPower_.get())
    label->SetText("<b>" + Format1(Localization::Get("txt_battle_level"), std::to_string(level)) + "</b>");
}

std::string ScreenBattle::levelText() const {
  const engine::UiText* label = lbLevelPower_.get();
  return label ? label->text() : std::string();
}

void ScreenBattle::RefreshClock(bool trigger) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return;
  const int day = manager->GetDayTimeLeft();
  // The day's clock goes first: the night's time is read only once no day seconds are left.
  if (day > 0) {
    if (!Shown(timeNgayText_)) {
      SetShown(timeNgayText_, true);
      // Badges change only as the day text appears. The trigger sets them to day when the screen
      // opens without counting a switch; clockSwitches_ goes up here only on a change from night.
      if (night_ || trigger) {
        if (night_) ++clockSwitches_;
        night_ = false;
        SetShown(dayBadge_, true);
        SetShown(nightBadge_, false);
      }
    }
    SetShown(timeDemText_, false);
    if (engine::UiText* t = timeNgayText_.get()) t->SetText("<b>" + battleui::FormatMinSec(day) + "</b>");
    return;
  }
  const int night = manager->GetNightTimeLeft();
  SetShown(timeNgayText_, false);
  if (!Shown(timeDemText_)) {
    SetShown(timeDemText_, true);
    // night_ is still false when the day has just ended, so that change is counted once.
    if (!night_) ++clockSwitches_;
    night_ = true;
    SetShown(dayBadge_, false);
    SetShown(nightBadge_, true);
  }
  if (engine::UiText* t = timeDemText_.get()) t->SetText("<b>" + battleui::FormatMinSec(night) + "</b>");
}

bool ScreenBattle::dayShown() const { return Shown(timeNgayText_); }
bool ScreenBattle::nightShown() const { return Shown(timeDemText_); }
std::string ScreenBattle::dayText() const { return timeNgayText_ ? timeNgayText_->text() : std::string(); }
std::string ScreenBattle::nightText() const { return timeDemText_ ? timeDemText_->text() : std::string(); }

void ScreenBattle::BindPlayerBar() {
  // Does nothing while the bound hero exists. Until there is one, Update calls this each frame.
  if (boundHero_) return;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return;
  boundHero_ = hero;
  if (HPBar* bar = playerHpBar_.get()) {
    bar->viewCamera = BattleCamera();
    bar->SetTarget(hero);
  }
}

// Takes the last pooled bar that still exists, dropping dead references on the way, and builds a
// new one only when the pool runs empty. Null comes back if a new bar is needed and the bar layer
// is gone.
HPBar* ScreenBattle::TakeBar(std::vector<engine::WeakRef<HPBar>>& pool, DonViChienDau& unit, std::string_view fill) {
  while (!pool.empty()) {
    HPBar* bar = pool.back().get();
    pool.pop_back();
    if (!bar) continue;
    bar->gameObject().SetActive(true);
    bar->viewCamera = BattleCamera();
    bar->SetTarget(&unit);
    return bar;
  }
  engine::UiRect* layer = barLayer_.get();
  if (!layer) return nullptr;
  HPBar* bar = HPBar::Create(*layer, "UnitBar", unit.IsBoss() ? glm::vec2(260, 30) : glm::vec2(150, 22), fill);
  bar->viewCamera = BattleCamera();
  bar->SetTarget(&unit);
  return bar;
}

HPBar* ScreenBattle::TakeEliteBar(DonViChienDau& unit) { return TakeBar(eliteBarPool_, unit, "ui/bar_hp"); }
HPBar* ScreenBattle::TakeChestBar(DonViChienDau& unit) { return TakeBar(chestBarPool_, unit, "ui/bar_yellow"); }

// Pools and hides the bar but does not take it out of unitBars_; the callers do that.
void ScreenBattle::ReleaseEliteBar(HPBar* bar) {
  if (!bar) return;
  eliteBarPool_.emplace_back(bar);
  bar->gameObject().SetActive(false);
}

void ScreenBattle::ReleaseChestBar(HPBar* bar) {
  if (!bar) return;
  chestBarPool_.emplace_back(bar);
  bar->gameObject().SetActive(false);
}

// Reads the battle's event log from seen_ on, then moves seen_ to its end, so that an event
// reaches the HUD once.
void ScreenBattle::ReadEvents() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return;
  if (battleSeen_ != manager) {
    battleSeen_ = manager;
    // Another battle has its own log, read from the start, and bars still held for the previous
    // battle's units have to go.
    seen_ = 0;
    ReleaseUnitBars();
  }
  manager->Events().ForEachSince(seen_, [&](const BattleEvent& e) {
    switch (e.kind) {
      case BattleEventKind::ExpProgress:
        // Progress arrives in thousandths: a = 450 fills the bar to 0.45, and b is the level.
        SetExpProgress(static_cast<float>(e.a) / 1000.f, static_cast<int>(e.b));
        break;
      case BattleEventKind::ReviveStarted:
        // Team 0 only, because the count is drawn over the player's hero.
        if (e.team == 0) reviveLeft_ = DonViChienDau::kReviveDelaySeconds;
        break;
      case BattleEventKind::Revived:
        if (e.team == 0) reviveLeft_ = 0;
        break;
      case BattleEventKind::StateChanged:
        if (e.a == static_cast<int64_t>(BattleState::FirstAct)) {
          // The hints end as the first act starts; ShowHints decides on them afresh at the next
          // activation.
          SetShown(lbTut_, false);
          SetShown(lbFirstAct_, false);
          SetShown(bossWarning_, false);
        }
        break;
      case BattleEventKind::EliteBar:
      case BattleEventKind::ChestBar: {
        const bool chest = e.kind == BattleEventKind::ChestBar;
        // a = 1 asks for a bar, other values take it away. The key joins the unit and the kind:
        // unit 7 has 14 for its elite bar and 15 for its chest bar, so the two can exist side by
        // side.
        if (e.a == 1) {
          if (DonViChienDau* unit = manager->GetUnit(e.unit, e.team)) {
            HPBar* bar = chest ? TakeChestBar(*unit) : TakeEliteBar(*unit);
            if (bar) {
              // A y of 0 stands for no height given and becomes 90.
              bar->offset = {e.x, e.y != 0 ? e.y : 90.f};
              unitBars_.emplace_back(e.unit * 2 + (chest ? 1 : 0), bar);
            }
          }
        } else {
          const int key = e.unit * 2 + (chest ? 1 : 0);
          for (auto it = unitBars_.begin(); it != unitBars_.end(); ++it) {
            if (it->first != key) continue;
            chest ? ReleaseChestBar(it->second.get()) : ReleaseEliteBar(it->second.get());
            // erase invalidates the iterator, so the loop has to end right here.
            unitBars_.erase(it);
            break;
          }
        }
        break;
      }
      default:
        break;
    }
  });
  seen_ = manager->Events().count();
}

std::string ScreenBattle::reviveCountText() const {
  const engine::UiText* label = reviveCount_.get();
  return label && label->gameObject().activeSelf() ? label->text() : std::string();
}

void ScreenBattle::ShowReviveCount() {
  engine::UiText* label = reviveCount_.get();
  if (!label) return;
  reviveLeft_ = std::max(0.f, reviveLeft_ - static_cast<float>(engine::Time::unscaledDeltaTime()));
  const DonViChienDau* hero = boundHero_.get();
  const engine::Camera* camera = BattleCamera();
  // The time goes on even while the hero or the camera is missing; the label just stays hidden.
  const bool shown = reviveLeft_ > 0 && hero && camera;
  if (label->gameObject().activeSelf() != shown) label->gameObject().SetActive(shown);
  if (!shown) return;
  // Rounded up, so 2.1 s left shows 3, and 0 is never displayed.
  label->SetText("<b>" + std::to_string(static_cast<int>(std::ceil(reviveLeft_))) + "</b>");
  // Over the hero, on the canvas.
  engine::UiRect* rect = label->gameObject().GetComponent<engine::UiRect>()->parentUiRect();
  const engine::UiRect* layer = rect ? rect->parentUiRect() : nullptr;
  if (!layer) return;
  const glm::vec3 v = camera->WorldToViewportPoint(hero->transform().position());
  const glm::vec2 size = layer->size();
  // The viewport runs from 0 to 1 starting at the lower left, while the position counts from the
  // layer's centre. On a layer 1080 wide, v.x = 0.75 gives 810 - 540 = 270. The extra 170 lifts
  // the number above the hero.
  rect->SetAnchoredPosition({v.x * size.x - size.x / 2, v.y * size.y - size.y / 2 + 170.f});
}

void ScreenBattle::Update() {
  if (DMGIndicatorCtrl* numbers = numbers_.get()) numbers->viewCamera = BattleCamera();
  if (!boundHero_) BindPlayerBar();
  PushByKeys();
  // Events are read before the revive count is drawn, so a count that starts in this frame is
  // already shown in it.
  ReadEvents();
  ShowReviveCount();
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  const BattleState state = manager ? manager->State() : BattleState::None;
  // In other states the timer runs down and stays at or below 0, so the clock refreshes at once
  // when the first act begins. After that it waits kClockRefreshSeconds of real time between
  // refreshes.
  if (clockRefreshTimer_ <= 0 && (state == BattleState::FirstAct || state == BattleState::NightTimeOver)) {
    RefreshClock(false);
    clockRefreshTimer_ = kClockRefreshSeconds;
    RefreshSkillBar();
    return;
  }
  if (clockRefreshTimer_ > 0) clockRefreshTimer_ -= static_cast<float>(engine::Time::unscaledDeltaTime());
  RefreshSkillBar();
}
