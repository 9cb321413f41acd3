/*
 * Turns a command line into a series of headless battles and prints a report line for each.
 * ParseOptions fills an Options, and Run reads the input files, then either builds a LocalRoad,
 * which signs in on the local server and hands out battle records, or loads the configuration
 * alone for a record from a file. For each seed it reseeds the generators, applies the overrides
 * to the record and ticks the battle to its end. Much of the state is process-wide (hooks, current
 * store, seed override), so set-up must come before the first battle and is undone at the end.
 */
#include "BattleTool.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "BaseGame/ClientBattleHooks.h"
#include "BaseGame/ClientScene.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Battle/BattleHooks.h"
#include "Battle/BattleRandom.h"
#include "Battle/Headless/BattleBot.h"
#include "Battle/Headless/BattleContent.h"
#include "Battle/Headless/HeadlessBattle.h"
#include "Battle/Headless/RecordedBattleInput.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Engine/DateTime.h"
#include "Engine/Json.h"
#include "Engine/JsonEnum.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "FakeServer/Database/ObjectId.h"
#include "FakeServer/GameServer/DeveloperTools.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace battletool {
namespace {

constexpr const char* kUsage =
    "usage: battle [--seed N] [--battles N] [--chapter C] [--level L] [--battle FILE] [--hero NAME]\n"
    "              [--weapons A,B,...] [--pets P:L,...] [--input FILE] [--record FILE] [--events FILE]\n"
    "              [--ticks N] [--decline-revives] [--store FILE]\n"
    "  --seed N          the battle's seed (default 1); with --battles, the first of N seeds\n"
    "  --battles N       play N battles, seeds N, N + 1, ... (default 1)\n"
    "  --chapter C       the chapter (default 1)\n"
    "  --level L         the chapter's 0-based level index (default 0)\n"
    "  --battle FILE     a battle record (JSON) played without the local server\n"
    "  --hero NAME       the hero instead of the record's\n"
    "  --weapons A,B     the weapons instead of the record's, one per slot (empty: none)\n"
    "  --pets P:L,...    the pets (name:level, level 1 without one) instead of the record's\n"
    "  --input FILE      a recorded stick, lines \"TICK X Y\", instead of the bot\n"
    "  --record FILE     write the stick played, in the --input format\n"
    "  --events FILE     write the event log, one record a line\n"
    "  --ticks N         stop after N ticks of 1/60 s (default 72000)\n"
    "  --decline-revives the bot declines every revive (default: it takes them)\n"
    "  --store FILE      the local server's preference store (default :memory:)\n";

// Limits on waiting, counted in runtime steps: the first for an answer of the local server, the
// second for the hero to appear after a battle's start. They keep a request that is never answered
// from hanging the tool.
constexpr int kMaxRequestFrames = 600;
constexpr int kMaxBattleLoadFrames = 120;

// The whole text must be the number: "12x", "", "+5" and a value too large for T all fail, and so
// does "-1" for an unsigned T. After a failure out may still have changed ("12x" leaves 12), so
// callers must not use it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Nine significant digits are enough to tell any two floats apart, so event logs of two runs can
// be compared as text.
void WriteEvent(std::ostream& out, const BattleEvent& e) {
  char line[160];
  std::snprintf(line, sizeof line, "%d %s %d %d %lld %lld %.9g %.9g\n", e.frame,
                std::string(engine::EnumName(e.kind)).c_str(), e.unit, e.team, static_cast<long long>(e.a),
                static_cast<long long>(e.b), static_cast<double>(e.x), static_cast<double>(e.y));
  out << line;
}

// Gives "name:amount" pairs joined by commas, as in "A:50,B:10". Without an answer or a reward the
// text is empty, and Run then leaves the field off the line.
std::string RewardText(const Ref<BattleData>& answer) {
  if (!answer || !answer->reward) return {};
  std::string text;
  for (const auto& [name, amount] : *answer->reward)
    text += (text.empty() ? "" : ",") + name + ":" + std::to_string(amount);
  return text;
}

}  // namespace

// Members are built from top to bottom and destroyed in reverse, so the runtime, store and clock
// exist before the scene and outlive it. Keep the scene below them.
struct LocalRoad::State {
  engine::Runtime runtime;
  std::shared_ptr<engine::PreferenceStore> store;
  // Starts at a fixed moment and moves only when told to, so results do not depend on the day the
  // tool is run.
  TimeUtils::FrozenClock clock{engine::DateTime(2024, 1, 1, 8, 0, 0)};
  ConfigManager::ScopedState config;
  BattleHooks::Scoped hooks;
  ClientBattleHooks::Scoped clientHooks;
  ClientScene scene;
  // The mailbox between the startBattle hook, which fills it, and StartBattle, which waits for it.
  Ref<BattleData> started;
  double played = 0;

  // Tests done before each step, so a request already answered costs no step. It gives no sign of
  // having run out of steps; the caller must look at its own result.
  template <class F>
  void StepUntil(F&& done) {
    for (int i = 0; i < kMaxRequestFrames && !done(); ++i) runtime.Step(HeadlessBattle::kStep);
  }
};

LocalRoad::LocalRoad(const std::string& storePath, uint64_t seed) : state_(std::make_unique<State>()) {
  State& s = *state_;
  // Both generators are seeded before the scene is built and the player signs in, so that whatever
  // these draw comes from the seed as well.
  RandomUtils::Seed(seed);
  ObjectId::Seed(seed);
  std::string error;
  s.store = engine::PreferenceStore::Open(storePath, &error);
  if (!s.store) throw std::runtime_error("cannot open the store " + storePath + ": " + error);
  engine::PreferenceStore::SetCurrent(s.store);
  DeveloperTools::SetEnabled(true);  // the level picker's start
  ConfigManager::LoadAll();
  s.scene = ClientScene::Build(false);
  // The answer may come some steps later through the callback. If none comes, ok is still false,
  // so a timeout ends in the same exception as a refusal.
  bool signedIn = false, ok = false;
  s.scene.layer->LoginDevice("battle-tool", [&](bool success) {
    signedIn = true;
    ok = success;
  });
  s.StepUntil([&] { return signedIn; });
  if (!ok) throw std::runtime_error("the local server refused the sign-in");

  // The hooks keep a reference to the State, which lives on the heap behind state_ and so stays in
  // place as long as the road does.
  ClientBattleHooks::Get().startBattle = [&s](const Ref<BattleData>& b) { s.started = b; };
  ClientBattleHooks::Get().battleCounters = []() -> MapRef<std::string, int64_t> {
    // Outside a battle there is no manager, and the answer is null rather than an empty map.
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    if (!manager) return nullptr;
    auto counters = NewMap<std::string, int64_t>();
    for (const auto& [key, value] : manager->GetCounters()) (*counters)[key] = value;
    return counters;
  };
  ServerLayer* layer = s.scene.layer;
  BattleHooks::Get().requestFinish = [&s, layer](const BattleData& battle, int result, const BattleHooks::Counters&,
                                                  std::function<void(bool, Ref<BattleData>)> done) {
    // The clock must move before the request goes out, so that the server sees the battle's length
    // as passed: after 95.5 s of play it stands 95.5 s later. It is not set back, so time adds up
    // over several battles.
    s.clock.Advance(engine::TimeSpan::FromSeconds(s.played));
    layer->RequestFinishBattle(battle.ID.value_or(""), result,
                               [done](bool ok, const Ref<BattleData>& answer) { done(ok, answer); });
  };
  // Only success or failure goes back to the battle; the record in the answer is dropped.
  BattleHooks::Get().requestRevive = [layer](const BattleData& battle, std::function<void(bool)> done) {
    layer->RequestHoiSinhAds(battle.ID.value_or(""), std::string(engine::EnumName(battle.Mod)),
                             [done](bool ok, const Ref<BattleData>&) { done(ok); });
  };
}

LocalRoad::~LocalRoad() {
  // The state goes first, while the store is still the current one; only then are the process-wide
  // settings cleared.
  state_.reset();
  DeveloperTools::SetEnabled(false);
  engine::PreferenceStore::SetCurrent(nullptr);
}

Ref<BattleData> LocalRoad::StartBattle(int chapter, int level) {
  State& s = *state_;
  // Clears the last battle's record, which would otherwise end the wait at once and be returned
  // again. A refusal and a timeout both leave null.
  s.started = nullptr;
  s.scene.layer->RequestStartCheatBattle(chapter, level);
  s.StepUntil([&] { return s.started != nullptr; });
  return s.started;
}

// Replaces the value and does not add to it. Run calls it after each tick with the battle's total
// so far, because the finish request is sent from within a tick and reads it then.
void LocalRoad::SetPlayed(double seconds) { state_->played = seconds; }

engine::Runtime& LocalRoad::runtime() { return state_->runtime; }

void PrintUsage(std::ostream& out) { out << kUsage; }

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err, bool& help) {
  Options o;
  help = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like: "--hero --seed" makes "--seed" the hero.
    // Null at the end of the line.
    const auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    // arg still refers to the option itself even after value() has moved i, so the message names
    // the option and not its value.
    const auto bad = [&](const char* why) {
      err << "battle: " << arg << " " << why << "\n";
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      // Returns at once, so anything after --help goes unchecked.
      help = true;
      return o;
    }
    // Options without a value have to be handled above the call of value(), or they would swallow
    // the next argument.
    if (arg == "--decline-revives") {
      o.acceptRevives = false;
      continue;
    }
    const std::string* v = value();
    if (!v) return bad("needs a value");
    if (arg == "--seed") {
      if (!ParseNumber(*v, o.seed)) return bad("needs a whole number");
    } else if (arg == "--battles") {
      if (!ParseNumber(*v, o.battles) || o.battles < 1) return bad("needs a number of at least 1");
    } else if (arg == "--chapter") {
      if (!ParseNumber(*v, o.chapter) || o.chapter < 0) return bad("needs a chapter number");
    } else if (arg == "--level") {
      if (!ParseNumber(*v, o.level) || o.level < 0) return bad("needs a 0-based level index");
    } else if (arg == "--ticks") {
      if (!ParseNumber(*v, o.maxTicks) || o.maxTicks < 1) return bad("needs a number of at least 1");
    } else if (arg == "--battle") {
      o.battleFile = *v;
    } else if (arg == "--hero") {
      o.hero = *v;
    } else if (arg == "--weapons") {
      // Position is the slot, so an empty name in the middle is kept: "A,,B" gives three entries.
      // An empty argument gives an empty list, which still replaces the record's weapons, by none;
      // a comma at the end adds no slot.
      std::vector<std::string> names;
      std::stringstream list(*v);
      for (std::string name; std::getline(list, name, ',');) names.push_back(name);
      o.weapons = names;
    } else if (arg == "--pets") {
      std::vector<std::pair<std::string, int32_t>> pets;
      std::stringstream list(*v);
      for (std::string item; std::getline(list, item, ',');) {
        // Empty items are skipped, as pets have no slots: "A:3,,B" gives A at level 3 and B at
        // level 1. "A:" and "A:0" are refused.
        if (item.empty()) continue;
        const std::size_t colon = item.find(':');
        int32_t level = 1;
        if (colon != std::string::npos && (!ParseNumber(item.substr(colon + 1), level) || level < 1))
          return bad("needs name:level pairs with a level of at least 1");
        pets.emplace_back(item.substr(0, colon), level);
      }
      o.pets = pets;
    } else if (arg == "--input") {
      o.inputFile = *v;
    } else if (arg == "--record") {
      o.recordFile = *v;
    } else if (arg == "--events") {
      o.eventsFile = *v;
    } else if (arg == "--store") {
      o.storePath = *v;
    } else {
      err << "battle: unknown option " << arg << "\n";
      return std::nullopt;
    }
  }
  return o;
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
  // The tool's own noise (asset warnings of a headless run) stays out of its lines.
  engine::ScopedLogCapture quiet;
  // Input files are read before anything is set up, so a wrong path ends the run with 2 before a
  // server or a battle exists.
  std::optional<RecordedBattleInput> recorded;
  Ref<BattleData> fromFile;
  try {
    if (!options.inputFile.empty()) {
      std::ifstream in(options.inputFile);
      if (!in) throw std::runtime_error("cannot read " + options.inputFile);
      recorded = RecordedBattleInput::Read(in);
    }
    if (!options.battleFile.empty()) fromFile = engine::FromJson<Ref<BattleData>>(ReadFile(options.battleFile));
  } catch (const std::exception& e) {
    err << "battle: " << e.what() << "\n";
    return 2;
  }
  std::ofstream events, record;
  if (!options.eventsFile.empty()) events.open(options.eventsFile);
  if (!options.recordFile.empty()) record.open(options.recordFile);
  if ((!options.eventsFile.empty() && !events) || (!options.recordFile.empty() && !record)) {
    // A stream that was never opened still tests good, so a good events stream here means that the
    // record file is the one that failed.
    err << "battle: cannot write " << (events ? options.recordFile : options.eventsFile) << "\n";
    return 2;
  }

  // Declared before the road, so they are destroyed after it.
  BattleHooks::Scoped hooks;
  ClientBattleHooks::Scoped clientHooks;
  std::unique_ptr<LocalRoad> road;
  std::unique_ptr<ConfigManager::ScopedState> config;
  try {
    if (fromFile) {
      // Only a battle from a file needs this; LocalRoad holds a configuration state of its own and
      // loads it itself.
      config = std::make_unique<ConfigManager::ScopedState>();
      ConfigManager::LoadAll();
    } else {
      road = std::make_unique<LocalRoad>(options.storePath, options.seed);
    }
  } catch (const std::exception& e) {
    err << "battle: " << e.what() << "\n";
    return 2;
  }
  BattleContent::RegisterMissing();

  for (int n = 0; n < options.battles; ++n) {
    // Seed 5 with three battles plays 5, 6 and 7. The battle generators are set anew for each, so
    // a battle's draws do not depend on how many the one before it took. The local server was
    // seeded once, when the road was built.
    const uint64_t seed = options.seed + static_cast<uint64_t>(n);
    BattleRandom::SetSeedOverride(seed);
    engine::Random::InitState(seed);
    // The file's record is copied for each battle, so the changes made to one do not carry over to
    // the next.
    Ref<BattleData> battle = fromFile ? New<BattleData>(*fromFile) : road->StartBattle(options.chapter, options.level);
    if (!battle) {
      err << "battle: the local server refused the start of chapter " << options.chapter << ", level "
          << options.level << "\n";
      BattleRandom::SetSeedOverride(std::nullopt);
      return 2;
    }
    if (!options.hero.empty()) battle->hero = options.hero;
    if (options.weapons) {
      // The list is replaced whole, so a shorter one leaves none of the record's weapons in the
      // later slots.
      battle->vuKhi = NewList<Text>({});
      for (const std::string& w : *options.weapons) battle->vuKhi->push_back(w);
    }
    if (options.pets) {
      battle->pets = NewMap<std::string, int32_t>();
      // A pet named twice keeps the level given last.
      for (const auto& [name, level] : *options.pets) battle->pets->insert_or_assign(name, level);
    }

    // With the local server the battle runs on the road's own runtime, so the steps that move the
    // battle also bring in the server's answers.
    HeadlessBattle run(road ? &road->runtime() : nullptr);
    if (events) run.SetEventSink([&](const BattleEvent& e) { WriteEvent(events, e); });
    BattleBot bot(options.acceptRevives);
    BattleInput& player = recorded ? static_cast<BattleInput&>(*recorded) : bot;
    // Wraps whichever input plays, bot or recording, so --record works with both.
    RecordingBattleInput recording(player);
    run.Start(battle);
    for (int i = 0; i < kMaxBattleLoadFrames && !run.manager().GetHero(); ++i) run.runtime().Step(HeadlessBattle::kStep);
    // The finish request is answered a few frames after the end opens: the
    // battle has ended once it is.
    while (run.ticks() < options.maxTicks && run.Tick(recording))
      if (road) road->SetPlayed(run.Report().simulatedSeconds);
    const HeadlessBattleReport report = run.Report();
    std::string line = report.Line() + " seed=" + std::to_string(seed);
    if (const std::string reward = RewardText(report.answer); !reward.empty()) line += " reward=" + reward;
    // Flushed at once, so the lines of finished battles are out even if a later one fails.
    out << line << "\n" << std::flush;
    // All battles write to the same open stream, so their sticks follow one another in the file.
    if (record) RecordedBattleInput::Write(record, recording.changes());
    if (recorded) recorded->Rewind();  // each battle replays from the start
  }
  BattleRandom::SetSeedOverride(std::nullopt);
  return 0;
}

}  // namespace battletool
