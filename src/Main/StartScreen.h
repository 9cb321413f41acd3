#pragma once
// What the game shows while it starts: the title over the forest ground, the
// hero cat and two zombies on the move, a progress bar and "Loading…",
// then "Ready!" with the main music once everything is loaded. Built of
// scene objects, so it runs headless too (nothing is drawn there).

#include <string>

#include "Engine/GameObject.h"

namespace engine {
class AudioSource;
class Sprite2D;
}  // namespace engine

class StartScreen : public engine::Component {
 public:
  // Builds the screen's objects in the current runtime.
  static StartScreen* Create();

  // Fraction of the loading done, 0 to 1.
  void SetProgress(float progress);
  void ShowReady();
  bool ready() const { return ready_; }
  // The screen's name as the game reports it.
  const char* screenName() const { return ready_ ? "start" : "loading"; }

 protected:
  void Update() override;

 private:
  void Build();
  engine::Sprite2D* AddSprite(const std::string& name, const std::string& key, glm::vec3 at, float scale);

  engine::Sprite2D* barFill_ = nullptr;
  engine::Sprite2D* label_ = nullptr;
  engine::GameObject* walkers_[2] = {nullptr, nullptr};
  engine::AudioSource* music_ = nullptr;
  float progress_ = 0;
  bool ready_ = false;
};
