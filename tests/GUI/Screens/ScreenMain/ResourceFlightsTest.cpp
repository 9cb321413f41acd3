// The main screen's counters as the flying reward icons fill them: the
// resource bar's counters by flag, the lamp tickets of the home panel, and
// the material icons with their avatars and shares.
#include <gtest/gtest.h>

#include <numeric>

#include "Engine/Runtime.h"
#include "GUI/Screens/ScreenMain/HomeGroup.h"
#include "GUI/Screens/ScreenMain/ResourceFlightReceivers.h"
#include "GUI/Screens/ScreenMain/TaiNguyenInfo.h"
#include "GUI/Shared/GiaTriThoiGianInfo.h"
#include "GUI/Shared/MaterialAvatar.h"
#include "GUI/Shared/ResourceInfo.h"
#include "SpawnResource/SpawnResourceController.h"

namespace {

// Builds the bar, the home panel and a spawner whose gold and lamp templates aim at the matching
// counters. An icon's arrival calls back into the spawner with its amount, and the installed
// receivers carry that on to the counter. The destructor uninstalls the spawner's static side.
class ResourceFlightsTest : public ::testing::Test {
 protected:
  ResourceFlightsTest() {
    ResourceFlightReceivers::Install();
    bar = TaiNguyenInfo::Create(nullptr);
    home = HomeGroup::Create(nullptr);
    spawner = engine::GameObject::Create("Spawner")->AddComponent<SpawnResourceController>();
    spawner->flyGold = Template("FlyGold", &bar->goldInfo->gameObject(), [this](int64_t a) { spawner->PlusGold(a); });
    spawner->flyTicketThanDen =
        Template("FlyLamp", &home->thanDenTicket->gameObject(), [this](int64_t a) { spawner->PlusTicketThanDen(a); });
    // Material icons get neither a target nor an arrival action here, as the test looks only at
    // the icons themselves.
    spawner->flyMat = Template("FlyMat", nullptr, {});
  }
  ~ResourceFlightsTest() override { SpawnResourceController::Uninstall(); }

  static FlyTemplate Template(const char* name, engine::GameObject* target, std::function<void(int64_t)> arrived) {
    FlySettings settings;
    settings.target = target;
    settings.onFlyingFinished = std::move(arrived);
    return FlyTemplate::Make(name, settings);
  }
  void Seconds(double s) {
    // The small tolerance keeps rounding in the summed time from adding a step: 0.3 seconds takes
    // six steps of 0.05, not seven.
    for (double t = 0; t < s - 1e-9; t += 0.05) runtime.Step(0.05);
  }

  engine::Runtime runtime;
  TaiNguyenInfo* bar = nullptr;
  HomeGroup* home = nullptr;
  SpawnResourceController* spawner = nullptr;
};

TEST_F(ResourceFlightsTest, TheBarAddsToTheCountersOfItsFlags) {
  // Each flagged counter gets the full amount; the 30 is not split between gold and tickets.
  bar->ShowChange(TaiNguyenInfo::GOLD | TaiNguyenInfo::TICKET, 30);
  bar->ShowChange(TaiNguyenInfo::HOA, 2);
  EXPECT_EQ(bar->goldInfo->value(), 30);
  EXPECT_EQ(bar->ticketInfo->value(), 30);
  EXPECT_EQ(bar->hoaInfo->value(), 2);
  EXPECT_EQ(bar->gemInfo->value(), 0);
  EXPECT_EQ(bar->theLucInfo->value(), 0);
  bar->goldInfo->AddValue(1200);
  EXPECT_EQ(bar->goldInfo->text(), "1230");
}

TEST_F(ResourceFlightsTest, IconsFillTheirCountersAsTheyLand) {
  spawner->FlyGold(25);
  spawner->FlyThanDenTickets(3);
  Seconds(0.3);
  // After 0.3 seconds the icons are still on their way, so the counter must not have moved yet. By
  // 2.3 seconds they have landed and their amounts add up to the 25 that was sent.
  EXPECT_EQ(bar->goldInfo->value(), 0);
  Seconds(2);
  EXPECT_EQ(bar->goldInfo->value(), 25);
  EXPECT_EQ(home->thanDenTicket->value(), 3);
}

TEST_F(ResourceFlightsTest, MaterialIconsShowTheirAvatarAndShare) {
  spawner->FlyMaterial("M_Cu", 25);
  std::vector<MaterialAvatar*> avatars;
  for (engine::GameObject* icon : spawner->gameObject().children())
    if (auto* avatar = icon->GetComponentInChildren<MaterialAvatar>()) avatars.push_back(avatar);
  // Twenty-five units fly as ten icons. Ten equal whole shares cannot make 25, so the test checks
  // the sum and not the single quantities.
  ASSERT_EQ(avatars.size(), 10u);
  int64_t total = 0;
  for (const MaterialAvatar* avatar : avatars) {
    EXPECT_EQ(avatar->materialId(), "M_Cu");
    EXPECT_TRUE(avatar->quantityShown());
    total += avatar->quantity();
  }
  EXPECT_EQ(total, 25);
  // Lets the first ten icons finish, so that they are not counted with the next two groups.
  Seconds(3);
  spawner->FlyMaterial("M_Qua", 2);
  spawner->FlyMaterial("Gold", 2);  // not a material: the bare icon
  int shown = 0, bare = 0;
  for (engine::GameObject* icon : spawner->gameObject().children()) {
    // Icons that are no longer flying can still be children of the spawner, but inactive. Two
    // units give two icons, hence two with an avatar and two bare ones.
    if (!icon->activeSelf()) continue;
    const auto* avatar = icon->GetComponentInChildren<MaterialAvatar>();
    if (avatar && avatar->materialId() == "M_Qua") {
      ++shown;
      EXPECT_FALSE(avatar->quantityShown()) << "single icons hide their quantity";
    } else if (!avatar) {
      ++bare;
    }
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(bare, 2);
}

}  // namespace
