// The pet operations: automatic equipping puts the best pets into the open
// slots in order, and sends nothing without pets; the gacha's combat-power
// popup waits 1.5 s, the others none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseGame/ClientFixture.h"
#include "Engine/Json.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "GUIManager/ScreenBase.h"
#include "ShareClientServer/Operations/PetOperations.h"

namespace {

class Screen : public ScreenBase {};

class PetRequestsTest : public ClientFixture {
 protected:
  // GoogleTest builds a new fixture for each test, so the configuration is loaded again before
  // every test body here.
  PetRequestsTest() { LoadConfiguration(); }

  // Replaces the whole list, so each call leaves the user with just these pets, in the order
  // given.
  void Own(std::initializer_list<std::tuple<const char*, int32_t, int32_t>> pets) {
    client().UserInfo->ListPets = NewList<Ref<PetData>>();
    for (const auto& [name, rarity, level] : pets) {
      auto pet = std::make_shared<PetData>();
      pet->Name = name;
      pet->Rarity = rarity;
      pet->Level = level;
      client().UserInfo->ListPets->push_back(pet);
    }
  }
  // Puts a fresh progress object in place, so nothing of an earlier position is carried over to
  // the next call.
  void At(int32_t chapter, int32_t level) {
    client().UserInfo->Progress = std::make_shared<ProgressData>();
    client().UserInfo->Progress->Chap = chapter;
    client().UserInfo->Progress->Level = level;
  }
  // Turns each recorded request into one line of its four slots. A slot that was not sent at all
  // reads "-", while one sent as an empty string reads as nothing between the commas, so the two
  // cases stay apart in the expectations.
  std::vector<std::string> SentSlots() {
    std::vector<std::string> slots;
    for (const std::string& r : requests) {
      const auto data = engine::FromJson<EquipPetRequest>(r).petEquipData;
      slots.push_back(data->Pet1.value_or("-") + "," + data->Pet2.value_or("-") + "," + data->Pet3.value_or("-") +
                      "," + data->Pet4.value_or("-"));
    }
    return slots;
  }

  // Declared before the handler that fills it: members are destroyed in reverse order, so the
  // handler goes first and never writes to a dead vector.
  std::vector<std::string> requests;
  ScopedHandler equip{"RequestEquipPet", [this](const std::string& data) {
                        requests.push_back(data);
                        return std::string(R"({"ErrorCode":0})");
                      }};
};

TEST_F(PetRequestsTest, TheBestPetsGoToTheOpenSlotsInOrder) {
  // Rarity 3 is Epic, 2 Rare; 9 and -1 are no rarity and are left out.
  Own({{"EpicLow", 3, 3}, {"Odd", 9, 50}, {"EpicHigh", 3, 7}, {"Rare", 2, 9}, {"Minus", -1, 20}});
  // Rarity counts before level: the Rare pet at level 9 still comes after the Epic one at level 3.
  EXPECT_EQ(ServerLayer::GetPetsByBest(), (std::vector<std::string>{"EpicHigh", "EpicLow", "Rare"}));
  At(4, 1);  // every slot open
  std::vector<bool> reports;
  layer().AutoEquipPet([&](bool ok) { reports.push_back(ok); });
  // Progress changes before any frame has run, and the first request still fills three slots, so
  // the open slots are read when the call is made.
  At(1, 4);  // slots 0 and 1 open
  layer().AutoEquipPet([&](bool ok) { reports.push_back(ok); });
  // The fourth slot is open in the first request but there is no fourth pet; the third is closed
  // in the second. Both are sent as an empty string, not left out.
  EXPECT_EQ(SentSlots(), (std::vector<std::string>{"EpicHigh,EpicLow,Rare,", "EpicHigh,EpicLow,,"}));
  EXPECT_EQ(engine::FromJson<EquipPetRequest>(requests[0]).petEquipData->GID, client().GID());
  Frame();
  EXPECT_EQ(reports, (std::vector<bool>{true, true}));
}

TEST_F(PetRequestsTest, WithoutPetsNothingIsSentAndNoOneIsCalled) {
  engine::ScopedLogCapture log;
  int calls = 0;
  // The first call runs with the pet list as the fixture left it, the second with an empty one.
  // Neither may send a request or report back.
  layer().AutoEquipPet([&](bool) { ++calls; });
  client().UserInfo->ListPets = NewList<Ref<PetData>>();
  layer().AutoEquipPet([&](bool) { ++calls; });
  Frames(2);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no pet to equip"));
}

TEST_F(PetRequestsTest, TheGachasCombatPowerPopupWaitsForItsDisplay) {
  GUIManager::RegisterTemplate("Main", [](engine::GameObject& root) { root.AddComponent<Screen>(); });
  scene.gui->SetScreen("Main");
  client().UserInfo->Gamer = std::make_shared<GamerData>();
  client().UserInfo->Gamer->BattlePoint = 100;
  std::vector<std::string> popups;
  ClientPopups::Install({.showPowerChange = [&](int64_t a, int64_t b, float delay) {
    popups.push_back(std::to_string(a) + "->" + std::to_string(b) + " after " + std::to_string(delay));
  }});
  // Starts at the gamer's own BattlePoint and rises by 50 with each answer, so both requests bring
  // a change to show.
  int64_t power = 100;
  const auto answer = [&](const std::string&) {
    power += 50;
    return R"({"ErrorCode":0,"UInfo":{"GID":1,"Gamer":{"BattlePoint":)" + std::to_string(power) +
           R"(}},"petNames":["Pet_1"]})";
  };
  ScopedHandler gacha("RequestGachaPet", answer);
  ScopedHandler upgrade("RequestUpgradePet", answer);
  layer().RequestGachaPet(0, {});
  // The first answer is taken before the upgrade is asked, which is why the second popup starts
  // from 150 and not from 100.
  Frame();
  layer().UpgradePet({}, "Pet_1");
  Frame();
  // std::to_string writes a float with six decimals, so 1.5 s reads 1.500000.
  EXPECT_EQ(popups, (std::vector<std::string>{"100->150 after 1.500000", "150->200 after 0.000000"}));
  // Templates are registered through a static call and not held by the fixture, so they are
  // cleared by hand.
  GUIManager::ClearTemplates();
}

}  // namespace
