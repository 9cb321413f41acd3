#pragma once
// Reward bags: amounts by resource key.
//
//   CardReward     the bag itself: an insertion-ordered map key -> amount
//                  (signed 64-bit). Iterating, find, erase and the rest of
//                  engine::OrderedMap work on it directly.
//   ChestReward    a bag with a name and display titles (one chest of a
//                  reward popup).
//   GeneralReward  a bag with chests, titles, a name and a source: what the
//                  local server grants in one operation.
//
// Two JSON forms:
//   * As a field of another record (engine::ToJson / FromJson and every
//     record that holds a reward) a bag is a JSON object of its amounts only,
//     {"Gem":5,"Gold":10}; chests, titles, name and source are not part of
//     it. Reading that form is strict like any other field: every member must
//     be an integer in the 64-bit range, and the value read is a fresh bag
//     (no chests, titles, name or source).
//   * The explicit form, ToJsonData() and the constructors from a
//     boost::json::object, puts the amounts beside fixed members (the name,
//     titles, chests and source keys of consts). Reading it keeps every
//     member whose value is a JSON integer in the signed 64-bit range and
//     skips the rest (texts, objects, arrays, fractions, integers beyond
//     the range).
//
// Arithmetic: amounts add up saturating at the limits of int64_t (a sum
// never wraps around).
//
// Copies: CardReward copies its amounts. ChestReward's copy gets a new
// Titles map; GeneralReward's copy gets a new Titles map and a new Chests
// list of new chest copies. Moving keeps the objects. Building a
// GeneralReward from a Ref<ChestReward> shares that chest.
//
// Equality (==) compares amounts only, in order.

#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/OrderedMap.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/SharedTypes.h"

namespace engine {
class JsonWriter;
struct JsonPath;
}  // namespace engine

class CardReward : public engine::OrderedMap<std::string, int64_t> {
 public:
  using Base = engine::OrderedMap<std::string, int64_t>;

  // Keys of the three currencies.
  static constexpr std::string_view GEM_CARD = consts::GemCard;
  static constexpr std::string_view GOLD_CARD = consts::GoldCard;
  static constexpr std::string_view COIN_CARD = consts::CoinCard;

  CardReward() = default;
  // {{"Gem", 5}, {"Gold", 10}}: entries in the order given (a repeated key
  // keeps its first place and takes the last amount).
  CardReward(std::initializer_list<std::pair<std::string, int64_t>> init) : Base(init) {}
  // The explicit JSON form (see the top of this header).
  explicit CardReward(const boost::json::object& json);
  CardReward(const CardReward&) = default;
  CardReward(CardReward&&) noexcept = default;
  CardReward& operator=(const CardReward&) = default;
  CardReward& operator=(CardReward&&) noexcept = default;
  virtual ~CardReward() = default;

  // Adds every amount of other to this bag, in other's order; new keys go
  // to the end.
  void MergeReward(const CardReward& other);
  // This key's amount plus quantity, or a new entry (negative ones too).
  void AddReward(std::string_view key, int64_t quantity);
  void AddGem(int64_t quantity) { AddReward(GEM_CARD, quantity); }
  void AddGold(int64_t quantity) { AddReward(GOLD_CARD, quantity); }
  void AddCoin(int64_t quantity) { AddReward(COIN_CARD, quantity); }

  // The amount, 0 when the key is missing.
  int64_t GetReward(std::string_view key) const;
  int64_t GetGem() const { return GetReward(GEM_CARD); }
  int64_t GetGold() const { return GetReward(GOLD_CARD); }
  int64_t GetCoin() const { return GetReward(COIN_CARD); }

  // True when the gem, gold or coin amount is above 0.
  bool IsHaveRes() const;
  // True when some key begins with the material prefix.
  bool IsHaveMaterial() const;

  // Take back: for each key of other with an amount above 0 that this bag
  // holds, the amount is subtracted when it is below this bag's amount, and
  // the key is removed otherwise. Other keys and amounts <= 0 are ignored.
  void ThuHoiReward(const CardReward& other);

  // Writes this record's explicit JSON members into target (existing
  // members of the same key are replaced).
  virtual void ToJsonData(boost::json::object& target) const;
  // A new object with the explicit JSON form of this record (of its most
  // derived type).
  boost::json::object ToJsonData() const;
};

class ChestReward : public CardReward {
 public:
  MapRef<std::string, Text> Titles;  // display titles by key; may be null
  Text Name;

  ChestReward() = default;
  // Amounts and name of the explicit JSON form; titles when the titles
  // member is an object with members. Throws engine::JsonError when the
  // name member is missing or is neither a text nor null.
  explicit ChestReward(const boost::json::object& json);
  // Amounts and Name copied; Titles a new map when other has titles.
  ChestReward(const ChestReward& other);
  ChestReward(ChestReward&&) noexcept = default;
  ChestReward& operator=(const ChestReward& other);
  ChestReward& operator=(ChestReward&&) noexcept = default;
  ~ChestReward() override = default;

  // name key -> Name (null when unset), the amounts, then the titles key ->
  // Titles when it holds entries.
  void ToJsonData(boost::json::object& target) const override;
  using CardReward::ToJsonData;
};

class GeneralReward : public CardReward {
 public:
  ListRef<Ref<ChestReward>> Chests;  // may be null
  MapRef<std::string, Text> Titles;  // may be null
  Text Name;
  Text Source;

  GeneralReward() = default;
  // The amounts of a bag (a chest or general reward passed here gives its
  // amounts only).
  explicit GeneralReward(const CardReward& amounts) : CardReward(amounts) {}
  // No amounts; Chests is a one-element list holding this very chest.
  explicit GeneralReward(Ref<ChestReward> chest);
  // A chest by value would silently become its amounts: say which is meant.
  explicit GeneralReward(const ChestReward&) = delete;
  // The explicit JSON form: amounts; Chests when the chests member holds
  // elements (each read as a ChestReward); Source and Name when present;
  // Titles when the titles member is present and not null. Throws
  // engine::JsonError for a chest without its name member and for members
  // of the wrong kind.
  explicit GeneralReward(const boost::json::object& json);
  // Amounts, Name and Source copied; Titles a new map when other has one;
  // Chests a new list of chest copies when other has chests.
  GeneralReward(const GeneralReward& other);
  GeneralReward(GeneralReward&&) noexcept = default;
  GeneralReward& operator=(const GeneralReward& other);
  GeneralReward& operator=(GeneralReward&&) noexcept = default;
  ~GeneralReward() override = default;

  // Own gem (gold) amount plus that of every chest.
  int64_t GetTotalGem() const;
  int64_t GetTotalGold() const;
  // A new bag: own amounts first, then those of each non-empty chest in
  // order, summed by key.
  CardReward ShortenToCardReward() const;

  // The amounts; chests key -> the chests' explicit objects (when there are
  // chests); source key -> Source and name key -> Name (each when not
  // empty); titles key -> Titles (when it holds entries).
  void ToJsonData(boost::json::object& target) const override;
  using CardReward::ToJsonData;
};

// The field form (see the top of this header), found by the JSON layer.
void EngineJsonWrite(engine::JsonWriter& w, const CardReward& reward);
void EngineJsonRead(const boost::json::value& v, CardReward& reward, const engine::JsonPath& path);
void EngineJsonWrite(engine::JsonWriter& w, const ChestReward& reward);
void EngineJsonRead(const boost::json::value& v, ChestReward& reward, const engine::JsonPath& path);
void EngineJsonWrite(engine::JsonWriter& w, const GeneralReward& reward);
void EngineJsonRead(const boost::json::value& v, GeneralReward& reward, const engine::JsonPath& path);
