/*
 * Turns a list of stat modifiers into a table. ShowStats opens a fresh popup and calls Fill, which
 * computes the rows and then calls Draw to lay them out inside the panel that Awake built. The
 * rows are kept as data, so RowText can give a row's text whether or not it has been drawn.
 */
#include "GUI/Popups/PopupChiSoInfo.h"

#include <algorithm>

#include "BaseGame/GameClient.h"
#include "Engine/JsonEnum.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/FormatUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "toolkit/UI/UiBuilders.h"
#include "Utils/PelkoGUIExtensions.h"

namespace {

const engine::Color kInk = engine::Color::FromHex(0x3b2a1a);

// Looks up the text under "stat_" plus the enum name. An empty text, or the key itself handed
// back, counts as no translation and gives the bare enum name.
std::string StatName(StatKind stat) {
  const std::string key = "stat_" + engine::EnumName(stat);
  const std::string text = Localization::Get(key, false);
  return text.empty() || text == key ? engine::EnumName(stat) : text;
}

// Replaces the first {0} alone; a format without one comes back unchanged and the value is not
// shown.
std::string Replace0(std::string format, const std::string& value) {
  if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
  return format;
}

}  // namespace

PopupChiSoInfo* PopupChiSoInfo::instance() { return ReplacingPopup<PopupChiSoInfo>::Instance(); }

PopupChiSoInfo* PopupChiSoInfo::ShowStats(std::span<const StatMod> mods, int mode) {
  PopupChiSoInfo* popup = ReplacingPopup<PopupChiSoInfo>::Open();
  if (popup) popup->Fill(mods, mode != 0);
  return popup;
}

void PopupChiSoInfo::Awake() {
  PopupBase::Awake();
  engine::UiRect* root = gameObject().GetComponent<engine::UiRect>();
  if (!root) root = gameObject().AddComponent<engine::UiRect>();
  root->Stretch();
  uibuild::Picture(*root, "ui/white", engine::Color{0, 0, 0, 0.6f});
  gameObject().AddComponent<engine::Button>()->onClick.AddListener([this] { OnCloseBtnClick(); });
  engine::UiRect& panel = uibuild::Box(*root, "Panel", {0.5f, 0.5f}, {0, 0}, {880, 1240});
  uibuild::Picture(panel, "ui/panel", engine::Color::White(), true);
  engine::UiRect& title = uibuild::Area(panel, "Title", {0, 1}, {1, 1}, {30, -110}, {-30, -20});
  uibuild::Label(title, "<b>" + Localization::Get("txt_stats") + "</b>", 60, kInk);
  // The title ends 110 below the panel's top and the table starts 120 below it, which leaves a gap
  // of 10.
  table_ = &uibuild::Area(panel, "Table", {0, 0}, {1, 1}, {50, 40}, {-50, -120}).gameObject();
}

void PopupChiSoInfo::Fill(std::span<const StatMod> mods, bool showPower) {
  // Copied, because the caller's list need only live as long as the call.
  mods_.assign(mods.begin(), mods.end());
  powerShown_ = showPower;
  const GameClient* client = GameClient::instance();
  // Falls back to 0 when there is no client or no player record.
  power_ = client && client->UserInfo && client->UserInfo->Gamer ? client->UserInfo->Gamer->BattlePoint : 0;
  int64_t hp = 0, atk = 0, def = 0;
  for (const StatMod& m : mods_) {
    // ADD 100 and ADD 50 on HP make one base row of 150; a multiplier or buff on HP leaves that
    // sum alone.
    if (m.Mod != ModKind::ADD) continue;
    if (m.Stat == StatKind::HP) hp += m.Val;
    if (m.Stat == StatKind::ATK) atk += m.Val;
    if (m.Stat == StatKind::DEF) def += m.Val;
  }
  rows_.clear();
  rows_.push_back({false, false, {StatKind::HP, ModKind::ADD, hp}});
  rows_.push_back({false, false, {StatKind::ATK, ModKind::ADD, atk}});
  rows_.push_back({false, false, {StatKind::DEF, ModKind::ADD, def}});
  for (const StatMod& m : mods_) {
    if (!m.IsBonus()) continue;
    StatMod shown = m;
    // A negative cap means no limit, while 0 is a real one. With a cap of 50, a value of 80 shows
    // as 50 and 30 stays 30. Only the copy is cut, so mods_ keeps the full value.
    const int64_t cap = ConfigManager::GetStatCap(m.Stat);
    if (cap >= 0 && cap < shown.Val) shown.Val = cap;
    rows_.push_back({false, true, shown});
  }
  while (rows_.size() < kLeastRows) rows_.push_back({});
  Draw();
}

// Indexes past the end and padding rows give an empty text. After the stat's name, MUL 150 reads
// "x150%", BUFF 15 reads "+15%" and a plain addition is the bare number.
std::string PopupChiSoInfo::RowText(std::size_t i) const {
  if (i >= rows_.size() || rows_[i].empty) return {};
  const StatMod& m = rows_[i].mod;
  std::string value = FormatUtils::FormatNumber(m.Val);
  if (m.Mod == ModKind::MUL) value = "x" + value + "%";
  if (m.Mod == ModKind::BUFF) value = "+" + value + "%";
  return StatName(m.Stat) + ": " + value;
}

void PopupChiSoInfo::Draw() {
  engine::GameObject* table = table_.get();
  if (!table) return;
  // Clears the earlier rows, or a second Fill would stack its labels on them.
  PelkoGUIExtensions::DestroyChildren(table->transform());
  auto& rect = *table->GetComponent<engine::UiRect>();
  // Splits the height evenly, with one line more than there are rows for the power. Twelve rows
  // give lines of 1/13 each; more rows make every line thinner instead of running out of the
  // table.
  const float line = 1.f / static_cast<float>(rows_.size() + 1);
  float top = 1.f;
  if (powerShown_) {
    engine::UiRect& power = uibuild::Area(rect, "Power", {0, top - line}, {1, top});
    uibuild::Label(power, "<b>" + Replace0(Localization::Get("txt_combat_power"), FormatUtils::FormatNumber(power_)) + "</b>",
                   44, kInk);
  }
  // The power's line is skipped even when it is hidden, so the rows start at the same height in
  // both modes.
  top -= line;
  for (std::size_t i = 0; i < rows_.size(); ++i, top -= line) {
    engine::UiRect& row = uibuild::Area(rect, "Row" + std::to_string(i + 1), {0, top - line}, {1, top});
    uibuild::Label(row, RowText(i), 40, rows_[i].bonus ? engine::Color::FromHex(0x1f6b2a) : kInk,
                   engine::TextAnchor::MiddleLeft);
  }
}
