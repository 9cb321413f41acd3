// replay: drives the local game server headless from a script of JSON
// lines and prints one JSON line per event. See README.md.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/DateTime.h"
#include "Engine/PreferenceStore.h"
#include "Replay.h"

namespace {

constexpr const char* kUsage =
    "usage: replay [--store FILE] [--start ISO-TIME] [--seed N] [--language NAME] [--check] [--show-tokens]\n"
    "              [--no-developer-tools] [SCRIPT]\n"
    "       replay --store FILE --show-entry NAME\n"
    "       replay --store FILE --restore-table TABLE TEXT-FILE\n"
    "  --store FILE      the preference store (default :memory:, a fresh private store)\n"
    "  --start ISO-TIME  the clock's fixed start, e.g. 2024-01-01T08:00:00Z\n"
    "  --seed N          seed of the local server's random draws (default 1)\n"
    "  --language NAME   the device's language (default English)\n"
    "  --check           compare each line's \"expect\"; exit 1 on a mismatch\n"
    "  --show-tokens     print access tokens instead of a placeholder\n"
    "  --no-developer-tools  the game's refusal of the developer commands\n"
    "  --show-entry NAME     print the text of the store entry NAME (e.g. LocalServer/GamerData)\n"
    "  --restore-table TABLE TEXT-FILE\n"
    "                        put a repaired table's text back, once every row of it reads\n"
    "  SCRIPT            the script file; standard input when absent or -\n";

// Returns the exit code so that main can leave with "return Usage(...)". The reason and the usage
// go to stderr, which keeps stdout for events; --help prints to stdout instead.
int Usage(const char* why) {
  std::fprintf(stderr, "replay: %s\n%s", why, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  replay::Options options;
  std::optional<std::string> script;
  std::optional<std::string> showEntry;
  std::optional<std::pair<std::string, std::string>> restore;  // table, text file
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it again as an
    // option. Null when the command line ends first; each caller has to test for that.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--store") {
      const char* v = value();
      if (!v) return Usage("--store needs a file");
      options.storePath = v;
    } else if (arg == "--start") {
      const char* v = value();
      // A missing value and one that does not parse both become nullopt and share one message.
      const auto start = v ? engine::DateTime::TryParse(v) : std::nullopt;
      if (!start) return Usage("--start needs an ISO time such as 2024-01-01T08:00:00Z");
      options.start = *start;
    } else if (arg == "--seed") {
      const char* v = value();
      uint64_t seed = 0;
      // For an unsigned target from_chars accepts no minus sign and reports a number beyond 64
      // bits, so "-1" and an overflow both end in the usage text.
      if (!v || std::from_chars(v, v + std::strlen(v), seed).ec != std::errc()) return Usage("--seed needs a number");
      options.seed = seed;
    } else if (arg == "--language") {
      const char* v = value();
      if (!v || !*v) return Usage("--language needs a language name");
      options.language = v;
    } else if (arg == "--check") {
      options.check = true;
    } else if (arg == "--show-tokens") {
      options.showTokens = true;
    } else if (arg == "--no-developer-tools") {
      options.developerTools = false;
    } else if (arg == "--show-entry") {
      const char* v = value();
      if (!v) return Usage("--show-entry needs an entry name");
      showEntry = v;
    } else if (arg == "--restore-table") {
      // Two separate statements fix the order: table first, then file. As arguments of one call
      // they could be evaluated either way round.
      const char* table = value();
      const char* file = value();
      if (!table || !file) return Usage("--restore-table needs a table and a text file");
      restore = std::make_pair(std::string(table), std::string(file));
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      // A lone "-" is let through to the script branch, where it stands for standard input.
      return Usage("unknown option");
    } else if (script) {
      return Usage("one script only");
    } else {
      script = std::string(arg);
    }
  }

  // Store commands start no Session and so no game world; of the other options only --store
  // matters to them. This is decided after the loop, so the order of the arguments is free.
  if (showEntry || restore) {
    if (script || (showEntry && restore)) return Usage("a store command runs alone");
    std::string error;
    // Opening takes the store's lock, as a session does, and store holds it until main returns.
    const auto store = replay::OpenStore(options.storePath, &error);
    if (!store) {
      std::fprintf(stderr, "replay: cannot open the store %s: %s\n", options.storePath.c_str(), error.c_str());
      return 2;
    }
    if (showEntry) return replay::ShowEntry(*store, *showEntry, std::cout, std::cerr);
    // Binary, so that line ends reach the store as they are in the file.
    std::ifstream in(restore->second, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "replay: cannot read %s\n", restore->second.c_str());
      return 2;
    }
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return replay::RestoreTable(*store, restore->first, text, std::cout, std::cerr);
  }

  try {
    // Starts the whole world before the script is opened, and throws when the store or the
    // configuration fails; the handler below turns that into exit code 2. On every return from
    // this block the session is destroyed, which saves the tables.
    replay::Session session(options, std::cout);
    int code = 0;
    if (!script || *script == "-") {
      code = session.RunScript(std::cin);
    } else {
      std::ifstream in(*script);
      if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", script->c_str());
        return 2;
      }
      code = session.RunScript(in);
    }
    // Goes to stderr so that stdout holds nothing but JSON lines. The exit code comes from
    // RunScript alone: with a bad line it is 2 even when expectations failed as well.
    if (session.mismatches() > 0) std::fprintf(stderr, "replay: %d expectation(s) not met\n", session.mismatches());
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "replay: %s\n", e.what());
    return 2;
  }
}
