#pragma once
// The fields of a damage dealer that the weapon table may set, per kind,
// and the object a carrier leaves behind. A weapon row gives its dealer's
// fields by name; a carrier (a bullet, grenade, balloon or rocket and its
// explosion, the shotgun and its pellets, the fist and its small fists)
// names the dealer it releases, with that dealer's own fields:
//
//   "dealer": "SatThuongLuuDanCls", "settings": {"tocDoNem": 2},
//   "releases": {"dealer": "SatThuongExploseCls", "settings": {"expRange": 2}}
//
// A field a kind does not have, or a value of the wrong type, is a fault of
// the row (WeaponCatalog::Parse).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Battle/BattleEffect/EffectConfig.h"
#include "Engine/Templates/Templates.h"
#include "Battle/SatThuong/SatThuongCls.h"

enum class DealerFieldType { Number, Whole, Flag, Text, Numbers, Effect };

using DealerValue = std::variant<double, bool, std::string, std::vector<float>, EffectConfig>;

struct DealerSetting {
  std::string name;
  DealerValue value;  // of the field's type (a Whole is a double without a fraction)
};

// A dealer template as the table gives it.
struct DealerRecipe {
  DealerKind kind = DealerKind::SatThuongDanBayCls;
  std::vector<DealerSetting> settings;
  std::shared_ptr<const DealerRecipe> releases;  // what it leaves behind, or none
};

struct DealerField {
  std::string_view name;
  DealerFieldType type;
  void (*apply)(SatThuongCls& dealer, const DealerValue& value);
};

class DealerSettings {
 public:
  // The fields the kind has (its bases' fields included).
  static std::span<const DealerField> FieldsOf(DealerKind kind);
  // The field of the kind by name, or null.
  static const DealerField* Find(DealerKind kind, std::string_view name);
  // Whether the kind leaves an object behind (and which field holds it).
  static bool Releases(DealerKind kind);
  // Sets every field of the recipe on the dealer (which is of the recipe's kind).
  static void Apply(SatThuongCls& dealer, const DealerRecipe& recipe);
  // The object a carrier leaves behind; nothing for a kind that releases none.
  static void SetRelease(SatThuongCls& dealer, engine::TemplatePtr released);
};
