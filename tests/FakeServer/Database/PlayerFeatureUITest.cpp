// The one-row-per-player feature tables: the idle-time repair, the chef
// title's steps, the equipment slots, the profiles and the zombie index.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeServer/Database/AfkRewardUI.h"
#include "FakeServer/Database/AutoXoaDenUI.h"
#include "FakeServer/Database/BayNgayUI.h"
#include "FakeServer/Database/DanhHieuUI.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/ServerTable.h"
#include "FakeServer/Database/TableClassTest.h"
#include "FakeServer/Database/UserDisplayUI.h"
#include "FakeServer/Database/ZomDexUI.h"
#include "ShareClientServer/Rewards.h"

namespace {

using engine::DateTime;
// Exercises tables that hold a single row per player, mostly by seeding a row, calling one
// operation and comparing both its answer and what the table then holds. Some tests write through
// the typed view to set up states the classes would not make themselves, such as times from 2023.
// The difference between an answered copy and the stored row matters here: several checks compare
// pointers or change an answered row and read again.
constexpr int64_t kGid = 7;

// Works for record types with a GID field. Other fields keep their defaults, so a test sets just
// the ones it is about.
template <class R>
Ref<R> Make(int64_t gid) {
  auto r = New<R>();
  r->GID = gid;
  return r;
}

using PlayerFeatureUITest = TableClassTest;

TEST_F(PlayerFeatureUITest, IdleRewardTimesBeforeTheCutOffAreRepairedInOrder) {
  const DateTime now = clock.Now();
  const DateTime old(2023, 5, 1);
  const DateTime recent(2029, 1, 1);
  const DateTime later(2029, 2, 1);
  // An outdated seed time takes the claim time, not the material time: the second case expects
  // `recent`, although `later` is at hand. The claim time has to be repaired first, or the third
  // case would copy 2023 into the seed time instead of `now`.
  struct Case {
    const char* what;
    DateTime claim, mat, seed;
    DateTime wantClaim, wantMat, wantSeed;
  } cases[] = {
      {"all three in 2023", old, old, old, now, now, now},
      {"only the seed time in 2023", recent, later, old, recent, later, recent},
      {"the claim time in 2023: the others follow the repaired one", old, later, old, now, later, now},
      {"zero times (a row made elsewhere)", DateTime(), DateTime(), DateTime(), now, now, now},
      {"the cut-off itself is kept", AfkRewardUI::CutOff(), AfkRewardUI::CutOff(), AfkRewardUI::CutOff(),
       AfkRewardUI::CutOff(), AfkRewardUI::CutOff(), AfkRewardUI::CutOff()},
  };
  // Each case gets its own player, from 101 upwards, because Insert throws on a key already in
  // use.
  int64_t gid = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Make<AFKRewardData>(++gid);
    row->lastClaimTime = c.claim;
    row->lastDropMatTime = c.mat;
    row->lastDropSeedTime = c.seed;
    Rows<AFKRewardData>(TableId::AFKRewardData).Insert(PlayerKey(gid), row);
    Ref<AFKRewardData> got = AfkRewardUI::GetOrCreate(gid);
    // `row` is the object put into the table, so checking it beside the answer proves that the
    // repair is written to the stored row and not just to what the caller receives.
    for (const Ref<AFKRewardData>& r : {got, row}) {
      EXPECT_EQ(r->lastClaimTime, c.wantClaim);
      EXPECT_EQ(r->lastDropMatTime, c.wantMat);
      EXPECT_EQ(r->lastDropSeedTime, c.wantSeed);
    }
    ASSERT_NE(got->afkRewards, nullptr) << "a row saved without a reward bag gets one";
    // Same pointer: the bag made for the missing one is stored too, so rewards added through the
    // answer are not lost.
    EXPECT_EQ(got->afkRewards, row->afkRewards);
  }
}

TEST_F(PlayerFeatureUITest, IdleRewardRowIsMadeWithNowAndUpdatedOnlyWhenPresent) {
  Ref<AFKRewardData> made = AfkRewardUI::GetOrCreate(kGid);
  EXPECT_EQ(made->lastClaimTime, clock.Now());
  EXPECT_EQ(made->lastDropSeedTime, clock.Now());
  EXPECT_TRUE(made->afkRewards->empty());

  auto update = Make<AFKRewardData>(kGid);
  update->lastClaimTime = DateTime(2031, 1, 1);
  update->afkRewards = New<CardReward>(CardReward{{"Gold", 5}});
  AfkRewardUI::Update(update);
  Ref<AFKRewardData> stored = Rows<AFKRewardData>(TableId::AFKRewardData).GetStored(PlayerKey(kGid));
  EXPECT_EQ(stored->lastClaimTime, DateTime(2031, 1, 1));
  EXPECT_EQ(stored->afkRewards, update->afkRewards) << "the same reward object";

  AfkRewardUI::Update(Make<AFKRewardData>(kGid + 1));
  EXPECT_EQ(RowCount(TableId::AFKRewardData), 1u) << "no row is made by an update";
}

TEST_F(PlayerFeatureUITest, ChefTitleRaisesChangeTheStoredRowAndAMissingRowIsRefused) {
  // Uses Put, not Insert, since each case below must replace the row the previous one changed.
  auto put = [&](int32_t title, int32_t atk, int32_t def, int32_t hp) {
    auto row = Make<DanhHieuData>(kGid);
    row->DanhHieuIdx = title;
    row->CurATKIdx = atk;
    row->CurDEFIdx = def;
    row->CurHPIdx = hp;
    Rows<DanhHieuData>(TableId::DanhHieuData).Put(PlayerKey(kGid), row);
  };
  // From {2, 3, 1, 4}, raising the title gives {3, 0, 0, 0}: the next title starts its three steps
  // from zero. The other raises add one to their own step and leave the rest alone.
  struct Case {
    const char* op;
    std::function<Ref<DanhHieuData>(const Ref<DanhHieuData>&)> raise;
    std::vector<int32_t> want;  // title, atk, def, hp
  } cases[] = {
      {"RaiseTitle", DanhHieuUI::RaiseTitle, {3, 0, 0, 0}},
      {"RaiseAtk", DanhHieuUI::RaiseAtk, {2, 4, 1, 4}},
      {"RaiseDef", DanhHieuUI::RaiseDef, {2, 3, 2, 4}},
      {"RaiseHp", DanhHieuUI::RaiseHp, {2, 3, 1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    put(2, 3, 1, 4);
    auto arg = Make<DanhHieuData>(kGid);
    arg->DanhHieuIdx = 40;  // only the GID is read
    Ref<DanhHieuData> got = c.raise(arg);
    ASSERT_NE(got, nullptr);
    Ref<DanhHieuData> stored = DanhHieuUI::Get(kGid);
    for (const Ref<DanhHieuData>& r : {got, stored})
      EXPECT_EQ((std::vector<int32_t>{r->DanhHieuIdx, r->CurATKIdx, r->CurDEFIdx, r->CurHPIdx}), c.want);
    // The argument is a request, not the row: it must come back with its 40 untouched.
    EXPECT_EQ(arg->DanhHieuIdx, 40);
  }
  // A player without a row.
  auto stranger = Make<DanhHieuData>(kGid + 1);
  // With no row, raising the title throws while the attack and health raises answer null, so
  // callers must handle both. None of them adds a row, hence the count of 1; Get does add one,
  // with zeros, which makes it 2.
  EXPECT_THROW(DanhHieuUI::RaiseTitle(stranger), std::runtime_error);
  EXPECT_EQ(DanhHieuUI::RaiseAtk(stranger), nullptr);
  EXPECT_EQ(DanhHieuUI::RaiseHp(stranger), nullptr);
  EXPECT_EQ(RowCount(TableId::DanhHieuData), 1u);
  Ref<DanhHieuData> made = DanhHieuUI::Get(kGid + 1);
  EXPECT_EQ((std::vector<int32_t>{made->DanhHieuIdx, made->CurATKIdx, made->CurDEFIdx, made->CurHPIdx}),
            (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(RowCount(TableId::DanhHieuData), 2u);
}

TEST_F(PlayerFeatureUITest, EquipmentSlotsAreCopiedOneAtATime) {
  auto base = Make<EquipmentData>(kGid);
  EquipmentUI::Add(base);
  // Add inserts and never replaces, so a second row for the same player is an error.
  EXPECT_THROW(EquipmentUI::Add(Make<EquipmentData>(kGid)), DuplicateKeyError);

  auto from = Make<EquipmentData>(kGid);
  from->Vk1 = std::string("w1");
  from->Vk6 = std::string("w6");
  from->Hero = std::string("Tiger");
  from->Mu = std::string("hat");
  // `from` carries values in several fields on purpose. A setter that copied the whole row would
  // also bring in "Tiger", which the Hero check further down would catch.
  EquipmentUI::SetWeaponSlot(from, 0);
  EquipmentUI::SetWeaponSlot(from, 7);
  EXPECT_EQ(EquipmentUI::Get(kGid)->Vk1, std::nullopt) << "slots 0 and 7 change nothing";
  EquipmentUI::SetWeaponSlot(from, 1);
  EquipmentUI::SetWeaponSlot(from, 6);
  EquipmentUI::SetMu(from);
  Ref<EquipmentData> got = EquipmentUI::Get(kGid);
  EXPECT_EQ(got->Vk1, "w1");
  EXPECT_EQ(got->Vk6, "w6");
  EXPECT_EQ(got->Mu, "hat");
  EXPECT_EQ(got->Hero, std::string(consts::StartingHeroName)) << "only the named field";
  EquipmentUI::SetHero(from);
  EXPECT_EQ(EquipmentUI::Get(kGid)->Hero, "Tiger");

  // The setters update an existing row and do nothing for a player without one, unlike the upserts
  // in other tables.
  EquipmentUI::SetHero(Make<EquipmentData>(kGid + 1));
  EXPECT_EQ(EquipmentUI::Get(kGid + 1), nullptr) << "a missing row is not made";
}

TEST_F(PlayerFeatureUITest, ProfilesAreListedInTheAskedOrder) {
  for (int64_t gid : {1, 2, 3}) {
    auto d = Make<UserDisplay>(gid);
    d->Name = "P" + std::to_string(gid);
    UserDisplayUI::Save(d);
  }
  auto names = [](const RowCopies<UserDisplay>& list) {
    std::vector<std::string> out;
    for (const auto& d : *list) out.push_back(std::string(TextOf(d->Name)));
    return out;
  };
  EXPECT_TRUE(UserDisplayUI::GetMany({})->empty());
  // The answer follows the asked ids: 9 has no profile and is skipped, and 3 appears twice because
  // it was asked twice. Callers can't pair answers with ids by position.
  EXPECT_EQ(names(UserDisplayUI::GetMany({3, 9, 1, 3})), (std::vector<std::string>{"P3", "P1", "P3"}));

  // Name is left null here, and the null replaces the stored "P2". A caller who wants to change
  // one field must fill in the others as well.
  auto change = Make<UserDisplay>(2);
  change->Ava = std::string("VN");
  change->Progress = 12;
  Ref<UserDisplay> got = UserDisplayUI::Upsert(change);
  EXPECT_EQ(got->Name, std::nullopt) << "Name, Ava and Progress are all taken";
  EXPECT_EQ(got->Ava, "VN");
  EXPECT_EQ(UserDisplayUI::Get(2)->Progress, 12);
}

TEST_F(PlayerFeatureUITest, ZombieIndexSaveAnswersTheStoredRow) {
  EXPECT_EQ(ZomDexUI::GetData(kGid), nullptr);
  auto dex = Make<ZomDexData>(kGid);
  dex->UpdateZomStatus("Zom1", 1);
  Ref<ZomDexData> stored = ZomDexUI::Save(dex);
  // Pointer equality: both Save and GetData hand out the stored row, so a caller must not treat
  // the answer as a private copy.
  EXPECT_EQ(stored, ZomDexUI::GetData(kGid));
  EXPECT_EQ(stored->zomStatus->at("Zom1"), 1);
  stored->UpdateZomStatus("Zom2", 2);
  EXPECT_EQ(ZomDexUI::GetData(kGid)->zomStatus->size(), 2u) << "a change to the answered row is a change of the table";
  // Source and target are the same object here. A save that emptied the stored index before
  // copying from the argument would lose both entries.
  EXPECT_EQ(ZomDexUI::Save(stored), stored) << "saving the stored row itself keeps it";
  EXPECT_EQ(stored->zomStatus->size(), 2u);

  // The 3 is written into the answer after the call, so it is found below only because Update
  // hands back the stored row.
  BayNgayUI::Update(Make<BayNgayData>(kGid))->claimProgress = 3;
  EXPECT_EQ(BayNgayUI::Get(kGid)->claimProgress, 3);
  auto settings = Make<AutoXoaDenData>(kGid);
  settings->MaxNum = 4;
  settings->MinRarity = 2;
  AutoXoaDenUI::Upsert(settings);
  settings->MaxNum = 6;
  // The second call finds the player's row and takes the new MaxNum, 6 in place of 4, so the table
  // still has one row at the end.
  EXPECT_EQ(AutoXoaDenUI::Upsert(settings)->MaxNum, 6);
  EXPECT_EQ(AutoXoaDenUI::Get(kGid)->MinRarity, 2);
  EXPECT_EQ(RowCount(TableId::AutoXoaDenData), 1u);
}

}  // namespace
