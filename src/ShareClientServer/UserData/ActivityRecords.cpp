/*
 * Carries out the copying, timing and progress rules of the player's activity records. The
 * regeneration and building methods take the current time from their caller, so one instant can
 * serve several records; the MailData constructor reads TimeUtils itself. UpdateUserScore and
 * UpdateZomStatus create a missing map before writing, while the lookups answer false or throw on
 * a missing collection. The methods take no lock, so a record changed from several threads needs
 * its callers to take turns.
 */
#include "ShareClientServer/UserData/ActivityRecords.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Engine/Json.h"
#include "ShareClientServer/Config/ActivityConfigs.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"

ENGINE_JSON_DEFINE(GTTG, ID, GID, Name, Val, MaxVal, LastUpdate)
ENGINE_JSON_DEFINE(BuildingData, ID, GID, Name, Level, EXP, UpradeTime)
ENGINE_JSON_DEFINE(AFKRewardData, GID, lastClaimTime, lastDropMatTime, lastDropSeedTime, afkRewards)
ENGINE_JSON_DEFINE(BayNgayData, GID, claimProgress, lastClaimTime)
ENGINE_JSON_DEFINE(GrownUpData, ID, GID, Name, VIP, SUPER, status, claimeds, allDone, allDoneTime)
ENGINE_JSON_DEFINE(BossHuntData, ID, GID, Name, level, freeNumToday, adNumToday, playCount)
ENGINE_JSON_DEFINE(QuestData, GID, questIdx, progress)
ENGINE_JSON_DEFINE(WorldBossData, GID, GroupID, BossName, CapThanDen, endTime)
ENGINE_JSON_DEFINE(UserDisplay, GID, Name, Ava, Progress)
ENGINE_JSON_DEFINE(UserCheatWB, ID, display, cheatScore, updateTime)
ENGINE_JSON_DEFINE(WorldBossGroup, GroupID, CapThanDen, BossName, userCount, ScoreDics, userDisplays, CheatUsers,
                   startTime, lockTime, endTime)
ENGINE_JSON_DEFINE(ZomDexData, GID, zomStatus)
ENGINE_JSON_DEFINE(DailyRewardOfferData, ID, GID, Name, lastIndex, lastClaim, allClaimed)
ENGINE_JSON_DEFINE(DailyCounter, ID, GID, Name, Count, Date)
ENGINE_JSON_DEFINE(MerchantData, GID, lastRefresh, items, prices, purchased, refreshCount)
ENGINE_JSON_DEFINE(DanhHieuData, GID, DanhHieuIdx, CurATKIdx, CurDEFIdx, CurHPIdx)
ENGINE_JSON_DEFINE(VuonData, ID, GID, Slot, Plant, STime, Duration, Status)
ENGINE_JSON_DEFINE(VuonGamer, GID, LoaiDebuff, MinuteGetDebuff, Reward)
ENGINE_JSON_DEFINE(AutoXoaDenData, GID, MaxNum, MinRarity)
ENGINE_JSON_DEFINE(MailContent, text, reward, link)
ENGINE_JSON_DEFINE(MailData, ID, GID, name, fromGID, content, status, sendTime, clientVersion)

// ---- Copies -----------------------------------------------------------------
// The field types carry the copy rules (see the header), so every Clone is
// the copy constructor.

Ref<GTTG> GTTG::Clone() const { return New<GTTG>(*this); }
Ref<BuildingData> BuildingData::Clone() const { return New<BuildingData>(*this); }
// The copy refers to the same afkRewards object, so a change made through either record shows in
// both.
Ref<AFKRewardData> AFKRewardData::Clone() const { return New<AFKRewardData>(*this); }
Ref<BayNgayData> BayNgayData::Clone() const { return New<BayNgayData>(*this); }
Ref<GrownUpData> GrownUpData::Clone() const { return New<GrownUpData>(*this); }
Ref<BossHuntData> BossHuntData::Clone() const { return New<BossHuntData>(*this); }
Ref<QuestData> QuestData::Clone() const { return New<QuestData>(*this); }
Ref<WorldBossData> WorldBossData::Clone() const { return New<WorldBossData>(*this); }
Ref<UserDisplay> UserDisplay::Clone() const { return New<UserDisplay>(*this); }
Ref<UserCheatWB> UserCheatWB::Clone() const { return New<UserCheatWB>(*this); }
// The score map is duplicated, so UpdateUserScore on the copy leaves the source's scores alone.
Ref<WorldBossGroup> WorldBossGroup::Clone() const { return New<WorldBossGroup>(*this); }
Ref<ZomDexData> ZomDexData::Clone() const { return New<ZomDexData>(*this); }
Ref<DailyRewardOfferData> DailyRewardOfferData::Clone() const { return New<DailyRewardOfferData>(*this); }
Ref<DailyCounter> DailyCounter::Clone() const { return New<DailyCounter>(*this); }
// The copied slots can be reassigned or marked as purchased independently, but editing a
// CardReward inside one still reaches the source.
Ref<MerchantData> MerchantData::Clone() const { return New<MerchantData>(*this); }
Ref<DanhHieuData> DanhHieuData::Clone() const { return New<DanhHieuData>(*this); }
Ref<VuonData> VuonData::Clone() const { return New<VuonData>(*this); }
Ref<VuonGamer> VuonGamer::Clone() const { return New<VuonGamer>(*this); }
Ref<AutoXoaDenData> AutoXoaDenData::Clone() const { return New<AutoXoaDenData>(*this); }
Ref<MailContent> MailContent::Clone() const { return New<MailContent>(*this); }
// The copy constructor keeps the original sendTime; the default constructor would stamp the
// current time instead.
Ref<MailData> MailData::Clone() const { return New<MailData>(*this); }

// ---- GTTG -------------------------------------------------------------------

int64_t GTTG::UpdateByTime(engine::DateTime now, int64_t cycleSeconds) {
  if (cycleSeconds <= 0) return 0;
  // Both instants lie in [MinTicks, MaxTicks], so the difference fits.
  const int64_t elapsedTicks = now.Ticks() - LastUpdate.Ticks();
  if (elapsedTicks <= 0) return 0;  // the clock was set back: nothing has run
  // Dividing in two steps avoids multiplying cycleSeconds by the ticks per second, which could
  // overflow for a huge cycle length. With 300-second cycles, 750 elapsed seconds give 2 cycles,
  // and the 150 seconds left over stay in the record because LastUpdate moves by only 600.
  const int64_t cycles = elapsedTicks / engine::TimeSpan::TicksPerSecond / cycleSeconds;
  if (cycles == 0) return 0;
  // A full value skips the gain, yet LastUpdate still moves below. Time spent full is therefore
  // not saved up to refill the value at once after points are spent.
  if (Val < MaxVal) {
    const int64_t gain = std::clamp<int64_t>(cycles, 0, std::max<int32_t>(MaxVal, 0));
    // The gain is never negative and the sum is cut at MaxVal, so the result lies between the old
    // Val and MaxVal and the narrowing cast loses nothing.
    Val = static_cast<int32_t>(std::min<int64_t>(MaxVal, int64_t{Val} + gain));
  }
  // cycles * cycleSeconds <= the elapsed whole seconds, so the ticks fit.
  LastUpdate = LastUpdate.AddTicks(cycles * cycleSeconds * engine::TimeSpan::TicksPerSecond);
  return cycles;
}

// ---- BuildingData -----------------------------------------------------------

bool BuildingData::IsUpgrading(engine::DateTime now) const { return now < UpradeTime; }

// Level already holds the target: a stored 5 answers 4 while the upgrade runs, and 5 from the
// exact instant of UpradeTime on. The lower-limit test keeps Level - 1 from overflowing.
int32_t BuildingData::GetCurrentLevel(engine::DateTime now) const {
  if (IsUpgrading(now) && Level > std::numeric_limits<int32_t>::min()) return Level - 1;
  return Level;
}

// ---- GrownUpData ------------------------------------------------------------

bool GrownUpData::GetStatusAtIndex(int32_t index) const {
  // The negative test must come before the cast, which would turn -1 into a huge unsigned index.
  if (!status || index < 0 || static_cast<size_t>(index) >= status->size()) return false;
  return (*status)[static_cast<size_t>(index)];
}

// Unlike GetStatusAtIndex, this throws on missing data, so a caller can tell an unclaimed
// milestone from one that does not exist.
bool GrownUpData::GetClaimsAtIndex(std::string_view tier, int32_t index) const {
  if (!claimeds) throw std::out_of_range("GrownUpData: no claimed lists");
  const auto it = claimeds->find(tier);
  // A tier whose key is present but whose list is null counts as missing, so the dereference below
  // always has a list.
  if (it == claimeds->end() || !it->second) {
    throw std::out_of_range("GrownUpData: no claimed list of tier '" + std::string(tier) + "'");
  }
  const std::vector<bool>& list = *it->second;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    throw std::out_of_range("GrownUpData: tier '" + std::string(tier) + "' has no milestone " +
                            std::to_string(index));
  }
  return list[static_cast<size_t>(index)];
}

// ---- WorldBossGroup ---------------------------------------------------------

void WorldBossGroup::UpdateUserScore(const std::string& playerId, int64_t score) {
  // An empty optional must be given a map before it is dereferenced on the next line.
  if (!ScoreDics) ScoreDics.emplace();
  ScoreDics->insert_or_assign(playerId, score);
}

// ---- ZomDexData -------------------------------------------------------------

bool ZomDexData::UpdateZomStatus(const std::string& code, int32_t status) {
  if (!zomStatus) zomStatus.emplace();
  // try_emplace leaves an existing entry untouched, so the old status is still there to compare. A
  // new code is stored whatever its status, even 0.
  auto [it, added] = zomStatus->try_emplace(code, status);
  if (added) return true;
  // An equal status also answers false, so true means the map really changed: going from 1 to 2
  // answers true, and repeating 2 or sending 1 answers false.
  if (it->second >= status) return false;
  it->second = status;
  return true;
}

bool ZomDexData::HasZomCanClaim(const ZomDexConfig* config) const {
  if (!config || !zomStatus) return false;
  for (const auto& [code, status] : *zomStatus) {
    // A claimable code that the configuration does not list is passed over, so a stale entry alone
    // cannot make the answer true.
    if (status == kStatusCanClaim && config->HasZombie(code)) return true;
  }
  return false;
}

// ---- MailData ---------------------------------------------------------------

MailData::MailData() : sendTime(TimeUtils::UtcNow()) {}
