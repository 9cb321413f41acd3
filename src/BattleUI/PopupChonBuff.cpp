#include "BattleUI/PopupChonBuff.h"

#include <string>

#include "Battle/PowerUpGroup.h"
#include "Battle/QuanlyNguoichoi.h"
#include "BattleUI/BattleWidgets.h"
#include "Engine/JsonEnum.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

std::string NameOf(BuffType type) {
  const std::string key = "buff_" + engine::EnumName(type);
  std::string text = Localization::Get(key, false);
  return text == key || text.empty() ? engine::EnumName(type) : text;
}

}  // namespace

PopupChonBuff* PopupChonBuff::instance() { return ReplacingPopup<PopupChonBuff>::Instance(); }

PopupChonBuff* PopupChonBuff::ShowChoice(Ref<BattleData> battle) {
  PopupChonBuff* popup = ReplacingPopup<PopupChonBuff>::Open();
  if (popup) popup->Init(std::move(battle));
  return popup;
}

void PopupChonBuff::CloseChoice() {
  if (PopupChonBuff* popup = instance(); popup && !popup->isClosed()) popup->OnCloseBtnClick();
}

void PopupChonBuff::Awake() {
  PopupBase::Awake();
  isModal = true;
  powerUpGroup_ = gameObject().AddComponent<PowerUpGroup>();
  body_ = &battleui::DialogFrame(gameObject(), Localization::Get("txt_choose_power_up"), {960, 1180});
}

void PopupChonBuff::Init(Ref<BattleData> battle) {
  battle_ = std::move(battle);
  offers_.clear();
  if (PowerUpGroup* group = powerUpGroup_.get()) {
    group->Prepare(kOffers);
    offers_ = group->offeredBuffs();
  }
  engine::UiRect* body = body_.get();
  if (!body) return;
  for (int i = 0; i < static_cast<int>(offers_.size()); ++i) {
    const BuffType type = offers_[static_cast<std::size_t>(i)].Buff;
    engine::Button& card =
        battleui::MakeButton(*body, "Offer" + std::to_string(i + 1), {0.5f, 1.f}, {0, -40.f - i * 250.f},
                             {860, 220}, "ui/slot_" + std::to_string(i % 3 + 2), {}, [this, i] { PickBuff(i); });
    engine::UiRect& cardRect = card.rectTransform();
    cards_.emplace_back(&card.gameObject());
    if (i > 0) card.gameObject().SetActive(false);
    engine::UiRect& icon = battleui::Box(cardRect, "Icon", {0.f, 0.5f}, {30, 0}, {170, 170});
    battleui::Picture(icon, engine::art::PowerUp(engine::EnumName(type)));
    engine::UiRect& name = battleui::Area(cardRect, "Name", {0, 0}, {1, 1}, {230, 20}, {-30, -20});
    battleui::Label(name, "<b>" + NameOf(type) + "</b>", 52, engine::Color::White(), engine::TextAnchor::MiddleLeft);
  }
  engine::UiRect& weapons = battleui::Area(*body, "Weapons", {0, 0}, {1, 0}, {0, 10}, {0, 170});
  ShowWeapons(weapons);
}

void PopupChonBuff::ShowWeapons(engine::UiRect& row) {
  // An empty chest weapon keeps its slot, shown empty.
  const std::vector<std::string> ids = battleui::BattleWeapons(battle_.get(), true);
  for (std::size_t i = 0; i < ids.size() && i < kWeaponSlots; ++i) {
    engine::UiRect& slot =
        battleui::Box(row, "Slot" + std::to_string(i + 1), {0.f, 0.5f}, {20.f + 150.f * i, 0}, {140, 140});
    battleui::Picture(slot, "ui/slot_1", engine::Color::White(), true);
    if (ids[i].empty()) continue;
    battleui::WeaponIcon(battleui::Area(slot, "Icon", {0, 0}, {1, 1}, {6, 6}, {-6, -6}), ids[i]);
  }
}

void PopupChonBuff::Update() {
  shownFor_ += static_cast<float>(engine::Time::unscaledDeltaTime());
  for (std::size_t i = 1; i < cards_.size(); ++i)
    if (engine::GameObject* card = cards_[i].get(); card && !card->activeSelf() && shownFor_ >= kCardStep * i)
      card->SetActive(true);
}

bool PopupChonBuff::PickBuff(int index) {
  PowerUpGroup* group = powerUpGroup_.get();
  if (!group || group->picked() || index < 0 || index >= static_cast<int>(offers_.size())) return false;
  // The pick closes the battle's choice, and with it this popup.
  group->PickBuff(index);
  if (!isClosed()) OnCloseBtnClick();
  return true;
}
