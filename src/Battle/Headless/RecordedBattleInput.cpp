/*
 * Turns a text recording into a battle driver and a live driver into a recording. Read checks the
 * lines and keeps them as one list in tick order; on playback the stick walks that list with a
 * cursor, while offer and revive answers are looked up by tick and kind. The recording wrapper
 * asks its inner driver, notes the answer under the battle's current tick and passes it on
 * unchanged, so its list can go to Write and back through Read.
 */
#include "Battle/Headless/RecordedBattleInput.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

RecordedBattleInput RecordedBattleInput::Read(std::istream& in) {
  RecordedBattleInput input;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    Change change;
    std::string word, rest;
    // Equal ticks are allowed, since a stick change, an offer and a revive can fall in the same
    // tick; a tick smaller than the one before is refused.
    bool ok = static_cast<bool>(fields >> change.tick >> word) && change.tick >= 0 &&
              (input.changes_.empty() || change.tick >= input.changes_.back().tick);
    if (ok && word == "offer") {
      change.kind = Kind::Offer;
      ok = static_cast<bool>(fields >> change.value) && change.value >= 0;
    } else if (ok && word == "revive") {
      change.kind = Kind::Revive;
      ok = static_cast<bool>(fields >> change.value) && (change.value == 0 || change.value == 1);
    } else if (ok) {
      std::istringstream x(word);
      // The whole word has to be the number: 0.5 leaves the stream at its end, 0.5a does not and
      // fails the line.
      ok = static_cast<bool>(x >> change.stick.x) && x.eof() && static_cast<bool>(fields >> change.stick.y);
    }
    if (!ok || (fields >> rest))
      throw std::runtime_error("line " + std::to_string(number) +
                               " is not \"TICK X Y\", \"TICK offer I\" or \"TICK revive 1|0\" in rising tick order: " +
                               line);
    input.changes_.push_back(change);
  }
  return input;
}

void RecordedBattleInput::Write(std::ostream& out, const std::vector<Change>& changes) {
  char line[96];
  for (const Change& c : changes) {
    if (c.kind == Kind::Stick)
      // Nine digits: a float read back is the float written.
      std::snprintf(line, sizeof line, "%d %.9g %.9g\n", c.tick, static_cast<double>(c.stick.x),
                    static_cast<double>(c.stick.y));
    else
      std::snprintf(line, sizeof line, "%d %s %d\n", c.tick, c.kind == Kind::Offer ? "offer" : "revive", c.value);
    out << line;
  }
}

const RecordedBattleInput::Change* RecordedBattleInput::AnswerAt(int tick, Kind kind) const {
  for (const Change& c : changes_)
    if (c.tick == tick && c.kind == kind) return &c;
  return nullptr;
}

glm::vec2 RecordedBattleInput::Stick(HeadlessBattle& battle) {
  // Catches up on every change due by now, the last stick winning. Offer and revive lines are
  // stepped over here without being lost, because AnswerAt searches the whole list wherever the
  // cursor is.
  for (; next_ < changes_.size() && changes_[next_].tick <= battle.ticks(); ++next_)
    if (changes_[next_].kind == Kind::Stick) stick_ = changes_[next_].stick;
  return stick_;
}

int RecordedBattleInput::PickOffer(HeadlessBattle& battle, std::span<const BuffData>) {
  const Change* c = AnswerAt(battle.ticks(), Kind::Offer);
  return c ? c->value : 0;
}

bool RecordedBattleInput::AcceptRevive(HeadlessBattle& battle) {
  const Change* c = AnswerAt(battle.ticks(), Kind::Revive);
  return c && c->value == 1;
}

glm::vec2 RecordingBattleInput::Stick(HeadlessBattle& battle) {
  const glm::vec2 stick = inner_.Stick(battle);
  // last_ starts at zero, as does the stick on playback, so a stick at rest from the start needs
  // no line.
  if (stick != last_) {
    changes_.push_back({battle.ticks(), RecordedBattleInput::Kind::Stick, stick, 0});
    last_ = stick;
  }
  return stick;
}

int RecordingBattleInput::PickOffer(HeadlessBattle& battle, std::span<const BuffData> offers) {
  const int pick = inner_.PickOffer(battle, offers);
  changes_.push_back({battle.ticks(), RecordedBattleInput::Kind::Offer, glm::vec2(0.f), pick});
  return pick;
}

bool RecordingBattleInput::AcceptRevive(HeadlessBattle& battle) {
  const bool take = inner_.AcceptRevive(battle);
  changes_.push_back({battle.ticks(), RecordedBattleInput::Kind::Revive, glm::vec2(0.f), take ? 1 : 0});
  return take;
}
