/*
 * Drives popups through a real manager under a canvas, frame by frame, and checks queueing, the
 * back stack, closing with and without an animation, and clearing. The fixture registers named
 * templates that build TestPopup objects. A test shows or queues them by name, advances the clock
 * with Frames, then reads the manager's lists, the log of shown names and each popup's counts.
 * Templates and the log pointer are static, so they are set up before each test and taken down
 * after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Input/RawInput.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiDriver.h"
#include "Engine/UI/UiTestScene.h"
#include "GUIManager/PopupBase.h"
#include "GUIManager/PopupManager.h"

namespace {

using engine::GameObject;

// Counts its clean-ups and hides; names itself in the shared log when shown.
class TestPopup : public PopupBase {
 public:
  // Static because the template functions build popups with no handle to the running test. It is
  // null between tests, so OnEnable checks it before logging.
  inline static std::vector<std::string>* shown = nullptr;
  // Kept apart from the popup, so that a test can read them once it is gone.
  struct Counts {
    int cleanUps = 0;
    int hides = 0;
  };
  // A test copies this pointer before it closes a popup that hiding destroys; the copy keeps the
  // numbers alive.
  std::shared_ptr<Counts> counts = std::make_shared<Counts>();
  // Bound to the struct that counts points to, so counts has to stay declared above these two
  // references.
  int& cleanUps = counts->cleanUps;
  int& hides = counts->hides;
  void OnCleanUp() override { ++cleanUps; }
  void Hide() override {
    ++hides;
    PopupBase::Hide();
  }

 protected:
  // Runs whenever the object becomes active, so a kept popup that is switched on again is logged
  // again, and a queued one only when its turn comes.
  void OnEnable() override {
    PopupBase::OnEnable();
    if (shown) shown->push_back(gameObject().name());
  }
};

// The defaults describe "P"; every other template names just what differs. Designated initializers
// must follow the order of these fields, as in {.destroy = false, .animated = true}.
struct Flags {
  bool modal = false, backStack = true, destroy = true, counting = true, animated = false;
};

class PopupFlowTest : public ::testing::Test {
 protected:
  // All members, the manager and the log included, are built before this body runs, so the address
  // stored here is that of a finished vector.
  PopupFlowTest() {
    engine::RawInput::Clear();
    TestPopup::shown = &shown;
    Register("P", {});
    Register("Modal", {.modal = true});
    Register("Kept", {.destroy = false});
    Register("Animated", {.animated = true});
    Register("KeptAnimated", {.destroy = false, .animated = true});
    Register("Toast", {.backStack = false, .counting = false});
    // A dialog with a close button, as a player closes it.
    PopupManager::RegisterTemplate("Dialog", [](GameObject& root) {
      engine::UiRect& rect = engine::UiRect::Create("Frame", &root);
      rect.SetSizeDelta({600, 400});
      root.AddComponent<engine::UiRect>()->Stretch();
      auto* popup = root.AddComponent<TestPopup>();
      engine::UiImage& close = uitest::Box(rect.gameObject(), "Close", 20, 20, 120, 80);
      // The popup pointer is captured raw. That holds because the button sits below the popup's
      // own root object.
      close.gameObject().AddComponent<engine::Button>()->onClick.AddListener([popup] { popup->OnCloseBtnClick(); });
    });
  }
  // The log pointer refers to a member of this fixture and must not outlive it, since the next
  // test has its own.
  ~PopupFlowTest() override {
    PopupManager::ClearTemplates();
    TestPopup::shown = nullptr;
    engine::RawInput::Clear();
  }
  static void Register(const std::string& name, Flags f) {
    // The flags are captured by value: the function runs later, when a popup is asked for, and by
    // then the argument of Register is gone.
    PopupManager::RegisterTemplate(name, [f](GameObject& root) {
      auto* popup = root.AddComponent<TestPopup>();
      popup->isModal = f.modal;
      popup->addToBackStack = f.backStack;
      popup->hideIsDestroy = f.destroy;
      popup->countingActive = f.counting;
      // Having an animator here is what makes a close wait a quarter second before the popup
      // hides.
      if (f.animated) popup->appearAnimator = root.AddComponent<engine::Animator>();
    });
  }
  // The name must be registered: the manager's answer is dereferenced without a check.
  TestPopup* Show(const std::string& name) { return manager->GetPopup(name)->GetComponent<TestPopup>(); }
  // The popup exists as soon as it is queued, though not yet shown, so a test can destroy or
  // inspect it while it waits.
  TestPopup* Queue(const std::string& name) { return manager->GetPopupInQueue(name)->GetComponent<TestPopup>(); }
  void Frames(int n) { runtime.RunFrames(n, 1.0 / 60); }

  // Declared ahead of the canvas and the manager, whose initializers already create game objects.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  PopupManager* manager = [this] {
    engine::UiRect& rect = engine::UiRect::Create(std::string(PopupManager::kContainerName), &canvas.gameObject());
    rect.Stretch();
    return rect.gameObject().AddComponent<PopupManager>();
  }();
  engine::UiDriver ui{runtime};
  std::vector<std::string> shown;
};

TEST_F(PopupFlowTest, TheQueueShowsOnePopupAtATimeInOrder) {
  using Names = std::vector<std::string>;
  // The first round is what appears unaided. With "Toast" up, which does not count, "Kept" follows
  // within the same ten frames; "Animated" needs "Kept" hidden first and so falls in the second
  // round.
  struct Case {
    const char* what;
    const char* onScreen;  // shown before the queue fills; "" none
    Names queued;
    bool disabled;         // the queue is disabled for the first round
    std::vector<Names> rounds;  // shown in 10 frames, then after each time the counting ones are hidden
  } cases[] = {
      {"a counting popup holds the queue", "P", {"Kept", "Animated", "P"}, false, {{"P"}, {"Kept"}, {"Animated"}, {"P"}}},
      {"a popup that does not count does not", "Toast", {"Kept", "Animated"}, false, {{"Toast", "Kept"}, {"Animated"}}},
      {"nothing on screen: the first at once", "", {"Kept", "P"}, false, {{"Kept"}, {"P"}}},
      {"a disabled queue waits", "", {"Kept", "P"}, true, {{}, {"Kept"}, {"P"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The frame after the clearing lets the queue drop what the previous case left, and the log is
    // emptied only after that.
    manager->ClearAll();
    Frames(1);
    manager->DisablePopupQueue = c.disabled;
    shown.clear();
    if (*c.onScreen) Show(c.onScreen);
    for (const auto& name : c.queued) Queue(name);
    for (size_t round = 0; round < c.rounds.size(); ++round) {
      if (round > 0) {
        manager->DisablePopupQueue = false;
        // Hide is called directly, past the closing animation. A round is 10 frames, a sixth of a
        // second, too short for the quarter second that a normal close of "Animated" takes.
        for (PopupBase* up : manager->activePopups()) up->Hide();
      }
      Frames(10);
      EXPECT_EQ(shown, c.rounds[round]) << "round " << round;
      shown.clear();
    }
    EXPECT_TRUE(manager->queuePopups().empty());
  }
}

TEST_F(PopupFlowTest, AQueuedPopupDestroyedBeforeItsTurnIsDropped) {
  TestPopup* gone = Queue("P");
  TestPopup* next = Queue("Kept");
  // Destroyed behind the manager's back, so its entry is still in the queue when the next frame
  // looks at it.
  GameObject::Destroy(&gone->gameObject());
  Frames(1);  // the destroyed one is dropped: the next waits for the next frame
  EXPECT_TRUE(shown.empty());
  Frames(1);
  EXPECT_EQ(shown, std::vector<std::string>{"Kept"});
  EXPECT_TRUE(next->gameObject().activeSelf());
}

TEST_F(PopupFlowTest, TheBackKeyClosesTheTopmostAndHidingFromTheMiddleKeepsTheOrder) {
  TestPopup* a = Show("P");
  TestPopup* b = Show("Kept");
  TestPopup* c = Show("P");
  Show("Toast");  // outside the back stack
  // "Toast" was shown last but is not listed, so the back key below goes to c.
  EXPECT_EQ(manager->backStackPopups(), (std::vector<PopupBase*>{a, b, c}));
  b->Hide();
  EXPECT_EQ(manager->backStackPopups(), (std::vector<PopupBase*>{a, c}));
  manager->OnBackBtnClick();
  EXPECT_EQ(c->hides, 1);
  EXPECT_EQ(manager->backStackPopups(), std::vector<PopupBase*>{a});
  TestPopup* modal = Show("Modal");
  // Pressed twice to show that the modal popup neither closes on a repeat nor lets the key through
  // to a.
  manager->OnBackBtnClick();
  manager->OnBackBtnClick();
  EXPECT_EQ(modal->hides, 0) << "a modal popup swallows the back key";
  EXPECT_EQ(a->hides, 0);
}

TEST_F(PopupFlowTest, ClosingTwiceCleansUpAndHidesOnce) {
  for (const char* name : {"P", "Animated"}) {
    SCOPED_TRACE(name);
    TestPopup* popup = Show(name);
    const auto counts = popup->counts;
    popup->OnCloseBtnClick();
    popup->OnCloseBtnClick();
    // The third attempt comes through the back key's entry point, which has to respect the same
    // closed state as the button. 30 frames then cover the delay of "Animated"; "P" needs none.
    popup->OnBackBtnClick();
    Frames(30);
    EXPECT_EQ(counts->cleanUps, 1);
    EXPECT_EQ(counts->hides, 1);
  }
}

TEST_F(PopupFlowTest, AnAnimatedPopupHidesAfterAQuarterSecondOfRealTime) {
  engine::Time::SetTimeScale(0.f);  // a paused battle
  TestPopup* popup = Show("Animated");
  const auto counts = popup->counts;
  // Tells whether the popup is gone, which a raw pointer cannot.
  const engine::WeakRef<TestPopup> alive(popup);
  popup->OnCloseBtnClick();
  EXPECT_TRUE(popup->hidePending());
  EXPECT_TRUE(popup->gameObject().activeSelf()) << "the closing animation plays first";
  // 14 frames are about 0.233 s, just short of the 0.25 s delay.
  Frames(14);
  EXPECT_EQ(counts->hides, 0);
  Frames(1);  // 15 frames of 1/60 s
  EXPECT_EQ(counts->hides, 1);
  EXPECT_FALSE(alive) << "destroyed";
}

TEST_F(PopupFlowTest, APopupClosingWhileTheManagerIsInactiveStillHides) {
  TestPopup* toast = Show("Toast");
  // Moved out from under the container, so that it stays up while the
  // container is switched off.
  toast->gameObject().SetParent(&canvas.gameObject());
  TestPopup* animated = Show("Animated");
  animated->gameObject().SetParent(&canvas.gameObject());
  manager->gameObject().SetActive(false);
  // The "Toast" template has no animator. Adding one makes this close wait like the other, so both
  // need a clock while the manager is off.
  toast->appearAnimator = toast->gameObject().AddComponent<engine::Animator>();
  const auto toastCounts = toast->counts, animatedCounts = animated->counts;
  toast->OnCloseBtnClick();
  animated->OnCloseBtnClick();
  // A third of a second, more than the delay.
  Frames(20);
  EXPECT_EQ(toastCounts->hides, 1) << "hidden on its own clock";
  EXPECT_EQ(animatedCounts->hides, 1);

  // With neither the manager nor the popup able to wait, it hides at once.
  manager->gameObject().SetActive(true);
  TestPopup* last = Show("Animated");
  manager->gameObject().SetActive(false);  // the popup, under it, goes inactive too
  last->OnCloseBtnClick();
  // No frame has run since the close, so the hide must have happened inside that call.
  EXPECT_EQ(last->hides, 1);
}

TEST_F(PopupFlowTest, AKeptPopupShownAgainClosesAgainAndDropsAPendingHide) {
  TestPopup* kept = Show("Kept");
  manager->OnBackBtnClick();
  EXPECT_FALSE(kept->gameObject().activeSelf());
  // Switched on directly and not through the manager, so enabling alone has to reopen the popup
  // and put it back on the back stack.
  kept->gameObject().SetActive(true);
  EXPECT_FALSE(kept->isClosed());
  EXPECT_TRUE(manager->HaveBackStackPopup());
  manager->OnBackBtnClick();
  EXPECT_FALSE(kept->gameObject().activeSelf()) << "the back key closes it again";
  EXPECT_EQ(kept->cleanUps, 2);

  // Closed with its animation, hidden by hand and shown again within the
  // quarter second: the pending hide is for the old showing.
  TestPopup* animated = Show("KeptAnimated");
  animated->OnCloseBtnClick();
  // A twelfth of a second, well inside the delay.
  Frames(5);
  animated->gameObject().SetActive(false);
  animated->gameObject().SetActive(true);
  EXPECT_FALSE(animated->hidePending());
  // Half a second: a hide left over from the first close would have struck during these frames.
  Frames(30);
  EXPECT_TRUE(animated->gameObject().activeSelf());
  // Switching the object off by hand does not go through Hide, so nothing has been counted yet.
  EXPECT_EQ(animated->hides, 0);
  animated->OnCloseBtnClick();
  Frames(16);
  EXPECT_EQ(animated->hides, 1);
  EXPECT_FALSE(animated->gameObject().activeSelf());
}

TEST_F(PopupFlowTest, APlayerClosesADialogWithItsButton) {
  const auto counts = Show("Dialog")->counts;
  ASSERT_TRUE(ui.Find("Canvas/PopupContainer/Dialog/Frame/Close"));
  EXPECT_TRUE(ui.Click("Canvas/PopupContainer/Dialog/Frame/Close"));
  EXPECT_EQ(counts->hides, 1);
  // The hide is already counted when the click returns, but the object is looked up only after one
  // more step.
  ui.Step();
  EXPECT_FALSE(ui.Find("Canvas/PopupContainer/Dialog"));
}

TEST_F(PopupFlowTest, ClearAllDestroysShownAndQueuedPopups) {
  TestPopup* a = Show("P");
  TestPopup* b = Show("Kept");
  TestPopup* queued = Queue("P");
  manager->ClearAll();
  EXPECT_TRUE(a->isDestroyed());
  EXPECT_TRUE(b->isDestroyed());
  EXPECT_TRUE(queued->isDestroyed());
  EXPECT_FALSE(manager->HaveBackStackPopup());
  EXPECT_TRUE(manager->activePopups().empty());
  // Forgets the names that a and b logged, so whatever appears now could only come from the queue.
  shown.clear();
  Frames(3);
  EXPECT_TRUE(shown.empty()) << "the queue drops what was destroyed";
  EXPECT_TRUE(manager->queuePopups().empty());
}

}  // namespace
