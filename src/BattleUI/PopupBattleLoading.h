#pragma once
// The cover shown while a battle is loaded and while it is unloaded: a
// full-screen picture in front of everything, which fades away (0.3 s of
// real time) once the battle screen, or on leaving the main screen, is set
// up, and then closes. The back key does not close it.
//
// Main thread only.

#include <string_view>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/SharedTypes.h"

struct BattleData;
namespace engine {
class UiImage;
}

class PopupBattleLoading : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupBattleLoading";
  static constexpr float kFadeSeconds = 0.3f;

  // Opens the cover (in place of an open one) for the battle, or none.
  static PopupBattleLoading* ShowCover(Ref<BattleData> battle);
  static PopupBattleLoading* instance();
  // Fades the open cover away and closes it.
  static void FadeOut();

  const Ref<BattleData>& battle() const { return battle_; }
  bool fading() const { return fading_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<BattleData> battle_;
  engine::WeakRef<engine::UiImage> fadeObj_;
  bool fading_ = false;
  float fadeLeft_ = 0.f;
};
