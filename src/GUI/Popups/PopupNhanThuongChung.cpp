/*
 * Keeps a reward and a closing action on a fresh popup and logs the amounts; OnCleanUp later runs
 * the action.
 */
#include "GUI/Popups/PopupNhanThuongChung.h"

#include <string>
#include <utility>

#include "Engine/Log.h"
#include "GUI/Popups/ReplacingPopup.h"

PopupNhanThuongChung* PopupNhanThuongChung::instance() { return ReplacingPopup<PopupNhanThuongChung>::Instance(); }

void PopupNhanThuongChung::ShowReward(const Ref<CardReward>& reward, std::function<void()> onClosed) {
  PopupNhanThuongChung* popup = ReplacingPopup<PopupNhanThuongChung>::Open();
  if (!popup) return;
  popup->reward_ = reward;
  popup->onClosed_ = std::move(onClosed);
  std::string amounts;
  if (reward)
    for (const auto& [key, amount] : *reward)
      amounts += (amounts.empty() ? "" : ", ") + key + " " + std::to_string(amount);
  engine::Log::Info("PopupNhanThuongChung: " + (amounts.empty() ? std::string("no reward") : amounts));
}

void PopupNhanThuongChung::OnCleanUp() {
  // The field is emptied before the call, so a second clean-up, even one caused by the action
  // itself, finds nothing to run.
  if (auto action = std::exchange(onClosed_, {})) action();
}
