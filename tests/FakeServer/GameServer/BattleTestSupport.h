#pragma once
// The battle handler tests' fixture: ServerFixture with the requests of the
// battle commands and direct reads and changes of the tables they use.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Json.h"
#include "FakeServer/Database/BattleUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/Database/TableBase.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

class BattleFixture : public ServerFixture {
 public:
  // A fresh account that has finished the tutorial battle: chapter 1,
  // level 0.
  ServerSession NewPlayer(std::string_view device) {
    const ServerSession player = Login(device);
    FinishBattleRequest request;
    request.BattleID = std::string(consts::TutorialBattleId);
    request.Status = 1;
    EXPECT_EQ(ErrorCode(SendAs(player, "RequestFinishBattle", engine::ToJson(request))), 0);
    return player;
  }

  std::string SendFinish(const ServerSession& player, std::string_view command, const Text& battleId, int32_t status,
                         MapRef<std::string, int64_t> tk = nullptr, const Text& mode = Text()) {
    FinishBattleRequest request;
    request.BattleID = battleId;
    request.Status = status;
    request.Tk = std::move(tk);
    request.Mod = mode;
    return SendAs(player, command, engine::ToJson(request));
  }
  std::string SendBossStart(const ServerSession& player, std::string_view command, std::string_view bossType,
                            std::string_view costType = "Ad") {
    StartBossHuntRequest request;
    request.BossType = std::string(bossType);
    request.costType = std::string(costType);
    return SendAs(player, command, engine::ToJson(request));
  }

  // A battle started by command, which must succeed.
  template <class Response>
  Ref<BattleData> Started(const std::string& answer) {
    EXPECT_EQ(ErrorCode(answer), 0) << answer;
    if (ErrorCode(answer) != 0) return New<BattleData>();
    return Parse<Response>(answer).Battle;
  }

  static std::string Message(std::string_view answer) {
    return engine::FromJson<ExDataBase>(answer).ErrorMessage.value_or("");
  }
  static std::string Localized(std::string_view key) { return Localization::Get(key); }

  // ---- table reads and changes --------------------------------------------

  static Ref<GTTG> Energy(int64_t gid) {
    const auto values = GTTGUI::GetAll(gid);
    for (const Ref<GTTG>& value : *values)
      if (value->Name == std::string(consts::StaminaName)) return value;
    return nullptr;
  }
  static void SetEnergy(int64_t gid, int32_t value) {
    const Ref<GTTG> energy = Energy(gid);
    energy->Val = value;
    GTTGUI::UpdateValue(energy);
  }
  static Ref<GamerData> Gamer(int64_t gid) { return GamerUI::Get(gid); }
  static void SetGems(int64_t gid, int64_t gems) {
    const Ref<GamerData> gamer = GamerUI::Get(gid);
    GamerUI::AddGem(gid, gems - gamer->Gem);
  }
  static int32_t Material(int64_t gid, std::string_view name) {
    const auto row = MaterialUI::Get(gid, name);
    return row ? row->Num : 0;
  }
  static Ref<ProgressData> Progress(int64_t gid) { return ProgressUI::Get(gid); }

  static Ref<BuildingData> StoredLamp(int64_t gid) {
    auto table = TableBase<BuildingData, TableId::BuildingData>::Open();
    return table->FindStored(gid,
                             [](const BuildingData& b) { return b.Name == std::string(consts::LampBuildingName); });
  }
  static void RemoveLampBuilding(int64_t gid) { StoredLamp(gid)->Name = std::string("NoLongerALamp"); }
  static void SetLampLevel(int64_t gid, int32_t level) { StoredLamp(gid)->Level = level; }

  static Ref<BossHuntData> Runs(int64_t gid, std::string_view bossType) {
    return BossHuntUI::FindByName(gid, bossType);
  }
  static void SetRuns(int64_t gid, std::string_view bossType, int32_t freeRuns, int32_t adRuns,
                      std::optional<int32_t> level = std::nullopt) {
    const Ref<BossHuntData> row = Runs(gid, bossType);
    row->freeNumToday = freeRuns;
    row->adNumToday = adRuns;
    if (level) row->level = *level;
    BossHuntUI::Update(row);
  }
  static Ref<CardReward> AdChest(int64_t gid) {
    const auto chest = RewardAdsChestUI::Get(gid);
    return chest && chest->Rewards ? New<CardReward>(*chest->Rewards) : New<CardReward>();
  }

  static MapRef<std::string, int64_t> Tally(std::initializer_list<std::pair<std::string, int64_t>> entries) {
    auto tk = NewMap<std::string, int64_t>();
    for (const auto& [key, value] : entries) tk->insert_or_assign(key, value);
    return tk;
  }
};
