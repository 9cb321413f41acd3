#pragma once
// The game server that runs on the device.
//
// The client hands it a command name and a JSON request; the handler of that
// name runs at once, inside SendRequest, and its JSON answer reaches the
// caller's callback exactly one frame later, after the request let go of the
// busy indicator (the client's network-loading popup). Handlers take one
// text and answer one text; every rule of the meta-game lives in them.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Json.h"
#include "FakeServer/GameServer/Refusal.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/Operations/CommandTable.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"

struct UserInfo;
struct MerchantConfig;
struct MerchantData;
struct ItemData;
class CardReward;
class GeneralReward;
struct BattleData;  // battle rules (BattleHandlers.cpp)
struct OfferStoreData;        // shop rules (ShopHandlers.cpp)
struct PurchaseRequestBase;  // shop rules (ShopHandlers.cpp)

// Command name -> handler, matched exactly (case-sensitive).
class HandlerRegistry {
 public:
  using Handler = std::function<std::string(const std::string& data)>;
  struct Entry {
    Handler handler;
    HandlerFailureForm failure = HandlerFailureForm::Standard;
    // The handler makes every answer that is not OK through MakeError, so
    // the dispatch takes the answer's code from there and never reads the
    // answer again (the game's handlers). Otherwise (a handler of a test or
    // tool) the dispatch reads the code from the answer's text.
    bool codeThroughMakeError = false;
  };

  void Add(std::string name, Handler handler,
           HandlerFailureForm failure = HandlerFailureForm::Standard, bool codeThroughMakeError = false);
  bool Remove(const std::string& name);
  const Entry* Find(const std::string& name) const;
  size_t size() const { return entries_.size(); }
  std::vector<std::string> Names() const;

 private:
  std::unordered_map<std::string, Entry> entries_;
};

// What the dispatch shows around a pending answer. The client installs its
// network-loading popup at start-up; without an indicator nothing is shown.
// Every request sent with showLoading calls begin once and end once: end
// when its answer is delivered (just before the callback) or when its
// routine is dropped undelivered. The indicator counts them: it stays up
// while any such request is pending, and a request sent without showLoading
// never touches it.
struct BusyIndicator {
  std::function<void(const std::string& text, float timeOut)> begin;
  std::function<void()> end;
};

// Raised by InvokeHandler for a command without a handler.
class UnknownCommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FakeGameServer : public engine::Component {
 public:
  using OnReceiveResponse = std::function<void(const std::string& responseData)>;
  // Always called with no text by this server.
  using OnErrorResponse = std::function<void(const std::optional<std::string>& responseErr)>;

  // State of one pending request, carried over two frames.
  struct RequestRoutine {
    std::string funcName;
    std::string data;
    OnReceiveResponse onResponse;
    OnErrorResponse onFail;
    std::optional<std::string> answer;
    bool unknownCommand = false;
    // The busy indicator's end while the request holds the indicator; run
    // by ReleaseBusy, or when the request is dropped undelivered.
    std::function<void()> busyEnd;

    RequestRoutine() = default;
    RequestRoutine(const RequestRoutine&) = delete;
    RequestRoutine& operator=(const RequestRoutine&) = delete;
    ~RequestRoutine() { ReleaseBusy(); }
    void ReleaseBusy() {
      if (!busyEnd) return;
      const std::function<void()> release = std::move(busyEnd);
      busyEnd = {};
      release();
    }
    // 0 before the first step, 1 after it, 2 after the second; -1 while a
    // step runs or once finished.
    int step = 0;
  };

  // Only funcName, data, onResponse, showLoading and onFail have an effect.
  // With showLoading the request holds the busy indicator (with the
  // localised loading text and a 20 s time-out) until the next frame, when
  // it lets go of it just before its answer is delivered.
  void SendRequest(const std::string& funcName, const std::string& data, OnReceiveResponse onResponse,
                   bool showLoading = false, bool background = false, OnErrorResponse onFail = {},
                   const std::vector<uint8_t>* payload = nullptr, int32_t extra = 0);

  static std::shared_ptr<RequestRoutine> CreateRoutine(const std::string& funcName, const std::string& data,
                                                       OnReceiveResponse onResponse, OnErrorResponse onFail);

  // Runs the handler registered under funcName; UnknownCommandError when none.
  // A handler's exception is answered in its registered failure form, so
  // this never lets a handler's error escape.
  // The call is one request transaction on the local database's tables: an
  // answer whose ErrorCode is not OK leaves every table as it was, and an OK
  // answer is returned only once the tables it changed are stored; when
  // storing fails, the tables are put back and the failure is answered
  // instead (in the handler's failure form).
  static std::string InvokeHandler(const std::string& funcName, const std::string& data);

  // Sets the record's code and message and answers its JSON. Every refusal of
  // every handler goes through here (by Refuse, HandlerSupport.h), and so the
  // running dispatch learns the code of the answer from here.
  template <class Response>
  static std::string MakeError(Response& response, ERROR_CODE code, std::string message) {
    static_assert(std::is_base_of_v<ExDataBase, Response>);
    response.ErrorMessage = std::move(message);
    response.ErrorCode = code;
    NoteAnswerCode(code);
    return engine::ToJson(response);
  }
  // UNKNOW_ERROR with the exception's message, on a fresh ExDataBase.
  static std::string MakeExceptionError(const std::exception& error);

  // Every registered handler.
  static HandlerRegistry& Handlers();

  // Replaces the busy indicator (an empty one shows nothing); answers the
  // previous one.
  static BusyIndicator SetBusyIndicator(BusyIndicator indicator);

  // The handlers, one per command of the command table and named after it:
  // each takes the request JSON and answers the response JSON. Defined in
  // the group files (LoginHandlers.cpp, BattleHandlers.cpp, ...) and
  // registered from the table.
#define FAKE_GAME_SERVER_DECLARE_HANDLER(name, Request, Response, Failure) static std::string name(const std::string& data);
  PROTOCOL_COMMANDS(FAKE_GAME_SERVER_DECLARE_HANDLER)
#undef FAKE_GAME_SERVER_DECLARE_HANDLER

  // True when the request's GID has a gamer row whose access token equals
  // the request's token. Every handler but RequestLogin checks it first.
  static bool CheckAccess(const GIDRequest& request);

  // ---- Rules the handlers share (not commands) ---------------------------
  // Quest and grow-up progress (QuestProgress.cpp), merchant stock
  // (MerchantStock.cpp), reward payout (GrantReward.cpp) and the item
  // factory (MakeItem.cpp). The progress updates take the UserInfo being
  // changed and answer it; a null UserInfo is left alone. Parts they need
  // and the UserInfo lacks are read from the tables; what they change is
  // stored at once (the client asks for the save afterwards).

  // The current quest's progress becomes value when the quest is of that
  // type (the quest is made first when the player has none).
  static Ref<UserInfo> UpdateQuestProgress(const Ref<UserInfo>& info, QuestType questType, int64_t value);
  // Makes the quest row when the player has none (quest 0) and sets the
  // current quest's starting progress from the player's state; stored.
  static Ref<UserInfo> NextQuest(const Ref<UserInfo>& info);
  // The chapter track's milestones from Progress (a missing row is only
  // created); throws std::runtime_error without the track's configuration.
  static Ref<UserInfo> UpdateGrowUpByProgress(const Ref<UserInfo>& info);
  // The lamp track's milestones from the lamp building's stored level;
  // nothing without the lamp building; throws std::runtime_error without
  // the track's configuration.
  static Ref<UserInfo> UpdateGrowUpByLamp(const Ref<UserInfo>& info);

  // A new stock of cards rolled from the lamp's rates at the player's lamp
  // level (lastRefresh and refreshCount left to the caller); null without
  // the player, the lamp building or the merchant or lamp configuration. A
  // slot whose roll names no item, or whose rate gives no finite price,
  // stays empty (no card, no price).
  static Ref<MerchantData> GenerateMerchantStock(const Ref<UserInfo>& info);
  // The price of a card of that rate: ceil(scale / rate x CostRate / 100)
  // lamp tickets while MaxTicketThanDen allows it, else that many times
  // BuaQuyDoiGem gems (held at INT32_MAX). Null when the rate is not a
  // positive number or the ticket count does not fit 32 bits.
  static Ref<CardReward> MakeMerchantCard(const MerchantConfig& config, float rate, float scale);

  // Pays a reward into userInfo and the tables: lucky draws, seed boxes,
  // pet cards, passes and daily offers of the reward's own keys are
  // expanded, the bonus percent raises gems and the first material prefix's
  // materials, then currencies, materials, items and heroes of the reward
  // and its chests are granted. Answers the processed copy (reward itself
  // is not changed), which is also appended to userInfo.Rewards when asked.
  // Throws std::invalid_argument for a null userInfo; other failures (a
  // pet key without configuration, an empty lucky-draw table, a seed rarity
  // without seeds) propagate, keeping what was paid before them.
  static Ref<GeneralReward> GrantReward(const Ref<UserInfo>& userInfo, const GeneralReward& reward,
                                        std::string_view source, bool appendToRewards, int16_t bonusPercent);
  // GrantCurrencies, GrantMaterials, GrantItems and GrantHeroes, in order.
  static void GrantCardReward(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source);
  // Gems, gold and coins of amounts of 1 and above, into Gamer and the
  // stored gamer row (64-bit totals).
  static void GrantCurrencies(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source);
  // Every key of a material prefix, into the material table and
  // ListMaterials (the stored count replaces the listed one).
  static void GrantMaterials(const Ref<UserInfo>& userInfo, const CardReward& card);
  // One item per key of the item definitions, at the amount's level (the
  // player's level for 0 and below, at least 1); answers the new ids.
  static std::vector<std::string> GrantItems(const Ref<UserInfo>& userInfo, const CardReward& card);
  // One hero per key of the hero configuration the player lacks; answers
  // the new ids.
  static std::vector<std::string> GrantHeroes(const Ref<UserInfo>& userInfo, const CardReward& card);
  // A random seed name of that rarity; throws std::runtime_error when no
  // seed has it.
  static std::string RandomSeedName(int32_t rarity);
  // A random seed rarity of at least minRarity, by the seed drop weights.
  static int32_t RandomSeedQuality(int32_t minRarity);
  // How many of total seeds fall to each rarity from minRarity on (index 0
  // is minRarity): the weights' shares rounded down, the rest drawn one by
  // one. Empty when the weights sum to 0 or less.
  static std::vector<int32_t> SplitSeedCounts(int64_t total, int32_t minRarity);

  // A new item (no ID, no GID, not stored) of that name, type, rarity and
  // level: its two main stats (a random roll) then its extra stats.
  static Ref<ItemData> MakeItem(std::string_view name, EquipSlot type, Rarity rarity, int32_t level);

  // ---- Accounts and access (AccountCreation.cpp, LoginHandlers.cpp) -------

  // Gives a new account its starting data: the gamer row (named after the
  // device when the name is blank), the display record, full stamina, the
  // starting weapon equipped in Vk1, the starting hero, tickets, daily tries
  // and seeds, empty pet slots, the lamp and pet-gacha buildings, the
  // grow-up passes and the first level. Answers the new GID; 0 when no gamer
  // row could be made (no database). Throws on a failure part-way (two
  // starting materials of one name, a missing configuration entry).
  static int64_t CreateAccount(const Text& name, const Text& avatar, const Text& deviceId, const Text& lang,
                               const Text& platform);
  // A fresh access token: 128 bits of the system's secure random source as
  // 32 lowercase hex digits. Throws std::runtime_error when the source fails.
  static std::string NewAccessToken();
  // The preference-store entry that holds a device's account number.
  static std::string DeviceAccountEntry(std::string_view deviceId);

  // ---- Battle rules (BattleHandlers.cpp, WorldBossHandlers.cpp) ----------

  // Applies a finished battle's tallies (battle.tk) to the player: the kill
  // count to a current ZomKilled quest, the killed / seen keys of the zombie
  // kinds the configuration knows to the zombie index (stored when a status
  // rose). A null tk counts as empty; a negative kill count and unknown
  // zombie codes are ignored. Answers userInfo; nothing for a null battle or
  // userInfo.
  static Ref<UserInfo> AfterBattleUpdate(const Ref<BattleData>& battle, const Ref<UserInfo>& userInfo);
  // The keys of a score map ordered by score, highest first (equal scores
  // keep the map's order).
  static std::vector<std::string> SortKeysByValue(const engine::OrderedMap<std::string, int64_t>& scores);

  // ---- Shop rules (ShopHandlers.cpp) ------------------------------------

  // The checks of a store grant of request.packageName against the
  // player's offer rows (info.ListOffers, loaded when missing): answers the
  // refusal (INVALID_REQUEST, answered in a bare ExDataBase) or nothing, and on a pass
  // row is the player's row with its config attached. Throws
  // std::runtime_error when the row's offer is no longer configured.
  static std::optional<Refusal> CheckOffer(UserInfo& info, const PurchaseRequestBase& request,
                                           Ref<OfferStoreData>& row);

  // Fixed texts of the dispatch.
  static constexpr std::string_view kLoadingTextKey = "txt_loading";
  static constexpr float kLoadingTimeOut = 20.f;
  static constexpr std::string_view kUnknownCommandPrefix = "No handler for command '";
  static constexpr std::string_view kUnknownCommandSuffix = "'";

 private:
  static engine::Routine Run(std::shared_ptr<RequestRoutine> request);
  // Tells the running dispatch the code of the answer being made.
  static void NoteAnswerCode(ERROR_CODE code);
  // Fills the registry with the handlers of the command table.
  static void RegisterHandlers(HandlerRegistry& registry);
};

// Registers a handler for the lifetime of the object (tests, tools).
class ScopedHandler {
 public:
  ScopedHandler(std::string name, HandlerRegistry::Handler handler,
                HandlerFailureForm failure = HandlerFailureForm::Standard, bool codeThroughMakeError = false);
  ~ScopedHandler();
  ScopedHandler(const ScopedHandler&) = delete;
  ScopedHandler& operator=(const ScopedHandler&) = delete;

 private:
  std::string name_;
  std::optional<HandlerRegistry::Entry> previous_;
};
