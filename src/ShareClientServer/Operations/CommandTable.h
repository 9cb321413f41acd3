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
// PROTOCOL_COMMANDS(X) expands X(command, RequestType, ResponseType) once
// per command, in the order of the local server's registry, for code that
// wants the types themselves (typed handler registration, static checks).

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

struct CommandInfo {
  std::string_view name;  // the handler's name, matched exactly
  const RecordType* request;
  const RecordType* response;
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
#define PROTOCOL_COMMANDS(X)                                                                   \
  /* battles */                                                                                \
  X(RequestStartCheatBattle, StartCheatBattleRequest, StartBattleResponse)                      \
  X(RequestStartBattle, StartBattleRequest, StartBattleResponse)                                \
  X(RequestFinishBattle, FinishBattleRequest, FinishBattleResponse)                             \
  X(RequestHoiSinhBattle, FinishBattleRequest, FinishBattleResponse)                            \
  X(RequestHoiSinhAds, WatchAdsRequest, FinishBattleResponse)                                   \
  X(RequestExtraRewardBattle, FinishBattleRequest, FinishBattleResponse)                        \
  X(RequestStartBossHunt, StartBossHuntRequest, StartBossHuntResponse)                          \
  X(RequestFinishBossHuntBattle, FinishBattleRequest, FinishBattleResponse)                     \
  X(RequestExtraRewardBossHuntBattle, FinishBattleRequest, FinishBattleResponse)                \
  X(RequestStartWorldBoss, StartBossHuntRequest, StartBossHuntResponse)                         \
  X(RequestFinishWorldBossBattle, FinishBattleRequest, FinishBattleResponse)                    \
  /* gamer and activities */                                                                   \
  X(RequestPurchaseTheLucByGem, GIDRequest, UserInfoResponse)                                   \
  X(RequestPurchaseTheLucByAd, GIDRequest, UserInfoResponse)                                    \
  X(RequestClaimZomDex, ClaimZomDexRequest, UserInfoResponse)                                   \
  X(RequestClaimDailyRewardOffer, ClaimDailyOfferRewardRequest, ClaimDailyOfferRewardResponse)  \
  X(RequestClaimBayNgay, ClaimBayNgayRequest, ClaimBayNgayResponse)                             \
  X(RequestClaimGrowUp, ClaimGrowUpRequest, ClaimGrowUpResponse)                                \
  X(RequestClaimQuest, GIDRequest, ClaimQuestResponse)                                          \
  X(RequestJoinWorldBoss, GIDRequest, JoinWorldBossResponse)                                    \
  X(RequestClaimWorldBoss, GIDRequest, ClaimWorldBossResponse)                                  \
  /* lamp and items */                                                                         \
  X(RequestXoaThanDen, GIDRequest, UserInfoResponse)                                            \
  X(RequestXoaNhieuThanDen, GIDRequest, UserInfoResponse)                                       \
  X(RequestAutoSellItem, GIDRequest, UserInfoResponse)                                          \
  X(RequestBuyEXPThanDen, GIDRequest, UserInfoResponse)                                         \
  X(RequestNangCapThanDen, GIDRequest, UserInfoResponse)                                        \
  X(RequestSkipUpgradeThanDenByGem, GIDRequest, UserInfoResponse)                               \
  X(RequestSkipUpgradeThanDenByAds, GIDRequest, UserInfoResponse)                               \
  X(RequestEquipItem, EquipItemRequest, UserInfoResponse)                                       \
  X(RequestSellItem, EquipItemRequest, UserInfoResponse)                                        \
  X(RequestGetAFKReward, GIDRequest, UserInfoResponse)                                          \
  X(RequestClaimAFKReward, ClaimAFKRewardResquest, UserInfoResponse)                            \
  X(RequestBuyHero, BuyHeroRequest, UserInfoResponse)                                           \
  X(RequestSelectHero, SelectHeroRequest, UserInfoResponse)                                     \
  X(RequestUpdateAutoXoaDen, UpdateAutoXoaDenDataRequest, UserInfoResponse)                     \
  /* login and profile */                                                                      \
  X(RequestLogin, LoginRequest, LoginResponse)                                                  \
  X(RequestGetUserInfo, GetUserInfoRequest, UserInfoResponse)                                   \
  X(RequestIncreaseTutStep, IncreaseTutStepRequest, UserInfoResponse)                           \
  X(RequestDoiTen, DoiTenRequest, UserInfoResponse)                                             \
  X(RequestChonAvatar, DoiTenRequest, UserInfoResponse)                                         \
  /* merchant */                                                                               \
  X(RequestPurchaseMerchantItem, PurchaseMerchantItemRequest, PurchaseMerchantItemResponse)     \
  X(RequestRefreshMerchant, GIDRequest, UserInfoResponse)                                       \
  X(RequestClaimFreeDailyGold, GIDRequest, UserInfoResponse)                                    \
  X(RequestClaimAdDailyGold, GIDRequest, UserInfoResponse)                                      \
  /* pets */                                                                                   \
  X(RequestGachaPet, GachaPetRequest, GachaPetResponse)                                         \
  X(RequestEquipPet, EquipPetRequest, UserInfoResponse)                                         \
  X(RequestAutoUpgradePet, GIDRequest, UserInfoResponse)                                        \
  X(RequestUpgradePet, UpgradePetRequest, UserInfoResponse)                                     \
  /* shop */                                                                                   \
  X(RequestBuyOrderStore, PurchaseRequestBase, PurchaseResponse)                                \
  X(RequestPurchaseOfferHero, PurchaseRequestBase, PurchaseResponse)                            \
  X(RequestPurchasePremiumOffer, PurchaseRequestBase, PurchaseResponse)                         \
  X(RequestPurchaseFarmerOffer, PurchaseRequestBase, PurchaseResponse)                          \
  X(RequestBuyOrderByGem, PurchaseRequestBase, PurchaseResponse)                                \
  /* farm and kitchen */                                                                       \
  X(RequestPlantFarm, FarmPlantRequest, UserInfoResponse)                                       \
  X(RequestWaterFarm, FarmPlantRequest, UserInfoResponse)                                       \
  X(RequestGatLuaFarm, FarmPlantRequest, UserInfoResponse)                                      \
  X(RequestUnlockFarm, FarmPlantRequest, UserInfoResponse)                                      \
  X(RequestNauAn, FarmPlantRequest, UserInfoResponse)                                           \
  X(RequestGetAFKBug, FarmPlantRequest, UserInfoResponse)                                       \
  X(RequestMuaHatAds, WatchAdsRequest, ClaimRrewardResponse)                                    \
  X(RequestMuaHatGem, FarmPlantRequest, ClaimRrewardResponse)                                   \
  X(RequestRefillBinhNuoc, GIDRequest, UserInfoResponse)
// clang-format on
