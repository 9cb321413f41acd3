// The HP bar over a unit: one listener however often it is bound, the HP
// fraction on each change, and its place while the unit is out of play.
#include <gtest/gtest.h>

#include "Battle/DonViChienDau.h"
#include "BattleUI/HPBar.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/UiRect.h"
#include "support/UiTestScene.h"

namespace {

TEST(HPBarTest, FollowsItsUnitWithOneListenerAndParksWhileTheUnitIsOut) {
  engine::Runtime runtime;
  engine::Screen::SetSize(540, 960);
  auto* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->transform().localPosition = {0, 0, -10};
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 9.6f;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  auto* root = canvas.gameObject().GetComponent<engine::UiRect>();
  HPBar* bar = HPBar::Create(*root, "Bar", {150, 20}, "ui/bar_green");
  bar->viewCamera = camera;

  engine::GameObject* object = engine::GameObject::Create("Unit");
  // The unit stays inactive while the component is added and its stats and HP are set, so whatever
  // runs on activation finds them ready.
  object->SetActive(false);
  auto* unit = object->AddComponent<DonViChienDau>();
  UnitStat stats;
  stats.HP = 200;
  unit->SetBaseStats(stats, {});
  unit->CurrentHP = 200;
  object->SetActive(true);
  object->transform().SetPosition({2, 3, 0});
  runtime.Step(1.0 / 60);

  // Binding the same unit twice must leave one listener. The change to 50 of 200 HP then gives 50
  // / 200 = 0.25.
  bar->SetTarget(unit);
  bar->SetTarget(unit);
  EXPECT_EQ(bar->listenerCount(), 1);
  unit->SetHP(50, 200);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f) << "one change, one fraction";

  // Turns a world point into an anchored position measured from the middle of the root: on a root
  // 540 wide, a viewport x of 0.75 gives 405 - 270 = 135, and 0.5 gives 0.
  const auto placeOf = [&](glm::vec3 world) {
    const glm::vec3 v = camera->WorldToViewportPoint(world);
    const glm::vec2 size = root->size();
    return glm::vec2(v.x * size.x - size.x / 2, v.y * size.y - size.y / 2);
  };
  runtime.Step(1.0 / 60);
  const glm::vec2 at = bar->gameObject().GetComponent<engine::UiRect>()->anchoredPosition();
  EXPECT_NEAR(at.x, placeOf({2, 3, 0}).x, 0.01f);
  EXPECT_NEAR(at.y, placeOf({2, 3, 0}).y, 0.01f);
  // Hiding takes effect on the next frame, where the bar must stand at parkPosition, put through
  // the same conversion as the unit's place.
  unit->IsHidden = true;
  runtime.Step(1.0 / 60);
  const glm::vec2 parked = bar->gameObject().GetComponent<engine::UiRect>()->anchoredPosition();
  EXPECT_NEAR(parked.x, placeOf(bar->parkPosition).x, 0.01f);

  bar->gameObject().SetActive(false);
  EXPECT_FALSE(bar->target()) << "a disabled bar forgets its unit";
  EXPECT_EQ(bar->listenerCount(), 0);
}

}  // namespace
