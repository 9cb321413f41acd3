/*
 * Keeps the open decisions and ties the battle's pause to that list being non-empty. Open and
 * Close change the list before they notify, so handlers see its new state.
 */
#include "Battle/BattleDecisions.h"

#include <algorithm>

#include "Battle/QuanlyManchoi.h"

int BattleDecisions::Open(DecisionKind kind, int result, std::string text) {
  BattleDecision d;
  d.id = ++lastId_;
  d.kind = kind;
  d.result = result;
  d.text = std::move(text);
  // Read before the push: only the step from none to one sets the pause.
  const bool first = open_.empty();
  open_.push_back(d);
  if (first) manager_.SetPaused(true);
  manager_.Events().Publish(BattleEventKind::DecisionOpened, 0, 0, static_cast<int64_t>(kind), d.id);
  onOpened.Raise(d);
  return d.id;
}

bool BattleDecisions::Close(int id) {
  const auto it = std::find_if(open_.begin(), open_.end(), [id](const BattleDecision& d) { return d.id == id; });
  if (it == open_.end()) return false;
  // Copied because erase invalidates the iterator, while the event and the handlers still need the
  // values.
  const BattleDecision d = *it;
  open_.erase(it);
  manager_.Events().Publish(BattleEventKind::DecisionClosed, 0, 0, static_cast<int64_t>(d.kind), d.id);
  if (open_.empty()) manager_.SetPaused(false);
  onClosed.Raise(d);
  return true;
}

bool BattleDecisions::CloseKind(DecisionKind kind) {
  // Closes just the earliest opened decision of this kind; others of the same kind stay open.
  const BattleDecision* d = Find(kind);
  return d && Close(d->id);
}

BattleDecision* BattleDecisions::Find(DecisionKind kind) {
  for (BattleDecision& d : open_)
    if (d.kind == kind) return &d;
  return nullptr;
}

const BattleDecision* BattleDecisions::Find(DecisionKind kind) const {
  for (const BattleDecision& d : open_)
    if (d.kind == kind) return &d;
  return nullptr;
}
