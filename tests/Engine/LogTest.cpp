#include "Engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using engine::ScopedLogCapture;

// Texts from requests reach the log inside messages: none of them can start
// a line of its own or drive the terminal.
TEST(LogTest, ControlCharactersInMessagesAreEscaped) {
  struct Case {
    const char* name;
    std::string message;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"plain text", "command RequestLogin", "command RequestLogin"},
      {"a newline faking a line", "device x\n[error] forged", "device x\\n[error] forged"},
      {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
      {"a terminal escape", "\x1b[31mred", "\\x1b[31mred"},
      {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"a C1 control in UTF-8", "x\xc2\x9b" "2J", "x\\xc2\\x9b2J"},
      {"UTF-8 text stays", "Mèo \xe2\x98\x83", "Mèo \xe2\x98\x83"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    Log::Warning(c.message);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, c.logged);
  }
}

}  // namespace
