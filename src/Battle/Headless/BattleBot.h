#pragma once
// The built-in player of headless battles. Each tick it keeps away from the
// centre of the monsters near the hero, sliding along the map's edge rather
// than into it; with none near it walks to the nearest experience drop or
// closed weapon chest that no monster guards, and otherwise circles the map
// inside its edge. It picks power-ups by a fixed priority and takes or
// declines revives as told. It reads the simulation only, so a battle with
// the bot replays exactly.

#include <vector>

#include "Battle/Headless/HeadlessBattle.h"

class BattleBot : public BattleInput {
 public:
  static constexpr float kThreatRadius = 5.5f;  // monsters nearer than this are fled
  static constexpr float kGuardRadius = 3.5f;   // a drop with a monster this near is not safe
  static constexpr float kEdgeMargin = 2.5f;    // closer to the edge than this, it slides along it
  static constexpr float kOrbitInset = 5.f;     // the circle it walks when nothing is near

  explicit BattleBot(bool acceptRevives = true) : acceptRevives_(acceptRevives) {}

  glm::vec2 Stick(HeadlessBattle& battle) override;
  int PickOffer(HeadlessBattle& battle, std::span<const BuffData> offers) override;
  bool AcceptRevive(HeadlessBattle&) override { return acceptRevives_; }

  // The power-ups it prefers, first first; kinds not listed come last.
  static const std::vector<BuffType>& Priority();

 private:
  bool acceptRevives_;
};
