#pragma once
// A recorded player for headless battles, one line per change, in rising
// tick order (blank lines and lines starting with # are skipped):
//   TICK X Y           from that tick on the stick is at X, Y
//   TICK offer I       the power-up choice of that tick picks offer I
//   TICK revive 1|0    the revive offer of that tick is taken (1) or declined
// An offer or revive without a line picks the first offer or declines.
// Write() gives the same format, so a battle played by the bot can be
// recorded (RecordingBattleInput) and played again, exactly.

#include <iosfwd>
#include <string>
#include <vector>

#include "Battle/Headless/HeadlessBattle.h"

class RecordedBattleInput : public BattleInput {
 public:
  enum class Kind { Stick, Offer, Revive };
  struct Change {
    int tick = 0;
    Kind kind = Kind::Stick;
    glm::vec2 stick{0.f};
    int value = 0;  // the offer's index, or 1 to take the revive
  };

  // Throws std::runtime_error naming the line that is not of the format.
  static RecordedBattleInput Read(std::istream& in);
  static void Write(std::ostream& out, const std::vector<Change>& changes);

  glm::vec2 Stick(HeadlessBattle& battle) override;
  int PickOffer(HeadlessBattle& battle, std::span<const BuffData> offers) override;
  bool AcceptRevive(HeadlessBattle& battle) override;
  const std::vector<Change>& changes() const { return changes_; }
  // From the first change again (the next battle).
  void Rewind() {
    next_ = 0;
    stick_ = glm::vec2(0.f);
  }

 private:
  // The answer of that kind recorded for the tick, if any.
  const Change* AnswerAt(int tick, Kind kind) const;

  std::vector<Change> changes_;
  std::size_t next_ = 0;
  glm::vec2 stick_{0.f};
};

// Plays another input and writes down every change of its stick and every
// answer it gives.
class RecordingBattleInput : public BattleInput {
 public:
  explicit RecordingBattleInput(BattleInput& inner) : inner_(inner) {}
  glm::vec2 Stick(HeadlessBattle& battle) override;
  int PickOffer(HeadlessBattle& battle, std::span<const BuffData> offers) override;
  bool AcceptRevive(HeadlessBattle& battle) override;
  const std::vector<RecordedBattleInput::Change>& changes() const { return changes_; }

 private:
  BattleInput& inner_;
  std::vector<RecordedBattleInput::Change> changes_;
  glm::vec2 last_{0.f};
};
