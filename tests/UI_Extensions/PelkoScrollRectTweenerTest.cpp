/*
 * Runs the scroll tweener and the arrow notice on the scroll view that ScrollRectScene lays out,
 * stepping frames and reading where the content ends up. Two scales are in play: the normalised
 * position is 1 at the top and 0 at the bottom, while top() is the content's offset, 0 at the top
 * and 1000 at the bottom. A glide starts inside the Scroll call and moves on with the frames, so a
 * check on its progress has to step first.
 */
#include <gtest/gtest.h>

#include "Engine/Time.h"
#include "ScrollRectScene.h"
#include "UI_Extensions/PelkoScrollRectDirectionNotice.h"
#include "UI_Extensions/PelkoScrollRectTweener.h"

namespace {

class PelkoScrollRectTweenerTest : public ::testing::Test, protected ScrollRectScene {
 protected:
  // The scene base is built before this runs, so the tweener is made on a view with horizontal
  // already false. Those are the flags it later gives back.
  void SetUp() override {
    engine::RawInput::Clear();
    tweener = view->gameObject().AddComponent<PelkoScrollRectTweener>();
  }
  // Done here and not at the end of a test, since a failed ASSERT leaves the test body early.
  void TearDown() override {
    engine::RawInput::Clear();
    engine::Time::SetTimeScale(1);
  }
  PelkoScrollRectTweener* tweener = nullptr;
};

TEST_F(PelkoScrollRectTweenerTest, GlidesOnRealTimeWhileTheGameIsPausedAndGivesTheLockedAxesBack) {
  tweener->disableDragWhileTweening = true;
  view->horizontal = true;  // changed after the tweener was made: not what is given back
  engine::Time::SetTimeScale(0);
  tweener->ScrollVertical(0, 0.5f);
  EXPECT_TRUE(tweener->IsGliding());
  EXPECT_FALSE(view->vertical);
  EXPECT_FALSE(view->horizontal);
  ui.Step(10);
  const float halfWay = top();
  EXPECT_GT(halfWay, 0) << "moves with the game paused";
  EXPECT_LT(halfWay, 1000);
  ASSERT_TRUE(ui.StepUntil([&] { return !tweener->IsGliding(); }, 0.6));
  EXPECT_NEAR(top(), 1000, 1e-3f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-5f);
  EXPECT_TRUE(view->vertical);
  EXPECT_FALSE(view->horizontal) << "the flags the view had when the tweener was made";
}

TEST_F(PelkoScrollRectTweenerTest, EasesByAQuarterSineAtTheSpeedInContentUnits) {
  // A start of 1 and a change of -1 with half of the time gone: 1 - sin(45 degrees) = 0.293.
  EXPECT_FLOAT_EQ(PelkoScrollRectTweener::EaseVector(0.5f, {0, 1}, {0, -1}, 1).y, 1 - std::sin(0.25f * 3.14159265f));
  // From the top to the bottom: 1 of the normalised range is 1500 content units.
  EXPECT_NEAR(tweener->GetScrollDuration({0, 0}), 1500.f / 5000.f, 1e-6f);
  tweener->moveSpeed = 0;
  EXPECT_EQ(tweener->GetScrollDuration({0, 0}), 0) << "no speed: a jump, not an endless glide";
}

TEST_F(PelkoScrollRectTweenerTest, AShortGlideSnapsToItsTargetAtOnce) {
  tweener->disableDragWhileTweening = true;
  // 100 content units at 5000 a second: 0.02 s, too short to be seen.
  tweener->ScrollVertical(1 - 100.f / 1500.f);
  EXPECT_FALSE(tweener->IsGliding());
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1 - 100.f / 1500.f, 1e-5f);
  // The offset runs over 1500 - 500 = 1000 units, so 1/15 of the range is 66.7, although the
  // duration is reckoned from the full content height.
  EXPECT_NEAR(top(), 1000.f / 15.f, 1e-3f);
  EXPECT_TRUE(view->vertical) << "usable again at once";
}

TEST_F(PelkoScrollRectTweenerTest, ADragStopsAnUnlockedGlideAndALockedOneIgnoresIt) {
  tweener->ScrollVertical(0, 1);
  ui.Step(3);
  ui.Drag("Canvas/List", {0, -100}, 4);
  EXPECT_FALSE(tweener->IsGliding()) << "the drag took over";
  const float released = top();
  // Sixty frames would have finished the one-second glide at 1000; the margin of 200 allows some
  // drift after the release.
  ui.Step(60);
  EXPECT_LT(top(), released + 200) << "not carried on to the end";

  view->SetVerticalNormalizedPosition(1);
  tweener->disableDragWhileTweening = true;
  tweener->ScrollVertical(0, 1);
  ui.Step(3);
  const float gliding = top();
  ui.Drag("Canvas/List", {0, -300}, 4);
  EXPECT_TRUE(tweener->IsGliding());
  EXPECT_GT(top(), gliding) << "the glide goes on; the drag did not pull it back";
  ASSERT_TRUE(ui.StepUntil([&] { return !tweener->IsGliding(); }, 1.2));
  EXPECT_NEAR(top(), 1000, 1e-3f);
}

TEST_F(PelkoScrollRectTweenerTest, ScrollHorizontalKeepsTheVerticalPositionAndDeactivationUnlocks) {
  view->SetVerticalNormalizedPosition(0.3f);
  tweener->ScrollHorizontal(1, 0.2f);
  EXPECT_NEAR(tweener->targetPos.y, 0.3f, 1e-5f);
  ui.Step(20);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.3f, 1e-5f);

  tweener->disableDragWhileTweening = true;
  tweener->ScrollVertical(1, 1);
  // Two frames into a one-second glide the axes are still locked, so the true below comes from the
  // deactivation.
  ui.Step(2);
  view->gameObject().SetActive(false);
  view->gameObject().SetActive(true);
  EXPECT_FALSE(tweener->IsGliding());
  EXPECT_TRUE(view->vertical) << "a glide stopped with its object gives the axes back";
}

TEST_F(PelkoScrollRectTweenerTest, ArrowsShowBeyondTheThresholdFromTheirEnd) {
  auto* notice = view->gameObject().AddComponent<PelkoScrollRectDirectionNotice>();
  engine::GameObject* up = engine::GameObject::Create("Up", &canvas.gameObject());
  engine::GameObject* down = engine::GameObject::Create("Down", &canvas.gameObject());
  engine::GameObject* left = engine::GameObject::Create("Left", &canvas.gameObject());
  notice->upNotice = up;
  notice->downNotice = down;
  notice->leftNotice = left;
  // At 0.05 the bottom is nearly reached, so only the up arrow shows; at 0.95 it is the reverse.
  struct Case {
    float position;
    bool up, down;
  } cases[] = {{0.05f, true, false}, {0.5f, true, true}, {0.95f, false, true}};
  for (const auto& c : cases) {
    view->SetVerticalNormalizedPosition(c.position);
    ui.Step();
    EXPECT_EQ(up->activeSelf(), c.up) << c.position;
    EXPECT_EQ(down->activeSelf(), c.down) << c.position;
    EXPECT_FALSE(left->activeSelf()) << "no horizontal scrolling needed";
  }
  // 300 high in a view of 500: nothing is left to scroll, so neither arrow shows whatever the
  // position.
  content->SetSizeDelta({0, 300});
  ui.Step();
  EXPECT_FALSE(up->activeSelf());
  EXPECT_FALSE(down->activeSelf());
}

}  // namespace
