/*
 * Checks the table of client operations against the command table and the user data keys. The
 * first two tests and the last walk whole tables, so a new row is covered without a change here,
 * while the others look up operations by name and pin down what they save and which error codes
 * they accept. The exceptions, such as commands only a remote server answers and store grants no
 * operation sends, are listed in the tests and must be kept in step with the tables.
 */
#include "ClientRequests/ClientOperations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/CommandTable.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// Gives the keys in list order, so comparisons also fix the order. The reference wrappers from
// SaveLists convert to the parameter by themselves.
std::vector<std::string> KeysOf(const PropertyList& list) { return list.Keys(); }

TEST(ClientOperationsTest, EveryOperationSendsAKnownCommandAndSavesKnownKeys) {
  // Answered only by a remote server; the local one has no handler.
  const std::set<std::string_view> remote = {"RequestGetServerInfo", "RequestAssetBundlesInfo"};
  // Server tables without a part of their own, saved by name.
  const std::set<std::string_view> tables = {consts::PROP_BATTLE, consts::PROP_BOSS_BATTLE, consts::PROP_TICHLUY};
  std::set<std::string_view> names;
  for (const ClientOperation& op : ClientOperations::All()) {
    SCOPED_TRACE(std::string(op.name));
    EXPECT_TRUE(names.insert(op.name).second) << "named twice";
    EXPECT_TRUE(CommandTable::Find(op.command) || remote.contains(op.command)) << op.command;
    // Holds both ways: an operation of kind Lists must name at least one list, and one of another
    // kind must name none.
    EXPECT_EQ(op.lists.empty(), op.save != SaveKind::Lists);
    for (const PropertyList& list : op.lists) {
      EXPECT_FALSE(list.empty());
      EXPECT_FALSE(list.IsFullSave());
      for (const std::string& key : list)
        EXPECT_TRUE(UserInfo::ALL_PROPS.Contains(key) || tables.contains(key)) << key;
    }
  }
}

TEST(ClientOperationsTest, EveryCommandButTheStoreGrantsIsSentByAnOperation) {
  // The comparison below fails in both directions: when an ordinary command has no operation, and
  // when one of these four gains one.
  const std::set<std::string_view> grants = {"RequestBuyOrderStore", "RequestPurchaseOfferHero",
                                             "RequestPurchasePremiumOffer", "RequestPurchaseFarmerOffer"};
  for (const CommandInfo& command : CommandTable::All())
    EXPECT_EQ(ClientOperations::ForCommand(command.name).empty(), grants.contains(command.name)) << command.name;
}

TEST(ClientOperationsTest, SavesAreTheOperationsOwn) {
  const PropertyList asked{consts::PROP_GAMER, consts::PROP_PETS};
  // An unknown name fails the test and yields no lists. EXPECT is used because ASSERT returns
  // without a value, which a lambda with a result cannot do.
  const auto saves = [&](std::string_view name) {
    const ClientOperation* op = ClientOperations::Find(name);
    EXPECT_NE(op, nullptr) << name;
    return op ? op->SaveLists(asked) : std::vector<std::reference_wrapper<const PropertyList>>{};
  };
  // Login saves the full-save list object itself; RequestGetUserInfo the
  // very list its request asked for.
  for (std::string_view login : {"LoginDevice", "LoginSocial"}) {
    // Addresses are compared, not contents: a copy with the same keys would fail.
    const auto lists = saves(login);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(&lists[0].get(), &UserInfo::ALL_PROPS) << login;
  }
  const auto refresh = saves("RequestGetUserInfo");
  ASSERT_EQ(refresh.size(), 1u);
  // The result refers to the caller's own list, so that list must outlive it.
  EXPECT_EQ(&refresh[0].get(), &asked);
  EXPECT_TRUE(saves("RequestGetServerInfo").empty());

  // The battle operations save the battle list first.
  const auto finish = saves("RequestFinishWorldBoss");
  ASSERT_EQ(finish.size(), 2u);
  EXPECT_EQ(KeysOf(finish[0]), KeysOf(UserInfo::BATTLE_PROPS));
  EXPECT_EQ(KeysOf(finish[1]),
            (std::vector<std::string>{"BossHunt", "WorldBoss", "BossBattleUI"}));
  ASSERT_EQ(saves("RequestExtraRewardBattle").size(), 1u) << "the battle list only";

  // One command, two operations that save differently.
  const auto equips = ClientOperations::ForCommand("RequestEquipPet");
  // Both operations send RequestEquipPet, so the command alone does not tell what to save; only
  // the automatic one adds Progress.
  ASSERT_EQ(equips.size(), 2u);
  EXPECT_EQ(KeysOf(saves("AutoEquipPet")[0]), (std::vector<std::string>{"Gamer", "ListPets", "Progress"}));
  EXPECT_EQ(KeysOf(saves("EquipPet")[0]), (std::vector<std::string>{"Gamer", "ListPets"}));
}

TEST(ClientOperationsTest, SuccessCodes) {
  // The two operations differ in strictness: the usual one also goes on with codes such as
  // NOT_FINISHED_BATTLE, while the purchase with gems accepts OK and nothing else in this table.
  const ClientOperation& usual = *ClientOperations::Find("RequestFinishBattle");
  const ClientOperation& gems = *ClientOperations::Find("RequestBuyOrderByGem");
  struct Case {
    ERROR_CODE code;
    bool usual;
    bool gems;
  } cases[] = {
      {ERROR_CODE::OK, true, true},
      {ERROR_CODE::UNKNOW_ERROR, false, false},
      {ERROR_CODE::INVALIDATE_ACCESS_TOKEN, false, false},
      {ERROR_CODE::DISPLAY_MESSAGE, false, false},
      {ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT, false, false},
      {ERROR_CODE::CONFIG_VERSION_INVALID, false, false},
      {ERROR_CODE::GAME_VERSION_INVALID, false, false},
      {ERROR_CODE::IAP_PACKAGE_NOT_TRUE, true, false},
      {ERROR_CODE::IAP_TRANSACTION_EXISTED, true, false},
      {ERROR_CODE::INVALID_REQUEST, false, false},
      {ERROR_CODE::NOT_FINISHED_BATTLE, true, false},
      {ERROR_CODE::INVALID_INSTALL, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(usual.TakesAsSuccess(c.code), c.usual) << static_cast<int>(c.code);
    EXPECT_EQ(gems.TakesAsSuccess(c.code), c.gems) << static_cast<int>(c.code);
  }
}

}  // namespace

namespace {

TEST(ClientOperationsTest, EachRowsStepReadsItsCommandsAnswer) {
  for (const ClientOperation& op : ClientOperations::All()) {
    // Operations without a step have no answer to read. One with a step must have a command, and
    // the assertion guards the reads through it below.
    if (!op.step) continue;
    const CommandInfo* command = op.Command();
    ASSERT_NE(command, nullptr) << op.name;
    // The record type the step expects must be the one its command answers with.
    EXPECT_EQ(*op.step.answer, command->response->Type()) << op.name << " reads another record than "
                                                         << command->response->Name();
  }
}

}  // namespace
