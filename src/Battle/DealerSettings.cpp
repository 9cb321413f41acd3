/*
 * Builds, for each dealer kind, a table of settable fields, each holding a name, a value type and
 * a function that writes the member. The tables are made once, on first use, by joining shared
 * groups with the kind's own fields. Find searches a kind's table by name, and Apply uses it to
 * write a recipe's settings into a dealer. What a carrier leaves behind takes a separate path:
 * Releases tells which kinds have it, and SetRelease stores the template. Apply does not touch the
 * recipe's releases, so a caller has to do both.
 */
#include "Battle/DealerSettings.h"

#include <array>
#include <type_traits>

#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/BeamDealers.h"
#include "Battle/SatThuong/FlyingDealers.h"
#include "Battle/SatThuong/LobbedDealers.h"
#include "Battle/SatThuong/MeleeDealers.h"

namespace {

// Splits a member pointer into its class and value type, so Set and Field need only the pointer as
// template argument. For an inherited member the class is the base that declares it, which is
// still a valid cast target.
template <auto Member>
struct MemberOf;
template <class C, class T, T C::*M>
struct MemberOf<M> {
  using Class = C;
  using Type = T;
};

// Sets the member from the value; the caller looked the field up by the
// dealer's own kind, so the dealer is of the member's class.
template <auto M>
void Set(SatThuongCls& dealer, const DealerValue& value) {
  using C = typename MemberOf<M>::Class;
  using T = typename MemberOf<M>::Type;
  // Unchecked cast: calling this for a dealer of an unrelated class is undefined behaviour.
  C& d = static_cast<C&>(dealer);
  if constexpr (std::is_same_v<T, float>) {
    // Numbers travel as double and narrow here. In every branch std::get throws if the value holds
    // another alternative, so types must be checked against the field's type beforehand.
    d.*M = static_cast<float>(std::get<double>(value));
  } else if constexpr (std::is_same_v<T, int>) {
    // The cast drops a fraction, so 2.9 would become 2; a Whole is expected to arrive without one.
    d.*M = static_cast<int>(std::get<double>(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    d.*M = std::get<bool>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    d.*M = std::get<std::string>(value);
  } else if constexpr (std::is_same_v<T, std::vector<float>>) {
    d.*M = std::get<std::vector<float>>(value);
  } else {
    // A member of a type not handled above stops the build here instead of being written wrongly.
    static_assert(std::is_same_v<T, EffectConfig>);
    d.*M = std::get<EffectConfig>(value);
  }
}

// Derives the type tag from the member itself, so the tag a parser checks and the conversion in
// Set cannot drift apart. A new value type needs a branch in both functions.
template <auto M>
constexpr DealerField Field(std::string_view name) {
  using T = typename MemberOf<M>::Type;
  // Effect is the starting value because at most one of the tests below matches, and Set rejects
  // any type outside this list.
  DealerFieldType type = DealerFieldType::Effect;
  if constexpr (std::is_same_v<T, float>) type = DealerFieldType::Number;
  if constexpr (std::is_same_v<T, int>) type = DealerFieldType::Whole;
  if constexpr (std::is_same_v<T, bool>) type = DealerFieldType::Flag;
  if constexpr (std::is_same_v<T, std::string>) type = DealerFieldType::Text;
  if constexpr (std::is_same_v<T, std::vector<float>>) type = DealerFieldType::Numbers;
  // Each member gets its own instance of Set, so the table can hold plain function pointers of one
  // signature.
  return {name, type, &Set<M>};
}

// The settable name is the member's spelling in code: renaming a member also renames the key that
// weapon rows must use.
#define FIELD(Class, member) Field<&Class::member>(#member)

using Fields = std::vector<DealerField>;

// Copies the parts in order and does not remove duplicates; with a repeated name, Find would
// return the earlier entry.
Fields Join(std::initializer_list<Fields> parts) {
  Fields all;
  for (const Fields& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// These groups are built in the order written, so a group must stand below the ones it joins. They
// must also be initialised before the first AllFields call, which copies them for good.
const Fields kBase = {FIELD(SatThuongCls, sfxImpactCD), FIELD(SatThuongCls, sfxImpactVol)};
const Fields kFlying = Join({kBase,
                             {FIELD(SatThuongDanBayCls, LifeTime), FIELD(SatThuongDanBayCls, TravelMaxDistance),
                              FIELD(SatThuongDanBayCls, FixRotate), FIELD(SatThuongDanBayCls, deactiveOnHit)}});
const Fields kLobbed = Join({kBase, {FIELD(LobbedDealer, tocDoNem), FIELD(LobbedDealer, LifeTime)}});
const Fields kExplosion = Join({kBase, {FIELD(SatThuongExploseCls, LifeTimeDuration)}});
const Fields kAreaStrike = Join({kBase, {FIELD(AreaStrikeDealer, SlowEff)}});
const Fields kTimedBlow = Join({kBase, {FIELD(SatThuongMeleeSingleCls, delay), FIELD(SatThuongMeleeSingleCls, lifeTime)}});

// Lists the fields of one kind. A field left out here cannot be set from a recipe, even if the
// class has the member.
Fields OwnFields(DealerKind kind) {
  switch (kind) {
    case DealerKind::SatThuongDanBayCls:
    case DealerKind::SatThuongDanBayToDanCls:
    case DealerKind::SatThuongDanRoiCls:
      return kFlying;
    case DealerKind::SatThuongCaVoiCls: return Join({kFlying, {FIELD(SatThuongCaVoiCls, slowConfig)}});
    case DealerKind::SatThuongCrossbowCls:
      return Join({kFlying,
                   {FIELD(SatThuongCrossbowCls, PiercingCount), FIELD(SatThuongCrossbowCls, ReducePiercingDMG),
                    FIELD(SatThuongCrossbowCls, MinPiercingDMG)}});
    case DealerKind::SatThuongDanBaySpawnerCls:
      return Join({kFlying,
                   {FIELD(SatThuongDanBaySpawnerCls, zomName), FIELD(SatThuongDanBaySpawnerCls, radiusToBorder),
                    FIELD(SatThuongDanBaySpawnerCls, spawnCount), FIELD(SatThuongDanBaySpawnerCls, spawnRaidus)}});
    case DealerKind::SatThuongRiuTuongQuanCls:
      return Join({kFlying, {FIELD(SatThuongRiuTuongQuanCls, radius), FIELD(SatThuongRiuTuongQuanCls, speedPhase)}});
    case DealerKind::SatThuongLuuDanCls: return Join({kLobbed, {FIELD(SatThuongLuuDanCls, FixRotate)}});
    case DealerKind::SatThuongBongNuocCls: return kLobbed;
    // Takes tocDoNem alone instead of kLobbed, so LifeTime is not settable for this kind.
    case DealerKind::ChuoiCls: return Join({kBase, {FIELD(LobbedDealer, tocDoNem), FIELD(ChuoiCls, healPercent)}});
    case DealerKind::SatThuongAxeCls:
      return Join({kBase,
                   {FIELD(SatThuongAxeCls, MaxOpenDistance), FIELD(SatThuongAxeCls, OpenSpeed),
                    FIELD(SatThuongAxeCls, MaxAngleRotation)}});
    case DealerKind::SatThuongKiemCls:
      return Join({kBase,
                   {FIELD(SatThuongKiemCls, LifeTime), FIELD(SatThuongKiemCls, TravelMaxDistance),
                    FIELD(SatThuongKiemCls, TimeAtMaxDistance), FIELD(SatThuongKiemCls, ReturnTime)}});
    case DealerKind::SatThuongScytheCls:
      return Join({kBase,
                   {FIELD(SatThuongScytheCls, RotationSpeed), FIELD(SatThuongScytheCls, Angle),
                    FIELD(SatThuongScytheCls, Range), FIELD(SatThuongScytheCls, TimeInit),
                    FIELD(SatThuongScytheCls, TimeReturn)}});
    case DealerKind::SatThuongHammerCls: return Join({kBase, {FIELD(SatThuongHammerCls, aoeRadius)}});
    case DealerKind::SatThuongMeleeSingleCls: return kTimedBlow;
    case DealerKind::SatThuongBoxCls:
      return Join({kBase, {FIELD(SatThuongBoxCls, delay), FIELD(SatThuongBoxCls, lifeTime)}});
    case DealerKind::TayDamCls:
      return Join({kBase,
                   {FIELD(TayDamCls, Distance), FIELD(TayDamCls, InitTime), FIELD(TayDamCls, NumTayDam),
                    FIELD(TayDamCls, Interval), FIELD(TayDamCls, ReturnTime), FIELD(TayDamCls, NextTargetDistance)}});
    case DealerKind::SatThuongExploseCls: return Join({kExplosion, {FIELD(SatThuongExploseCls, expRange)}});
    // Shares the explosion's duration but does not offer expRange.
    case DealerKind::SatThuongExploseTriggerCls: return kExplosion;
    case DealerKind::SatThuongDOTCls:
      return Join({kBase,
                   {FIELD(SatThuongDOTCls, DotRadius), FIELD(SatThuongDOTCls, Interval),
                    FIELD(SatThuongDOTCls, OnlyEffectMain), FIELD(SatThuongDOTCls, LifeTimeDuration)}});
    case DealerKind::SatThuongDaibangCls:
    case DealerKind::SatThuongFireballCls:
      return kAreaStrike;
    case DealerKind::SatThuongRocketCls: return Join({kBase, {FIELD(SatThuongRocketCls, FlySpeed)}});
    case DealerKind::SatThuongShotgunCls:
      return Join({kBase,
                   {FIELD(SatThuongShotgunCls, maxAngle), FIELD(SatThuongShotgunCls, numBullet),
                    FIELD(SatThuongShotgunCls, bulletMissAnglePercent)}});
    case DealerKind::SatThuongLightningCls:
      return Join({kBase,
                   {FIELD(SatThuongLightningCls, jumpDistance), FIELD(SatThuongLightningCls, PiercingCount),
                    FIELD(SatThuongLightningCls, PiercingDMG), FIELD(SatThuongLightningCls, LifeTime)}});
    case DealerKind::SatThuongLaserCls:
      return Join({kBase,
                   {FIELD(SatThuongLaserCls, LifeTime), FIELD(SatThuongLaserCls, laserLength),
                    FIELD(SatThuongLaserCls, laserWidth), FIELD(SatThuongLaserCls, PiercingCount),
                    FIELD(SatThuongLaserCls, PiercingDMG), FIELD(SatThuongLaserCls, MinPercingDMG),
                    FIELD(SatThuongLaserCls, timeInterval), FIELD(SatThuongLaserCls, gocLechBanDau),
                    FIELD(SatThuongLaserCls, delayFirstHit), FIELD(SatThuongLaserCls, followTargetSpeed),
                    FIELD(SatThuongLaserCls, followDelayTime), FIELD(SatThuongLaserCls, fullLengthDelayTime),
                    FIELD(SatThuongLaserCls, oneHitStop), FIELD(SatThuongLaserCls, lockAimVK),
                    FIELD(SatThuongLaserCls, checkFirstHit), FIELD(SatThuongLaserCls, hitUnitMultiTime)}});
  }
  // Reached by a kind without a case, which then offers just the two impact sound fields.
  return kBase;
}

#undef FIELD

// Relies on SatThuongLaserCls being the last enumerator and on values running from 0 without gaps.
// A kind added after it would get no fields until this line changes.
constexpr int kKinds = static_cast<int>(DealerKind::SatThuongLaserCls) + 1;

const std::array<Fields, kKinds>& AllFields() {
  // A local static is built on the first call, with thread-safe initialisation, and is not changed
  // afterwards. Spans and field pointers handed out therefore stay valid for the rest of the run.
  static const std::array<Fields, kKinds> all = [] {
    std::array<Fields, kKinds> fields;
    for (int k = 0; k < kKinds; ++k) fields[static_cast<std::size_t>(k)] = OwnFields(static_cast<DealerKind>(k));
    return fields;
  }();
  return all;
}

}  // namespace

std::span<const DealerField> DealerSettings::FieldsOf(DealerKind kind) {
  const int k = static_cast<int>(kind);
  // A number outside the enum, such as one cast from data, gives an empty span rather than a read
  // past the array.
  if (k < 0 || k >= kKinds) return {};
  return AllFields()[static_cast<std::size_t>(k)];
}

const DealerField* DealerSettings::Find(DealerKind kind, std::string_view name) {
  // A linear search is enough for lists this short. The returned pointer aims into the static
  // table, so the caller must not free it.
  for (const DealerField& field : FieldsOf(kind))
    if (field.name == name) return &field;
  return nullptr;
}

// Must agree with the casts in SetRelease: a kind listed here without a matching branch there
// would lose its released object silently.
bool DealerSettings::Releases(DealerKind kind) {
  switch (kind) {
    case DealerKind::SatThuongDanBayCls:
    case DealerKind::SatThuongCaVoiCls:
    case DealerKind::SatThuongCrossbowCls:
    case DealerKind::SatThuongDanBaySpawnerCls:
    case DealerKind::SatThuongDanBayToDanCls:
    case DealerKind::SatThuongDanRoiCls:
    case DealerKind::SatThuongRiuTuongQuanCls:
    case DealerKind::SatThuongLuuDanCls:
    case DealerKind::SatThuongBongNuocCls:
    case DealerKind::SatThuongRocketCls:
    case DealerKind::SatThuongShotgunCls:
    case DealerKind::TayDamCls:
      return true;
    default:
      return false;
  }
}

void DealerSettings::Apply(SatThuongCls& dealer, const DealerRecipe& recipe) {
  // Looks up by the dealer's actual kind, not recipe.kind, which keeps the cast in Set valid.
  // Unknown names are skipped, and when a name appears twice the later value stays.
  for (const DealerSetting& setting : recipe.settings)
    if (const DealerField* field = Find(dealer.Kind(), setting.name)) field->apply(dealer, setting.value);
}

void DealerSettings::SetRelease(SatThuongCls& dealer, engine::TemplatePtr released) {
  // This branch also serves the kinds derived from SatThuongDanBayCls, so they need none of their
  // own. The template is moved into the first match; when nothing matches it is simply dropped.
  if (auto* bullet = dynamic_cast<SatThuongDanBayCls*>(&dealer)) {
    bullet->expObj = std::move(released);
  } else if (auto* grenade = dynamic_cast<SatThuongLuuDanCls*>(&dealer)) {
    grenade->expObj = std::move(released);
  } else if (auto* balloon = dynamic_cast<SatThuongBongNuocCls*>(&dealer)) {
    balloon->expObj = std::move(released);
  } else if (auto* rocket = dynamic_cast<SatThuongRocketCls*>(&dealer)) {
    rocket->expObj = std::move(released);
  } else if (auto* shotgun = dynamic_cast<SatThuongShotgunCls*>(&dealer)) {
    shotgun->danNhoObj = std::move(released);
  } else if (auto* fist = dynamic_cast<TayDamCls*>(&dealer)) {
    fist->tayDamNho = std::move(released);
  }
}
