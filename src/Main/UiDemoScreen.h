#pragma once
// The UI framework's demo screen (pelko --ui-demo): a long list of 500 rows
// whose off-screen rows are switched off, a grid of tiles in a horizontal
// scroll view that glides on its own and shows arrows where more lies, a
// typewriter text, and the small widgets (a frame animation, a coloured
// slider, a masked bar, tabs with a marker that follows the chosen one, a
// toggle with a tween, a locked button, labels sharing one best-fit size),
// all inside the screen's safe area. Built of UI objects, so it runs
// headless too.

#include <string>

#include "Engine/GameObject.h"

class PelkoScrollRectTweener;
class PelkoUIScrollRectOcclusion;
class TypewriterEffect;

namespace engine {
class ScrollView;
class UiRect;
class UiText;
}  // namespace engine

class UiDemoScreen : public engine::Component {
 public:
  static constexpr int kRows = 500;

  // Builds the screen's objects in the current runtime.
  static UiDemoScreen* Create();

  // What the screen shows now, in one line: rows switched on, characters
  // revealed.
  std::string Status() const;

 protected:
  void Start() override;

 private:
  void Build();
  void BuildList(engine::UiRect& area);
  void BuildGrid(engine::UiRect& area);
  void BuildTypewriter(engine::UiRect& area);
  void BuildWidgets(engine::UiRect& area);
  engine::Routine Script();

  engine::WeakRef<engine::ScrollView> list_;
  engine::WeakRef<engine::UiRect> rows_;
  engine::WeakRef<PelkoScrollRectTweener> gridTweener_;
  engine::WeakRef<TypewriterEffect> typewriter_;
  engine::WeakRef<engine::UiText> story_;
};
