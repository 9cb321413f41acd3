/*
 * Builds a complete local server for a test and drives it one request at a time. The constructor
 * settles the language, configuration and random seeds first and then creates the database and
 * server components, which depend on them. A request goes through SendRequest and one frame of the
 * runtime, and its answer comes back as text for ErrorCode and Parse to read. The destructor puts
 * the process-wide language, texts and id generator back for the next test.
 */
#include "FakeServer/GameServer/ServerFixture.h"

#include <boost/json.hpp>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/ObjectId.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Operations/LoginOperations.h"
#include "ShareClientServer/Protocol.h"

ServerHarness::ServerHarness() : ServerHarness(":memory:") {}

// The system language is saved in the initialiser list, before the body sets it to English.
ServerHarness::ServerHarness(const std::string& storePath)
    : store(engine::PreferenceStore::Open(storePath)), savedSystemLanguage_(engine::Application::systemLanguage()) {
  // A non-fatal check, since googletest's ASSERT macros cannot be used in a constructor.
  EXPECT_TRUE(store) << "the store " << storePath << " could not be opened";
  // The store holds no language yet: the device's decides, and tests read
  // English texts.
  engine::Application::SetSystemLanguage("English");
  Localization::Reset();
  ConfigManager::LoadAll();
  // Seeded before the database and server exist, so whatever they draw while starting is
  // repeatable too.
  RandomUtils::Seed(kRandomSeed);
  ObjectId::Seed(kRandomSeed);
  database_ = engine::GameObject::Create("FakeServerDataBase")->AddComponent<FakeServerDataBase>();
  server_ = engine::GameObject::Create("FakeGameServer")->AddComponent<FakeGameServer>();
  EXPECT_TRUE(database_->IsLoaded());
}

ServerHarness::~ServerHarness() {
  Localization::Reset();
  ObjectId::SetGenerator({});
  engine::Application::SetSystemLanguage(savedSystemLanguage_);
}

void ServerHarness::Frame() { runtime.Step(1.0 / 60); }

void ServerHarness::RestartDatabase(const std::function<void()>& whileStopped) {
  engine::GameObject::Destroy(&database_->gameObject());
  // The frame lets the destruction finish before whileStopped runs. Until the new component is
  // assigned, database() must not be used.
  Frame();
  if (whileStopped) whileStopped();
  database_ = engine::GameObject::Create("FakeServerDataBase")->AddComponent<FakeServerDataBase>();
  EXPECT_TRUE(database_->IsLoaded());
}

std::string ServerHarness::Send(std::string_view command, std::string_view json) {
  std::optional<std::string> answer;
  bool failed = false;
  // The callbacks write to locals of this function, so an answer has to arrive during the call or
  // the single frame after it.
  server_->SendRequest(
      std::string(command), std::string(json), [&](const std::string& text) { answer = text; }, false, false,
      [&](const std::optional<std::string>&) { failed = true; });
  Frame();
  // No answer at all gives the same empty text as an error, and ErrorCode turns that into -1.
  if (failed || !answer) return std::string();
  return *answer;
}

std::string ServerHarness::SendAs(const ServerSession& session, std::string_view command, std::string_view json) {
  boost::json::value tree = engine::ParseJsonTree(json);
  // Throws when json is not an object, so malformed requests have to go through Send.
  boost::json::object& object = tree.as_object();
  object["GID"] = session.gid;
  object["token"] = session.token;
  object["lang"] = "English";
  return Send(command, engine::WriteJsonTree(tree));
}

ServerSession ServerHarness::Login(std::string_view deviceId, std::optional<std::string_view> name) {
  LoginRequest request;
  request.DeviceID = std::string(deviceId);
  request.lang = "English";
  request.platform = engine::Application::platform();
  if (name) {
    // The wanted name travels as the first entry of Datas, which stays unset when no name is
    // given.
    request.Datas = NewList<Text>();
    request.Datas->push_back(std::string(*name));
  }
  const std::string answer = Send("RequestLogin", engine::ToJson(request));
  ServerSession session;
  if (ErrorCode(answer) != 0) {
    ADD_FAILURE() << "login of " << deviceId << " refused: " << answer;
    return session;
  }
  const auto response = Parse<LoginResponse>(answer);
  session.gid = response.UInfo ? response.UInfo->GID : 0;
  session.token = response.Token.value_or("");
  return session;
}

int ServerHarness::ErrorCode(std::string_view answer) {
  try {
    const boost::json::value tree = engine::ParseJsonTree(answer);
    const boost::json::value* code = tree.is_object() ? tree.get_object().if_contains("ErrorCode") : nullptr;
    // A missing or non-integer code gives -1, so it cannot be taken for the 0 of success.
    return code && code->is_int64() ? static_cast<int>(code->as_int64()) : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

std::vector<std::string> ServerHarness::AllTableTexts() {
  std::vector<std::string> texts;
  // Looked up on each call, so the texts also come from the right tables after RestartDatabase.
  ServerTables* tables = FakeServerDataBase::CurrentTables();
  for (TableId id : ServerTables::LoadOrder()) texts.push_back((*tables)[id].ToJsonText());
  return texts;
}
