#pragma once
// The platform log: diagnostics only, never part of a rule.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Every message reaches the sink with its control characters escaped
  // (a newline as \n, others as \xHH), so that one message is one line
  // whatever texts it quotes.
  static void Write(LogLevel level, std::string_view message);

  // Replaces where messages go (stderr by default); an empty sink restores
  // the default. Returns the sink that was in place.
  static Sink SetSink(Sink sink);
  // Messages below this level are dropped (default: Info).
  static void SetMinLevel(LogLevel level);
};

// Captures log messages for the lifetime of the object (tests).
class ScopedLogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view fragment) const;

 private:
  std::vector<Entry> entries_;
  Log::Sink previous_;
};

}  // namespace engine
