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
// Above the weapons stands the player's hero wearing its hat: the hero's
// figure on the interface's layer, moving on real time while the battle is
// paused and swiping now and then. The figure is kept while the hero is
// the same, and its hat replaced only when the hat changed.
//
// Main thread only.

#include <string_view>
#include <vector>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/SharedTypes.h"

class PowerUpGroup;
class SkeVisual;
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
  // The hero figures shown in popups: kPreviewPrefix + hero + kPreviewSuffix.
  static constexpr std::string_view kPreviewPrefix = "HeroPreviews/";
  static constexpr std::string_view kPreviewSuffix = "/Figure";
  static constexpr int kPreviewSorting = 11;
  static constexpr int kHeadgearSorting = 12;
  static constexpr float kRelaxInterval = 5.f;

  engine::WeakRef<engine::GameObject> VisualParent;  // where the hero's figure stands
  engine::WeakRef<SkeVisual> heroPreview;

  static PopupChonBuff* ShowChoice(Ref<BattleData> battle);
  static PopupChonBuff* instance();
  // Closes the open choice without a pick (the battle closed it).
  static void CloseChoice();

  const std::vector<BuffData>& offers() const { return offers_; }
  // Takes the offer at the index; false once one is taken, or out of range.
  bool PickBuff(int index);
  // The player's hero (the default hero without one) wearing its hat.
  void ShowHeroPreview();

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
