#pragma once
// The power-up choice at a level-up: three offers, each a card with the
// power-up's picture and name, and the hero's weapons below (the equipped
// ones, then one per weapon chest opened). A touch on a card takes that
// power-up (once per offer: a second touch does nothing) and closes the
// choice; the battle stays paused while the choice is open, and resumes
// only when no other battle popup holds it (the battle's pause holders).
//
// The offers and the pick are the battle's power-up group's (the draw
// replays with the battle). The cards come in one after another, 0.3 s of
// real time apart.
//
// Main thread only.

#include <string_view>
#include <vector>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/SharedTypes.h"

class PowerUpGroup;
struct BattleData;
namespace engine {
class UiRect;
}

class PopupChonBuff : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupChonBuff";
  static constexpr int kOffers = 3;
  static constexpr float kCardStep = 0.3f;
  static constexpr std::size_t kWeaponSlots = 6;

  static PopupChonBuff* ShowChoice(Ref<BattleData> battle);
  static PopupChonBuff* instance();
  // Closes the open choice without a pick (the battle closed it).
  static void CloseChoice();

  const std::vector<BuffData>& offers() const { return offers_; }
  // Takes the offer at the index; false once one is taken, or out of range.
  bool PickBuff(int index);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Init(Ref<BattleData> battle);
  void ShowWeapons(engine::UiRect& row);

  Ref<BattleData> battle_;
  engine::WeakRef<PowerUpGroup> powerUpGroup_;
  std::vector<BuffData> offers_;
  float shownFor_ = 0.f;
  std::vector<engine::WeakRef<engine::GameObject>> cards_;
  engine::WeakRef<engine::UiRect> body_;
};
