/*
 * Sends events through one gate, LogEvent, which the tutorial and battle helpers all end in. While
 * the state is not ready an event is dropped; otherwise it goes to the installed sink, or with
 * none it is written to the log and kept. Readiness, sink and kept events sit in a single shared
 * State, so a change made by SetReady or SetSink applies from the next event on.
 */
#include "BaseGame/Monetization/AnalyticsManager.h"

#include <utility>

#include "Engine/Log.h"

namespace {

struct State {
  bool ready = true;
  AnalyticsManager::Sink sink;
  std::deque<AnalyticsEvent> recorded;
};

// A function-local static is built on first use, so an event logged during another file's static
// initialisation still finds a constructed state.
State& Current() {
  static State state;
  return state;
}

// Doubles go through std::to_string, which prints six decimals: 1.5 shows as "1.500000".
std::string ValueText(const AnalyticsParameter& p) {
  if (const auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&p.value)) return std::to_string(*d);
  return std::get<std::string>(p.value);
}

// Shared by win and lose so that both carry the same four parameters; the start event builds its
// own list because it adds a fifth.
void LogBattle(std::string_view name, int32_t chapter, int32_t level, int64_t battlePoint, int64_t baseAtk) {
  AnalyticsManager::LogEvent(name, {AnalyticsParameter::Int(AnalyticsManager::kChapterParam, chapter),
                                    AnalyticsParameter::Int(AnalyticsManager::kLevelParam, level),
                                    AnalyticsParameter::Int(AnalyticsManager::kBattlePointParam, battlePoint),
                                    AnalyticsParameter::Int(AnalyticsManager::kBaseAtkParam, baseAtk)});
}

}  // namespace

std::string AnalyticsEvent::Describe() const {
  std::string text = name + "(";
  for (std::size_t i = 0; i < parameters.size(); ++i)
    text += (i ? ", " : "") + parameters[i].name + "=" + ValueText(parameters[i]);
  return text + ")";
}

void AnalyticsManager::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  State& state = Current();
  if (!state.ready) return;
  AnalyticsEvent event{std::string(name), std::move(parameters)};
  // An installed sink takes the event entirely: returning here skips both the log line and the
  // recording, so Recorded stays as it was.
  if (state.sink) return state.sink(event);
  engine::Log::Info("analytics: " + event.Describe());
  state.recorded.push_back(std::move(event));
  // One event is added per call, so dropping one is enough to hold the limit: the 257th pushes out
  // the oldest and leaves 256.
  if (state.recorded.size() > kRecordedEvents) state.recorded.pop_front();
}

void AnalyticsManager::LogTutorialStep(int32_t step, std::string_view stepName) {
  LogEvent(kTutorialStepEvent, {AnalyticsParameter::Int(kStepParam, step), AnalyticsParameter::Text(kStepNameParam, stepName)});
}

void AnalyticsManager::LogBattleStart(int32_t chapter, int32_t level, int64_t battlePoint, int64_t baseAtk) {
  // The joined text puts chapter 3, level 7 into one value, "3-7".
  LogEvent(kBattleStartEvent,
           {AnalyticsParameter::Int(kChapterParam, chapter), AnalyticsParameter::Int(kLevelParam, level),
            AnalyticsParameter::Int(kBattlePointParam, battlePoint), AnalyticsParameter::Int(kBaseAtkParam, baseAtk),
            AnalyticsParameter::Text(kChapterLevelParam, std::to_string(chapter) + "-" + std::to_string(level))});
}

void AnalyticsManager::LogBattleWin(int32_t chapter, int32_t level, int64_t battlePoint, int64_t baseAtk) {
  LogBattle(kBattleWinEvent, chapter, level, battlePoint, baseAtk);
}

void AnalyticsManager::LogBattleLose(int32_t chapter, int32_t level, int64_t battlePoint, int64_t baseAtk) {
  LogBattle(kBattleLoseEvent, chapter, level, battlePoint, baseAtk);
}

void AnalyticsManager::SetReady(bool ready) { Current().ready = ready; }
bool AnalyticsManager::IsReady() { return Current().ready; }

AnalyticsManager::Sink AnalyticsManager::SetSink(Sink sink) { return std::exchange(Current().sink, std::move(sink)); }

const std::deque<AnalyticsEvent>& AnalyticsManager::Recorded() { return Current().recorded; }
void AnalyticsManager::ClearRecorded() { Current().recorded.clear(); }
