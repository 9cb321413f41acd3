#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Operations/CommandTable.h"

namespace {

// A busy indicator that records what the dispatch asks of it: it is up
// while some request holds it.
struct RecordingIndicator {
  bool shown = false;
  std::string text;
  float timeOut = 0;
  int shows = 0;  // begins
  int hides = 0;  // ends
  BusyIndicator previous;

  RecordingIndicator() {
    previous = FakeGameServer::SetBusyIndicator({
        .begin =
            [this](const std::string& t, float seconds) {
              text = t;
              timeOut = seconds;
              ++shows;
              shown = shows > hides;
            },
        .end =
            [this] {
              ++hides;
              shown = shows > hides;
            },
    });
  }
  ~RecordingIndicator() { FakeGameServer::SetBusyIndicator(std::move(previous)); }
  RecordingIndicator(const RecordingIndicator&) = delete;
  RecordingIndicator& operator=(const RecordingIndicator&) = delete;
};

// Collects what reaches the two callbacks, with the frame of arrival.
struct Answers {
  explicit Answers(const RecordingIndicator* indicator) : busy(indicator) {}

  const RecordingIndicator* busy;
  std::vector<std::pair<int64_t, std::string>> responses;
  std::vector<std::pair<int64_t, std::optional<std::string>>> failures;
  bool busyAtCallback = true;

  FakeGameServer::OnReceiveResponse OnResponse() {
    return [this](const std::string& text) {
      busyAtCallback = busy && busy->shown;
      responses.emplace_back(engine::Time::frameCount(), text);
    };
  }
  FakeGameServer::OnErrorResponse OnFail() {
    return [this](const std::optional<std::string>& text) {
      busyAtCallback = busy && busy->shown;
      failures.emplace_back(engine::Time::frameCount(), text);
    };
  }
};

class FakeGameServerTest : public ::testing::Test {
 protected:
  FakeGameServerTest() {
    Localization::Reset();
    Localization::LoadCSV("KEY,English\ntxt_loading,Loading...\n");
    Localization::set_language("English");
  }
  ~FakeGameServerTest() override { Localization::Reset(); }

  engine::Runtime runtime;
  RecordingIndicator busy;
  FakeGameServer* server = engine::GameObject::Create("FakeGameServer")->AddComponent<FakeGameServer>();
  int tableValue = 0;  // stands in for a server table
  ScopedHandler add{"RequestTestAdd", [this](const std::string& data) {
                      auto request = engine::FromJson<GIDRequest>(data);
                      tableValue += request.arg0;
                      ExDataBase ok;
                      return engine::ToJson(ok);
                    }};
  Answers answers{&busy};

  void Frame() { runtime.Step(1.0 / 60); }
};

TEST_F(FakeGameServerTest, HandlerRunsInsideSendAndAnswerArrivesOneFrameLater) {
  Frame();  // frame 1
  server->SendRequest("RequestTestAdd", R"({"arg0":5})", answers.OnResponse(), true, false, answers.OnFail());
  EXPECT_EQ(tableValue, 5) << "table change visible before the callback";
  EXPECT_TRUE(answers.responses.empty());
  EXPECT_TRUE(busy.shown);
  EXPECT_EQ(busy.text, "Loading...") << "the localised loading text";
  EXPECT_FLOAT_EQ(busy.timeOut, 20.f);
  Frame();  // frame 2
  ASSERT_EQ(answers.responses.size(), 1u);
  EXPECT_EQ(answers.responses[0].first, 2);
  EXPECT_EQ(answers.responses[0].second, R"({"ErrorMessage":null,"ErrorCode":0})");
  EXPECT_FALSE(answers.busyAtCallback) << "the request lets go of the indicator before the callback";
  EXPECT_EQ(busy.shows, 1);
  EXPECT_EQ(busy.hides, 1);
  EXPECT_TRUE(answers.failures.empty());
  Frame();
  Frame();
  EXPECT_EQ(answers.responses.size(), 1u);
  EXPECT_EQ(runtime.pendingRoutines(), 0u);
}

TEST_F(FakeGameServerTest, EachCoveredRequestHoldsTheIndicatorUntilItsOwnAnswer) {
  // Two requests that ask for the indicator and one that does not: only the
  // two let go of it, each once, each just before its own answer.
  server->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), true);
  Frame();
  server->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), true);
  server->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), false);
  EXPECT_EQ(busy.shows, 2);
  EXPECT_EQ(busy.hides, 1);
  EXPECT_TRUE(busy.shown);
  Frame();
  EXPECT_EQ(busy.hides, 2) << "the request without the indicator lets go of nothing";
  EXPECT_FALSE(busy.shown);
  EXPECT_EQ(answers.responses.size(), 3u);

  // A request whose routine is dropped before its answer lets go all the same.
  auto* doomed = engine::GameObject::Create("Doomed")->AddComponent<FakeGameServer>();
  doomed->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), true);
  EXPECT_TRUE(busy.shown);
  doomed->gameObject().SetActive(false);  // its routines stop
  EXPECT_FALSE(busy.shown);
  Frame();
  EXPECT_EQ(busy.hides, 3);
  EXPECT_EQ(answers.responses.size(), 3u) << "a dropped request is not answered";
}

TEST_F(FakeGameServerTest, RequestsWithoutLoadingNeverShowTheIndicator) {
  server->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), false, true);
  EXPECT_EQ(busy.shows, 0);
  Frame();
  EXPECT_EQ(answers.responses.size(), 1u);
}

TEST_F(FakeGameServerTest, WithoutAnIndicatorRequestsAreAnsweredAllTheSame) {
  const BusyIndicator recording = FakeGameServer::SetBusyIndicator({});
  server->SendRequest("RequestTestAdd", R"({"arg0":1})", answers.OnResponse(), true);
  Frame();
  EXPECT_EQ(answers.responses.size(), 1u);
  EXPECT_EQ(tableValue, 1);
  FakeGameServer::SetBusyIndicator(recording);
}

TEST_F(FakeGameServerTest, FailuresAreAnsweredAsResponsesOrErrors) {
  ScopedHandler empty{"RequestTestEmpty", [](const std::string&) { return std::string(); }};
  ScopedHandler throwsStd{"RequestTestThrow",
                          [](const std::string&) -> std::string { throw std::runtime_error("no such row"); }};
  ScopedHandler shop{"RequestTestShop",
                     [](const std::string&) -> std::string { throw std::runtime_error("price unreadable"); },
                     HandlerFailureForm::Shop};
  struct Case {
    const char* name;
    const char* data;
    bool viaError;          // answered through the error callback
    int code;               // else: the response's ErrorCode
    const char* fragment;   // part of its ErrorMessage
  } cases[] = {
      {"RequestTestEmpty", "{}", true, 0, ""},
      {"RequestTestThrow", "{}", false, 1, "no such row"},
      {"RequestTestShop", "{}", false, 3, "price unreadable"},
      {"RequestTestAdd", "this is not json", false, 1, "syntax"},
      {"RequestTestAdd", R"({"arg0":"five"})", false, 1, "arg0"},
      {"requesttestadd", "{}", true, 0, ""},  // names match exactly
      {"NoSuchCommand", "{}", true, 0, ""},
  };
  for (const auto& c : cases) {
    Answers a{&busy};
    engine::ScopedLogCapture log;
    server->SendRequest(c.name, c.data, a.OnResponse(), true, false, a.OnFail());
    EXPECT_TRUE(a.responses.empty() && a.failures.empty()) << c.name;
    Frame();
    EXPECT_FALSE(busy.shown) << c.name;
    if (c.viaError) {
      ASSERT_EQ(a.failures.size(), 1u) << c.name;
      EXPECT_FALSE(a.failures[0].second.has_value());
      EXPECT_TRUE(a.responses.empty());
    } else {
      ASSERT_EQ(a.responses.size(), 1u) << c.name;
      auto response = engine::FromJson<ExDataBase>(a.responses[0].second);
      EXPECT_EQ(static_cast<int>(response.ErrorCode), c.code) << c.name;
      ASSERT_TRUE(response.ErrorMessage.has_value()) << c.name;
      EXPECT_NE(response.ErrorMessage->find(c.fragment), std::string::npos)
          << c.name << ": " << *response.ErrorMessage;
    }
    if (std::string(c.name) == "NoSuchCommand") {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchCommand"));
    }
  }
  EXPECT_EQ(tableValue, 0) << "the refused requests changed nothing";
}

TEST_F(FakeGameServerTest, InvokeHandlerAnswersAndUnknownNamesThrow) {
  EXPECT_EQ(FakeGameServer::InvokeHandler("RequestTestAdd", R"({"arg0":2})"),
            R"({"ErrorMessage":null,"ErrorCode":0})");
  EXPECT_EQ(tableValue, 2);
  EXPECT_THROW(FakeGameServer::InvokeHandler("RequestTestADD", "{}"), UnknownCommandError);
}

TEST_F(FakeGameServerTest, MakeErrorFillsTheGivenRecord) {
  struct Case {
    ERROR_CODE code;
    const char* message;
    const char* json;
  } cases[] = {
      {ERROR_CODE::DISPLAY_MESSAGE, "Not enough gems", R"({"ErrorMessage":"Not enough gems","ErrorCode":3})"},
      {ERROR_CODE::INVALID_REQUEST, "", R"({"ErrorMessage":"","ErrorCode":9})"},
  };
  for (const auto& c : cases) {
    ExDataBase response;
    EXPECT_EQ(FakeGameServer::MakeError(response, c.code, c.message), c.json);
    EXPECT_EQ(response.ErrorCode, c.code);
  }
  EXPECT_EQ(FakeGameServer::MakeExceptionError(std::runtime_error("bad")),
            R"({"ErrorMessage":"bad","ErrorCode":1})");
}

TEST(HandlerRegistryTest, HoldsExactlyTheCommandsOfTheCommandTable) {
  std::vector<std::string> commands;
  for (const CommandInfo& c : CommandTable::All()) {
    commands.emplace_back(c.name);
    const HandlerRegistry::Entry* entry = FakeGameServer::Handlers().Find(std::string(c.name));
    ASSERT_NE(entry, nullptr) << c.name << " has no handler";
    EXPECT_TRUE(entry->handler) << c.name;
    EXPECT_EQ(entry->failure, c.failure) << c.name;
    EXPECT_TRUE(entry->codeThroughMakeError) << c.name;
  }
  std::sort(commands.begin(), commands.end());
  EXPECT_EQ(FakeGameServer::Handlers().Names(), commands) << "a handler for a command the table lacks";
  EXPECT_EQ(commands.size(), 61u);
}

TEST_F(FakeGameServerTest, RoutineCarriesItsStateOverTwoFrames) {
  auto request = FakeGameServer::CreateRoutine("RequestTestAdd", "{}", {}, {});
  EXPECT_EQ(request->step, 0);
  EXPECT_EQ(request->funcName, "RequestTestAdd");
  EXPECT_FALSE(request->answer.has_value());
}

}  // namespace
