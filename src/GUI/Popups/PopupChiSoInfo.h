#pragma once
// The stat breakdown, in its least form: a table of the hero's stats from
// a list of stat modifiers. Three base rows first (HP, attack, defence:
// the sums of their plain additions), then one row per bonus modifier (a
// stat beyond defence, or a multiplier or buff of any), its value held to
// the stat's cap when it has one; padded with empty rows to twelve. Above
// the table the player's combat power, unless the mode is 0 (the battle's
// own stats have none). A touch anywhere closes it.
//
//   PopupChiSoInfo::ShowStats(mods, 0);
//
// Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class PopupChiSoInfo : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupChiSoInfo";
  static constexpr std::size_t kLeastRows = 12;

  struct Row {
    bool empty = true;
    bool bonus = false;
    StatMod mod;
  };

  // Reads the list during the call; an open breakdown is replaced.
  static PopupChiSoInfo* ShowStats(std::span<const StatMod> mods, int mode);
  static PopupChiSoInfo* instance();

  void Fill(std::span<const StatMod> mods, bool showPower);

  const std::vector<Row>& rows() const { return rows_; }
  bool powerShown() const { return powerShown_; }
  // The text of row i as shown (empty for an empty row).
  std::string RowText(std::size_t i) const;

 protected:
  void Awake() override;

 private:
  void Draw();

  std::vector<StatMod> mods_;
  std::vector<Row> rows_;
  bool powerShown_ = false;
  int64_t power_ = 0;
  engine::WeakRef<engine::GameObject> table_;
};
