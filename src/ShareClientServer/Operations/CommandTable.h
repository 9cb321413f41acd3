#pragma once
// The commands of the local server, each with the request record it reads
// and the response record it answers, and a by-name access to every record
// type of the protocol (tests, tools, diagnostics).
//
//   const CommandInfo* c = CommandTable::Find("RequestStartBattle");
//   ProtocolRecord request = c->request->Parse(jsonText);   // engine::JsonError on bad text
//   request.AsRequest()->GID;                               // the common request keys
//   std::string back = request.ToJson();
//
// PROTOCOL_COMMANDS(X) is the one list of what a command is: it expands
// X(command, RequestType, ResponseType, FailureForm) once per command, in
// the order of the local server's registry. The server declares and
// registers its handlers from it; the types and failure forms of
// CommandTable::All() come from it too.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

struct GIDRequest;
struct ExDataBase;
class ProtocolRecord;

// One record type of the protocol.
class RecordType {
 public:
  RecordType(const RecordType&) = delete;
  RecordType& operator=(const RecordType&) = delete;

  // The record's name, e.g. "StartBattleRequest".
  std::string_view Name() const { return name_; }
  const std::type_info& Type() const { return *type_; }
  // Derives from GIDRequest.
  bool IsRequest() const { return asRequest_ != nullptr; }
  // Derives from UserInfoResponse: UInfo follows the result code, before
  // the record's own keys.
  bool CarriesUserInfo() const { return carriesUserInfo_; }

  // A new record with every field at its default.
  ProtocolRecord New() const;
  // A new record read from JSON text (missing keys keep their defaults,
  // unknown keys are ignored). Throws engine::JsonError.
  ProtocolRecord Parse(std::string_view json) const;
  // The JSON of a new record.
  std::string DefaultJson() const;
  // The text read as this record and written back.
  std::string Normalise(std::string_view json) const;

 private:
  friend struct RecordTypeAccess;
  friend class ProtocolRecord;
  using MakeFn = std::shared_ptr<void> (*)();
  using ReadFn = void (*)(std::string_view json, void* record);
  using WriteFn = std::string (*)(const void* record);
  using AsRequestFn = GIDRequest* (*)(void* record);
  using AsResponseFn = ExDataBase* (*)(void* record);
  RecordType(std::string_view name, const std::type_info* type, bool carriesUserInfo, MakeFn make, ReadFn read,
             WriteFn write, AsRequestFn asRequest, AsResponseFn asResponse)
      : name_(name),
        type_(type),
        carriesUserInfo_(carriesUserInfo),
        make_(make),
        read_(read),
        write_(write),
        asRequest_(asRequest),
        asResponse_(asResponse) {}

  std::string_view name_;
  const std::type_info* type_;
  bool carriesUserInfo_;
  MakeFn make_;
  ReadFn read_;
  WriteFn write_;
  AsRequestFn asRequest_;   // null for a response
  AsResponseFn asResponse_;  // null for a request
};

// A record of some protocol type, held with its type.
class ProtocolRecord {
 public:
  const RecordType& Type() const { return *type_; }
  std::string ToJson() const;
  // The record as T when it is exactly a T, else null.
  template <class T>
  T* As() const {
    return type_->Type() == typeid(T) ? static_cast<T*>(record_.get()) : nullptr;
  }
  // The common request keys; null for a response.
  GIDRequest* AsRequest() const;
  // The result code and message; null for a request.
  ExDataBase* AsResponse() const;

 private:
  friend class RecordType;
  ProtocolRecord(const RecordType* type, std::shared_ptr<void> record)
      : type_(type), record_(std::move(record)) {}

  const RecordType* type_;
  std::shared_ptr<void> record_;
};

// How a handler's failure (an exception) is answered.
enum class HandlerFailureForm {
  Standard,  // UNKNOW_ERROR with the exception's message
  Shop,      // DISPLAY_MESSAGE with the exception's whole text, in a bare ExDataBase
};

struct CommandInfo {
  std::string_view name;  // the handler's name, matched exactly
  const RecordType* request;
  const RecordType* response;
  HandlerFailureForm failure;
};

class CommandTable {
 public:
  // The local server's commands, in the order of its registry.
  static std::span<const CommandInfo> All();
  // The command of that exact (case-sensitive) name; null when there is none.
  static const CommandInfo* Find(std::string_view name);
  // Every record type of the protocol, those of the operations that only a
  // remote server answers included.
  static std::span<const RecordType* const> RecordTypes();
  static const RecordType* FindRecordType(std::string_view name);
  // The record type of T (any record named by RecordTypes()).
  template <class T>
  static const RecordType& TypeOf();
};

// clang-format off
#define PROTOCOL_COMMANDS(X)                                                                          \
  /* battles */                                                                                       \
  X(RequestStartCheatBattle, StartCheatBattleRequest, StartBattleResponse, Standard)                  \
  X(RequestStartBattle, StartBattleRequest, StartBattleResponse, Standard)                            \
  X(RequestFinishBattle, FinishBattleRequest, FinishBattleResponse, Standard)                         \
  X(RequestHoiSinhBattle, FinishBattleRequest, FinishBattleResponse, Standard)                        \
  X(RequestHoiSinhAds, WatchAdsRequest, FinishBattleResponse, Standard)                               \
  X(RequestExtraRewardBattle, FinishBattleRequest, FinishBattleResponse, Standard)                    \
  X(RequestStartBossHunt, StartBossHuntRequest, StartBossHuntResponse, Standard)                      \
  X(RequestFinishBossHuntBattle, FinishBattleRequest, FinishBattleResponse, Standard)                 \
  X(RequestExtraRewardBossHuntBattle, FinishBattleRequest, FinishBattleResponse, Standard)            \
  X(RequestStartWorldBoss, StartBossHuntRequest, StartBossHuntResponse, Standard)                     \
  X(RequestFinishWorldBossBattle, FinishBattleRequest, FinishBattleResponse, Standard)                \
  /* gamer and activities */                                                                          \
  X(RequestPurchaseTheLucByGem, GIDRequest, UserInfoResponse, Standard)                               \
  X(RequestPurchaseTheLucByAd, GIDRequest, UserInfoResponse, Standard)                                \
  X(RequestClaimZomDex, ClaimZomDexRequest, UserInfoResponse, Standard)                               \
  X(RequestClaimDailyRewardOffer, ClaimDailyOfferRewardRequest, ClaimDailyOfferRewardResponse, Standard)\
  X(RequestClaimBayNgay, ClaimBayNgayRequest, ClaimBayNgayResponse, Standard)                         \
  X(RequestClaimGrowUp, ClaimGrowUpRequest, ClaimGrowUpResponse, Standard)                            \
  X(RequestClaimQuest, GIDRequest, ClaimQuestResponse, Standard)                                      \
  X(RequestJoinWorldBoss, GIDRequest, JoinWorldBossResponse, Standard)                                \
  X(RequestClaimWorldBoss, GIDRequest, ClaimWorldBossResponse, Standard)                              \
  /* lamp and items */                                                                                \
  X(RequestXoaThanDen, GIDRequest, UserInfoResponse, Standard)                                        \
  X(RequestXoaNhieuThanDen, GIDRequest, UserInfoResponse, Standard)                                   \
  X(RequestAutoSellItem, GIDRequest, UserInfoResponse, Standard)                                      \
  X(RequestBuyEXPThanDen, GIDRequest, UserInfoResponse, Standard)                                     \
  X(RequestNangCapThanDen, GIDRequest, UserInfoResponse, Standard)                                    \
  X(RequestSkipUpgradeThanDenByGem, GIDRequest, UserInfoResponse, Standard)                           \
  X(RequestSkipUpgradeThanDenByAds, GIDRequest, UserInfoResponse, Standard)                           \
  X(RequestEquipItem, EquipItemRequest, UserInfoResponse, Standard)                                   \
  X(RequestSellItem, EquipItemRequest, UserInfoResponse, Standard)                                    \
  X(RequestGetAFKReward, GIDRequest, UserInfoResponse, Standard)                                      \
  X(RequestClaimAFKReward, ClaimAFKRewardResquest, UserInfoResponse, Standard)                        \
  X(RequestBuyHero, BuyHeroRequest, UserInfoResponse, Standard)                                       \
  X(RequestSelectHero, SelectHeroRequest, UserInfoResponse, Standard)                                 \
  X(RequestUpdateAutoXoaDen, UpdateAutoXoaDenDataRequest, UserInfoResponse, Standard)                 \
  /* login and profile */                                                                             \
  X(RequestLogin, LoginRequest, LoginResponse, Standard)                                              \
  X(RequestGetUserInfo, GetUserInfoRequest, UserInfoResponse, Standard)                               \
  X(RequestIncreaseTutStep, IncreaseTutStepRequest, UserInfoResponse, Standard)                       \
  X(RequestDoiTen, DoiTenRequest, UserInfoResponse, Standard)                                         \
  X(RequestChonAvatar, DoiTenRequest, UserInfoResponse, Standard)                                     \
  /* merchant */                                                                                      \
  X(RequestPurchaseMerchantItem, PurchaseMerchantItemRequest, PurchaseMerchantItemResponse, Standard) \
  X(RequestRefreshMerchant, GIDRequest, UserInfoResponse, Standard)                                   \
  X(RequestClaimFreeDailyGold, GIDRequest, UserInfoResponse, Standard)                                \
  X(RequestClaimAdDailyGold, GIDRequest, UserInfoResponse, Standard)                                  \
  /* pets */                                                                                          \
  X(RequestGachaPet, GachaPetRequest, GachaPetResponse, Standard)                                     \
  X(RequestEquipPet, EquipPetRequest, UserInfoResponse, Standard)                                     \
  X(RequestAutoUpgradePet, GIDRequest, UserInfoResponse, Standard)                                    \
  X(RequestUpgradePet, UpgradePetRequest, UserInfoResponse, Standard)                                 \
  /* shop */                                                                                          \
  X(RequestBuyOrderStore, PurchaseRequestBase, PurchaseResponse, Shop)                                \
  X(RequestPurchaseOfferHero, PurchaseRequestBase, PurchaseResponse, Shop)                            \
  X(RequestPurchasePremiumOffer, PurchaseRequestBase, PurchaseResponse, Shop)                         \
  X(RequestPurchaseFarmerOffer, PurchaseRequestBase, PurchaseResponse, Shop)                          \
  X(RequestBuyOrderByGem, PurchaseRequestBase, PurchaseResponse, Shop)                                \
  /* farm and kitchen */                                                                              \
  X(RequestPlantFarm, FarmPlantRequest, UserInfoResponse, Standard)                                   \
  X(RequestWaterFarm, FarmPlantRequest, UserInfoResponse, Standard)                                   \
  X(RequestGatLuaFarm, FarmPlantRequest, UserInfoResponse, Standard)                                  \
  X(RequestUnlockFarm, FarmPlantRequest, UserInfoResponse, Standard)                                  \
  X(RequestNauAn, FarmPlantRequest, UserInfoResponse, Standard)                                       \
  X(RequestGetAFKBug, FarmPlantRequest, UserInfoResponse, Standard)                                   \
  X(RequestMuaHatAds, WatchAdsRequest, ClaimRrewardResponse, Standard)                                \
  X(RequestMuaHatGem, FarmPlantRequest, ClaimRrewardResponse, Standard)                               \
  X(RequestRefillBinhNuoc, GIDRequest, UserInfoResponse, Standard)
// clang-format on
