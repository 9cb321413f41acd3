#pragma once
// The start of a battle from the main screen, in its plain form: the
// chapters the player has reached, each with its levels, those won marked,
// the next one to play as a button that sends the battle start request
// (whose answer opens the battle). Redrawn from the cached player data
// each time the main screen shows it and after every answer.
//
// Main thread only.

#include "BaseGame/NetworkDataSync.h"

namespace engine {
class UiRect;
}

class BattleStartPanel : public NetworkDataSync {
 public:
  // Builds the panel over the lower part of the screen's root.
  static BattleStartPanel* Create(engine::UiRect& screenRoot);
  // The panel shown last, or null.
  static BattleStartPanel* instance();

  void OnBtnPlay();
  void Refresh();
  // The level the play button starts (chapter from 1, level index from 0).
  int chapter() const { return chapter_; }
  int level() const { return level_; }

  void OnDataChanged() override { Refresh(); }

 protected:
  void OnEnable() override;

 private:
  engine::WeakRef<engine::UiRect> list_;
  int chapter_ = 1;
  int level_ = 0;
};
