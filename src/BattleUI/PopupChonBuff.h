#pragma once
// The power-up choice at a level-up: three offers, each a card with the
// power-up's picture and name, and the hero's weapons below (the equipped
// ones, then one per weapon chest opened). A touch on a card takes that
// power-up (once per offer: a second touch does nothing) and closes the
// choice; the battle stays paused while the choice is open, and resumes
// only when no other battle popup holds it (the battle's pause holders).
//
// The offers are drawn from the battle's own offer stream: kinds below
// their MaxCount (0 or less: no cap), weighted by RandomRate, three
// different kinds; STATS_UP only when fewer kinds are left. The cards come
// in one after another, 0.3 s of real time apart.
//
// Main thread only.

#include <string_view>
#include <vector>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/SharedTypes.h"

struct BattleData;
namespace engine {
class UiRect;
}

class PopupChonBuff : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupChonBuff";
  static constexpr int kOffers = 3;
  static constexpr float kCardStep = 0.3f;

  static PopupChonBuff* ShowChoice(Ref<BattleData> battle);
  static PopupChonBuff* instance();
  // Closes the open choice without a pick (the battle closed it).
  static void CloseChoice();

  // The offers' draw (kOffers of them, fewer when the table is short).
  static std::vector<BuffData> DrawOffers(int count);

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
  std::vector<BuffData> offers_;
  bool picked_ = false;
  float shownFor_ = 0.f;
  std::vector<engine::WeakRef<engine::GameObject>> cards_;
  engine::WeakRef<engine::UiRect> body_;
};
