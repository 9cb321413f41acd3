// The flying reward icons: the split of an amount, flights that credit their
// counters on arrival and return to the pool, an icon without a target that
// still credits once and returns, a disable mid-flight that credits nothing
// until the icon is shown again, and an icon that lands on a counter of
// another canvas.
#include "SpawnResource/SpawnResourceController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/UI/UiCanvas.h"
#include "pools/ObjectPoolManager.h"

namespace {

// Whole division gives the base share and the first icon also takes the remainder: 25 over 10 is 2
// each with 5 left, so one 7 and nine 2s. No more icons than units are made, so 4 over 10 gives
// four shares of 1.
TEST(SpawnResourceSplitTest, TheSharesAlwaysAddUpToTheAmount) {
  const struct {
    int64_t amount;
    int32_t max;
    std::vector<int64_t> shares;
  } cases[] = {
      {25, 10, {7, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {11, 10, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {10, 10, std::vector<int64_t>(10, 1)},
      {4, 10, {1, 1, 1, 1}},
      {0, 10, {}},
      {-5, 10, {}},
      {25, 0, {}},
      {1, 0, {}},
  };
  for (const auto& c : cases) {
    const std::vector<int64_t> shares = SpawnResourceController::Split(c.amount, c.max);
    EXPECT_EQ(shares, c.shares) << c.amount << " over " << c.max;
    // A maximum of zero gives no shares even for a positive amount, so 25 over 0 has no sum to
    // compare.
    if (!shares.empty()) {
      // accumulate adds in the type of its start value; a plain 0 would sum these 64-bit shares in
      // int.
      EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), int64_t{0}), c.amount);
    }
  }
  // The last amount lies beyond 2^53, where a double no longer holds every whole number, so a
  // split through floating point could lose units. 1000003 over 7 is 142857 each with 4 left over.
  for (int64_t amount : {int64_t{1}, int64_t{99}, int64_t{1000003}, int64_t{9000000000000000007}}) {
    const auto shares = SpawnResourceController::Split(amount, 7);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), int64_t{0}), amount);
  }
}

class SpawnResourceControllerTest : public ::testing::Test {
 protected:
  // The hooks turn each report into text in credits, such as "1:7" for flags 1 and amount 7, so
  // one list shows what was reported and in which order. The template callbacks read spawner when
  // an icon arrives.
  SpawnResourceControllerTest() {
    SpawnResourceController::Install({
        .showChange = [this](int32_t flags, int64_t amount) { credits.push_back(std::to_string(flags) + ":" + std::to_string(amount)); },
        .addLampTickets = [this](int64_t amount) { credits.push_back("lamp:" + std::to_string(amount)); },
        .refreshStamina = [this](float delay) { credits.push_back("refresh after " + std::to_string(delay)); },
        .notifyDataChanged = [this] { credits.push_back("notified"); },
    });
    spawner = engine::GameObject::Create("Spawner")->AddComponent<SpawnResourceController>();
    counter = engine::GameObject::Create("GoldCounter");
    counter->transform().localPosition = glm::vec3(400.f, 900.f, 0.f);
    spawner->flyGold = Template("FlyGold", counter, [this](int64_t a) { spawner->PlusGold(a); });
    // Gems alone get no target, which is what the test of icons without one relies on.
    spawner->flyGem = Template("FlyGem", nullptr, [this](int64_t a) { spawner->PlusGem(a); });
    spawner->flyEXP = Template("FlyEXP", counter, [this](int64_t) { spawner->PlusEXP(); });
    spawner->flyHeart = Template("FlyHeart", counter, [this](int64_t a) { spawner->PlusHeart(a); });
  }
  // The hooks hold this, so they are removed in the destructor's body, before credits and the
  // other members are destroyed.
  ~SpawnResourceControllerTest() override { SpawnResourceController::Uninstall(); }

  static FlyTemplate Template(const char* name, engine::GameObject* target, std::function<void(int64_t)> arrived) {
    FlySettings settings;
    settings.target = target;
    settings.onFlyingFinished = std::move(arrived);
    return FlyTemplate::Make(name, settings);
  }
  // The 1e-9 keeps rounding in the repeated sum from adding a step: ten times 0.05 comes out just
  // under 0.5, which would otherwise run an eleventh.
  void Seconds(double s) {
    for (double t = 0; t < s - 1e-9; t += 0.05) runtime.Step(0.05);
  }
  int Active(const FlyTemplate& t) const {
    const int id = ObjectPoolManager::instance()->GetPoolID(t.object);
    // A negative id means the template has no pool, which counts as no icons in flight.
    return id < 0 ? 0 : ObjectPoolManager::instance()->GetPool(id)->activeCount();
  }

  engine::Runtime runtime;
  std::vector<std::string> credits;
  SpawnResourceController* spawner = nullptr;
  engine::GameObject* counter = nullptr;
};

TEST_F(SpawnResourceControllerTest, EachIconCreditsItsShareOnArrivalAndReturnsToThePool) {
  spawner->FlyGold(25);
  EXPECT_EQ(Active(spawner->flyGold), 10);
  Seconds(0.25);
  EXPECT_TRUE(credits.empty()) << "still drifting";
  engine::Time::SetTimeScale(0.f);  // a paused game: the icons run on real time
  Seconds(1.5);
  engine::Time::SetTimeScale(1.f);
  std::vector<std::string> expected = {"1:7"};
  expected.insert(expected.end(), 9, "1:2");
  // Both lists are sorted because the order in which the ten icons arrive is not part of the
  // check.
  std::sort(credits.begin(), credits.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(credits, expected);
  EXPECT_EQ(Active(spawner->flyGold), 0);

  // Hearts ask the stamina counter to refresh first; experience credits
  // nothing but tells the listeners, one icon per unit up to the maximum.
  credits.clear();
  spawner->FlyHearts(2);
  spawner->FlyExp(3);
  // Checked before any step runs: the refresh is asked for at launch, while the hearts are
  // credited on landing. to_string prints a float with six decimals.
  EXPECT_EQ(credits, std::vector<std::string>{"refresh after 1.500000"});
  EXPECT_EQ(Active(spawner->flyEXP), 3);
  spawner->FlyExp(50);
  // The 3 icons still in flight and 10 for the 50 units, which are capped at the maximum.
  EXPECT_EQ(Active(spawner->flyEXP), 13);
  Seconds(1.5);
  EXPECT_EQ(std::count(credits.begin(), credits.end(), "notified"), 13);
  EXPECT_EQ(std::count(credits.begin(), credits.end(), "4:1"), 2);
}

TEST_F(SpawnResourceControllerTest, AnIconWithoutATargetCreditsOnceAndReturns) {
  spawner->FlyGems(3);
  EXPECT_EQ(Active(spawner->flyGem), 3);
  Seconds(2);
  EXPECT_EQ(credits, (std::vector<std::string>{"2:1", "2:1", "2:1"}));
  EXPECT_EQ(Active(spawner->flyGem), 0);
  // A further second shows that icons back in the pool do not credit again.
  Seconds(1);
  EXPECT_EQ(credits.size(), 3u);
}

TEST_F(SpawnResourceControllerTest, ADisableMidFlightCreditsNothingUntilShownAgain) {
  spawner->FlyGold(1);
  Seconds(0.3);
  // A single unit launches a single icon, so the search below the spawner can only find that one.
  FlyResource* icon = spawner->gameObject().GetComponentInChildren<FlyResource>();
  ASSERT_NE(icon, nullptr);
  icon->gameObject().SetActive(false);
  Seconds(2);
  EXPECT_TRUE(credits.empty());
  EXPECT_EQ(Active(spawner->flyGold), 1) << "not back in the pool";
  icon->gameObject().SetActive(true);
  // No step has run since the icon was shown, so the new launch happens inside SetActive itself.
  EXPECT_EQ(icon->phase(), FlyResource::Phase::Drifting) << "launched anew";
  Seconds(2);
  // One credit in total: the interrupted flight adds nothing to that of the second one.
  EXPECT_EQ(credits, std::vector<std::string>{"1:1"});
  EXPECT_EQ(Active(spawner->flyGold), 0);
}

TEST_F(SpawnResourceControllerTest, AnIconLandsOnACounterOfACameraCanvas) {
  auto* cameraObject = engine::GameObject::Create("UiCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* canvasObject = engine::GameObject::Create("TopBar");
  auto* canvas = canvasObject->AddComponent<engine::UiCanvas>();
  canvas->SetRenderMode(engine::UiCanvas::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  counter->SetParent(canvasObject);
  // One frame runs after the counter joins the canvas and before its position is read as the
  // expected landing place.
  runtime.Step(0.05);
  const glm::vec3 onScreen = counter->transform().position();
  spawner->gameObject().transform().localPosition = glm::vec3(100.f, 200.f, 5.f);
  // The start value differs from the expected depth of 5, so a callback that never runs fails the
  // test.
  glm::vec3 landed{-1.f};
  spawner->flyGold.settings.onFlyingFinished = {};
  // This callback replaces the crediting one and reads the icon's position at the moment of
  // arrival, while the icon can still be found below the spawner.
  spawner->flyGold = Template("FlyGoldToBar", counter, [&](int64_t) {
    landed = spawner->gameObject().GetComponentInChildren<FlyResource>()->gameObject().transform().position();
  });
  spawner->FlyGold(1);
  Seconds(2);
  EXPECT_NEAR(landed.x, onScreen.x, 1e-3);
  EXPECT_NEAR(landed.y, onScreen.y, 1e-3);
  EXPECT_NEAR(landed.z, 5.f, 1e-3) << "in the spawner's plane";
}

}  // namespace
