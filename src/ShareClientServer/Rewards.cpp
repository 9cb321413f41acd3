/*
 * Combines amounts by key and turns reward bags into JSON and back. The constructors from a JSON
 * object and ToJsonData are counterparts: ReadAmounts takes the integers, then the fixed members
 * are read under a JsonPath that locates errors. The field form goes through WriteAmounts and
 * ReadFresh, which see a bag only as its map of amounts. Merging, adding and totalling share
 * SaturatingAdd, and the derived classes copy their titles and chests deeply, so changing a copy
 * leaves its source alone.
 */
#include "ShareClientServer/Rewards.h"

#include <limits>
#include <utility>

#include "Engine/Json.h"
#include "ShareClientServer/CheckedMath.h"

namespace {

using checked::kMax;
using checked::kMin;
constexpr auto SaturatingAdd = checked::Add;

// The view points into the JSON member, so a key that must outlive the object is copied into a
// std::string.
std::string_view KeyOf(const boost::json::key_value_pair& member) {
  return std::string_view(member.key().data(), member.key().size());
}

boost::json::string_view JsonKey(std::string_view key) { return boost::json::string_view(key.data(), key.size()); }

// The explicit form's amounts: every member holding an integer that fits
// int64_t; everything else is left for the caller or skipped.
void ReadAmounts(const boost::json::object& json, CardReward& out) {
  for (const auto& member : json) {
    const boost::json::value& v = member.value();
    if (v.is_int64()) {
      out.insert_or_assign(std::string(KeyOf(member)), v.get_int64());
    } else if (v.is_uint64() && v.get_uint64() <= static_cast<uint64_t>(kMax)) {
      // Boost.JSON's parser stores an integer that fits int64_t as signed, so this branch serves
      // values that code built as unsigned. Larger ones are skipped, since the cast would change
      // their value.
      out.insert_or_assign(std::string(KeyOf(member)), static_cast<int64_t>(v.get_uint64()));
    }
  }
}

boost::json::value TextValue(const Text& text) {
  // A null text becomes JSON null and an empty one "", so the two stay distinct.
  if (!text) return nullptr;
  return boost::json::string(*text);
}

void WriteTitles(const MapRef<std::string, Text>& titles, boost::json::object& target) {
  // Nothing is written for null or empty titles; a titles member already in target then stays as
  // it was.
  if (!titles || titles->empty()) return;
  boost::json::object out;
  for (const auto& [key, title] : *titles) out.insert_or_assign(JsonKey(key), TextValue(title));
  target.insert_or_assign(JsonKey(consts::RewardTitlesKey), std::move(out));
}

MapRef<std::string, Text> ReadTitles(const boost::json::value& v, const engine::JsonPath& path) {
  auto titles = NewMap<std::string, Text>();
  engine::json::Read(v, *titles, path);
  return titles;
}

// Precondition: titles is not null, which both copy constructors check before calling.
MapRef<std::string, Text> CopyTitles(const MapRef<std::string, Text>& titles) {
  return std::make_shared<engine::OrderedMap<std::string, Text>>(*titles);
}

// Shared by ChestReward's constructor and GeneralReward's chest loop. A numeric name is first
// taken up as an amount, but the read of the name then throws, so no such chest gets out.
void ReadChest(const boost::json::object& json, ChestReward& chest, const engine::JsonPath& path) {
  ReadAmounts(json, chest);
  const boost::json::value* name = json.if_contains(JsonKey(consts::RewardNameKey));
  if (!name) {
    engine::json::Fail(path, std::string("missing member \"") + std::string(consts::RewardNameKey) + "\"");
  }
  engine::json::Read(*name, chest.Name, engine::JsonPath(&path, consts::RewardNameKey));
  const boost::json::value* titles = json.if_contains(JsonKey(consts::RewardTitlesKey));
  // Titles of another kind, or without members, are ignored here and leave Titles null;
  // GeneralReward's constructor is stricter.
  if (titles && titles->is_object() && !titles->get_object().empty()) {
    chest.Titles = ReadTitles(*titles, engine::JsonPath(&path, consts::RewardTitlesKey));
  }
}

// The field form: amounts only.
void WriteAmounts(engine::JsonWriter& w, const CardReward& reward) {
  w.BeginObject();
  for (const auto& [key, amount] : reward) {
    w.Key(key);
    w.Int(amount);
  }
  w.EndObject();
}

// Reads into a fresh bag and moves it in at the end, so a failed read leaves reward unchanged and
// a successful one drops its old chests, titles and texts.
template <class T>
void ReadFresh(const boost::json::value& v, T& reward, const engine::JsonPath& path) {
  T fresh;
  // The cast to Base selects the reader of the plain map; with a CardReward the call would lead
  // back to EngineJsonRead and so to this function.
  engine::json::Read(v, static_cast<CardReward::Base&>(fresh), path);
  reward = std::move(fresh);
}

}  // namespace

// ---- CardReward ---------------------------------------------------------------

CardReward::CardReward(const boost::json::object& json) { ReadAmounts(json, *this); }

void CardReward::MergeReward(const CardReward& other) {
  // Merging a bag into itself doubles each amount in place, so the loop below never does lookups
  // or insertions in the map it is iterating.
  if (&other == this) {
    for (auto& entry : *this) entry.second = SaturatingAdd(entry.second, entry.second);
    return;
  }
  for (const auto& [key, amount] : other) {
    // try_emplace leaves an existing entry alone, and the sum is then stored in its old place:
    // {Gem 5} merged with {Gold 10, Gem 2} gives {Gem 7, Gold 10}.
    auto [it, inserted] = try_emplace(key, amount);
    if (!inserted) it->second = SaturatingAdd(it->second, amount);
  }
}

void CardReward::AddReward(std::string_view key, int64_t quantity) {
  auto it = find(key);
  if (it != end()) {
    it->second = SaturatingAdd(it->second, quantity);
  } else {
    // The key is copied to a string only for a new entry. A quantity of 0 also creates one, after
    // which the bag is no longer empty().
    try_emplace(std::string(key), quantity);
  }
}

int64_t CardReward::GetReward(std::string_view key) const {
  auto it = find(key);
  // A missing key and a stored 0 look the same to the caller; use find to tell them apart.
  return it == end() ? 0 : it->second;
}

// Looks at the bag's own amounts only, so a GeneralReward whose gems are all in its chests answers
// false.
bool CardReward::IsHaveRes() const { return GetGem() > 0 || GetGold() > 0 || GetCoin() > 0; }

// Only the keys count: a material entry with amount 0 or below also answers true.
bool CardReward::IsHaveMaterial() const {
  for (const auto& entry : *this) {
    if (std::string_view(entry.first).starts_with(consts::MaterialPrefix)) return true;
  }
  return false;
}

void CardReward::ThuHoiReward(const CardReward& other) {
  if (&other == this) {
    // Taking a bag back from itself empties every positive amount.
    const CardReward copy(other);
    // The copy is a different object, so this call goes straight to the loop, which may then erase
    // from this bag without disturbing the map it iterates.
    ThuHoiReward(copy);
    return;
  }
  for (const auto& [key, amount] : other) {
    // Subtracting a negative amount would add to the bag, so such entries are skipped.
    if (amount <= 0) continue;
    auto it = find(key);
    if (it == end()) continue;
    // Taking {Gem 7, Gold 4} from {Gem 5, Gold 10} leaves {Gold 6}. Equal amounts also remove the
    // key, so taking back never leaves a 0 entry behind.
    if (amount < it->second) {
      it->second -= amount;  // 0 < amount < it->second: cannot overflow
    } else {
      erase(it);
    }
  }
}

void CardReward::ToJsonData(boost::json::object& target) const {
  for (const auto& [key, amount] : *this) target.insert_or_assign(JsonKey(key), amount);
}

boost::json::object CardReward::ToJsonData() const {
  boost::json::object target;
  ToJsonData(target);  // virtual: the most derived form
  return target;
}

// ---- ChestReward --------------------------------------------------------------

ChestReward::ChestReward(const boost::json::object& json) {
  const engine::JsonPath root(nullptr, "ChestReward");
  ReadChest(json, *this, root);
}

ChestReward::ChestReward(const ChestReward& other) : CardReward(other), Name(other.Name) {
  // An empty titles map becomes null in the copy.
  if (other.Titles && !other.Titles->empty()) Titles = CopyTitles(other.Titles);
}

ChestReward& ChestReward::operator=(const ChestReward& other) {
  if (this != &other) {
    // The copy is completed before this chest changes, so an exception while copying leaves it
    // intact; the defaulted move assignment then takes the copy over.
    ChestReward copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void ChestReward::ToJsonData(boost::json::object& target) const {
  target.insert_or_assign(JsonKey(consts::RewardNameKey), TextValue(Name));
  // The qualified call bypasses virtual dispatch; an unqualified one would enter this override
  // again.
  CardReward::ToJsonData(target);
  WriteTitles(Titles, target);
}

// ---- GeneralReward ------------------------------------------------------------

GeneralReward::GeneralReward(Ref<ChestReward> chest) : Chests(NewList<Ref<ChestReward>>({std::move(chest)})) {}

GeneralReward::GeneralReward(const boost::json::object& json) : CardReward(json) {
  const engine::JsonPath root(nullptr, "GeneralReward");
  // A chests member that is not an array, or is empty, is ignored and Chests stays null.
  if (const boost::json::value* chests = json.if_contains(JsonKey(consts::RewardChestsKey));
      chests && chests->is_array() && !chests->get_array().empty()) {
    const engine::JsonPath at(&root, consts::RewardChestsKey);
    const boost::json::array& items = chests->get_array();
    Chests = NewList<Ref<ChestReward>>();
    Chests->reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const engine::JsonPath item(&at, i);
      if (items[i].is_null()) {
        // A null element keeps its place, so the positions of the other chests survive reading and
        // writing.
        Chests->push_back(nullptr);
        continue;
      }
      if (!items[i].is_object()) engine::json::Fail(item, "expected an object");
      auto chest = New<ChestReward>();
      // ReadChest is called directly, not through ChestReward's constructor, so that an error path
      // includes the chests key and the index.
      ReadChest(items[i].get_object(), *chest, item);
      Chests->push_back(std::move(chest));
    }
  }
  if (const boost::json::value* source = json.if_contains(JsonKey(consts::RewardSourceKey))) {
    engine::json::Read(*source, Source, engine::JsonPath(&root, consts::RewardSourceKey));
  }
  if (const boost::json::value* name = json.if_contains(JsonKey(consts::RewardNameKey))) {
    engine::json::Read(*name, Name, engine::JsonPath(&root, consts::RewardNameKey));
  }
  // A null member leaves Titles null and an empty object gives an empty map; other kinds are
  // passed to the reader, which throws.
  if (const boost::json::value* titles = json.if_contains(JsonKey(consts::RewardTitlesKey));
      titles && !titles->is_null()) {
    Titles = ReadTitles(*titles, engine::JsonPath(&root, consts::RewardTitlesKey));
  }
}

GeneralReward::GeneralReward(const GeneralReward& other) : CardReward(other), Name(other.Name), Source(other.Source) {
  if (other.Titles) Titles = CopyTitles(other.Titles);
  // An empty chest list becomes null in the copy, whereas an empty titles map stays an empty map.
  if (other.Chests && !other.Chests->empty()) {
    Chests = NewList<Ref<ChestReward>>();
    Chests->reserve(other.Chests->size());
    for (const auto& chest : *other.Chests) {
      // Each chest is copied through ChestReward's copy constructor, which also gives it its own
      // titles.
      Chests->push_back(chest ? New<ChestReward>(*chest) : nullptr);
    }
  }
}

GeneralReward& GeneralReward::operator=(const GeneralReward& other) {
  if (this != &other) {
    // As in ChestReward, the full copy is made first so that a failure leaves this bag unchanged.
    GeneralReward copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Null chests are skipped: 5 own gems with chests of 10, null and 3 give 18.
int64_t GeneralReward::GetTotalGem() const {
  int64_t total = GetGem();
  if (Chests) {
    for (const auto& chest : *Chests) {
      if (chest) total = SaturatingAdd(total, chest->GetGem());
    }
  }
  return total;
}

int64_t GeneralReward::GetTotalGold() const {
  int64_t total = GetGold();
  if (Chests) {
    for (const auto& chest : *Chests) {
      if (chest) total = SaturatingAdd(total, chest->GetGold());
    }
  }
  return total;
}

CardReward GeneralReward::ShortenToCardReward() const {
  CardReward flat;
  // Merging the bag's own amounts first puts its keys ahead of the chests': own {Gem 5} with
  // chests {Gold 10} and {Gem 2} gives {Gem 7, Gold 10}.
  flat.MergeReward(*this);
  if (Chests) {
    for (const auto& chest : *Chests) {
      if (chest && !chest->empty()) flat.MergeReward(*chest);
    }
  }
  return flat;
}

void GeneralReward::ToJsonData(boost::json::object& target) const {
  // The amounts go first, so a fixed member written below replaces an amount stored under the same
  // key.
  CardReward::ToJsonData(target);
  if (Chests && !Chests->empty()) {
    boost::json::array chests;
    chests.reserve(Chests->size());
    for (const auto& chest : *Chests) {
      if (chest) {
        // This writes the chest's own form with its name member, null if unset, which the reading
        // constructor requires.
        chests.emplace_back(chest->ToJsonData());
      } else {
        chests.emplace_back(nullptr);
      }
    }
    target.insert_or_assign(JsonKey(consts::RewardChestsKey), std::move(chests));
  }
  // An empty Source or Name is left out like a null one, so "" comes back as null after writing
  // and reading.
  if (!IsNullOrEmpty(Source)) target.insert_or_assign(JsonKey(consts::RewardSourceKey), *Source);
  if (!IsNullOrEmpty(Name)) target.insert_or_assign(JsonKey(consts::RewardNameKey), *Name);
  WriteTitles(Titles, target);
}

// ---- The field form -------------------------------------------------------------

void EngineJsonWrite(engine::JsonWriter& w, const CardReward& reward) { WriteAmounts(w, reward); }
void EngineJsonWrite(engine::JsonWriter& w, const ChestReward& reward) { WriteAmounts(w, reward); }
// The bag is passed on as its CardReward base, so its chests, titles and texts are not written.
void EngineJsonWrite(engine::JsonWriter& w, const GeneralReward& reward) { WriteAmounts(w, reward); }

void EngineJsonRead(const boost::json::value& v, CardReward& reward, const engine::JsonPath& path) {
  ReadFresh(v, reward, path);
}
void EngineJsonRead(const boost::json::value& v, ChestReward& reward, const engine::JsonPath& path) {
  ReadFresh(v, reward, path);
}
void EngineJsonRead(const boost::json::value& v, GeneralReward& reward, const engine::JsonPath& path) {
  ReadFresh(v, reward, path);
}
