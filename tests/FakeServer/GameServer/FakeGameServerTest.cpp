#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "toolkit/Localization.h"

namespace {

// Collects what reaches the two callbacks, with the frame of arrival.
struct Answers {
  std::vector<std::pair<int64_t, std::string>> responses;
  std::vector<std::pair<int64_t, std::optional<std::string>>> failures;
  bool popupLiveAtCallback = true;

  FakeGameServer::OnReceiveResponse OnResponse() {
    return [this](const std::string& text) {
      popupLiveAtCallback = PopupNetworkLoading::instance() != nullptr;
      responses.emplace_back(engine::Time::frameCount(), text);
    };
  }
  FakeGameServer::OnErrorResponse OnFail() {
    return [this](const std::optional<std::string>& text) {
      popupLiveAtCallback = PopupNetworkLoading::instance() != nullptr;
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
  FakeGameServer* server = engine::GameObject::Create("FakeGameServer")->AddComponent<FakeGameServer>();
  int tableValue = 0;  // stands in for a server table
  ScopedHandler add{"RequestTestAdd", [this](const std::string& data) {
                      auto request = engine::FromJson<GIDRequest>(data);
                      tableValue += request.arg0;
                      ExDataBase ok;
                      return engine::ToJson(ok);
                    }};
  Answers answers;

  void Frame() { runtime.Step(1.0 / 60); }
};

TEST_F(FakeGameServerTest, HandlerRunsInsideSendAndAnswerArrivesOneFrameLater) {
  Frame();  // frame 1
  server->SendRequest("RequestTestAdd", R"({"arg0":5})", answers.OnResponse(), true, false, answers.OnFail());
  EXPECT_EQ(tableValue, 5) << "table change visible before the callback";
  EXPECT_TRUE(answers.responses.empty());
  ASSERT_NE(PopupNetworkLoading::instance(), nullptr);
  EXPECT_EQ(PopupNetworkLoading::instance()->text(), "Loading...") << "the localised loading text";
  EXPECT_FLOAT_EQ(PopupNetworkLoading::instance()->TimeOut, 20.f);
  Frame();  // frame 2
  ASSERT_EQ(answers.responses.size(), 1u);
  EXPECT_EQ(answers.responses[0].first, 2);
  EXPECT_EQ(answers.responses[0].second, R"({"ErrorMessage":null,"ErrorCode":0})");
  EXPECT_FALSE(answers.popupLiveAtCallback) << "the popup is hidden before the callback";
  EXPECT_TRUE(answers.failures.empty());
  Frame();
  Frame();
  EXPECT_EQ(answers.responses.size(), 1u);
  EXPECT_EQ(runtime.pendingRoutines(), 0u);
}

TEST_F(FakeGameServerTest, VisiblePopupIsLeftAloneAndFirstAnswerHidesIt) {
  PopupNetworkLoading::ShowLoading("already busy", 7.f);
  auto* popup = PopupNetworkLoading::instance();
  server->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), true);
  EXPECT_EQ(PopupNetworkLoading::instance(), popup);
  EXPECT_EQ(popup->text(), "already busy");
  EXPECT_FLOAT_EQ(popup->TimeOut, 7.f);
  Frame();
  // A second request in flight; the first answer hides the popup anyway.
  server->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), true);
  auto* second = PopupNetworkLoading::instance();
  ASSERT_NE(second, nullptr);
  server->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), false);
  Frame();
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
  EXPECT_EQ(answers.responses.size(), 3u);
}

TEST_F(FakeGameServerTest, RequestsWithoutLoadingNeverShowThePopup) {
  server->SendRequest("RequestTestAdd", "{}", answers.OnResponse(), false, true);
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
  Frame();
  EXPECT_EQ(answers.responses.size(), 1u);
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
    Answers a;
    engine::ScopedLogCapture log;
    server->SendRequest(c.name, c.data, a.OnResponse(), true, false, a.OnFail());
    EXPECT_TRUE(a.responses.empty() && a.failures.empty()) << c.name;
    Frame();
    EXPECT_EQ(PopupNetworkLoading::instance(), nullptr) << c.name;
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

TEST_F(FakeGameServerTest, RoutineCarriesItsStateOverTwoFrames) {
  auto request = FakeGameServer::CreateRoutine("RequestTestAdd", "{}", {}, {});
  EXPECT_EQ(request->step, 0);
  EXPECT_EQ(request->funcName, "RequestTestAdd");
  EXPECT_FALSE(request->answer.has_value());
}

TEST_F(FakeGameServerTest, PopupFadesInOnRealTimeAndNeverTimesOutByItself) {
  engine::Time::SetTimeScale(0.f);
  PopupNetworkLoading::ShowLoading("wait", 20.f);
  auto* popup = PopupNetworkLoading::instance();
  popup->fadeInTime = 1.0f;  // fade starts after 0.5 s
  PopupNetworkLoading::ShowLoading("wait", 20.f);  // restarts the fade
  EXPECT_FLOAT_EQ(popup->canvasAlpha(), 0.f);
  runtime.RunFrames(25, 0.02);  // 0.5 s
  EXPECT_NEAR(popup->canvasAlpha(), 0.f, 1e-6);
  runtime.RunFrames(25, 0.02);  // 1.0 s
  EXPECT_NEAR(popup->canvasAlpha(), 1.f, 1e-4);
  EXPECT_LT(popup->spinnerAngle(), 0.f) << "the spinner ticks on unscaled time";
  runtime.RunFrames(1500, 0.02);  // 30 s
  EXPECT_EQ(PopupNetworkLoading::instance(), popup);
  PopupNetworkLoading::HideLoading();
  PopupNetworkLoading::HideLoading();  // nothing live: nothing happens
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
}

}  // namespace
