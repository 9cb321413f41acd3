/*
 * Runs the revive offer as a small state machine over counting_ and resumeDelay_. Init starts the
 * count and Update lowers it; a gem or ad button stops it, and Ask sends the request to the player
 * manager. A refusal or a failed ad leads to Retry, which lets Update restart the count after a
 * delay. Closing goes two ways: CloseRevive just ends the popup, while OnCloseBtnClick also
 * refuses the revive.
 */
#include "BattleUI/PopupHoiSinh.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Monetization/AnalyticsManager.h"
#include "BaseGame/Monetization/PelkoAdsManager.h"
#include "BattleUI/BattleWidgets.h"
#include "Engine/Math.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// Kept outside the popup, so pendingWay can be asked whether or not a popup is open.
PopupHoiSinh::Way g_way = PopupHoiSinh::Way::Gems;

constexpr std::string_view kGemRevivePlacement = "revive_battle";
constexpr std::string_view kGemReviveEvent = "revive_gem";

int64_t Gems() {
  const GameClient* client = GameClient::instance();
  return client && client->UserInfo && client->UserInfo->Gamer ? client->UserInfo->Gamer->Gem : 0;
}

bool HasPremiumPass() {
  const GameClient* client = GameClient::instance();
  return client && client->UserInfo && client->UserInfo->Gamer && client->UserInfo->Gamer->PremiumPass > 0;
}

// Puts the value in place of the first {0}, three characters long; a text without it comes back
// unchanged.
std::string Format1(const std::string& format, const std::string& value) {
  std::string out = format;
  if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

}  // namespace

PopupHoiSinh* PopupHoiSinh::instance() { return ReplacingPopup<PopupHoiSinh>::Instance(); }
PopupHoiSinh::Way PopupHoiSinh::pendingWay() { return g_way; }

PopupHoiSinh* PopupHoiSinh::ShowRevive(Ref<BattleData> battle) {
  PopupHoiSinh* popup = ReplacingPopup<PopupHoiSinh>::Open();
  if (popup) popup->Init(std::move(battle));
  return popup;
}

void PopupHoiSinh::CloseRevive() {
  PopupHoiSinh* popup = instance();
  if (!popup || popup->isClosed()) return;
  // Calls the base's close directly, because the override would also refuse the revive.
  popup->PopupBase::OnCloseBtnClick();
}

void PopupHoiSinh::OnReviveAnswer(bool ok) {
  if (PopupHoiSinh* popup = instance(); popup && !ok) popup->Retry();
}

void PopupHoiSinh::Awake() {
  PopupBase::Awake();
  isModal = true;
  // Low on the screen over a light backdrop: the fallen hero stays in sight
  // in the middle while the player decides.
  engine::UiRect& body =
      battleui::DialogFrame(gameObject(), Localization::Get("txt_revive_title"), {900, 880}, kBackdropAlpha);
  if (auto* panel = body.gameObject().parent()->GetComponent<engine::UiRect>()) {
    // Anchor and pivot both sit at the bottom centre, so y is the height of the panel's lower
    // edge, whatever the panel's size.
    panel->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    panel->SetPivot({0.5f, 0.f});
    panel->SetAnchoredPosition({0.f, kPanelBottom});
  }
  engine::UiRect& dial = battleui::Box(body, "Dial", {0.5f, 1.f}, {0, -6}, {240, 240});
  battleui::Picture(dial, "ui/glow", engine::Color{1.f, 0.85f, 0.4f, 0.8f});
  engine::UiRect& fill = battleui::Area(dial, "Fill", {0, 0}, {1, 1}, {24, 24}, {-24, -24});
  engine::UiImage& ring = battleui::Picture(fill, "ui/white", engine::Color::FromHex(0xe8483a));
  ring.SetType(engine::UiImage::Type::Filled);
  ring.SetFillMethod(engine::UiImage::FillMethod::Radial360);
  sliderImg_ = &ring;
  engine::UiRect& count = battleui::Area(dial, "CountDown", {0, 0}, {1, 1});
  // The 5 matches the starting value of shownSeconds_. ShowNumber skips an equal number, so a
  // count that starts at 5 relies on this text.
  lbCountDown_ = &battleui::Label(count, "<b>5</b>", 120, engine::Color::White());
  engine::UiRect& desc = battleui::Area(body, "Desc", {0, 1}, {1, 1}, {20, -366}, {-20, -256});
  descTxt_ = &battleui::Label(desc, {}, 44, battleui::kInk);
  engine::Button& gem = battleui::MakeButton(body, "BtnGem", {0.5f, 0.f}, {-200, 180}, {360, 150}, "ui/button_green",
                                             {}, [this] { OnBtnGemClick(); });
  engine::UiRect& gemIcon = battleui::Box(gem.rectTransform(), "Icon", {0.f, 0.5f}, {30, 0}, {80, 80});
  battleui::Picture(gemIcon, "res/Gem");
  engine::UiRect& price = battleui::Area(gem.rectTransform(), "Price", {0, 0}, {1, 1}, {120, 0}, {-20, 0});
  lbGemRevive_ = &battleui::Label(price, {}, 60, engine::Color::White());
  battleui::MakeButton(body, "BtnAds", {0.5f, 0.f}, {200, 180}, {360, 150}, "ui/button_blue",
                       Localization::Get("txt_revive_ad"), [this] { OnBtnWatchAds(); });
  engine::Button& no = battleui::MakeButton(body, "BtnNoThanks", {0.5f, 0.f}, {0, 24}, {400, 120}, "ui/button_gray",
                                            Localization::Get("txt_no_thanks"), [this] { OnCloseBtnClick(); });
  noThanksBtn_ = &no.gameObject();
}

void PopupHoiSinh::Init(Ref<BattleData> battle) {
  battle_ = std::move(battle);
  timeLeft_ = static_cast<float>(ConfigManager::GetReviveSeconds());
  counting_ = true;
  resumeDelay_ = -1;
  const int32_t cost = ConfigManager::GetReviveGemCost();
  if (engine::UiText* price = lbGemRevive_.get()) {
    const std::string amount = "<b>" + std::to_string(cost) + "</b>";
    // The price turns red when the gems fall short: with a cost of 30, 29 gems give red and 30 the
    // plain colour.
    price->SetText(Gems() >= cost ? amount : "<color=#ff5a4a>" + amount + "</color>");
  }
  ShowNumber(static_cast<int>(engine::math::RoundHalfEven(timeLeft_)));
  if (engine::UiText* desc = descTxt_.get()) {
    const QuanlyManchoi* manager = QuanlyManchoi::instance();
    char percent[16];
    // No decimals: 62.4 is shown as 62. Without a manager the progress reads 0.
    std::snprintf(percent, sizeof percent, "%.0f", manager ? manager->GetProgressPercent() : 0.f);
    desc->SetText(Format1(Localization::Get("txt_revive_desc"), percent));
  }
  if (engine::GameObject* no = noThanksBtn_.get()) no->SetActive(false);
}

bool PopupHoiSinh::declineShown() const {
  const engine::GameObject* no = noThanksBtn_.get();
  return no && no->activeSelf();
}

void PopupHoiSinh::ShowNumber(int n) {
  // Update calls this on each counting frame, so equal numbers must be dropped to keep repeats out
  // of the history and to start the punch just once per number.
  if (n == shownSeconds_) return;
  shownSeconds_ = n;
  shown_.push_back(n);
  pulse_ = 1.f;
  if (engine::UiText* label = lbCountDown_.get()) label->SetText("<b>" + std::to_string(n) + "</b>");
}

void PopupHoiSinh::Update() {
  const auto dt = static_cast<float>(engine::Time::unscaledDeltaTime());
  if (counting_) {
    if (timeLeft_ > 0) {
      timeLeft_ -= dt;
    } else {
      timeLeft_ = 0;
      // Reached one frame after the count arrives at 0: the frame that crosses 0 still takes the
      // branch above and is clamped below.
      if (engine::GameObject* no = noThanksBtn_.get(); no && !no->activeSelf()) no->SetActive(true);
    }
    if (timeLeft_ < 0) timeLeft_ = 0;
    ceilSeconds_ = static_cast<int>(std::ceil(timeLeft_));
    ShowNumber(ceilSeconds_);
    // The ring empties once per second: at 3.4 s left it is 3.4 - 4 + 1 = 0.4 full, and at exactly
    // 3 it is full again.
    if (engine::UiImage* fill = sliderImg_.get()) fill->SetFillAmount(timeLeft_ - static_cast<float>(ceilSeconds_) + 1.f);
  } else if (resumeDelay_ > 0) {
    resumeDelay_ -= dt;
    // resumeDelay_ stays at or below 0 until the next Retry, so the next stop of the count reads
    // as waiting.
    if (resumeDelay_ <= 0) counting_ = true;
  }
  // The number's punch, on real time.
  if (pulse_ > 0) {
    // Falls from 1 to 0 in 0.2 s, taking the label's scale from 1.4 back to 1.
    pulse_ = std::max(0.f, pulse_ - dt * 5.f);
    if (engine::UiText* label = lbCountDown_.get()) {
      const float s = 1.f + 0.4f * pulse_;
      label->transform().localScale = glm::vec3(s, s, 1.f);
    }
  }
}

void PopupHoiSinh::Ask(Way way) {
  // The way is stored first, so that pendingWay is already right while the request is being
  // handled.
  g_way = way;
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->AcceptRevive();
}

void PopupHoiSinh::OnBtnGemClick() {
  if (waiting()) return;
  // Too few gems leave the count as it is; only an affordable click stops it.
  if (Gems() < ConfigManager::GetReviveGemCost()) {
    PopupMessage::ShowMessage(MessageType::TEXT, Localization::Get("msg_not_enough_gems"));
    return;
  }
  AnalyticsManager::LogEvent(kGemReviveEvent);
  counting_ = false;
  Ask(Way::Gems);
}

void PopupHoiSinh::OnBtnWatchAds() {
  if (waiting()) return;
  counting_ = false;
  if (HasPremiumPass()) {
    Ask(Way::Ad);
    return;
  }
  PelkoAdsManager* ads = PelkoAdsManager::instance();
  if (!ads || !ads->IsAdReady()) {
    Retry();
    return;
  }
  // The ad can end after this popup is gone, so the callbacks hold a weak reference and do nothing
  // once it is empty.
  engine::WeakRef<PopupHoiSinh> self(this);
  auto retry = [self] {
    if (PopupHoiSinh* popup = self.get()) popup->Retry();
  };
  ads->ShowRewardedAd([self](const std::string&) {
        if (PopupHoiSinh* popup = self.get()) popup->Ask(Way::Ad);
      },
      retry, retry, retry, kGemRevivePlacement);
}

void PopupHoiSinh::OnCloseBtnClick() {
  // A popup already closed must not refuse the revive a second time, nor refuse one that
  // CloseRevive has ended as granted.
  if (isClosed()) return;
  PopupBase::OnCloseBtnClick();
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->RefuseRevive();
}
