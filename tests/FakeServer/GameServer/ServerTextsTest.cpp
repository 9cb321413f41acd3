// The local server's refusal messages and its loading text are in the
// shipped localisation table, in every language.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"

namespace {

// Checks two things for each key: that the table has it at all, and that its text is not empty in
// any known language. The sold-out text must also keep its placeholder.
TEST(ServerTextsTest, EveryMessageKeyHasATextInEveryLanguage) {
  Localization::Reset();
  {
    engine::ScopedLogCapture log;
    ConfigManager::LoadLocalization(consts::LocalizationAsset);
    // Anything logged above or below Info while the table loads fails the test, even if all the
    // texts turn out to be there.
    for (const auto& entry : log.entries())
      if (entry.level != engine::LogLevel::Info) ADD_FAILURE() << "loading logged: " << entry.text;
  }
  const std::string_view keys[] = {
      FakeGameServer::kLoadingTextKey, consts::MsgGeneralFailure, consts::MsgAccountUnreadable,
      consts::MsgInvalidName, consts::MsgInvalidRequest,
      consts::MsgInvalidRequestCode, consts::MsgNotEnoughEnergy, consts::MsgMissingLevel, consts::MsgAlreadyFinished,
      consts::MsgNotEnoughGems, consts::MsgNotEnoughGold, consts::MsgUnavailable, consts::MsgMissingBoss,
      consts::MsgNoRunsLeft, consts::MsgNotEnoughLampTickets, consts::MsgLampUpgrading, consts::MsgLampMaxLevel,
      consts::MsgLevelOutOfTable, consts::MsgLampExpFull, consts::MsgNotEnoughLampExp, consts::MsgItemNotFound,
      consts::MsgNoPurchasesLeftToday, consts::MsgDataMissing, consts::MsgNotInConfig, consts::MsgAlreadyClaimed,
      consts::MsgNotYetDefeated, consts::MsgNoIdleReward, consts::MsgHeroAlreadyOwned, consts::MsgHeroNotOwned,
      consts::MsgNoTriesLeft, consts::MsgNoAdDrawsLeft, consts::MsgNotEnoughCards, consts::MsgSoldOut,
      consts::MsgNotEnough, consts::MsgPlotLocked, consts::MsgPlotBusy, consts::MsgNothingPlanted,
      consts::MsgNotGrownYet, consts::MsgOpenEarlierPlotFirst, consts::MsgCannotOpenPlot, consts::MsgFeatureLocked,
      consts::MsgNoPestYet, consts::MsgNoMoreToday, consts::MsgBottleFull, consts::MsgMaximumReached,
      consts::MsgWorldBossClosed};
  // Findings are collected and reported together at the end, so one run shows all of them.
  std::vector<std::string> faults;
  const std::vector<std::string> languages = Localization::knownLanguages();
  // With no languages the loop below would check nothing and the test would pass.
  ASSERT_FALSE(languages.empty());
  for (std::string_view key : keys)
    if (!Localization::Has(key)) faults.push_back("no text for " + std::string(key));
  for (const std::string& lang : languages) {
    // Switches the language for the whole process, which is why the test ends with a Reset.
    Localization::set_language(lang);
    // Keys without an entry were noted above and are skipped here, or they would be reported again
    // for each language.
    for (std::string_view key : keys)
      if (Localization::Has(key) && Localization::Get(key, false).empty())
        faults.push_back(std::string(key) + " is empty in " + lang);
    // The server formats this text with the package name, which takes the place of {0}; without it
    // the player could not tell which offer is sold out.
    if (Localization::Get(consts::MsgSoldOut).find("{0}") == std::string::npos)
      faults.push_back("the sold-out text names no offer in " + lang);
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
  Localization::Reset();
}

}  // namespace
