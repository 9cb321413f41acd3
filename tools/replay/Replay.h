#pragma once
// The replay tool's engine: runs a script of JSON lines against the real
// local server, headless, and writes one JSON line per event (README.md
// gives both formats).

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "Engine/DateTime.h"

namespace engine {
class PreferenceStore;
}
class PropertyList;

namespace replay {

struct Options {
  std::string storePath = ":memory:";
  engine::DateTime start = engine::DateTime(2024, 1, 1, 8, 0, 0);
  uint64_t seed = 1;
  std::string language = "English";  // the device's language
  bool check = false;       // compare the lines' "expect" with what happened
  bool showTokens = false;  // print access tokens instead of a placeholder
  // The local server's developer tools (the level picker): on, as in the
  // developer tool this is; off to see the game's refusal.
  bool developerTools = true;
};

// The keys the client saves after a successful answer of the command, in
// the order of its save requests (one list per request), as its table of
// operations gives them: those of the named operation, else of every
// operation that sends the command, merged list by list. Login answers the
// full-save list UserInfo::ALL_PROPS itself; RequestGetUserInfo saves the
// keys it asked for (request: the request's JSON object); a command the
// client never sends saves every key, as one ordinary list. Throws
// std::runtime_error for an operation that does not exist or sends another
// command.
std::vector<PropertyList> SaveListsFor(const std::string& command, const boost::json::value& request,
                                       std::string_view operation = {});
// Whether the client takes the code as success (it merges and saves): the
// operation's success codes, as above.
bool ClientTakesAsSuccess(const std::string& command, int64_t code, std::string_view operation = {});

// The preference store at path (":memory:": a private one), holding its lock
// as the game does; null with the reason in error when it cannot be opened.
std::shared_ptr<engine::PreferenceStore> OpenStore(const std::string& path, std::string* error);

// The store commands (no script is run):
// Writes the text of the store entry name to out; 0, or 2 when there is
// no such entry.
int ShowEntry(engine::PreferenceStore& store, const std::string& name, std::ostream& out, std::ostream& err);
// Puts text back as the entry of the local server's table of that entry key,
// once it reads as that table with every row readable; 0, or 2 (nothing
// written) with the reason on err. The quarantine entries stay.
int RestoreTable(engine::PreferenceStore& store, const std::string& table, const std::string& text, std::ostream& out,
                 std::ostream& err);

// The text written in place of an access token.
inline constexpr const char* kTokenPlaceholder = "<token>";

class Session {
 public:
  // Opens the store and starts the game world. Throws std::runtime_error
  // when the store cannot be opened or the configuration cannot be loaded.
  Session(Options options, std::ostream& out);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs one script line (its number for the output). False when the line
  // is not a line of the format (reported on the output).
  bool RunLine(int lineNumber, const std::string& text);
  // Runs a whole script; blank lines and lines starting with # are skipped.
  // Answers the exit code: 0, 1 when an expectation failed (check mode),
  // 2 when a line was not of the format.
  int RunScript(std::istream& in);

  int mismatches() const { return mismatches_; }

 private:
  struct World;

  void StartWorld();
  void Restart(bool graceful);
  void RunRequest(int lineNumber, const boost::json::object& line);
  boost::json::value Substitute(const boost::json::value& value) const;
  void Check(int lineNumber, const boost::json::value& expected, const boost::json::value& actual,
             const std::string& path);
  void Emit(const boost::json::object& event);

  Options options_;
  std::ostream& out_;
  std::shared_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<World> world_;
  engine::DateTime clockNow_;  // the local server's clock; moves only on "advance"
  std::map<std::string, boost::json::value> captures_;
  int restarts_ = 0;
  int mismatches_ = 0;
};

}  // namespace replay
