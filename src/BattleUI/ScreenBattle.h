#pragma once
// The battle's heads-up screen and input edge: the hero's HP bar following
// the hero, bars for elite and boss monsters and for chest carriers (from
// pools of bars), the day countdown and then the night's with the day and
// night badge, the battle EXP bar and level, a pause button, the boss
// warning and the first-move hint, the floating damage numbers, and the
// joystick. The back key opens the pause menu while the battle runs
// (before the night's last part); later it does nothing but is still
// reported handled. The skill button (and the space key) uses the hero's
// active skill; its bar fills as the skill's cooldown runs out and is empty
// while the skill has no charge. A quick flick of the joystick (its
// swipe-out) casts the skill too and stops the hero's walk. In a window the
// arrow keys and W, A, S, D push the stick while no finger holds it.
//
// The countdown labels are refreshed at most every 0.5 s of real time, and
// only while the battle clock runs.
//
// One battle screen; instance() is the one made last. Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "BattleUI/BattleWidgets.h"
#include "Engine/Input/InputAction.h"
#include "GUIManager/ScreenBase.h"

class DonViChienDau;
class DMGIndicatorCtrl;
class TuyetKyNhanVat;
class HPBar;
class JoystickSwipeOut;
class VariableJoystick;
namespace engine {
class Button;
class UiImage;
class UiText;
}  // namespace engine

class ScreenBattle : public ScreenBase {
 public:
  static constexpr std::string_view kScreenName = "Battle";
  static constexpr float kClockRefreshSeconds = 0.5f;

  static void Register();
  static ScreenBattle* instance();
  // The saved joystick setting: dynamic (the base trails the finger) when on.
  static bool IsDynamicJoystick();
  static void SetDynamicJoystick(int value);
  void ApplyJoystickMode();

  void OnActive() override;
  void OnDeactive() override;
  bool OnBackBtnClick() override;
  void OnBtnLeaveBattle();
  void UseHeroSkill();
  void OnJoystickSwipeOut(glm::vec2 direction);

  void SetExpProgress(float value, int level);
  void RefreshSkillBar();
  void RefreshClock(bool trigger);
  void BindPlayerBar();
  HPBar* TakeEliteBar(DonViChienDau& unit);
  void ReleaseEliteBar(HPBar* bar);
  HPBar* TakeChestBar(DonViChienDau& unit);
  void ReleaseChestBar(HPBar* bar);

  // What the screen shows, for tests.
  HPBar* playerHpBar() const { return playerHpBar_.get(); }
  bool dayShown() const;
  bool nightShown() const;
  std::string dayText() const;
  std::string nightText() const;
  float expValue() const { return expValue_; }
  std::string levelText() const;
  // How many times the clock badge switched between day and night.
  int clockSwitches() const { return clockSwitches_; }
  // The seconds shown over the fallen hero; empty when none.
  std::string reviveCountText() const;
  VariableJoystick* joystick() const { return joystick_.get(); }
  bool skillBarShown() const;
  float skillBarValue() const { return skillValue_; }
  // The skill button would use the skill now.
  bool skillReady() const { return skillReady_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Build();
  void ReadEvents();
  void ShowHints();
  void ReleaseUnitBars();
  void ShowReviveCount();
  void BuildJoystick(engine::UiRect& root);
  void PushByKeys();
  HPBar* TakeBar(std::vector<engine::WeakRef<HPBar>>& pool, DonViChienDau& unit, std::string_view fill);

  engine::WeakRef<HPBar> playerHpBar_;
  engine::WeakRef<DonViChienDau> boundHero_;
  engine::WeakRef<engine::UiText> timeNgayText_, timeDemText_, lbLevelPower_;
  engine::WeakRef<engine::GameObject> dayBadge_, nightBadge_, lbFirstAct_, lbTut_, bossWarning_, btnPause_;
  engine::WeakRef<VariableJoystick> joystick_;
  engine::WeakRef<JoystickSwipeOut> swipeOut_;
  int swipeListener_ = 0;
  glm::vec2 keyPush_{0.f};
  engine::WeakRef<DMGIndicatorCtrl> numbers_;
  engine::WeakRef<engine::UiRect> barLayer_;
  battleui::Bar expBar_;
  battleui::Bar skillBar_;
  engine::WeakRef<engine::GameObject> btnSkill_;
  engine::WeakRef<engine::UiImage> skillIcon_;
  engine::WeakRef<TuyetKyNhanVat> heroSkills_;
  engine::WeakRef<DonViChienDau> skillsOf_;  // the hero heroSkills_ was looked up on
  float skillValue_ = 0.f;
  bool skillReady_ = false;
  engine::InputAction activeSkAction_{"HeroSkill", engine::InputAction::Type::Button};
  std::vector<engine::WeakRef<HPBar>> eliteBarPool_, chestBarPool_;
  std::vector<std::pair<int, engine::WeakRef<HPBar>>> unitBars_;  // unit id -> its bar
  engine::WeakRef<engine::UiText> reviveCount_;  // the seconds until the hero stands up
  float reviveLeft_ = 0.f;
  float clockRefreshTimer_ = 0.f;
  float expValue_ = 0.f;
  int clockSwitches_ = 0;
  bool night_ = false;
  uint64_t seen_ = 0;
  const void* battleSeen_ = nullptr;
  engine::InputAction devAction_{"Developer", engine::InputAction::Type::Button};
};
