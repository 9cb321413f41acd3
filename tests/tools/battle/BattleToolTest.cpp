// The battle tool on the real road: signed in on the local server, the
// level started with its request, played by the bot, finished with the
// battle counters and paid.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "BattleTool.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Args(std::initializer_list<const char*> args) {
  std::vector<std::string> out{"battle"};
  for (const char* a : args) out.emplace_back(a);
  return out;
}

TEST(BattleToolTest, TheBotWinsTheFirstLevelOfChapterOneThroughTheLocalServer) {
  TempDir dir{"battle-tool"};
  const std::string record = (dir.path() / "stick.txt").string();
  battletool::Options options;
  options.recordFile = record;
  std::ostringstream out, err;
  ASSERT_EQ(battletool::Run(options, out, err), 0) << err.str();
  const std::string line = out.str();
  EXPECT_EQ(line.rfind("win ", 0), 0u) << line;
  EXPECT_NE(line.find(" waves=3 "), std::string::npos) << "every wave of the level started: " << line;
  EXPECT_NE(line.find("reward=Gold:"), std::string::npos) << "the finish answer pays the level's reward: " << line;

  // The recorded stick, played again, plays the same battle.
  options.recordFile.clear();
  options.inputFile = record;
  std::ostringstream replayed;
  ASSERT_EQ(battletool::Run(options, replayed, err), 0) << err.str();
  // The same line but the wall time per tick: the local server's draws repeat too.
  const auto figures = [](std::string text) {
    const std::size_t at = text.find(" ms/tick=");
    return text.erase(at, text.find(' ', at + 1) - at);
  };
  EXPECT_EQ(figures(replayed.str()), figures(line));
}

TEST(BattleToolTest, FourPetsTakenAlongEachActAsTheEventLogTells) {
  TempDir dir{"battle-tool-pets"};
  battletool::Options options;
  options.seed = 3;
  options.eventsFile = (dir.path() / "events.txt").string();
  options.pets = {{"Pet_Chuot", 1}, {"Pet_Ech", 1}, {"Pet_Ho", 1}, {"Pet_Rong", 1}};
  std::ostringstream out, err;
  ASSERT_EQ(battletool::Run(options, out, err), 0) << err.str();
  // Lines: frame, kind, unit, team, a (the pet's kind), b (its place in the list), x, y.
  std::map<std::string, std::set<long long>> pets;  // event kind -> the pets it was told of
  std::ifstream events(options.eventsFile);
  for (std::string line; std::getline(events, line);) {
    std::istringstream fields(line);
    long long frame, unit, team, a, b;
    std::string kind;
    fields >> frame >> kind >> unit >> team >> a >> b;
    if (kind.rfind("Pet", 0) == 0) pets[kind].insert(b);
  }
  const std::set<long long> all{0, 1, 2, 3};
  EXPECT_EQ(pets["PetAppeared"], all) << out.str();
  EXPECT_EQ(pets["PetActed"], all) << out.str();
  EXPECT_EQ(pets["PetHidden"], all) << out.str();
}

TEST(BattleToolTest, BadOptionsAreRefusedWithTheirReason) {
  const std::vector<std::string> bad[] = {
      Args({"--seed", "x"}), Args({"--level", "-1"}), Args({"--battles", "0"}), Args({"--chapter"}),
      Args({"--what", "1"}), Args({"--pets", "Pet_Ca:0"}), Args({"--pets", "Pet_Ca:x"}),
  };
  for (const auto& args : bad) {
    std::ostringstream err;
    bool help = false;
    EXPECT_FALSE(battletool::ParseOptions(args, err, help)) << args[1];
    EXPECT_NE(err.str().find(args[1]), std::string::npos) << err.str();
  }
  std::ostringstream err;
  bool help = false;
  const auto options =
      battletool::ParseOptions(Args({"--seed", "7", "--chapter", "2", "--level", "3", "--weapons", "KiemGo,,SungLuc",
                                     "--pets", "Pet_Ca:3,Pet_Soi", "--decline-revives"}),
                               err, help);
  ASSERT_TRUE(options) << err.str();
  EXPECT_EQ(options->seed, 7u);
  EXPECT_EQ(options->chapter, 2);
  EXPECT_EQ(options->level, 3);
  EXPECT_EQ(*options->weapons, (std::vector<std::string>{"KiemGo", "", "SungLuc"}));
  EXPECT_EQ(*options->pets, (std::vector<std::pair<std::string, int32_t>>{{"Pet_Ca", 3}, {"Pet_Soi", 1}}));
  EXPECT_FALSE(options->acceptRevives);

  std::ostringstream out;
  battletool::Options missing;
  missing.battleFile = "/nonexistent/battle.json";
  EXPECT_EQ(battletool::Run(missing, out, err), 2);
  EXPECT_NE(err.str().find("cannot read"), std::string::npos);
}

}  // namespace
