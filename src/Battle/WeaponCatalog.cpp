#include "Battle/WeaponCatalog.h"

#include <algorithm>

#include <boost/json.hpp>

#include "Battle/BattleTemplates.h"
#include "Battle/LayersMan.h"
#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/SatThuong/BeamDealers.h"
#include "Battle/SatThuong/FlyingDealers.h"
#include "Battle/SatThuong/LobbedDealers.h"
#include "Battle/SatThuong/MeleeDealers.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Physics2D/Collider2D.h"

namespace {

template <class E>
std::optional<E> KindNamed(std::string_view name) {
  const engine::EnumNameTable* table = engine::EnumNames<E>();
  const auto value = table ? table->ValueOf(name) : std::nullopt;
  if (!value) return std::nullopt;
  return static_cast<E>(*value);
}

std::optional<double> NumberAt(const boost::json::object& row, std::string_view key) {
  const boost::json::value* v = row.if_contains(key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->to_number<double>();
}

std::optional<std::string> TextAt(const boost::json::object& row, std::string_view key) {
  const boost::json::value* v = row.if_contains(key);
  if (!v || !v->is_string()) return std::nullopt;
  return std::string(v->as_string());
}

}  // namespace

std::vector<WeaponRow> WeaponCatalog::Parse(std::string_view json, std::vector<std::string>& errors) {
  std::vector<WeaponRow> rows;
  boost::system::error_code ec;
  const boost::json::value doc = boost::json::parse(json, ec);
  if (ec || !doc.is_object()) {
    errors.push_back(std::string(kResource) + ": not a JSON object of rows");
    return rows;
  }
  for (const auto& [key, value] : doc.as_object()) {
    const std::string path(key);
    auto fault = [&](const std::string& what) { errors.push_back(path + ": " + what); };
    if (!value.is_object()) {
      fault("not an object");
      continue;
    }
    const boost::json::object& fields = value.as_object();
    WeaponRow row;
    row.path = path;
    const auto owner = TextAt(fields, "owner");
    const auto kindName = TextAt(fields, "loaiVK");
    const auto dealerName = TextAt(fields, "dealer");
    if (!owner || owner->empty()) {
      fault("no owner");
      continue;
    }
    row.owner = *owner;
    const auto kind = kindName ? KindNamed<WeaponKind>(*kindName) : std::nullopt;
    if (!kind) {
      fault("unknown weapon kind '" + kindName.value_or("") + "'");
      continue;
    }
    row.kind = *kind;
    const auto dealer = dealerName ? KindNamed<DealerKind>(*dealerName) : std::nullopt;
    if (!dealer) {
      fault("unknown dealer kind '" + dealerName.value_or("") + "'");
      continue;
    }
    row.dealer = *dealer;
    const double team = NumberAt(fields, "team").value_or(0);
    if (team != 0 && team != 1) {
      fault("team must be 0 or 1");
      continue;
    }
    row.team = static_cast<int>(team);
    row.atkSpd = static_cast<float>(NumberAt(fields, "atkSpd").value_or(row.atkSpd));
    row.atkRange = static_cast<float>(NumberAt(fields, "atkRange").value_or(row.atkRange));
    row.projSpd = static_cast<float>(NumberAt(fields, "projSpd").value_or(row.projSpd));
    row.scaleAtk = static_cast<float>(NumberAt(fields, "scaleAtk").value_or(row.scaleAtk));
    row.knockBack = static_cast<float>(NumberAt(fields, "knockBack").value_or(row.knockBack));
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const WeaponRow& a, const WeaponRow& b) { return a.path < b.path; });
  return rows;
}

std::vector<WeaponRow> WeaponCatalog::LoadShipped(std::vector<std::string>& errors) {
  const std::optional<std::string> text = engine::Resources::LoadText(kResource);
  if (!text) {
    errors.push_back(std::string(kResource) + ": missing");
    engine::Log::Warning("WeaponCatalog: no weapon table");
    return {};
  }
  return Parse(*text, errors);
}

SatThuongCls* WeaponCatalog::AddDealer(engine::GameObject& o, DealerKind kind) {
  switch (kind) {
    case DealerKind::SatThuongDanBayCls: return o.AddComponent<SatThuongDanBayCls>();
    case DealerKind::SatThuongCaVoiCls: return o.AddComponent<SatThuongCaVoiCls>();
    case DealerKind::SatThuongCrossbowCls: return o.AddComponent<SatThuongCrossbowCls>();
    case DealerKind::SatThuongDanBaySpawnerCls: return o.AddComponent<SatThuongDanBaySpawnerCls>();
    case DealerKind::SatThuongDanBayToDanCls: return o.AddComponent<SatThuongDanBayToDanCls>();
    case DealerKind::SatThuongDanRoiCls: return o.AddComponent<SatThuongDanRoiCls>();
    case DealerKind::SatThuongRiuTuongQuanCls: return o.AddComponent<SatThuongRiuTuongQuanCls>();
    case DealerKind::SatThuongLuuDanCls: return o.AddComponent<SatThuongLuuDanCls>();
    case DealerKind::SatThuongBongNuocCls: return o.AddComponent<SatThuongBongNuocCls>();
    case DealerKind::ChuoiCls: return o.AddComponent<ChuoiCls>();
    case DealerKind::SatThuongAxeCls: return o.AddComponent<SatThuongAxeCls>();
    case DealerKind::SatThuongKiemCls: return o.AddComponent<SatThuongKiemCls>();
    case DealerKind::SatThuongScytheCls: return o.AddComponent<SatThuongScytheCls>();
    case DealerKind::SatThuongHammerCls: return o.AddComponent<SatThuongHammerCls>();
    case DealerKind::SatThuongMeleeSingleCls: return o.AddComponent<SatThuongMeleeSingleCls>();
    case DealerKind::SatThuongBoxCls: return o.AddComponent<SatThuongBoxCls>();
    case DealerKind::TayDamCls: return o.AddComponent<TayDamCls>();
    case DealerKind::SatThuongExploseCls: return o.AddComponent<SatThuongExploseCls>();
    case DealerKind::SatThuongExploseTriggerCls: return o.AddComponent<SatThuongExploseTriggerCls>();
    case DealerKind::SatThuongDOTCls: return o.AddComponent<SatThuongDOTCls>();
    case DealerKind::SatThuongDaibangCls: return o.AddComponent<SatThuongDaibangCls>();
    case DealerKind::SatThuongFireballCls: return o.AddComponent<SatThuongFireballCls>();
    case DealerKind::SatThuongRocketCls: return o.AddComponent<SatThuongRocketCls>();
    case DealerKind::SatThuongShotgunCls: return o.AddComponent<SatThuongShotgunCls>();
    case DealerKind::SatThuongLightningCls: return o.AddComponent<SatThuongLightningCls>();
    case DealerKind::SatThuongLaserCls: return o.AddComponent<SatThuongLaserCls>();
  }
  return nullptr;
}

std::string WeaponCatalog::DealerPath(const WeaponRow& row) {
  const std::string_view prefix = "Weapons/";
  const std::string_view name =
      std::string_view(row.path).starts_with(prefix) ? std::string_view(row.path).substr(prefix.size()) : row.path;
  return "Dealers/" + std::string(name);
}

void WeaponCatalog::Register(const std::vector<WeaponRow>& rows) {
  for (const WeaponRow& row : rows) {
    const DealerKind kind = row.dealer;
    const int team = row.team;
    TemplateRef dealer = ObjectTemplate::Make(DealerPath(row), [kind, team](engine::GameObject& root) {
      root.layer = team == 0 ? LayersMan::Player() : LayersMan::Enemy();
      root.AddComponent<engine::CircleCollider2D>(0.3f)->isTrigger = true;
      AddDealer(root, kind);
    });
    BattleTemplates::Register(DealerPath(row), dealer);
    BattleTemplates::Register(row.path, ObjectTemplate::Make(row.path, [row, dealer](engine::GameObject& root) {
      auto* weapon = root.AddComponent<VukhiCls>();
      weapon->loaiVK = row.kind;
      weapon->atkSpd = row.atkSpd;
      weapon->atkRange = row.atkRange;
      weapon->projSpd = row.projSpd;
      weapon->scaleAtk = row.scaleAtk;
      weapon->knockBack = row.knockBack;
      weapon->satThuongObj = dealer;
    }));
  }
}
