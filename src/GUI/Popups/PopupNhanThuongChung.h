#pragma once
// The common reward popup, in its least form: it keeps the reward and
// reports it to the log; closing it runs its on-closed action once. The
// reveal of the reward's cells comes with the popup's layout.
//
// Main thread only.

#include <functional>
#include <string_view>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/SharedTypes.h"

class PopupNhanThuongChung : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupNhanThuongChung";

  // onClosed may be empty. An open one is replaced without its action.
  static void ShowReward(const Ref<CardReward>& reward, std::function<void()> onClosed);
  static PopupNhanThuongChung* instance();

  const Ref<CardReward>& reward() const { return reward_; }
  void OnCleanUp() override;

 private:
  Ref<CardReward> reward_;
  std::function<void()> onClosed_;
};
