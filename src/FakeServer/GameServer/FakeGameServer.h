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
struct BattleData;
struct OfferStoreData;
struct PurchaseRequestBase;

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
  // each takes the request JSON and answers the response JSON, read and
  // written as the records the table names for it (CommandTypes.h).
  // Defined in the group files (LoginHandlers.cpp, BattleHandlers.cpp, ...)
  // and registered from the table.
#define FAKE_GAME_SERVER_DECLARE_HANDLER(name, Request, Response, Failure) static std::string name(const std::string& data);
  PROTOCOL_COMMANDS(FAKE_GAME_SERVER_DECLARE_HANDLER)
#undef FAKE_GAME_SERVER_DECLARE_HANDLER

  // ---- Rules the handlers share (not commands) ---------------------------
  // Thin forwards under the names the game gives them; each rule lives with
  // its group and is documented there: quest and grow-up progress
  // (QuestProgress.h), merchant stock (MerchantStock.h), reward payout
  // (RewardPayout.h), the item factory (ItemFactory.h), accounts and access
  // (Accounts.h), battle tallies and score order (BattleSupport.h) and the
  // shop's offer checks (ShopRules.h).
  static bool CheckAccess(const GIDRequest& request);
  static Ref<UserInfo> UpdateQuestProgress(const Ref<UserInfo>& info, QuestType questType, int64_t value);
  static Ref<UserInfo> NextQuest(const Ref<UserInfo>& info);
  static Ref<UserInfo> UpdateGrowUpByProgress(const Ref<UserInfo>& info);
  static Ref<UserInfo> UpdateGrowUpByLamp(const Ref<UserInfo>& info);
  static Ref<MerchantData> GenerateMerchantStock(const Ref<UserInfo>& info);
  static Ref<CardReward> MakeMerchantCard(const MerchantConfig& config, float rate, float scale);
  static Ref<GeneralReward> GrantReward(const Ref<UserInfo>& userInfo, const GeneralReward& reward,
                                        std::string_view source, bool appendToRewards, int16_t bonusPercent);
  static void GrantCardReward(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source);
  static void GrantCurrencies(const Ref<UserInfo>& userInfo, const CardReward& card, std::string_view source);
  static void GrantMaterials(const Ref<UserInfo>& userInfo, const CardReward& card);
  static std::vector<std::string> GrantItems(const Ref<UserInfo>& userInfo, const CardReward& card);
  static std::vector<std::string> GrantHeroes(const Ref<UserInfo>& userInfo, const CardReward& card);
  static std::string RandomSeedName(int32_t rarity);
  static int32_t RandomSeedQuality(int32_t minRarity);
  static std::vector<int32_t> SplitSeedCounts(int64_t total, int32_t minRarity);
  static Ref<ItemData> MakeItem(std::string_view name, EquipSlot type, Rarity rarity, int32_t level);
  static int64_t CreateAccount(const Text& name, const Text& avatar, const Text& deviceId, const Text& lang,
                               const Text& platform);
  static std::string NewAccessToken();
  static std::string DeviceAccountEntry(std::string_view deviceId);
  static Ref<UserInfo> AfterBattleUpdate(const Ref<BattleData>& battle, const Ref<UserInfo>& userInfo);
  static std::vector<std::string> SortKeysByValue(const engine::OrderedMap<std::string, int64_t>& scores);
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
