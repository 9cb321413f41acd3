/*
 * Turns two macro lists into tables through which protocol records are created, parsed and written
 * by name. For each record type, RecordTypeAccess::Make bundles type-erased function pointers into
 * a RecordType, and TypeOf holds its single instance. New and Parse pair a fresh record with that
 * descriptor in a ProtocolRecord, whose ToJson and casts go back through the same pointers.
 * Commands point at the same descriptors, so a type used in PROTOCOL_COMMANDS must also be listed
 * in PROTOCOL_RECORDS.
 */
#include "ShareClientServer/Operations/CommandTable.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "Engine/Json.h"
#include "ShareClientServer/Operations/Operations.h"

// Every record type of the protocol, requests first.
#define PROTOCOL_RECORDS(X)         \
  X(GIDRequest)                     \
  X(GetUserInfoRequest)             \
  X(DoiTenRequest)                  \
  X(LoginRequest)                   \
  X(PurchaseRequestBase)            \
  X(WatchAdsRequest)                \
  X(EquipItemRequest)               \
  X(IncreaseTutStepRequest)         \
  X(ClaimAFKRewardResquest)         \
  X(SelectHeroRequest)              \
  X(BuyHeroRequest)                 \
  X(StartBattleRequest)             \
  X(StartCheatBattleRequest)        \
  X(FinishBattleRequest)            \
  X(GachaPetRequest)                \
  X(EquipPetRequest)                \
  X(UpgradePetRequest)              \
  X(ClaimBayNgayRequest)            \
  X(ClaimGrowUpRequest)             \
  X(StartBossHuntRequest)           \
  X(ClaimZomDexRequest)             \
  X(ClaimDailyOfferRewardRequest)   \
  X(CloseMailBoxRequest)            \
  X(ClaimMailRewardRequest)         \
  X(PurchaseMerchantItemRequest)    \
  X(UpdateAutoXoaDenDataRequest)    \
  X(FarmPlantRequest)               \
  X(ExDataBase)                     \
  X(UserInfoResponse)               \
  X(LoginResponse)                  \
  X(PurchaseResponse)               \
  X(StartBattleResponse)            \
  X(FinishBattleResponse)           \
  X(StartBossHuntResponse)          \
  X(GachaPetResponse)               \
  X(JoinWorldBossResponse)          \
  X(ClaimBayNgayResponse)           \
  X(ClaimGrowUpResponse)            \
  X(ClaimQuestResponse)             \
  X(ClaimWorldBossResponse)         \
  X(ClaimDailyOfferRewardResponse)  \
  X(PurchaseMerchantItemResponse)   \
  X(ClaimRrewardResponse)           \
  X(AssetBundleConfigResponse)      \
  X(ListServerResponse)

namespace {

// Only the records listed above have a name (and so a RecordType).
template <class T>
struct RecordName;
// The type's own spelling becomes the text FindRecordType matches, so renaming a struct changes
// its lookup name.
#define PROTOCOL_RECORD_NAME(T)                     \
  template <>                                       \
  struct RecordName<T> {                            \
    static constexpr std::string_view value = #T;   \
  };
PROTOCOL_RECORDS(PROTOCOL_RECORD_NAME)
#undef PROTOCOL_RECORD_NAME

}  // namespace

// A friend of RecordType, since that constructor is private.
struct RecordTypeAccess {
  template <class T>
  static RecordType Make() {
    // Unequal flags mean exactly one base; a record with both or neither stops the build, so the
    // else branch below can rely on ExDataBase.
    static_assert(std::is_base_of_v<GIDRequest, T> != std::is_base_of_v<ExDataBase, T>,
                  "a protocol record is either a request or a response");
    RecordType::AsRequestFn asRequest = nullptr;
    RecordType::AsResponseFn asResponse = nullptr;
    if constexpr (std::is_base_of_v<GIDRequest, T>) {
      // The void pointer goes back to T first, so that the compiler can then convert it correctly
      // to the base.
      asRequest = [](void* record) -> GIDRequest* { return static_cast<T*>(record); };
    } else {
      asResponse = [](void* record) -> ExDataBase* { return static_cast<T*>(record); };
    }
    // The lambdas capture nothing, so they convert to plain function pointers. The
    // shared_ptr<void> still destroys a T, because make_shared fixed the deleter.
    return RecordType(
        RecordName<T>::value, &typeid(T), std::is_base_of_v<UserInfoResponse, T>,
        [] { return std::shared_ptr<void>(std::make_shared<T>()); },
        [](std::string_view json, void* record) { engine::FromJson(json, *static_cast<T*>(record)); },
        [](const void* record) { return engine::ToJson(*static_cast<const T*>(record)); }, asRequest, asResponse);
  }
};

template <class T>
const RecordType& CommandTable::TypeOf() {
  // Built once, on the first call, even when threads race; its address then identifies T for the
  // tables and for records that point to it.
  static const RecordType type = RecordTypeAccess::Make<T>();
  return type;
}

// The template's body is visible only here, so other sources can link TypeOf just for the types
// instantiated by this list.
#define PROTOCOL_INSTANTIATE_TYPE_OF(T) template const RecordType& CommandTable::TypeOf<T>();
PROTOCOL_RECORDS(PROTOCOL_INSTANTIATE_TYPE_OF)
#undef PROTOCOL_INSTANTIATE_TYPE_OF

ProtocolRecord RecordType::New() const { return ProtocolRecord(this, make_()); }

ProtocolRecord RecordType::Parse(std::string_view json) const {
  // Owned before reading starts, so a record half filled when read_ throws is freed.
  std::shared_ptr<void> record = make_();
  read_(json, record.get());
  return ProtocolRecord(this, std::move(record));
}

std::string RecordType::DefaultJson() const { return New().ToJson(); }

std::string RecordType::Normalise(std::string_view json) const { return Parse(json).ToJson(); }

std::string ProtocolRecord::ToJson() const { return type_->write_(record_.get()); }

GIDRequest* ProtocolRecord::AsRequest() const {
  return type_->asRequest_ ? type_->asRequest_(record_.get()) : nullptr;
}

ExDataBase* ProtocolRecord::AsResponse() const {
  return type_->asResponse_ ? type_->asResponse_(record_.get()) : nullptr;
}

std::span<const CommandInfo> CommandTable::All() {
// For example, the RequestBuyOrderStore entry yields that name as text, the descriptors of
// PurchaseRequestBase and PurchaseResponse, and HandlerFailureForm::Shop.
#define PROTOCOL_COMMAND_ENTRY(name, Request, Response, Failure) \
  CommandInfo{#name, &TypeOf<Request>(), &TypeOf<Response>(), HandlerFailureForm::Failure},
  static const CommandInfo commands[] = {PROTOCOL_COMMANDS(PROTOCOL_COMMAND_ENTRY)};
#undef PROTOCOL_COMMAND_ENTRY
  return commands;
}

const CommandInfo* CommandTable::Find(std::string_view name) {
  const auto all = All();
  const auto it = std::find_if(all.begin(), all.end(), [name](const CommandInfo& c) { return c.name == name; });
  // The pointer leads into the static array, not the local span, so it stays valid after the
  // return.
  return it == all.end() ? nullptr : &*it;
}

std::span<const RecordType* const> CommandTable::RecordTypes() {
#define PROTOCOL_RECORD_ENTRY(T) &TypeOf<T>(),
  static const RecordType* const types[] = {PROTOCOL_RECORDS(PROTOCOL_RECORD_ENTRY)};
#undef PROTOCOL_RECORD_ENTRY
  return types;
}

const RecordType* CommandTable::FindRecordType(std::string_view name) {
  const auto all = RecordTypes();
  const auto it = std::find_if(all.begin(), all.end(), [name](const RecordType* t) { return t->Name() == name; });
  // The elements are already pointers, so one dereference gives the descriptor.
  return it == all.end() ? nullptr : *it;
}
