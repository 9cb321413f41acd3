#pragma once
// The battle tool's engine: plays whole battles headless from the game's own
// configuration and prints one line per battle (README.md gives the options
// and the line). On the real road it signs in on the local server, starts
// each battle with the level picker's start request, revives through the
// ad revive request and finishes with the battle counters, so the reward is
// paid as in the game; with a battle record file it plays that record
// without a server.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ShareClientServer/SharedTypes.h"

namespace engine {
class Runtime;
}
struct BattleData;

namespace battletool {

struct Options {
  uint64_t seed = 1;
  int battles = 1;  // seeds seed, seed + 1, ...
  int chapter = 1;
  int level = 0;           // the chapter's 0-based level index
  std::string battleFile;  // a battle record (JSON): played without the server
  std::string hero;        // replaces the record's hero
  std::optional<std::vector<std::string>> weapons;  // replace the record's weapons
  std::optional<std::vector<std::pair<std::string, int32_t>>> pets;  // replace the record's pets (name, level)
  std::string inputFile;   // a recorded stick ("TICK X Y" lines) instead of the bot
  std::string recordFile;  // writes the stick played
  std::string eventsFile;  // writes the event log, one record a line
  int maxTicks = 60 * 60 * 20;
  bool acceptRevives = true;
  std::string storePath = ":memory:";
};

// The local server with a fresh signed-in player and the client's request
// layer on a runtime, wired to the battle as the game wires them: start
// answers, the counters sent as Tk, the finish and the ad revive. The
// server's own draws (the starting weapon's stats, the chests' weapons)
// come from the seed, so a run repeats exactly. Throws
// std::runtime_error when the store cannot be opened or the sign-in fails.
class LocalRoad {
 public:
  explicit LocalRoad(const std::string& storePath = ":memory:", uint64_t seed = 1);
  ~LocalRoad();
  // The start answer's battle record of the level; null when refused.
  Ref<BattleData> StartBattle(int chapter, int level);
  // The battle time played so far: the server's clock goes on by it before the finish.
  void SetPlayed(double seconds);
  engine::Runtime& runtime();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The options of the command line (program name first); nullopt with the
// reason on err for a bad line; `help` set for --help.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err, bool& help);
void PrintUsage(std::ostream& out);

// Plays the battles; one line each on out. Answers the exit code: 0 played,
// 2 bad input (a record or input file that cannot be read, a refused start).
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace battletool
