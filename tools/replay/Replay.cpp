/*
 * Plays a script of JSON lines against a game world that runs inside this process, and writes each
 * result as a JSON event. RunScript hands lines to RunLine, which sends a request, moves the clock
 * or restarts the world. RunRequest fills in captured values, steps frames until an answer comes,
 * does the client's part (identity, saves), and in check mode passes the answer to Check. The
 * store, clock, captures and mismatch count belong to Session and outlive a World, so a restart
 * continues on the same data. The current store, the clock and the developer tools switch are
 * process-wide: the constructor sets them before the first world starts, and the destructor resets
 * them after the last one is gone.
 */
#include "Replay.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "BaseGame/GameClient.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/ObjectId.h"
#include "FakeServer/GameServer/DeveloperTools.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace replay {
namespace {

namespace json = boost::json;

// Engine time per frame, in seconds. It is separate from clockNow_: stepping frames does not move
// the server's clock.
constexpr double kFrame = 1.0 / 60;
// Frames a request may take before its answer; the local server answers in one.
constexpr int kMaxFramesPerRequest = 8;

// The identity keys GIDRequest::UpdateGIDData fills, in its order.
constexpr std::string_view kIdentityKeys[] = {"GID", "token", "ver", "configVer", "platform", "lang", "rqTime"};

// Every string member named Token or token, replaced.
void HideTokens(json::value& value) {
  // Only values are replaced and no key is added or removed, so the loops can go on over the same
  // tree. A token member that is not a string, such as null, keeps its value.
  if (auto* object = value.if_object()) {
    for (auto& [key, member] : *object) {
      if ((key == "Token" || key == "token") && member.is_string())
        member = kTokenPlaceholder;
      else
        HideTokens(member);
    }
  } else if (auto* array = value.if_array()) {
    for (auto& element : *array) HideTokens(element);
  }
}

// The member at a dotted path ("UInfo.GTTGs.0.Val"); null when missing.
const json::value* At(const json::value& root, std::string_view path) {
  // Each turn cuts one part off the front of path: "UInfo.GTTGs.0.Val" looks up UInfo, then GTTGs,
  // then element 0, then Val. An empty path gives root itself. The result points into root and
  // lives no longer than it.
  const json::value* node = &root;
  while (!path.empty() && node) {
    const size_t dot = path.find('.');
    const std::string_view part = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (const auto* object = node->if_object()) {
      node = object->if_contains(part);
    } else if (const auto* array = node->if_array()) {
      size_t index = 0;
      for (const char c : part) {
        if (c < '0' || c > '9') return nullptr;
        index = index * 10 + static_cast<size_t>(c - '0');
      }
      // Without the test for an empty part, "list..x" would read as element 0, because index
      // starts at 0.
      node = part.empty() || index >= array->size() ? nullptr : &(*array)[index];
    } else {
      node = nullptr;
    }
  }
  return node;
}

// Boost.JSON keeps a number as int64, uint64 or double, and a script may write 5 where the server
// holds 5.0. One double on either side makes both compare as doubles, so these two are equal;
// integers are compared without that rounding.
bool SameNumber(const json::value& a, const json::value& b) {
  if (!a.is_number() || !b.is_number()) return false;
  if (a.is_double() || b.is_double()) return a.to_number<double>() == b.to_number<double>();
  if (a.is_uint64() || b.is_uint64()) return a.to_number<uint64_t>() == b.to_number<uint64_t>();
  return a.as_int64() == b.as_int64();
}

// An object with further members beside "$same" is not this form and is matched as an ordinary
// pattern.
bool IsSameForm(const json::object& object) {
  return object.contains("$same") && (object.size() == 1 || (object.size() == 2 && object.contains("$ignore")));
}

// Members that "$same" does not compare: access tokens always, plus the
// names listed in "$ignore".
std::vector<std::string> IgnoredNames(const json::object& sameForm) {
  std::vector<std::string> names{"Token", "token"};
  if (const auto* list = sameForm.if_contains("$ignore"); list && list->is_array())
    for (const auto& name : list->get_array())
      if (name.is_string()) names.emplace_back(name.get_string());
  return names;
}

// The first place where a and b differ (numbers by value, arrays in order,
// objects with the same members), as a dotted path below path; nothing when
// they are the same.
std::optional<std::string> FirstDifference(const json::value& a, const json::value& b,
                                           const std::vector<std::string>& ignored, const std::string& path) {
  // The path grows by one dotted part per level, so a difference in UInfo's GID comes back as
  // ".UInfo.GID" when the caller starts with "". A difference at the root is then an optional
  // holding "", which is not the same as nullopt.
  const auto* oa = a.if_object();
  const auto* ob = b.if_object();
  if (oa && ob) {
    auto skip = [&](std::string_view key) {
      return std::find(ignored.begin(), ignored.end(), key) != ignored.end();
    };
    for (const auto& [key, value] : *oa) {
      if (skip(key)) continue;
      const json::value* other = ob->if_contains(key);
      if (!other) return path + "." + std::string(key);
      if (auto d = FirstDifference(value, *other, ignored, path + "." + std::string(key))) return d;
    }
    // The first pass finds members of a that b lacks or holds differently. This second one finds
    // members only b has, so an extra member is reported only when the rest agrees.
    for (const auto& [key, value] : *ob)
      if (!skip(key) && !oa->contains(key)) return path + "." + std::string(key);
    return std::nullopt;
  }
  const auto* aa = a.if_array();
  const auto* ab = b.if_array();
  if (aa && ab) {
    // Lengths are compared first because the loop indexes both arrays by aa's size. Check
    // recognises the ".$length" ending.
    if (aa->size() != ab->size()) return path + ".$length";
    for (std::size_t i = 0; i < aa->size(); ++i)
      if (auto d = FirstDifference((*aa)[i], (*ab)[i], ignored, path + "." + std::to_string(i))) return d;
    return std::nullopt;
  }
  if (a.is_number() && b.is_number()) return SameNumber(a, b) ? std::nullopt : std::optional<std::string>(path);
  // Values of different kinds, such as an object against an array, also end here and count as
  // different.
  return a == b ? std::nullopt : std::optional<std::string>(path);
}

// True when actual holds what expected asks for (README.md: expectations).
bool Matches(const json::value& expected, const json::value& actual) {
  // The special forms are tested before the general ones. Further down, "*" would be compared as a
  // plain text and "$same" looked up as a member name.
  if (const auto* s = expected.if_string(); s && *s == "*") return !actual.is_null();
  if (const auto* object = expected.if_object(); object && IsSameForm(*object))
    return !FirstDifference(object->at("$same"), actual, IgnoredNames(*object), "");
  if (const auto* object = expected.if_object()) {
    if (object->size() == 1 && object->contains("$length")) {
      const auto* array = actual.if_array();
      // Goes through SameNumber so that a length written as 3 or 3.0 both fit an array of three.
      return array && SameNumber((*object).at("$length"), json::value(static_cast<int64_t>(array->size())));
    }
    if (object->size() == 1 && object->contains("$absent")) return false;  // only reached for a present member
    const auto* have = actual.if_object();
    if (!have) return false;
    // An object pattern names only the members it cares about; others in actual are ignored.
    // {"Gift": {"$absent": true}} fits both {} and {"Gift": null}, so absence has to be decided
    // here, where a missing member can still be seen.
    for (const auto& [key, value] : *object) {
      const json::value* member = have->if_contains(key);
      if (const auto* e = value.if_object(); e && e->size() == 1 && e->contains("$absent")) {
        if (member && !member->is_null()) return false;
        continue;
      }
      if (!member || !Matches(value, *member)) return false;
    }
    return true;
  }
  if (const auto* array = expected.if_array()) {
    const auto* have = actual.if_array();
    if (!have) return false;
    // Order and extra elements do not matter, and one element may serve several wanted ones: [1,
    // 1] fits [1, 2]. An empty pattern fits every array.
    for (const auto& wanted : *array) {
      bool found = false;
      for (const auto& element : *have) found = found || Matches(wanted, element);
      if (!found) return false;
    }
    return true;
  }
  if (expected.is_number()) return SameNumber(expected, actual);
  return expected == actual;
}

}  // namespace

std::shared_ptr<engine::PreferenceStore> OpenStore(const std::string& path, std::string* error) {
  // A file is locked as the game locks it: the tool and a game on one store
  // would lose each other's writes.
  engine::PreferenceStore::Options options;
  options.lock = true;
  return engine::PreferenceStore::Open(path, options, error);
}

// Everything that a restart drops: the scene with the client's identity,
// the database and the server, and the loaded configuration.
struct Session::World {
  // The three pointers are borrowed: World deletes nothing through them. They are valid only as
  // long as this World, so they must not be kept across a restart.
  engine::Runtime runtime;
  GameClient* client = nullptr;
  FakeServerDataBase* database = nullptr;
  FakeGameServer* server = nullptr;

  void Frame() { runtime.Step(kFrame); }
};

Session::Session(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
  // Predefined capture: a script can write "${ALL_PROPS}" for the complete key list without
  // spelling it out.
  json::array allProps;
  for (const std::string& key : UserInfo::ALL_PROPS) allProps.emplace_back(key);
  captures_["ALL_PROPS"] = std::move(allProps);
  std::string error;
  store_ = OpenStore(options_.storePath, &error);
  if (!store_) throw std::runtime_error("cannot open the store " + options_.storePath + ": " + error);
  // StartWorld hands none of these settings to the objects it creates, so store, language,
  // developer tools and clock must all be in place before it is called.
  engine::PreferenceStore::SetCurrent(store_);
  engine::Application::SetSystemLanguage(options_.language);
  DeveloperTools::SetEnabled(options_.developerTools);
  clockNow_ = options_.start;
  // The function reads clockNow_ at each call, so an "advance" takes effect without installing it
  // again. It holds this, which is why the destructor has to remove it.
  TimeUtils::SetClock([this] { return clockNow_; });
  StartWorld();
}

Session::~Session() {
  // The world goes first: its teardown still writes the tables, which needs the current store.
  // Leaving the session is thus a graceful quit, not a crash.
  world_.reset();
  GIDRequest::SetLanguageSource({});
  DeveloperTools::SetEnabled(false);
  TimeUtils::SetClock({});
  engine::PreferenceStore::SetCurrent(nullptr);
}

void Session::StartWorld() {
  // A restart draws other numbers than the first run, the same ones each time.
  const uint64_t seed = options_.seed + static_cast<uint64_t>(restarts_);
  // All three sources are seeded before any object exists, so draws made while the world starts
  // repeat too. With seed 5, the world after the second restart uses 7.
  RandomUtils::Seed(seed);
  ObjectId::Seed(seed);
  engine::Random::InitState(seed);

  world_ = std::make_unique<World>();
  world_->client = engine::GameObject::Create("GameClient")->AddComponent<GameClient>();
  // Texts and configuration are not members of World, so replacing world_ does not drop them. They
  // are reset by hand and loaded again before the database and server are created.
  Localization::Reset();
  ConfigManager::Reset();
  ConfigManager::LoadAll();
  world_->database = engine::GameObject::Create("FakeServerDataBase")->AddComponent<FakeServerDataBase>();
  world_->server = engine::GameObject::Create("FakeGameServer")->AddComponent<FakeGameServer>();
  // Thrown from the constructor this ends the session's creation; thrown during a restart, RunLine
  // reports it as a bad line.
  if (!world_->database->IsLoaded()) throw std::runtime_error("the local server database did not load");
}

void Session::Restart(bool graceful) {
  if (graceful) {
    world_.reset();  // the database's disable notice writes every table
  } else {
    // Nothing of memory reaches the store: the writes of the teardown fail
    // (quietly: they are meant to).
    store_->SetWriteFault([](std::string_view) { return true; });
    // The fault and the silent log sink cover just the teardown. Both are lifted before
    // StartWorld, or the new world could neither save nor log.
    const engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    world_.reset();
    engine::Log::SetSink(previous);
    store_->SetWriteFault({});
  }
  // Counted before StartWorld, which derives the new seed from it. The old world is already gone
  // at this point; assigning a new one to world_ directly would build it while the old one still
  // lived.
  ++restarts_;
  StartWorld();
}

// Flushed per event, so a reader of a pipe sees each line as it happens.
void Session::Emit(const json::object& event) { out_ << json::serialize(event) << '\n' << std::flush; }

json::value Session::Substitute(const json::value& value) const {
  if (const auto* s = value.if_string()) {
    const std::string_view text = *s;
    // Only a text that is a placeholder as a whole is replaced, so the captured value keeps its
    // type: "${gid}" can become the number 7, while "id-${gid}" stays as written. "${}" has three
    // characters and stays too. In "${gid}", of size 6, the name is the 3 characters from position
    // 2.
    if (text.size() > 3 && text.substr(0, 2) == "${" && text.back() == '}') {
      const auto it = captures_.find(std::string(text.substr(2, text.size() - 3)));
      if (it == captures_.end()) throw std::runtime_error("no captured value " + std::string(text));
      // Put in as it is; placeholders inside a captured value are not resolved again.
      return it->second;
    }
    return value;
  }
  if (const auto* object = value.if_object()) {
    json::object out;
    for (const auto& [key, member] : *object) out[key] = Substitute(member);
    return out;
  }
  if (const auto* array = value.if_array()) {
    json::array out;
    for (const auto& element : *array) out.push_back(Substitute(element));
    return out;
  }
  return value;
}

void Session::Check(int lineNumber, const json::value& expected, const json::value& actual, const std::string& path) {
  if (Matches(expected, actual)) return;
  if (const auto* object = expected.if_object(); object && IsSameForm(*object)) {
    // For "$same" the first difference is already known as a path, so both values are looked up
    // there instead of narrowing down member by member.
    const json::value& same = object->at("$same");
    const std::string where = FirstDifference(same, actual, IgnoredNames(*object), "").value_or("");
    const json::value missing;
    // FirstDifference's paths start with a dot.
    const std::string_view below = std::string_view(where).substr(where.empty() ? 0 : 1);
    // "$length" is not a real member, so a length difference is reported with null on both sides;
    // the path tells what differed.
    const json::value* e = where.ends_with(".$length") ? nullptr : At(same, below);
    const json::value* a = where.ends_with(".$length") ? nullptr : At(actual, below);
    ++mismatches_;
    Emit({{"line", lineNumber}, {"kind", "mismatch"}, {"path", path + where},
          {"expected", e ? *e : missing}, {"actual", a ? *a : missing}});
    return;
  }
  // Narrow the report down to the first member that differs.
  if (const auto* object = expected.if_object(); object && actual.is_object() && !object->contains("$length")) {
    for (const auto& [key, value] : *object) {
      const json::value* member = actual.get_object().if_contains(key);
      const json::value missing;
      // The member is matched inside a one-member pattern, not by its value alone, so that
      // "$absent" keeps its meaning for a missing member. For {"UInfo": {"GID": 5}} against a GID
      // of 6 the path grows from "answer" to "answer.UInfo.GID", and only that leaf is printed.
      if (!Matches(json::object{{key, value}}, actual)) {
        Check(lineNumber, value, member ? *member : missing, path + "." + std::string(key));
        return;
      }
    }
  }
  ++mismatches_;
  Emit({{"line", lineNumber}, {"kind", "mismatch"}, {"path", path}, {"expected", expected}, {"actual", actual}});
}

void Session::RunRequest(int lineNumber, const json::object& line) {
  const std::string command(line.at("cmd").as_string());
  std::string operation;
  if (const auto* op = line.if_contains("op")) {
    if (!op->is_string()) throw std::runtime_error("\"op\" must be a text");
    operation = std::string(op->get_string());
  }
  std::string body;
  json::value request;
  if (const auto* raw = line.if_contains("raw")) {
    if (!raw->is_string()) throw std::runtime_error("\"raw\" must be a text");
    // A raw body is sent as it stands, without captures or identity. request stays null, so
    // SaveListsFor finds no "Props" in it.
    body = std::string(raw->get_string());
  } else {
    request = line.contains("req") ? Substitute(line.at("req")) : json::value(json::object());
    if (!request.is_object()) throw std::runtime_error("\"req\" must be an object");
    // The identity, as the request layer fills it, where the line gives none.
    GIDRequest identity;
    identity.UpdateGIDData();
    const json::value filled = engine::ToJsonTree(identity);
    // Only keys the line lacks are filled. A script can therefore send a wrong token or an
    // explicit null and have it reach the server.
    for (const std::string_view key : kIdentityKeys)
      if (!request.get_object().contains(key)) request.get_object()[key] = filled.at(key);
    body = json::serialize(request);
  }

  std::optional<std::string> answer;
  bool failed = false;
  world_->server->SendRequest(
      command, body, [&](const std::string& text) { answer = text; }, true, false,
      [&](const std::optional<std::string>&) { failed = true; });
  // Either callback ends the wait. If neither has run after the last frame, the event's kind is
  // "none".
  for (int i = 0; i < kMaxFramesPerRequest && !answer && !failed; ++i) world_->Frame();

  json::object event{{"line", lineNumber}, {"cmd", command}};
  json::value printed;  // what "expect" is matched against
  if (failed || !answer) {
    event["kind"] = failed ? "error" : "none";
  } else {
    event["kind"] = "response";
    json::value tree;
    bool parsed = true;
    try {
      tree = engine::ParseJsonTree(*answer);
    } catch (const std::exception&) {
      parsed = false;
    }
    if (parsed && tree.is_object()) {
      // What the client does with a successful answer: identity, then saves.
      const json::value* code = tree.get_object().if_contains("ErrorCode");
      // A missing code, or one that is not an int64, counts as -1, so such an answer changes no
      // identity and saves nothing.
      const int64_t errorCode = code && code->is_int64() ? code->as_int64() : -1;
      if (errorCode >= 0 && ClientTakesAsSuccess(command, errorCode, operation)) {
        if (const json::value* gid = At(tree, "UInfo.GID"); gid && gid->is_int64()) {
          // Starts from the client's present token: an answer without UInfo.Gamer.Token leaves it
          // alone, while a Token that is not a string, such as null, clears it.
          std::optional<std::string> token = world_->client->Token();
          if (const json::value* t = At(tree, "UInfo.Gamer.Token"); t && At(tree, "UInfo.Gamer")->is_object())
            token = t->is_string() ? std::optional<std::string>(std::string(t->get_string())) : std::nullopt;
          world_->client->SetIdentity(gid->as_int64(), std::move(token));
        }
        // A "save" list in the line replaces the client's own save lists for this answer; entries
        // that are not texts are skipped.
        if (const auto* save = line.if_contains("save"); save && save->is_array()) {
          std::vector<std::string> keys;
          for (const auto& key : save->get_array())
            if (key.is_string()) keys.emplace_back(key.get_string());
          world_->database->RequestSave(PropertyList(std::move(keys)));
        } else {
          for (const PropertyList& props : SaveListsFor(command, request, operation))
            world_->database->RequestSave(props);
        }
      }
      // Captures are taken before HideTokens, so later lines can send the real token although the
      // output shows the placeholder. They are also taken from answers with an error code. A path
      // that leads nowhere keeps the earlier value.
      if (const auto* capture = line.if_contains("capture"); capture && capture->is_object())
        for (const auto& [name, path] : capture->get_object())
          if (const json::value* v = path.is_string() ? At(tree, path.get_string()) : nullptr)
            captures_[std::string(name)] = *v;
      // Changes tree itself, so "expect" is matched against the placeholder too unless tokens are
      // shown.
      if (!options_.showTokens) HideTokens(tree);
      event["answer"] = tree;
      printed = tree;
    } else {
      event["answerText"] = *answer;
      printed = json::string(*answer);
    }
  }
  // Let the save routines run out.
  for (int i = 0; i < kMaxFramesPerRequest && world_->runtime.pendingRoutines() > 0; ++i) world_->Frame();
  // Written after the saves have run and before the expectation is checked, so a mismatch line
  // follows the event it belongs to.
  Emit(event);

  if (!options_.check) return;
  if (const auto* expected = line.if_contains("expect")) {
    // Resolved only now, so "expect" may use a value that this same line captured.
    const json::value wanted = Substitute(*expected);
    // "error" means that the server called the failure callback. An answer that carries an error
    // code is still a "response" and needs a pattern on its ErrorCode.
    if (wanted == json::value("error")) {
      if (event["kind"] != "error") {
        ++mismatches_;
        Emit({{"line", lineNumber}, {"kind", "mismatch"}, {"path", "kind"}, {"expected", "error"},
              {"actual", event["kind"]}});
      }
    } else if (event["kind"] != "response") {
      ++mismatches_;
      Emit({{"line", lineNumber}, {"kind", "mismatch"}, {"path", "kind"}, {"expected", "response"},
            {"actual", event["kind"]}});
    } else {
      Check(lineNumber, wanted, printed, "answer");
    }
  }
}

bool Session::RunLine(int lineNumber, const std::string& text) {
  json::value parsed;
  try {
    parsed = engine::ParseJsonTree(text);
  } catch (const std::exception& e) {
    Emit({{"line", lineNumber}, {"kind", "bad-line"}, {"reason", e.what()}});
    return false;
  }
  const auto* line = parsed.if_object();
  try {
    if (!line) throw std::runtime_error("a line is a JSON object");
    // The first key found decides: a line with both "cmd" and "advance" only sends the request.
    if (const auto* cmd = line->if_contains("cmd")) {
      if (!cmd->is_string()) throw std::runtime_error("\"cmd\" must be a text");
      RunRequest(lineNumber, *line);
    } else if (const auto* advance = line->if_contains("advance")) {
      if (!advance->is_number()) throw std::runtime_error("\"advance\" must be a number of seconds");
      const double seconds = advance->to_number<double>();
      if (!std::isfinite(seconds)) throw std::runtime_error("\"advance\" must be finite");
      // Moves the clock alone; no frame is run here, so the world sees the new time when it next
      // asks for it.
      clockNow_ = clockNow_ + engine::TimeSpan::FromSeconds(seconds);
      Emit({{"line", lineNumber}, {"kind", "clock"}, {"now", clockNow_.ToIso()}});
    } else if (const auto* restart = line->if_contains("restart")) {
      const bool graceful = restart->is_string() && restart->get_string() == "quit";
      if (!graceful && !(restart->is_bool() && restart->get_bool()))
        throw std::runtime_error("\"restart\" is true (drop memory) or \"quit\" (save first)");
      Restart(graceful);
      Emit({{"line", lineNumber}, {"kind", "restart"}, {"mode", graceful ? "quit" : "crash"}});
    } else {
      throw std::runtime_error("a line holds \"cmd\", \"advance\" or \"restart\"");
    }
  } catch (const std::exception& e) {
    // Also takes what RunRequest and Restart throw, such as an unknown capture or operation. The
    // script goes on with the next line.
    Emit({{"line", lineNumber}, {"kind", "bad-line"}, {"reason", e.what()}});
    return false;
  }
  return true;
}

int Session::RunScript(std::istream& in) {
  std::string text;
  int lineNumber = 0;
  bool bad = false;
  while (std::getline(in, text)) {
    // Counted before blank lines and remarks are skipped, so the numbers in the output are those
    // of the script file.
    ++lineNumber;
    // getline leaves the carriage return of a script with Windows line ends.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    // RunLine stands on the left of || on purpose: the other way round, no line would run after
    // the first bad one.
    bad = !RunLine(lineNumber, text) || bad;
  }
  // A bad line outranks failed expectations, so 1 means that the whole script was understood.
  if (bad) return 2;
  return mismatches_ > 0 ? 1 : 0;
}

}  // namespace replay
