/*
 * Builds a list that is ready to scroll, for a test fixture to inherit, with the first layout
 * already stepped.
 */
#pragma once
// A scroll view for the tests: a 400 x 500 view at (100, 100) of the
// screen over a top-aligned content 400 x 1500, scrolling vertically.

#include "Engine/Runtime.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiDriver.h"
#include "UI_Extensions/PelkoScrollRect.h"
#include "support/UiTestScene.h"

struct ScrollRectScene {
  ScrollRectScene() {
    engine::UiImage& frame = uitest::Box(canvas.gameObject(), "List", 100, 100, 400, 500);
    view = frame.gameObject().AddComponent<PelkoScrollRect>();
    viewport = &engine::UiRect::Create("Viewport", frame.rectTransform());
    viewport->Stretch();
    viewport->gameObject().AddComponent<engine::UiClip>();
    content = &uitest::TopAlignedContent(*viewport, 1500);
    view->SetContent(content);
    view->SetViewport(viewport);
    view->horizontal = false;
    // Lays the list out, so a test can read positions at once.
    ui.Step();
  }
  // 0 at the top; 1500 - 500 = 1000 at the bottom.
  float top() const { return content->anchoredPosition().y; }

  // Built before the canvas and the driver, and destroyed after them.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  engine::UiDriver ui{runtime};
  PelkoScrollRect* view = nullptr;
  engine::UiRect* viewport = nullptr;
  engine::UiRect* content = nullptr;
};
