#pragma once
// The four popups that end a battle, by mode and outcome:
//   won:  PopupThangTran (campaign and any other mode), PopupEndThoRen (boss
//         hunt, result 1), PopupEndTheGioi (world boss, result 1);
//   lost: PopupThuaTran with its game-over text, PopupEndThoRen (result 2),
//         PopupEndTheGioi (result 2).
// Each waits for the battle's finish answer (the battle sent it with its
// counters as it ended), shows the granted reward 0.2 s of real time later
// in its slots (the first entries in order; empty slots hidden), offers the
// extra reward where it has one (a rewarded ad, or none with the premium
// pass: every amount doubled) and on continue hands the reward to the
// player manager, which leaves the battle. The battle stays paused until
// it is left.
//
// A failed finish shows no reward and hands none over: the player leaves
// with nothing shown as granted. The victory popup then offers to try the
// finish again, or to leave.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/SharedTypes.h"

class CardReward;
class PhanThuongItem;
struct BattleData;
namespace engine {
class UiRect;
class UiText;
}  // namespace engine

class BattleEndPopup : public PopupBase {
 public:
  static constexpr int kRewardSlots = 4;
  static constexpr float kRewardDelay = 0.2f;
  static constexpr float kContinueDelay = 0.5f;

  // Opens the popup of the battle's mode and outcome (1 won, 2 lost).
  static BattleEndPopup* ShowEnd(Ref<BattleData> battle, int result, const std::string& text);
  // The open end popup of any kind, or null.
  static BattleEndPopup* Current();

  // The slots' amounts: rate (100, 200) percent of the reward's entries.
  void ShowReward(Ref<BattleData> battle, int rate);
  void OnBtnTiepTuc();
  void OnBtnExtraReward();
  void OnBtnRetry();

  int result() const { return result_; }
  // The finish answered; with ok, its record is the popup's battle.
  bool answered() const { return answered_; }
  bool finishOk() const { return ok_; }
  const Ref<BattleData>& battle() const { return battle_; }
  const std::vector<PhanThuongItem*>& slots() const { return slots_; }
  // The reward the continue step hands over (none after a failed finish).
  Ref<CardReward> handedReward() const;
  virtual std::string_view placement() const = 0;
  virtual bool hasExtraReward() const { return true; }

 protected:
  void Awake() override;
  void Update() override;
  virtual std::string title() const = 0;
  void Init(Ref<BattleData> battle, int result, const std::string& text);
  virtual void OnInit(const std::string& /*text*/) {}

  engine::WeakRef<engine::UiRect> body_;

 private:
  void OnFinishAnswer(bool ok, Ref<BattleData> answer);
  void ClaimExtraReward();
  void SetButtons(bool extra, bool go, bool retry);

  Ref<BattleData> battle_;
  int result_ = 0;
  bool answered_ = false;
  bool ok_ = false;
  bool finishing_ = false;
  bool requestSent_ = false;
  float revealIn_ = -1.f;
  float continueIn_ = -1.f;
  Ref<BattleData> answer_;
  std::vector<PhanThuongItem*> slots_;
  engine::WeakRef<engine::GameObject> loading_, btnRewardExtra_, btnNoExtra_, btnRetry_;
};

class PopupThangTran : public BattleEndPopup {
 public:
  static constexpr std::string_view kPopupName = "PopupThangTran";
  static PopupThangTran* ShowVictory(Ref<BattleData> battle);
  std::string_view placement() const override { return "victory_continue"; }

 protected:
  std::string title() const override;
};

class PopupThuaTran : public BattleEndPopup {
 public:
  static constexpr std::string_view kPopupName = "PopupThuaTran";
  static constexpr std::string_view kDefaultTextKey = "txt_game_over";
  static PopupThuaTran* ShowDefeat(Ref<BattleData> battle, const std::string& text);
  std::string_view placement() const override { return "defeat_continue"; }
  bool hasExtraReward() const override { return false; }
  const std::string& gameOverText() const { return gameOver_; }

 protected:
  std::string title() const override;
  void OnInit(const std::string& text) override;

 private:
  std::string gameOver_;
};

class PopupEndThoRen : public BattleEndPopup {
 public:
  static constexpr std::string_view kPopupName = "PopupEndThoRen";
  static PopupEndThoRen* ShowEnd(Ref<BattleData> battle, int result);
  std::string_view placement() const override { return "bosshunt_continue"; }

 protected:
  std::string title() const override;
};

class PopupEndTheGioi : public BattleEndPopup {
 public:
  static constexpr std::string_view kPopupName = "PopupEndTheGioi";
  static PopupEndTheGioi* ShowEnd(Ref<BattleData> battle, int result);
  std::string_view placement() const override { return "worldboss_continue"; }
  const std::string& damageText() const { return damage_; }

 protected:
  std::string title() const override;
  void OnInit(const std::string& text) override;

 private:
  std::string damage_;
};
