/*
 * Checks what the ready-made tweens write to their targets, from alpha and colour to a camera's
 * size. A tween turns elapsed time into a factor, sends it through its curve and blends its two
 * ends with the result; alpha and colour stop at the end, while position and scale go past it.
 * Most tweens here last 1 s and frames are a quarter second, so two frames reach factor 0.5, where
 * the overshooting curve gives 1.5.
 */
#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "toolkit/Tweening/TweenAlpha.h"
#include "toolkit/Tweening/TweenColor.h"
#include "toolkit/Tweening/TweenOrthoSize.h"
#include "toolkit/Tweening/TweenPosition.h"
#include "toolkit/Tweening/TweenRectTran.h"
#include "toolkit/Tweening/TweenRotation.h"
#include "toolkit/Tweening/TweenScale.h"
#include "toolkit/Tweening/TweenTransform.h"
#include "toolkit/Tweening/TweenVolume.h"

namespace {

using engine::GameObject;
using engine::Runtime;

// 0.25 is exact in binary, so summed frames land on 0.5 without a rounding error.
constexpr double kQuarter = 0.25;

// A curve that overshoots: 1.5 at the middle.
engine::Curve Overshoot() { return engine::Curve{{0.f, 0.f}, {0.5f, 1.5f}, {1.f, 1.f}}; }

class TweensTest : public ::testing::Test {
 protected:
  // Comes before the canvas rectangle, so that a runtime exists when that object is created.
  Runtime runtime;
  engine::UiRect& canvasRect = engine::UiRect::Create("Canvas");
};

TEST_F(TweensTest, AlphaFindsItsTargetGroupGraphicSpriteOrAGraphicBelow) {
  auto* grouped = &engine::UiRect::Create("grouped", canvasRect).gameObject();
  auto* group = grouped->AddComponent<engine::UiGroup>();
  grouped->AddComponent<engine::UiImage>();  // the group comes first
  auto* imaged = &engine::UiRect::Create("imaged", canvasRect).gameObject();
  auto* image = imaged->AddComponent<engine::UiImage>();
  auto* sprited = GameObject::Create("sprited");
  auto* sprite = sprited->AddComponent<engine::Sprite2D>();
  // Has no group, image or sprite of its own, so the search has to go on to its child.
  auto* parent = &engine::UiRect::Create("parent", canvasRect).gameObject();
  auto* childImage = engine::UiRect::Create("child", *parent->GetComponent<engine::UiRect>())
                         .gameObject()
                         .AddComponent<engine::UiImage>();

  // Only the end is given. The tweens start from the alpha their targets have, which is 1, so
  // half-way to 0 is 0.5.
  for (GameObject* go : {grouped, imaged, sprited, parent}) TweenAlpha::Begin(go, 1.f, 0.f);
  runtime.RunFrames(2, kQuarter);  // a new tween moves on its first frame
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-5);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
  EXPECT_NEAR(childImage->color().a, 0.5f, 1e-5);
  EXPECT_EQ(grouped->GetComponent<engine::UiImage>()->color().a, 1.f) << "only the first target";

  // Without a duration the end is applied at once.
  TweenAlpha* jump = TweenAlpha::Begin(imaged, 0.f, 0.2f);
  EXPECT_FLOAT_EQ(image->color().a, 0.2f);
  EXPECT_FALSE(jump->enabled());
  // Alpha is clamped: an overshooting curve stops at `to`.
  TweenAlpha* over = TweenAlpha::Begin(imaged, 1.f, 1.f);
  // The alpha starts at 0.2, so the curve's 1.5 would give 0.2 + 1.5 x 0.8 = 1.4 without the
  // clamp.
  over->animationCurve = Overshoot();
  runtime.RunFrames(3, kQuarter);  // restarted: still on its first frame, then factor 0.5, curve 1.5
  EXPECT_FLOAT_EQ(image->color().a, 1.f);
}

TEST_F(TweensTest, PositionScaleAndSizeFollowTheFactorUnclamped) {
  auto* go = &engine::UiRect::Create("panel", canvasRect).gameObject();
  auto* rect = go->GetComponent<engine::UiRect>();
  auto* parentObject = GameObject::Create("holder");
  parentObject->transform().localPosition = {100, 0, 0};
  auto* mover = GameObject::Create("mover", parentObject);

  // The last argument asks for world space. From (100, 0, 0) to (110, 20, 0), 1.5 of the way is
  // (115, 30, 0); the holder adds nothing to y, so the local y is 30 too.
  TweenPosition::Begin(mover, 1.f, {110, 20, 0}, true)->animationCurve = Overshoot();
  TweenScale::Begin(go, 1.f, {2, 2, 1})->animationCurve = Overshoot();
  TweenRectTran::Begin(go, 1.f, {300, 50, 0});
  rect->SetSizeDelta({100, 100});
  auto* size = go->GetComponent<TweenRectTran>();
  // The size was changed after Begin, so the start is set by hand to match it. This tween keeps
  // its plain curve: half-way from 100 to 300 is 200, and from 100 to 50 it is 75.
  size->from = {100, 100};
  runtime.RunFrames(2, kQuarter);  // factor 0.5: the curve gives 1.5
  EXPECT_NEAR(mover->transform().position().x, 100 + 1.5f * 10, 1e-3) << "world space, past `to`";
  EXPECT_NEAR(mover->transform().localPosition.y, 30.f, 1e-3);
  // From 1 to 2 at 1.5 gives 1 + 1.5 x 1 = 2.5.
  EXPECT_NEAR(go->transform().localScale.x, 2.5f, 1e-5) << "scale is unclamped";
  EXPECT_NEAR(rect->size().x, 200.f, 1e-3);
  EXPECT_NEAR(rect->size().y, 75.f, 1e-3);

  // A rectangle's anchored position with rectPos; at once without a duration.
  auto* anchored = TweenPosition::Begin(go, 0.f, {0, 0, 0});
  anchored->rectPos = true;
  anchored->from = {0, 0, 0};
  anchored->to = {40, -30, 0};
  // rectPos and both ends were set after Begin, so the end has to be applied once more, this time
  // to the anchored position.
  anchored->SetCurrentValueToEnd();
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(40, -30));
  anchored->SetStartToCurrentValue();
  // The anchored position has only x and y; the z comes from the local position.
  EXPECT_EQ(anchored->from, glm::vec3(40, -30, go->transform().localPosition.z));
}

TEST_F(TweensTest, ColorRotationTransformVolumeAndOrthoSize) {
  auto* go = &engine::UiRect::Create("panel", canvasRect).gameObject();
  auto* image = go->AddComponent<engine::UiImage>();
  // This general form of Begin takes no end values, so the fields are filled in before the first
  // frame runs.
  auto* color = UITweener::Begin<TweenColor>(go, 1.f);
  color->from = engine::Color::White();
  color->to = engine::Color::Red();
  color->animationCurve = Overshoot();

  auto* turner = GameObject::Create("turner");
  auto* rotation = UITweener::Begin<TweenRotation>(turner, 1.f);
  // The start is left as it is, at no turn, so factor 0.5 gives 45 degrees.
  rotation->to = {0, 0, 90};

  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  b->transform().localPosition = {10, 0, 0};
  b->transform().localScale = {3, 3, 3};
  auto* follower = GameObject::Create("follower");
  auto* blend = UITweener::Begin<TweenTransform>(follower, 1.f);
  blend->from = a;
  // Position and scale are both blended: half-way from 0 to 10 is 5, and from 1 to 3 it is 2.
  blend->to = b;

  auto* speaker = GameObject::Create("speaker");
  auto* source = speaker->AddComponent<engine::AudioSource>();
  auto* volume = UITweener::Begin<TweenVolume>(speaker, 1.f);
  volume->from = 0.f;
  // The range is chosen around the switching point of 0.01: frames one to three give 0.005, 0.01
  // and 0.015, and the third is the first above it.
  volume->to = 0.02f;

  auto* eye = GameObject::Create("eye");
  auto* camera = eye->AddComponent<engine::Camera>();
  auto* zoom = UITweener::Begin<TweenOrthoSize>(eye, 1.f);
  zoom->from = 5.f;
  zoom->to = 7.f;

  runtime.RunFrames(1, kQuarter);
  EXPECT_FALSE(source->enabled()) << "0.005: the source is off at 0.01 or below";
  runtime.RunFrames(1, kQuarter);  // factor 0.5
  EXPECT_EQ(image->color(), engine::Color::Red()) << "colour is clamped: 1.5 of the way is the end";
  EXPECT_NEAR(rotation->value().z, 45.f, 1e-3);
  EXPECT_NEAR(follower->transform().position().x, 5.f, 1e-4);
  EXPECT_NEAR(follower->transform().localScale.x, 2.f, 1e-5);
  EXPECT_NEAR(source->volume, 0.01f, 1e-6);
  EXPECT_NEAR(camera->orthographicSize, 6.f, 1e-5);
  runtime.RunFrames(1, kQuarter);
  EXPECT_TRUE(source->enabled()) << "0.015";

  // Spherical blending of the rotation reaches the same half-way turn.
  rotation->quaternionLerp = true;
  // Samples the factor directly, with no frame run. The tween had moved on to 0.75 by now, so
  // reading 45 degrees again shows that this call set it.
  rotation->Sample(0.5f, false);
  EXPECT_NEAR(rotation->value().z, 45.f, 1e-3);
}

}  // namespace
