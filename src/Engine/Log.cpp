/*
 * Filters, escapes and delivers log messages. Info, Warning and Error all go through Write, which
 * checks the minimum level and copies the sink under one mutex, escapes control characters if
 * there are any, then calls the sink or, with none set, prints to stderr. ScopedLogCapture puts
 * its own sink in place through SetSink and gives the earlier one back when destroyed.
 */
#include "Engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Guards CurrentSink and MinLevel, which hand out bare references: hold it while using either.
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

LogLevel& MinLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// Messages carry texts from requests (command names, device ids): a
// newline or a terminal escape in one must not fake a log line. Control
// characters (C0, DEL and the two-byte UTF-8 C1 ones) become \n, \r, \t or
// \xHH; everything else passes as it is.
bool IsControlAt(std::string_view m, std::size_t i, std::size_t* length) {
  const auto c = static_cast<unsigned char>(m[i]);
  *length = 1;
  if (c < 0x20 || c == 0x7f) return true;
  // A 0x80 to 0x9f byte counts only after 0xc2, because elsewhere it can be part of an ordinary
  // UTF-8 character. The pair 0xc2 0x85 gives length 2 and is written as \xc2\x85.
  if (c == 0xc2 && i + 1 < m.size()) {
    const auto next = static_cast<unsigned char>(m[i + 1]);
    if (next >= 0x80 && next <= 0x9f) {
      *length = 2;
      return true;
    }
  }
  return false;
}

std::string Escaped(std::string_view message) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(message.size() + 8);
  for (std::size_t i = 0; i < message.size();) {
    std::size_t length = 1;
    if (!IsControlAt(message, i, &length)) {
      out += message[i++];
      continue;
    }
    for (std::size_t k = 0; k < length; ++k) {
      const auto c = static_cast<unsigned char>(message[i + k]);
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0x0f];
      }
    }
    i += length;
  }
  return out;
}

bool NeedsEscaping(std::string_view message) {
  std::size_t length = 1;
  for (std::size_t i = 0; i < message.size(); ++i)
    if (IsControlAt(message, i, &length)) return true;
  return false;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view raw) {
  Sink sink;
  {
    std::lock_guard lock(LogMutex());
    if (level < MinLevel()) return;
    // The sink is copied so that it runs with the mutex released; a sink that logs or calls
    // SetSink would otherwise deadlock.
    sink = CurrentSink();
  }
  // Declared outside the if because message may view it until the end of the function.
  std::string escaped;
  std::string_view message = raw;
  if (NeedsEscaping(raw)) {
    escaped = Escaped(raw);
    message = escaped;
  }
  if (sink) {
    sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  MinLevel() = level;
}

ScopedLogCapture::ScopedLogCapture() {
  // The lambda holds this, so the object must stay at one address. Nested captures have to end in
  // reverse order, or an ended one's sink is put back.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
  });
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(std::move(previous_)); }

// Searches the escaped text: a newline is found as a backslash and an n. An empty fragment matches
// any entry of that level.
bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
