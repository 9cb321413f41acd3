#pragma once
// The game's analytics events: a name and named parameters. This is the
// local stand-in of the analytics service: an event logged while the
// service is ready goes to the installed sink; the default sink keeps the
// latest events (Recorded) and writes each to the platform log. The real
// service's facade comes with the platform services.
//
//   AnalyticsManager::LogEvent("lamp_draw", {AnalyticsParameter::Int("items", 3)});
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;

  static AnalyticsParameter Int(std::string_view name, int64_t value) { return {std::string(name), value}; }
  static AnalyticsParameter Text(std::string_view name, std::string_view value) {
    return {std::string(name), std::string(value)};
  }
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  // "name(a=1, b=x)": how the log and the tests show it.
  std::string Describe() const;
};

class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  // Event and parameter names.
  static constexpr std::string_view kTutorialStepEvent = "tutorial_step";
  static constexpr std::string_view kBattleStartEvent = "battle_start";
  static constexpr std::string_view kBattleWinEvent = "battle_win";
  static constexpr std::string_view kBattleLoseEvent = "battle_lose";
  static constexpr std::string_view kStepParam = "step";
  static constexpr std::string_view kStepNameParam = "step_name";
  static constexpr std::string_view kChapterParam = "chapter";
  static constexpr std::string_view kLevelParam = "level";
  static constexpr std::string_view kBattlePointParam = "battle_point";
  static constexpr std::string_view kBaseAtkParam = "base_atk";
  static constexpr std::string_view kChapterLevelParam = "chapter_level";
  // How many events the default sink keeps.
  static constexpr std::size_t kRecordedEvents = 256;

  // Sends the event when the service is ready; nothing otherwise.
  static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
  static void LogTutorialStep(int32_t step, std::string_view stepName);
  // Chapter, level, battle point and base attack, and "chapter-level".
  static void LogBattleStart(int32_t chapter, int32_t level, int64_t battlePoint, int64_t baseAtk);
  static void LogBattleWin(int32_t chapter, int32_t level, int64_t battlePoint, int64_t baseAtk);
  static void LogBattleLose(int32_t chapter, int32_t level, int64_t battlePoint, int64_t baseAtk);

  // Ready from the start; a service that is not ready drops the events.
  static void SetReady(bool ready);
  static bool IsReady();

  // Where events go instead of the default sink (an empty sink restores
  // it); answers the sink in place before.
  using Sink = std::function<void(const AnalyticsEvent&)>;
  static Sink SetSink(Sink sink);
  // The latest events of the default sink, oldest first.
  static const std::deque<AnalyticsEvent>& Recorded();
  static void ClearRecorded();
};
