/*
 * Binds the names used in tree data to the task classes and their member fields, so that a tree
 * asset can be turned into live tasks. LoadTree is the way in for a unit: it makes sure the
 * default registry is filled, instantiates the asset for that unit and then hands the tree the
 * battle's random stream. The strings are the contract with the data: a C++ member may be renamed
 * freely, but changing a string breaks the trees that use it.
 */
#include "Battle/BehaviorTasks/BattleTaskKinds.h"

#include "Battle/BehaviorTasks/AttackTasks.h"
#include "Battle/BehaviorTasks/DashTasks.h"
#include "Battle/BehaviorTasks/MoveTasks.h"
#include "Battle/BehaviorTasks/SummonTasks.h"
#include "Battle/BattleRandom.h"
#include "Battle/BossAI.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "Engine/Behavior/BehaviorTree.h"
#include "Engine/Behavior/TaskRegistry.h"

namespace {

// A field of a base class as a field of the task kind T.
template <class T, class M, class B>
M T::*As(M B::*member) {
  // A pointer to a base member converts to one of the derived class on return. The conversion
  // needs spelling out because a member named through a derived class, such as
  // &BotDash2::dashLength, still has the type of the class that declares it.
  return member;
}

// Every task acting on a unit's component takes its object under this name.
template <class T>
engine::TaskKindBuilder<T> On(engine::TaskRegistry& registry, const char* name, const char* objectField = "targetObject") {
  auto kind = registry.Register<T>(name);
  // targetObject is declared in UnitComponentTask, so it goes through As for each kind. The attack
  // kinds pass "vukhiObj" as objectField and fill the same member under that name.
  kind.Field(objectField, As<T>(&T::targetObject));
  return kind;
}

}  // namespace

// Each kind lists only what the data may set. Running state such as isDashed, timeCount, curPos
// and intervalTime is left out, since the tasks reset it themselves.
void BattleTaskKinds::Register(engine::TaskRegistry& r) {
  // Movement and position tests.
  On<ChayToiNguoiChoi>(r, "ChayToiNguoiChoi").Field("stopDistance", &ChayToiNguoiChoi::stopDistance);
  // Only keepDistance is bound, although the class inherits stopDistance too: its Distance()
  // override reads keepDistance, so an inherited value would have no effect.
  On<ChayToiNguoiChoiKeepDistance>(r, "ChayToiNguoiChoiKeepDistance")
      .Field("keepDistance", &ChayToiNguoiChoiKeepDistance::keepDistance);
  On<ChayRandomPos>(r, "ChayRandomPos")
      .Field("stopDistance", &ChayRandomPos::stopDistance)
      .Field("randomQuanhSelf", &ChayRandomPos::randomQuanhSelf)
      .Field("minDistance", &ChayRandomPos::minDistance)
      .Field("maxDistance", &ChayRandomPos::maxDistance)
      .Field("chasePlayerAtNight", &ChayRandomPos::chasePlayerAtNight);
  On<ChayQuanhVongTron>(r, "ChayQuanhVongTron")
      .Field("center", &ChayQuanhVongTron::center)
      .Field("radius", &ChayQuanhVongTron::radius)
      .Field("breakTime", &ChayQuanhVongTron::breakTime);
  On<BotTiepTucMove>(r, "BotTiepTucMove");
  On<BotDungLai>(r, "BotDungLai");
  On<BotResetPath>(r, "BotResetPath");
  On<QuayMatVeMain>(r, "QuayMatVeMain");
  // Registered directly and not through On, because GetPlayerPos derives from plain ActionTask and
  // has no targetObject to bind. It measures from the tree's own object.
  r.Register<GetPlayerPos>("GetPlayerPos")
      .Field("MainPos", &GetPlayerPos::MainPos)
      .Field("OffsetDis", &GetPlayerPos::OffsetDis);
  On<IsNguoiChoiTrongVung>(r, "IsNguoiChoiTrongVung").Field("range", &IsNguoiChoiTrongVung::range);
  On<IsVuKhiSanSang>(r, "IsVuKhiSanSang");

  // Attacks.
  On<BotDanh>(r, "BotDanh", "vukhiObj")
      .Field("aimTargetBeforeFire", &BotDanh::aimTargetBeforeFire)
      .Field("randomRadius", &BotDanh::randomRadius);
  // ProjPos and ProjDir carry the shot from BotDauBepPrepareDanh, which registers the same two
  // names. In a tree both tasks must refer to the same shared variables, and the preparing task
  // has to run first.
  On<BotDanhAtPosAndDir>(r, "BotDanhAtPosAndDir", "vukhiObj")
      .Field("aimTargetBeforeFire", &BotDanhAtPosAndDir::aimTargetBeforeFire)
      .Field("randomRadius", &BotDanhAtPosAndDir::randomRadius)
      .Field("ProjPos", &BotDanhAtPosAndDir::ProjPos)
      .Field("ProjDir", &BotDanhAtPosAndDir::ProjDir);
  // Takes a list of weapons in place of one object, so it also bypasses On. mapGrid is not a data
  // field; the task looks it up at load when snapTargetToGrid is set.
  r.Register<BotDanhNhieuVK>("BotDanhNhieuVK")
      .Field("vukhiObjs", &BotDanhNhieuVK::vukhiObjs)
      .Field("aimTargetBeforeFire", &BotDanhNhieuVK::aimTargetBeforeFire)
      .Field("randomRadius", &BotDanhNhieuVK::randomRadius)
      .Field("preventFireSamePosInDistance", &BotDanhNhieuVK::preventFireSamePosInDistance)
      .Field("snapTargetToGrid", &BotDanhNhieuVK::snapTargetToGrid)
      .Field("aroundBossThayViMain", &BotDanhNhieuVK::aroundBossThayViMain);
  On<BotSnowBall>(r, "BotSnowBall", "vukhiObj")
      .Field("aimTargetBeforeFire", &BotSnowBall::aimTargetBeforeFire)
      .Field("randomRadius", &BotSnowBall::randomRadius);
  On<BotDauBepPrepareDanh>(r, "BotDauBepPrepareDanh", "vukhiObj")
      .Field("ProjPos", &BotDauBepPrepareDanh::ProjPos)
      .Field("ProjDir", &BotDauBepPrepareDanh::ProjDir)
      .Field("PrepareObjectName", &BotDauBepPrepareDanh::PrepareObjectName)
      .Field("RadiusAroundPlayer", &BotDauBepPrepareDanh::RadiusAroundPlayer);
  On<BotNgamMucTieu>(r, "BotNgamMucTieu", "vukhiObj")
      .Field("duration", &BotNgamMucTieu::duration)
      .Field("aimSpeed", &BotNgamMucTieu::aimSpeed);

  // Dashes, jumps and states.
  On<BotDash>(r, "BotDash")
      .Field("dashLength", &BotDash::dashLength)
      .Field("dashSpeed", &BotDash::dashSpeed)
      .Field("PlayerPos", &BotDash::PlayerPos);
  // The three fields inherited from BotDash need As to become fields of BotDash2, while its own
  // fields can be bound as they are. Fields of a base kind are not picked up by themselves: one
  // added to BotDash has to be listed here as well.
  On<BotDash2>(r, "BotDash2")
      .Field("dashLength", As<BotDash2>(&BotDash::dashLength))
      .Field("dashSpeed", As<BotDash2>(&BotDash::dashSpeed))
      .Field("PlayerPos", As<BotDash2>(&BotDash::PlayerPos))
      .Field("endIfHitBorder", &BotDash2::endIfHitBorder)
      .Field("failIfHitPlayer", &BotDash2::failIfHitPlayer)
      .Field("bodyRadius", &BotDash2::bodyRadius);
  On<BotDashToTarget>(r, "BotDashToTarget")
      .Field("dashTime", &BotDashToTarget::dashTime)
      .Field("PlayerPos", &BotDashToTarget::PlayerPos);
  On<BotJump>(r, "BotJump")
      .Field("upTime", &BotJump::upTime)
      .Field("idleTime", &BotJump::idleTime)
      .Field("downTime", &BotJump::downTime);
  On<BotKhangKnockback>(r, "BotKhangKnockback").Field("IsKhang", &BotKhangKnockback::IsKhang);
  On<BotSetVisualState>(r, "BotSetVisualState").Field("VisualState", &BotSetVisualState::VisualState);

  // Summons.
  r.Register<SummonZom>("SummonZom").Field("unitName", &SummonZom::unitName).Field("spawnPos", &SummonZom::spawnPos);
  // The summon kinds are registered without an object field, so their data cannot name a
  // targetObject.
  r.Register<SummonZomBaoVay>("SummonZomBaoVay")
      .Field("unitName", &SummonZomBaoVay::unitName)
      .Field("num", &SummonZomBaoVay::num)
      .Field("radius", &SummonZomBaoVay::radius);
  r.Register<HoaThanThanhBayQuai>("HoaThanThanhBayQuai")
      .Field("unitObject", &HoaThanThanhBayQuai::unitObject)
      .Field("unitName", &HoaThanThanhBayQuai::unitName)
      .Field("centerPos", &HoaThanThanhBayQuai::centerPos)
      .Field("num", &HoaThanThanhBayQuai::num)
      .Field("radius", &HoaThanThanhBayQuai::radius);
}

// The function-local static runs its initialiser on the first call only, so LoadTree can call this
// for every unit without registering the kinds again.
void BattleTaskKinds::RegisterDefault() {
  static const bool once = [] {
    Register(engine::TaskRegistry::Default());
    return true;
  }();
  (void)once;
}

// Registration comes first because the asset's task names are looked up in the default registry.
// The caller owns the returned tree, which is built around a pointer to `unit`.
std::unique_ptr<engine::BehaviorTree> BattleTaskKinds::LoadTree(std::string_view path, engine::GameObject& unit) {
  RegisterDefault();
  auto tree = engine::BehaviorTree::Instantiate(engine::BehaviorTreeAsset::Load(path), &unit);
  // Outside a battle there is no stream to hand over, and the tree keeps the random source it was
  // created with.
  if (QuanlyManchoi* manager = QuanlyManchoi::instance())
    tree->SetRandom(&manager->Random().Stream(BattleRandom::kBehavior));
  return tree;
}
