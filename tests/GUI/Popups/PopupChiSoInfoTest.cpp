// The stat breakdown: the three base rows sum their plain additions, each
// bonus gets a row of its own (held to its stat's cap), empty rows pad the
// table to twelve, and the combat power shows unless the mode is 0.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Runtime.h"
#include "GUI/Popups/MetaPopupOpeners.h"
#include "GUI/Popups/PopupChiSoInfo.h"
#include "GUIManager/PopupManager.h"
#include "BaseGame/ClientPopups.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"

namespace {

// The test writes a cap into the global settings, so a copy is taken when the fixture is built and
// put back in the destructor; without that the cap would stay for later tests.
class PopupChiSoInfoTest : public ::testing::Test {
 protected:
  PopupChiSoInfoTest() { MetaPopupOpeners::Install(); }
  ~PopupChiSoInfoTest() override {
    ConfigManager::GeneralSettings = settings_;
    ClientPopups::Uninstall();
    PopupManager::ClearTemplates();
  }
  engine::Runtime runtime;
  boost::json::value settings_ = ConfigManager::GeneralSettings;
};

TEST_F(PopupChiSoInfoTest, BaseRowsBonusRowsAndPadding) {
  // The line below needs the settings to hold a JSON object, so anything else is replaced by an
  // empty one first.
  if (!ConfigManager::GeneralSettings.is_object()) ConfigManager::GeneralSettings = boost::json::object();
  ConfigManager::GeneralSettings.as_object()[std::string(consts::SetStatCaps)] = boost::json::object{{"CRIT", 40}};
  // Three base rows and ten bonuses make thirteen, one more than the padded size, so the table
  // grows and gets no padding.
  const std::vector<StatMod> tenBonuses(10, StatMod{StatKind::ATK_SPD, ModKind::ADD, 5});
  struct Case {
    const char* what;
    std::vector<StatMod> mods;
    // The row count includes the padding. In the last case three base rows and two bonuses fill
    // five of twelve, which leaves seven empty; its CRIT of 90 is shown as the cap, 40.
    std::size_t rows, empty;
    std::vector<StatMod> first;  // the first rows as shown
  } cases[] = {
      {"no bonus: three base rows, nine empty",
       {{StatKind::HP, ModKind::ADD, 900}, {StatKind::ATK, ModKind::ADD, 50}, {StatKind::ATK, ModKind::ADD, 7}},
       12, 9, {{StatKind::HP, ModKind::ADD, 900}, {StatKind::ATK, ModKind::ADD, 57}, {StatKind::DEF, ModKind::ADD, 0}}},
      {"ten bonuses: thirteen rows, none empty", tenBonuses, 13, 0, {{StatKind::HP, ModKind::ADD, 0}}},
      {"a multiplier of attack is a bonus, not in the sum",
       {{StatKind::ATK, ModKind::ADD, 50}, {StatKind::ATK, ModKind::MUL, 20}, {StatKind::CRIT, ModKind::ADD, 90}},
       12, 7,
       {{StatKind::HP, ModKind::ADD, 0}, {StatKind::ATK, ModKind::ADD, 50}, {StatKind::DEF, ModKind::ADD, 0},
        {StatKind::ATK, ModKind::MUL, 20}, {StatKind::CRIT, ModKind::ADD, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PopupChiSoInfo* popup = PopupChiSoInfo::ShowStats(c.mods, 0);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->rows().size(), c.rows);
    std::size_t empty = 0;
    for (const auto& row : popup->rows()) empty += row.empty ? 1 : 0;
    EXPECT_EQ(empty, c.empty);
    for (std::size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(popup->rows()[i].mod, c.first[i]) << i;
      // Rows 0 to 2 are the base rows, even when their sum is 0, so bonuses start at index 3.
      EXPECT_EQ(popup->rows()[i].bonus, i >= 3) << i;
      EXPECT_FALSE(popup->RowText(i).empty()) << i;
    }
    // Padding comes after the bonuses, so the last row has no text exactly when the case expects
    // empty rows.
    EXPECT_EQ(popup->RowText(c.rows - 1).empty(), c.empty > 0) << "an empty row shows nothing";
    EXPECT_FALSE(popup->powerShown()) << "mode 0: no combat power";
  }
  EXPECT_TRUE(PopupChiSoInfo::ShowStats({}, 1)->powerShown());
}

}  // namespace
