/*
 * Opens the popup that matches how a battle ended and drives it from waiting for an answer to
 * leaving the battle. ShowEnd picks the kind, OpenOne clears a popup of another kind, and Init
 * must follow Awake, which builds the widgets Init fills. From then on Update polls the end
 * decision and runs two countdowns, one to the reveal of the reward and one to the automatic
 * continue. The record in battle_ is shared state: the reveal and the extra reward replace it, and
 * the continue step hands over what it holds. Server and ad callbacks hold weak references, since
 * the popup can be gone when they run.
 */
#include "BattleUI/BattleEndPopups.h"

#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Monetization/PelkoAdsManager.h"
#include "BaseGame/Network/ServerLayer.h"
#include "BattleUI/BattleWidgets.h"
#include "BattleUI/PhanThuongItem.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// A missing client, user or gamer record counts as no pass, so the extra reward then goes through
// an ad.
bool HasPremiumPass() {
  const GameClient* client = GameClient::instance();
  return client && client->UserInfo && client->UserInfo->Gamer && client->UserInfo->Gamer->PremiumPass > 0;
}

ServerLayer* Server() {
  GameClient* client = GameClient::instance();
  return client ? client->SrvConn : nullptr;
}

// Groups of three digits: 1234567 -> "1,234,567".
std::string BigNumber(int64_t n) {
  // The sign is taken off first so that it is not counted as a digit. A comma goes in wherever the
  // digits left are a multiple of three: for 1234567 that is at i = 1 (six left) and i = 4 (three
  // left). The i > 0 test keeps 123456 from starting with a comma.
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

// Removes only a popup of a different kind; one of the same kind is left to ReplacingPopup, whose
// Open is called next. The result can be null, so callers test it before Init.
template <class P>
P* OpenOne() {
  // One end popup at a time, whatever its kind.
  if (BattleEndPopup* other = BattleEndPopup::Current(); other && !dynamic_cast<P*>(other)) {
    other->gameObject().SetActive(false);
    engine::GameObject::Destroy(&other->gameObject());
  }
  return ReplacingPopup<P>::Open();
}

}  // namespace

BattleEndPopup* BattleEndPopup::Current() {
  if (BattleEndPopup* p = ReplacingPopup<PopupThangTran>::Instance()) return p;
  if (BattleEndPopup* p = ReplacingPopup<PopupThuaTran>::Instance()) return p;
  if (BattleEndPopup* p = ReplacingPopup<PopupEndThoRen>::Instance()) return p;
  return ReplacingPopup<PopupEndTheGioi>::Instance();
}

BattleEndPopup* BattleEndPopup::ShowEnd(Ref<BattleData> battle, int result, const std::string& text) {
  // The mode is read before the record is moved on. Without a record the battle counts as Normal,
  // so the result alone decides between victory and defeat.
  const BattleMod mod = battle ? battle->Mod : BattleMod::Normal;
  if (mod == BattleMod::ThoRen) return PopupEndThoRen::ShowEnd(std::move(battle), result);
  if (mod == BattleMod::TheGioi) return PopupEndTheGioi::ShowEnd(std::move(battle), result);
  // In these modes every result other than 1 is shown as a defeat.
  if (result == 1) return PopupThangTran::ShowVictory(std::move(battle));
  return PopupThuaTran::ShowDefeat(std::move(battle), text);
}

PopupThangTran* PopupThangTran::ShowVictory(Ref<BattleData> battle) {
  PopupThangTran* popup = OpenOne<PopupThangTran>();
  if (popup) popup->Init(std::move(battle), 1, {});
  return popup;
}

PopupThuaTran* PopupThuaTran::ShowDefeat(Ref<BattleData> battle, const std::string& text) {
  PopupThuaTran* popup = OpenOne<PopupThuaTran>();
  if (popup) popup->Init(std::move(battle), 2, text);
  return popup;
}

PopupEndThoRen* PopupEndThoRen::ShowEnd(Ref<BattleData> battle, int result) {
  PopupEndThoRen* popup = OpenOne<PopupEndThoRen>();
  if (popup) popup->Init(std::move(battle), result, {});
  return popup;
}

PopupEndTheGioi* PopupEndTheGioi::ShowEnd(Ref<BattleData> battle, int result) {
  PopupEndTheGioi* popup = OpenOne<PopupEndTheGioi>();
  if (popup) popup->Init(std::move(battle), result, {});
  return popup;
}

std::string PopupThangTran::title() const { return Localization::Get("txt_victory"); }
std::string PopupThuaTran::title() const { return Localization::Get("txt_defeat"); }
std::string PopupEndThoRen::title() const {
  return Localization::Get(result() == 1 ? "txt_victory" : "txt_defeat");
}
std::string PopupEndTheGioi::title() const { return Localization::Get("txt_world_boss_end"); }

void PopupThuaTran::OnInit(const std::string& text) {
  // The text is a localization key, not the words to show; an empty one falls back to the default
  // key.
  gameOver_ = text.empty() ? Localization::Get(kDefaultTextKey) : Localization::Get(text);
  if (engine::UiRect* body = body_.get()) {
    engine::UiRect& line = battleui::Area(*body, "GameOver", {0, 1}, {1, 1}, {0, -120}, {0, 0});
    battleui::Label(line, gameOver_, 52, battleui::kInk);
  }
}

void PopupEndTheGioi::OnInit(const std::string&) {
  // The total stays 0 when there is no manager or the battle never counted a score, so the line is
  // still shown.
  int64_t total = 0;
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) {
    const auto& counters = manager->GetCounters();
    if (auto it = counters.find(std::string(consts::WorldBossScoreKey)); it != counters.end()) total = it->second;
  }
  damage_ = Localization::Get("txt_damage_dealt") + ": " + BigNumber(total);
  if (engine::UiRect* body = body_.get()) {
    engine::UiRect& line = battleui::Area(*body, "Damage", {0, 1}, {1, 1}, {0, -120}, {0, 0});
    battleui::Label(line, damage_, 52, battleui::kInk);
  }
}

void BattleEndPopup::Awake() {
  PopupBase::Awake();
  isModal = true;
  addToBackStack = false;
  body_ = &battleui::DialogFrame(gameObject(), {}, {940, 1000});
  engine::UiRect& body = *body_.get();
  engine::UiRect& row = battleui::Area(body, "Rewards", {0, 0.5f}, {1, 0.5f}, {0, -110}, {0, 150});
  // The slots start 215 apart, at x = 30, 245, 460 and 675. Their order here is the order in which
  // ShowReward fills them.
  for (int i = 0; i < kRewardSlots; ++i)
    slots_.push_back(PhanThuongItem::Create(row, "Reward" + std::to_string(i + 1), 30.f + 215.f * i, 190));
  engine::UiRect& wait = battleui::Box(body, "Loading", {0.5f, 0.5f}, {0, 20}, {700, 100});
  battleui::Label(wait, Localization::Get("txt_loading"), 50, battleui::kInk);
  loading_ = &wait.gameObject();
  btnRewardExtra_ = &battleui::MakeButton(body, "BtnExtra", {0.5f, 0.f}, {-200, 30}, {380, 140}, "ui/button_yellow",
                                          Localization::Get("txt_extra_reward"), [this] { OnBtnExtraReward(); })
                         .gameObject();
  btnNoExtra_ = &battleui::MakeButton(body, "BtnContinue", {0.5f, 0.f}, {200, 30}, {380, 140}, "ui/button_green",
                                      Localization::Get("txt_continue"), [this] { OnBtnTiepTuc(); })
                     .gameObject();
  // Retry takes the same place as the extra reward button. The two never show together: one needs
  // a failed finish, the other a successful one.
  btnRetry_ = &battleui::MakeButton(body, "BtnRetry", {0.5f, 0.f}, {-200, 30}, {380, 140}, "ui/button_blue",
                                    Localization::Get("txt_retry"), [this] { OnBtnRetry(); })
                   .gameObject();
  SetButtons(false, false, false);
}

// A popup without an extra reward keeps that button hidden whatever is asked. Continue sits at x =
// 200 when a button shows to its left and at 0 when it stands alone, so a defeat has it in the
// middle.
void BattleEndPopup::SetButtons(bool extra, bool go, bool retry) {
  if (engine::GameObject* b = btnRewardExtra_.get()) b->SetActive(extra && hasExtraReward());
  if (engine::GameObject* b = btnNoExtra_.get()) b->SetActive(go);
  if (engine::GameObject* b = btnRetry_.get()) b->SetActive(retry);
  // Without an extra reward the continue button takes the middle.
  if (engine::GameObject* b = btnNoExtra_.get())
    b->GetComponent<engine::UiRect>()->SetAnchoredPosition({(extra && hasExtraReward()) || retry ? 200.f : 0.f, 30});
}

void BattleEndPopup::Init(Ref<BattleData> battle, int result, const std::string& text) {
  battle_ = std::move(battle);
  // Must be set before title() is called, because the boss hunt title depends on the result.
  result_ = result;
  if (engine::GameObject* head = gameObject().FindChild("Panel/Title/Label"))
    if (auto* text = head->GetComponent<engine::UiText>()) text->SetText("<b>" + title() + "</b>");
  if (engine::GameObject* wait = loading_.get()) wait->SetActive(true);
  for (PhanThuongItem* slot : slots_) slot->gameObject().SetActive(false);
  OnInit(text);
}

void BattleEndPopup::Update() {
  // Unscaled time keeps both countdowns running while the battle is paused.
  const auto dt = static_cast<float>(engine::Time::unscaledDeltaTime());
  // While a retry is under way its own callback brings the answer. Polling then would find the old
  // end decision again and take its answer for the new one.
  if (!answered_ && !requestSent_) {
    // The battle sent the finish as it ended; its answer comes through the end decision.
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    const BattleDecision* end = manager ? manager->Decisions().Find(DecisionKind::End) : nullptr;
    // No manager or no end decision means no answer can come, so it is treated as a failed finish
    // rather than waited for.
    if (!end) {
      OnFinishAnswer(false, nullptr);
    } else if (end->answered) {
      OnFinishAnswer(end->answer != nullptr, end->answer);
    }
  }
  // A countdown at or below zero is idle, so each fires once, on the frame that takes it from
  // positive to zero or less.
  if (revealIn_ > 0 && (revealIn_ -= dt) <= 0) {
    // This makes the answer the popup's battle. Continue appears only afterwards, so the reward
    // handed over is the granted one.
    ShowReward(answer_, 100);
    if (engine::GameObject* wait = loading_.get()) wait->SetActive(false);
    SetButtons(true, true, false);
  }
  if (continueIn_ > 0 && (continueIn_ -= dt) <= 0) OnBtnTiepTuc();
}

void BattleEndPopup::OnFinishAnswer(bool ok, Ref<BattleData> answer) {
  answered_ = true;
  requestSent_ = false;
  // Success without a record counts as failure, since there would be no reward to show.
  ok_ = ok && answer;
  if (ok_) {
    answer_ = std::move(answer);
    revealIn_ = kRewardDelay;
    return;
  }
  // No reward was granted: none is shown, and the player may leave (or,
  // after a victory, send the finish again).
  if (engine::GameObject* wait = loading_.get()) wait->SetActive(false);
  const bool retry = result_ == 1 && BattleHooks::Get().requestFinish && battle_;
  SetButtons(false, true, retry);
}

void BattleEndPopup::OnBtnRetry() {
  const auto& finish = BattleHooks::Get().requestFinish;
  if (!finish || !battle_ || requestSent_) return;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  static const QuanlyManchoi::Counters kNone;
  // The flags are set before the request goes out, because OnFinishAnswer resets them and a
  // callback that ran at once would otherwise be overwritten.
  requestSent_ = true;
  answered_ = false;
  SetButtons(false, false, false);
  if (engine::GameObject* wait = loading_.get()) wait->SetActive(true);
  engine::WeakRef<BattleEndPopup> self(this);
  finish(*battle_, result_, manager ? manager->GetCounters() : kNone, [self](bool ok, Ref<BattleData> answer) {
    if (BattleEndPopup* popup = self.get()) popup->OnFinishAnswer(ok, std::move(answer));
  });
}

void BattleEndPopup::ShowReward(Ref<BattleData> battle, int rate) {
  // A null record keeps the current one.
  if (battle) battle_ = std::move(battle);
  std::size_t i = 0;
  if (battle_ && battle_->reward) {
    for (const auto& [key, amount] : *battle_->reward) {
      if (i >= slots_.size()) break;
      slots_[i]->gameObject().SetActive(true);
      // The product is taken in 128 bits so that a large amount cannot overflow before the
      // division; 150 at rate 200 gives 150 * 200 / 100 = 300. The rate affects only what the
      // slots show, not the record.
      slots_[i]->SetReward(key, static_cast<int64_t>(static_cast<__int128>(amount) * rate / 100), false, true, true);
      ++i;
    }
  }
  for (; i < slots_.size(); ++i) slots_[i]->gameObject().SetActive(false);
}

// Testing ok_ matters because after a failed finish battle_ is still the record the popup was
// opened with.
Ref<CardReward> BattleEndPopup::handedReward() const { return ok_ && battle_ ? battle_->reward : nullptr; }

void BattleEndPopup::OnBtnTiepTuc() {
  QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  // Blocks a second run, as a press and the countdown can both lead here. Without a player nothing
  // is marked, so a later press can still work.
  if (!player || finishing_) return;
  finishing_ = true;
  continueIn_ = -1;
  // Everything needed from the popup is copied out before it closes; no member is touched after
  // that.
  const Ref<CardReward> reward = handedReward();
  const std::string where(placement());
  const bool worldBoss = battle_ && battle_->Mod == BattleMod::TheGioi;
  OnCloseBtnClick();
  player->FinishBattle(reward, where);
  if (worldBoss)
    if (ServerLayer* server = Server()) server->RequestJoinBossTheGioi();
}

void BattleEndPopup::OnBtnExtraReward() {
  if (!ok_ || !battle_) return;
  if (HasPremiumPass()) {
    ClaimExtraReward();
    return;
  }
  PelkoAdsManager* ads = PelkoAdsManager::instance();
  if (!ads || !ads->IsAdReady()) return;
  // Only this button is hidden, so continue keeps its place and stays usable during the ad. The
  // callback passed twice below brings the button back.
  if (engine::GameObject* b = btnRewardExtra_.get()) b->SetActive(false);
  engine::WeakRef<BattleEndPopup> self(this);
  auto again = [self] {
    if (BattleEndPopup* popup = self.get())
      if (engine::GameObject* b = popup->btnRewardExtra_.get()) b->SetActive(true);
  };
  ads->ShowRewardedAd([self](const std::string&) {
        if (BattleEndPopup* popup = self.get()) popup->ClaimExtraReward();
      },
      again, again, {}, placement());
}

void BattleEndPopup::ClaimExtraReward() {
  SetButtons(false, false, false);
  engine::WeakRef<BattleEndPopup> self(this);
  auto answered = [self](bool ok, const Ref<BattleData>& answer) {
    BattleEndPopup* popup = self.get();
    if (!popup) return;
    // On any other answer the slots and the record stay as they were, and the reward already
    // granted is handed over. The countdown to continue starts either way, as no button is left to
    // press.
    if (ok && answer && answer->Status == 3) popup->ShowReward(answer, 200);
    popup->continueIn_ = kContinueDelay;
  };
  ServerLayer* server = Server();
  if (!server) {
    // Runs the same path as a failed answer, so the popup still closes itself without a server.
    answered(false, nullptr);
    return;
  }
  const std::string id(TextOf(battle_->ID));
  if (battle_->Mod == BattleMod::Normal) {
    server->RequestExtraRewardBattle(id, answered);
  } else {
    server->RequestExtraRewardBossBattle(id, answered);
  }
}
