#pragma once
// Tables of hooks (structs of std::function fields) that a higher layer
// installs into a lower one at start-up.
//
//   engine::TakeGiven(installed, given, &Openers::showReward, &Openers::showBuyGold);
//   engine::ScopedRestore<Openers> keep(installed);  // put back at scope end (tests)

#include <utility>

namespace engine {

// Moves each listed field that `given` holds into `into`; the fields not
// given keep what `into` had.
template <class Table, class... Fields>
void TakeGiven(Table& into, Table& given, Fields Table::*... fields) {
  (
      [&] {
        if (given.*fields) into.*fields = std::move(given.*fields);
      }(),
      ...);
}

// Keeps a copy of the table and writes it back when the scope ends.
template <class Table>
class ScopedRestore {
 public:
  explicit ScopedRestore(Table& table) : table_(table), saved_(table) {}
  ~ScopedRestore() { table_ = saved_; }
  ScopedRestore(const ScopedRestore&) = delete;
  ScopedRestore& operator=(const ScopedRestore&) = delete;

 private:
  Table& table_;
  Table saved_;
};

}  // namespace engine
