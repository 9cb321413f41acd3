/*
 * Shows a reward's entries in a fixed row of slots: Awake builds the slots, and Show fills as many
 * as the reward has entries for and hides the rest.
 */
#include "BattleUI/PopupDisplayReward.h"

#include <string>

#include "BattleUI/BattleWidgets.h"
#include "BattleUI/PhanThuongItem.h"
#include "Engine/UI/UiRect.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Rewards.h"

PopupDisplayReward* PopupDisplayReward::instance() { return ReplacingPopup<PopupDisplayReward>::Instance(); }

PopupDisplayReward* PopupDisplayReward::Show(const Ref<CardReward>& reward) {
  PopupDisplayReward* popup = ReplacingPopup<PopupDisplayReward>::Open();
  if (!popup) return nullptr;
  std::size_t i = 0;
  // Slots are taken from the left. With six entries the first four show and the loop stops; a null
  // reward shows none, though the popup still opens.
  if (reward)
    for (const auto& [key, amount] : *reward) {
      if (i >= popup->slots_.size()) break;
      popup->slots_[i]->gameObject().SetActive(true);
      popup->slots_[i++]->SetReward(key, amount);
    }
  // The index continues where the filling stopped: after two entries, slots 2 and 3 are hidden.
  for (; i < popup->slots_.size(); ++i) popup->slots_[i]->gameObject().SetActive(false);
  return popup;
}

void PopupDisplayReward::Awake() {
  PopupBase::Awake();
  engine::UiRect& body = battleui::DialogFrame(gameObject(), Localization::Get("txt_reward_received"), {940, 700});
  engine::UiRect& row = battleui::Area(body, "Rewards", {0, 0.5f}, {1, 0.5f}, {0, -60}, {0, 170});
  for (int i = 0; i < kSlots; ++i)
    slots_.push_back(PhanThuongItem::Create(row, "Reward" + std::to_string(i + 1), 30.f + 215.f * i, 190));
  battleui::MakeButton(body, "BtnOk", {0.5f, 0.f}, {0, 20}, {360, 130}, "ui/button_green", Localization::Get("txt_ok"),
                       [this] { OnCloseBtnClick(); });
}
