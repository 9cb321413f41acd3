/*
 * Creates accounts, makes access tokens and checks the token on a request. CreateAccount makes the
 * gamer row first, because every later row needs its GID, and then fills the other tables through
 * their own classes. The weapon is made before the equipment row, which records its id.
 * CreateAccount does not call NewAccessToken, and that method only returns the text, so putting a
 * token on the gamer row is left to the callers.
 */
#include "FakeServer/GameServer/Accounts.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/OrderedMap.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/UserDisplayUI.h"
#include "FakeServer/GameServer/ClientTexts.h"
#include "FakeServer/GameServer/ItemFactory.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/FormatUtils.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

// Equal texts, compared in time that depends on their lengths only, so that
// the answer's timing says nothing about how much of a token was right.
bool SameToken(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Differences are gathered with OR, so a bit once set stays set and the loop runs to the end
  // wherever the first mismatch lies. For example, 'a' against 'c' leaves 0x02, which later equal
  // characters cannot clear.
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
  return diff == 0;
}

// The starting goods in one list: tickets, the daily tries with their daily
// numbers, then the starting seeds. A name given twice is a configuration
// fault, not something to merge silently.
engine::OrderedMap<std::string, int32_t> StartingMaterials() {
  engine::OrderedMap<std::string, int32_t> counts;
  auto add = [&](std::string_view name, int32_t count) {
    // The check comes before the insert because insert_or_assign would overwrite the earlier count
    // without a word. A seed that shares its name with a ticket or a daily try is caught here too.
    if (counts.contains(name))
      throw std::runtime_error("starting material " + std::string(name) + " is given twice");
    counts.insert_or_assign(std::string(name), count);
  };
  add(consts::LampTicketName, 3);
  add(consts::PetTicketName, 3);
  add(consts::DailyPetAdTries, ConfigManager::GetDailyPetAdLimit());
  add(consts::DailyTheLucGemTries, ConfigManager::GetEnergyGemLimit());
  add(consts::DailyTheLucAdTries, ConfigManager::GetEnergyAdLimit());
  add(consts::DailyFreeGoldTries, ConfigManager::FreeDailyGoldTry());
  add(consts::DailyAdGoldTries, ConfigManager::AdDailyGoldTry());
  const std::vector<std::string> seeds = ConfigManager::GetStartSeedNames();
  const std::vector<int32_t> seedCounts = ConfigManager::HatGiongStartNum();
  // Names and counts are paired by position and the shorter list decides: three seeds with two
  // counts give only the first two seeds.
  for (size_t i = 0; i < seeds.size() && i < seedCounts.size(); ++i) add(seeds[i], seedCounts[i]);
  return counts;
}

// The starting weapon, made, stored and counted; answers its id, or the
// empty text when the settings name none the item configuration knows.
std::string GiveStartingWeapon(int64_t gid) {
  const std::string name = ConfigManager::GetLampItemName(0);
  if (name.empty() || !ConfigManager::ItemDefs) return std::string();
  const auto def = ConfigManager::ItemDefs->find(name);
  // An unknown weapon name is not an error: the account goes on with an empty weapon id. Only a
  // known item that cannot be made throws, further down.
  if (def == ConfigManager::ItemDefs->end()) return std::string();
  Ref<ItemData> item = ItemFactory::MakeItem(name, static_cast<EquipSlot>(def->second.Loai),
                                                static_cast<Rarity>(def->second.Pham), 1);
  if (!item) throw std::runtime_error("the starting weapon " + name + " could not be made");
  item->GID = gid;
  item->Slot = 1;
  // The id is taken from the row the table answers, not from the item built here. The counter goes
  // up only after this call has returned.
  const RowCopy<ItemData> stored = ItemUI::AddAndGet(item);
  GamerCounterUI::Increment(gid, consts::ItemsReceivedCounterName, 1);
  return stored && stored->ID ? *stored->ID : std::string();
}

void AddBuilding(int64_t gid, std::string_view name, engine::DateTime now) {
  auto building = New<BuildingData>();
  building->GID = gid;
  building->Name = std::string(name);
  building->Level = 1;
  building->EXP = 0;
  building->UpradeTime = now;
  BuildingUI::Add(building);
}

}  // namespace

int64_t Accounts::CreateAccount(const Text& name, const Text& avatar, const Text& deviceId, const Text& lang,
                                      const Text& platform) {
  const engine::DateTime now = TimeUtils::UtcNow();

  // The gamer row keeps the name as given (or the device's identity), held
  // to ClientTexts::kMaxNameBytes; a language or platform too long to be one
  // is not kept.
  const Text& given = ClientTexts::IsBlank(name) ? deviceId : name;
  // When the name is blank and there is no device id either, the gamer row gets a null name.
  // Cutting is by bytes, not characters.
  const Text rowName = given ? Text(ClientTexts::CutToBytes(*given, ClientTexts::kMaxNameBytes)) : Text();
  // An overlong tag is dropped whole instead of being cut, since part of a language or platform
  // code would mean nothing.
  auto tag = [](const Text& text) {
    return text && text->size() <= ClientTexts::kMaxClientTagBytes ? text : Text();
  };
  const StoredRow<GamerData> gamer = GamerUI::CreateGamer(rowName, tag(lang), tag(platform));
  // Leaving here, before any other table is written, means that a failed gamer row leaves no rows
  // without an owner.
  if (!gamer) return 0;
  const int64_t gid = gamer->GID;

  auto display = New<UserDisplay>();
  display->GID = gid;
  // The display name follows stricter rules than the gamer row: a blank or invalid name becomes
  // empty text here, with no fallback to the device id. The blank test comes first, so that the
  // name is read only after passing it.
  display->Name = ClientTexts::IsBlank(name) || !FormatUtils::IsValidName(*name) ? std::string() : FormatUtils::TrimName(*name);
  display->Ava = avatar;
  UserDisplayUI::Save(display);

  const int32_t stamina = ConfigManager::GetTimedValueMax(consts::StaminaName);
  // The same maximum is passed for both amounts, so the player starts with full stamina.
  GTTGUI::Create(gid, consts::StaminaName, stamina, stamina);

  const std::string weaponId = GiveStartingWeapon(gid);

  HeroUI::AddHero(gid, consts::StartingHeroName);

  auto equipment = New<EquipmentData>();
  equipment->GID = gid;
  // This is the empty text when no weapon was given, the same value the unused slots below
  // receive.
  equipment->Vk1 = weaponId;
  // Going through pointers lets one loop set every remaining slot to empty text, so that none of
  // them is left null.
  for (Text* slot : {&equipment->Vk2, &equipment->Vk3, &equipment->Vk4, &equipment->Vk5, &equipment->Vk6,
                     &equipment->Giap, &equipment->Mu, &equipment->Tay, &equipment->Chan})
    *slot = std::string();
  equipment->Hero = std::string(consts::StartingHeroName);
  EquipmentUI::Add(equipment);

  MaterialUI::AddMany(gid, StartingMaterials());

  auto petSlots = New<PetEquipData>();
  petSlots->GID = gid;
  PetEquipUI::AddIfMissing(petSlots);

  // Both buildings get the instant read at the top, so their UpradeTime values are identical.
  AddBuilding(gid, consts::LampBuildingName, now);
  AddBuilding(gid, consts::PetGachaBuildingName, now);

  GrownUpUI::CreateAll(gid);
  ProgressUI::AdvanceLevel(gid);
  return gid;
}

std::string Accounts::NewAccessToken() {
  constexpr size_t kBytes = 16;  // 128 bits
  unsigned char bytes[kBytes];
  std::ifstream source("/dev/urandom", std::ios::binary);
  // A file that cannot be opened and a read that ends short both fail this test, so a token is
  // never built from partly filled bytes.
  if (!source.read(reinterpret_cast<char*>(bytes), kBytes))
    throw std::runtime_error("no secure random source for the access token");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  token.reserve(2 * kBytes);
  for (const unsigned char b : bytes) {
    // The high half of the byte goes first, then the low half: 0xa7 gives 'a' and then '7'. Each
    // byte yields exactly two digits, leading zeros included, which keeps the length fixed at 32.
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 0x0f]);
  }
  return token;
}

std::string Accounts::DeviceAccountEntry(std::string_view deviceId) {
  // The device id is appended unchanged after a fixed prefix, so different ids always give
  // different entries.
  std::string entry(consts::DeviceAccountEntryPrefix);
  entry += deviceId;
  return entry;
}

bool Accounts::CheckAccess(const GIDRequest& request) {
  // A missing or empty token is turned away before the table is read. With the matching test on
  // the stored token, this keeps two empty texts from counting as equal.
  if (!request.token || request.token->empty()) return false;
  const RowCopy<GamerData> gamer = GamerUI::Get(request.GID);
  // A row without a token (never logged in) admits no one.
  if (!gamer || !gamer->Token || gamer->Token->empty()) return false;
  // Both tokens are known to be present and not empty by now, so they can be dereferenced.
  return SameToken(*gamer->Token, *request.token);
}
