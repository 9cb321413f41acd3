/*
 * Drives the pet requests, which are drawing, equipping, upgrading and auto-upgrading, through the
 * fake server and compares answers with the stored rows. Tests put the player into an exact state
 * by writing tickets, gems, pets and progress directly, then send one request and look at what
 * changed. Drawn pets are random, so draws are checked by totals and by membership in the
 * configuration, not by name. Payment, the gacha building's experience and quest progress are
 * covered as side effects of those same requests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Json.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "FakeServer/GameServer/UserInfoLoader.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/PetOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

constexpr int kOk = 0;
constexpr int kUnknown = static_cast<int>(ERROR_CODE::UNKNOW_ERROR);
constexpr int kDisplay = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);
constexpr int kInvalid = static_cast<int>(ERROR_CODE::INVALID_REQUEST);
constexpr int kInvalidToken = static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN);

// Common pets of the shipped configuration: cards to reach level L are
// 0, 0, 2, 4, 6, 8, ... up to level 10.
constexpr std::string_view kCommonPet = "Pet_Chuot";
constexpr std::string_view kOtherPet = "Pet_Ca";

class PetHandlersTest : public ServerFixture {
 protected:
  void SetUp() override {
    player = Login("pet-device", "PetTester");
    // Stops the test before its body runs if the login gave no player.
    ASSERT_NE(player.gid, 0);
  }

  int64_t Gems() const { return GamerUI::Get(player.gid)->Gem; }
  // Reaches an absolute balance through the difference: from 50 to 650 it adds 600, from 650 to 50
  // it spends 600.
  void SetGems(int64_t gems) const {
    const int64_t delta = gems - Gems();
    if (delta > 0) GamerUI::AddGem(player.gid, delta);
    if (delta < 0) GamerUI::SpendGem(player.gid, -delta);
  }
  // A missing row reads as 0, so these tests do not tell an absent row from an empty one.
  int32_t Material(std::string_view name) const {
    const auto row = MaterialUI::Get(player.gid, name);
    return row ? row->Num : 0;
  }
  void SetMaterial(std::string_view name, int32_t num) const {
    // Widened to 64 bits first, so that the difference cannot overflow.
    MaterialUI::ChangeCount(player.gid, name, static_cast<int64_t>(num) - Material(name));
  }
  Ref<PetData> StoredPet(std::string_view name) const { return PetUI::FindByName(player.gid, name); }
  // Changes the stored pet if there is one and otherwise creates it with the configured rarity, so
  // a new name must exist in ConfigManager::Pets. Level 0 stands for a pet held only as cards.
  void StorePet(std::string_view name, int32_t level, int64_t cards) const {
    auto pet = StoredPet(name);
    if (!pet) {
      pet = New<PetData>();
      pet->GID = player.gid;
      pet->Name = std::string(name);
      pet->Rarity = ConfigManager::Pets->at(name)->rarity;
    }
    pet->Level = level;
    pet->CardNumber = cards;
    PetUI::Upsert(pet);
  }
  // Sums the player's cards and adds one for each pet that has a level, because the card that
  // unlocked it is no longer in CardNumber. A pet at level 1 with 4 cards counts as 5. Cards spent
  // on upgrades are not counted, so two totals can be compared only if no upgrade lies between
  // them.
  int64_t CardsHeld() const {
    int64_t cards = 0;
    const auto pets = PetUI::GetAll(player.gid);
    if (!pets) return 0;
    for (const auto& pet : *pets) cards += pet->CardNumber + (pet->Level > 0 ? 1 : 0);
    return cards;
  }
  // Gives null if the player has no such building. Tests call it again after a draw to see the new
  // level and experience.
  Ref<BuildingData> GachaBuilding() const {
    // Loading the buildings makes the starting ones of a player who has none.
    const auto info = UserInfoLoader::GetUserInfo(player.gid, PropertyList{consts::PROP_BUILDINGS});
    if (!info->ListBuilding) return nullptr;
    for (const auto& b : *info->ListBuilding)
      if (b->Name == std::string(consts::PetGachaBuildingName)) return b;
    return nullptr;
  }

  // Sends the kind as it is, so that values outside the table reach the server.
  std::string Gacha(int32_t kind) {
    GachaPetRequest request;
    request.gachaIndex = kind;
    return SendAs(player, "RequestGachaPet", engine::ToJson(request));
  }
  std::string Equip(const PetEquipData& slots) {
    EquipPetRequest request;
    // The request gets its own copy, so the caller's slots can still be compared with the answer
    // afterwards.
    request.petEquipData = New<PetEquipData>(slots);
    return SendAs(player, "RequestEquipPet", engine::ToJson(request));
  }
  std::string Upgrade(std::string_view name) {
    UpgradePetRequest request;
    request.petName = std::string(name);
    return SendAs(player, "RequestUpgradePet", engine::ToJson(request));
  }
  static std::string Message(std::string_view answer) {
    return Parse<UserInfoResponse>(answer).ErrorMessage.value_or("");
  }
  static std::string Text(std::string_view key) { return Localization::Get(key, "English"); }

  ServerSession player;
};

// The shipped gacha: kind 0 costs 1 ticket for 1 card, kind 1 9 tickets
// for 10 cards, kind 2 is the ad draw of 1 card; a missing ticket costs 100
// gems.
TEST_F(PetHandlersTest, GachaPaymentTable) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t tickets, adDraws;
    int64_t gems;
    int code;
    std::string message;
    int32_t ticketsAfter, adDrawsAfter;
    int64_t gemsAfter;
  };
  // Kind 1 needs 9 tickets. With 3 in hand, 6 are missing and cost 600 gems, so 650 leaves 50 and
  // 599 is one short. With none, the whole price is 900 gems. The ad draw uses up only its own
  // daily tries, and neither tickets nor gems can replace them.
  const Case cases[] = {
      {"tickets only", 1, 12, 3, 50, kOk, "", 3, 3, 50},
      {"exactly the tickets", 0, 1, 3, 0, kOk, "", 0, 3, 0},
      {"gems make up the missing tickets", 1, 3, 3, 650, kOk, "", 0, 3, 50},
      {"gems make up every ticket", 1, 0, 3, 900, kOk, "", 0, 3, 0},
      {"one gem short", 1, 3, 3, 599, kDisplay, Text(consts::MsgNotEnoughGems), 3, 3, 599},
      {"ad draw costs neither", 2, 0, 1, 0, kOk, "", 0, 0, 0},
      {"no ad draw left, gems do not help", 2, 5, 0, 10000, kDisplay, Text(consts::MsgNoAdDrawsLeft), 5, 0, 10000},
      {"kind outside the table", 3, 50, 3, 10000, kUnknown, "", 50, 3, 10000},
      {"negative kind", -1, 50, 3, 10000, kUnknown, "", 50, 3, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMaterial(consts::PetTicketName, c.tickets);
    SetMaterial(consts::DailyPetAdTries, c.adDraws);
    SetGems(c.gems);
    // Cards from earlier cases stay with the player, so only the difference over this draw is
    // meaningful.
    const int64_t cardsBefore = CardsHeld();

    const std::string answer = Gacha(c.kind);
    ASSERT_EQ(ErrorCode(answer), c.code) << answer;
    if (!c.message.empty()) {
      EXPECT_EQ(Message(answer), c.message);
    }
    EXPECT_EQ(Material(consts::PetTicketName), c.ticketsAfter);
    EXPECT_EQ(Material(consts::DailyPetAdTries), c.adDrawsAfter);
    EXPECT_EQ(Gems(), c.gemsAfter);
    // A refused draw must leave the cards alone. The checks below read a successful answer and do
    // not apply to it.
    if (c.code != kOk) {
      EXPECT_EQ(CardsHeld(), cardsBefore);
      continue;
    }
    const auto response = Parse<GachaPetResponse>(answer);
    // The kind is a valid index here, because the cases with a kind outside the table expect an
    // error and have already left the loop body.
    const int32_t count = (*ConfigManager::Gacha->cardNums)[static_cast<std::size_t>(c.kind)];
    ASSERT_TRUE(response.petNames);
    EXPECT_EQ(response.petNames->size(), static_cast<std::size_t>(count));
    for (const auto& name : *response.petNames) EXPECT_TRUE(ConfigManager::Pets->contains(name.value_or("")));
    // Holds whichever pets were drawn, new or already owned, since CardsHeld counts an unlocking
    // card too.
    EXPECT_EQ(CardsHeld(), cardsBefore + count);
    EXPECT_EQ(response.UInfo->Gamer->Gem, c.gemsAfter);
    // Every answered pet is the stored row, id and all.
    ASSERT_TRUE(response.UInfo->ListPets);
    for (const auto& pet : *response.UInfo->ListPets) {
      ASSERT_TRUE(pet && pet->ID) << "a pet answered without its row id";
      const RowCopy<PetData> stored = PetUI::FindByName(pet->GID, pet->Name.value_or(""));
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->ID, pet->ID);
    }
  }
}

TEST_F(PetHandlersTest, GachaBuildingGainsOneLevelAtMostPerDraw) {
  Ref<BuildingData> building = GachaBuilding();
  ASSERT_TRUE(building);
  ASSERT_EQ(building->Level, 1);
  // Entry 0 is the experience needed to get from level 1 to level 2.
  const int32_t need = (*ConfigManager::Gacha->ExpByLevel)[0];
  // One point short of the next level. The draw of 10 cards adds 10, giving need + 9, so the level
  // rises once and 9 points are left over.
  building->EXP = need - 1;
  BuildingUI::UpdateLevelExp(building);
  SetMaterial(consts::PetTicketName, 9);

  ASSERT_EQ(ErrorCode(Gacha(1)), kOk);
  building = GachaBuilding();
  EXPECT_EQ(building->Level, 2);
  EXPECT_EQ(building->EXP, 9);
  // The time of the level-up is taken from the fixture's clock, so it can be compared exactly.
  EXPECT_EQ(building->UpradeTime, clock.Now());

  // Below the next level's need: EXP only.
  SetMaterial(consts::PetTicketName, 1);
  // A single card adds 1 to the 9 left over, and the level stays.
  ASSERT_EQ(ErrorCode(Gacha(0)), kOk);
  building = GachaBuilding();
  EXPECT_EQ(building->Level, 2);
  EXPECT_EQ(building->EXP, 10);
}

TEST_F(PetHandlersTest, GachaThatFindsNoPetIsRefusedBeforePaying) {
  // Only the rarest shipped pet is left: every draw at level 1 (which
  // never rolls a Legend) finds none.
  auto pets = New<engine::OrderedMap<std::string, Ref<PetConfig>>>();
  (*pets)["Pet_Rong"] = ConfigManager::Pets->at("Pet_Rong");
  // Swaps in a new map instead of erasing from the loaded one. Pet_Rong had to be fetched from the
  // old map before this line replaces it.
  ConfigManager::Pets = pets;
  // The tickets cover the draw in full, so being unable to pay cannot be the reason for the
  // refusal.
  SetMaterial(consts::PetTicketName, 9);
  SetGems(500);
  const int64_t cardsBefore = CardsHeld();

  const std::string answer = Gacha(1);
  EXPECT_EQ(ErrorCode(answer), kDisplay);
  EXPECT_EQ(Message(answer), Text(consts::MsgNotInConfig));
  EXPECT_EQ(Material(consts::PetTicketName), 9);
  EXPECT_EQ(Gems(), 500);
  EXPECT_EQ(CardsHeld(), cardsBefore);
  // The building must not gain experience from a draw that was refused.
  EXPECT_EQ(GachaBuilding()->EXP, 0);
}

TEST_F(PetHandlersTest, EquipStoresOwnedPetsInUnlockedSlots) {
  // Chapter 1, level 4: slots 1 and 2 are open, 3 and 4 locked.
  ProgressUI::Set(player.gid, 1, 4);
  StorePet(kCommonPet, 1, 0);
  StorePet(kOtherPet, 2, 0);
  PetEquipData slots;
  // The record must carry the player's own gid; a different one is refused, as the next test
  // shows.
  slots.GID = player.gid;
  slots.Pet1 = std::string(kOtherPet);
  slots.Pet2 = std::string(kCommonPet);

  const std::string answer = Equip(slots);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto stored = PetEquipUI::Get(player.gid);
  EXPECT_EQ(stored->Pet1, slots.Pet1);
  EXPECT_EQ(stored->Pet2, slots.Pet2);
  // Slot 3 was never filled in and has to stay empty in the stored row.
  EXPECT_TRUE(IsNullOrEmpty(stored->Pet3));
  const auto response = Parse<UserInfoResponse>(answer);
  EXPECT_EQ(response.UInfo->PetEquipment->Pet2, slots.Pet2);
  // The battle point now counts the pets.
  EXPECT_EQ(response.UInfo->Gamer->BattlePoint, GamerUI::Get(player.gid)->BattlePoint);
}

TEST_F(PetHandlersTest, EquipRefusals) {
  ProgressUI::Set(player.gid, 1, 4);
  StorePet(kCommonPet, 1, 0);
  // Having cards is not enough to equip a pet: at level 0 it has not been unlocked yet.
  StorePet(kOtherPet, 0, 3);  // held as cards only
  struct Case {
    const char* name;
    // A value is an offset to the player's gid: 0 means the player's own record and 1 the gid
    // after it.
    std::optional<int64_t> gid;  // nullopt: no slots record at all
    const char* pet1;
    const char* pet2;
    const char* pet3;
  };
  // Each case breaks one rule while the rest holds. The pet in the locked slot, for example, is
  // owned and used once, so only the lock can explain the refusal.
  const Case cases[] = {
      {"no slots record", std::nullopt, "", "", ""},
      {"another player's record", 1, "Pet_Chuot", "", ""},
      {"a pet never drawn", 0, "Pet_Rong", "", ""},
      {"a pet held as cards only", 0, "Pet_Ca", "", ""},
      {"one pet in two slots", 0, "Pet_Chuot", "Pet_Chuot", ""},
      {"an owned pet in a locked slot", 0, "", "", "Pet_Chuot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string answer;
    if (!c.gid) {
      // Written by hand because the Equip helper always sends a record.
      answer = SendAs(player, "RequestEquipPet", R"({"petEquipData":null})");
    } else {
      PetEquipData slots;
      slots.GID = *c.gid == 0 ? player.gid : player.gid + *c.gid;
      slots.Pet1 = std::string(c.pet1);
      slots.Pet2 = std::string(c.pet2);
      slots.Pet3 = std::string(c.pet3);
      answer = Equip(slots);
    }
    EXPECT_EQ(ErrorCode(answer), kInvalid) << answer;
    EXPECT_EQ(Message(answer), Text(consts::MsgInvalidRequest));
    const auto stored = PetEquipUI::Get(player.gid);
    // A refusal stores none of the slots, so the next case starts from empty equipment as well.
    EXPECT_TRUE(IsNullOrEmpty(stored->Pet1) && IsNullOrEmpty(stored->Pet2) && IsNullOrEmpty(stored->Pet3));
  }
}

TEST_F(PetHandlersTest, UpgradeTable) {
  struct Case {
    const char* name;
    const char* pet;
    int32_t level;
    int64_t cards;
    int code;
    std::string message;
    int32_t levelAfter;
    int64_t cardsAfter;
  };
  // Reaching level 3 takes 4 cards, so 9 leave 5 and 3 are one short. At level 10 even 500 cards
  // do not help, and they are not spent. Going from level 0 to 1 is free and works with 0 cards.
  const Case cases[] = {
      {"held as cards: level 1 for nothing", "Pet_Chuot", 0, 0, kOk, "", 1, 0},
      {"exactly the cards", "Pet_Chuot", 2, 4, kOk, "", 3, 0},
      {"more than the cards", "Pet_Chuot", 2, 9, kOk, "", 3, 5},
      {"one card short", "Pet_Chuot", 2, 3, kInvalid, Text(consts::MsgNotEnoughCards), 2, 3},
      {"at the last level", "Pet_Chuot", 10, 500, kInvalid, Text(consts::MsgInvalidRequest), 10, 500},
      {"no pet of that name", "Pet_Rong", 0, 0, kInvalid, Text(consts::MsgInvalidRequest), 0, 0},
  };
  // A player without pets gets a different error, kDisplay, which would hide the refusal expected
  // for the unknown name.
  StorePet(kOtherPet, 1, 0);  // so that the player has pets
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pet_Rong is never stored, so its case tests a name the player does not own. The comparison
    // goes through string_view because comparing two char pointers would compare addresses.
    if (std::string_view(c.pet) != "Pet_Rong") StorePet(c.pet, c.level, c.cards);
    const std::string answer = Upgrade(c.pet);
    ASSERT_EQ(ErrorCode(answer), c.code) << answer;
    if (!c.message.empty()) {
      EXPECT_EQ(Message(answer), c.message);
    }
    const auto pet = StoredPet(c.pet);
    // Only the case of the unowned pet may end up here, which the expected level of 0 confirms.
    if (!pet) {
      EXPECT_EQ(c.levelAfter, 0);
      continue;
    }
    EXPECT_EQ(pet->Level, c.levelAfter);
    EXPECT_EQ(pet->CardNumber, c.cardsAfter);
  }
}

TEST_F(PetHandlersTest, UpgradesWithoutPetsAreRefused) {
  const auto pets = PetUI::GetAll(player.gid);
  // The test depends on a new player starting without pets, so that is checked first.
  ASSERT_TRUE(!pets || pets->empty());
  // Both requests are sent while the list is built, before the first answer is checked.
  for (const std::string& answer : {Upgrade(kCommonPet), SendAs(player, "RequestAutoUpgradePet")}) {
    EXPECT_EQ(ErrorCode(answer), kDisplay);
    // This text is compared as it stands, without the lookup through Text used for the other
    // messages.
    EXPECT_EQ(Message(answer), consts::ActivityDataMissingText);
  }
}

TEST_F(PetHandlersTest, AutoUpgradeClimbsUntilTheCardsRunOut) {
  StorePet(kCommonPet, 2, 4 + 6 + 7);  // levels 3 and 4 paid, not 5 (8)
  StorePet(kOtherPet, 1, 1);           // level 2 needs 2
  StorePet("Pet_Chim", 0, 50);         // level 1 needs nothing: the climb stops
  // One request handles all three pets. The first starts with 17 cards: 17 - 4 = 13 for level 3,
  // 13 - 6 = 7 for level 4, and 7 is below the 8 needed for level 5.
  const std::string answer = SendAs(player, "RequestAutoUpgradePet");
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(StoredPet(kCommonPet)->Level, 4);
  EXPECT_EQ(StoredPet(kCommonPet)->CardNumber, 7);
  EXPECT_EQ(StoredPet(kOtherPet)->Level, 1);
  EXPECT_EQ(StoredPet(kOtherPet)->CardNumber, 1);
  // Although going to level 1 is free and 50 cards are there, the automatic climb does not unlock
  // a pet. That takes the single upgrade request.
  EXPECT_EQ(StoredPet("Pet_Chim")->Level, 0);
  const auto response = Parse<UserInfoResponse>(answer);
  for (const auto& pet : *response.UInfo->ListPets)
    if (pet->Name == std::string(kCommonPet)) {
      EXPECT_EQ(pet->Level, 4);
    }
}

TEST_F(PetHandlersTest, DrawsAndSlotsAdvanceTheirQuests) {
  // Looks for the first quest of the type among indexes 0 to 99 and gives -1 if there is none,
  // which the assertions below turn into a clear failure.
  const auto questOfType = [](QuestType type) {
    for (int32_t i = 0; i < 100; ++i)
      if (ConfigManager::Quests->GetQuestType(i) == type) return i;
    return -1;
  };
  // Writes the player's current quest directly, so the test need not work through the quests
  // before it.
  const auto setQuest = [&](int32_t idx, int64_t progress) {
    auto quest = New<QuestData>();
    quest->GID = player.gid;
    quest->questIdx = idx;
    quest->progress = progress;
    QuestUI::Update(quest);
  };
  const int32_t drawQuest = questOfType(QuestType::QuayPet);
  const int32_t slotQuest = questOfType(QuestType::EquipPet);
  ASSERT_GE(drawQuest, 0);
  ASSERT_GE(slotQuest, 0);

  // Draws add their cards to the progress.
  setQuest(drawQuest, 3);
  SetMaterial(consts::PetTicketName, 9);
  ASSERT_EQ(ErrorCode(Gacha(1)), kOk);
  // The 3 points set before plus the 10 cards of the draw. Counting the draw as one would give 4.
  EXPECT_EQ(QuestUI::Get(player.gid)->progress, 13);

  // Slots: the number of the highest filled slot.
  ProgressUI::Set(player.gid, 1, 4);
  setQuest(slotQuest, 0);
  PetEquipData slots;
  slots.GID = player.gid;
  // Takes whichever pet is first among those just drawn, so this half depends on the draw above
  // having succeeded.
  slots.Pet2 = *(*PetUI::GetAll(player.gid))[0]->Name;
  ASSERT_EQ(ErrorCode(Equip(slots)), kOk);
  // One pet is equipped, but it sits in slot 2, so the progress is 2 and not 1.
  EXPECT_EQ(QuestUI::Get(player.gid)->progress, 2);
}

TEST_F(PetHandlersTest, EveryCommandRefusesAWrongToken) {
  StorePet(kCommonPet, 1, 10);
  SetMaterial(consts::PetTicketName, 9);
  ServerSession intruder = player;
  // The gid stays the player's, so nothing but the token differs from a valid session.
  intruder.token = "not-the-token";
  for (const char* command : {"RequestGachaPet", "RequestEquipPet", "RequestUpgradePet", "RequestAutoUpgradePet"}) {
    SCOPED_TRACE(command);
    // One body carries the fields of both the draw and the upgrade, so the same text can be sent
    // to each command.
    EXPECT_EQ(ErrorCode(SendAs(intruder, command, R"({"gachaIndex":1,"petName":"Pet_Chuot"})")), kInvalidToken);
  }
  // The tickets and cards would have paid for a draw or an upgrade, so unchanged values show that
  // the refused commands did no work.
  EXPECT_EQ(Material(consts::PetTicketName), 9);
  EXPECT_EQ(StoredPet(kCommonPet)->Level, 1);
}

}  // namespace
