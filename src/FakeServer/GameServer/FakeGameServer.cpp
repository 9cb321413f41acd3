#include "FakeServer/GameServer/FakeGameServer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "Engine/Log.h"
#include "FakeServer/Database/RequestTransaction.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"

// ---- registry ----

void HandlerRegistry::Add(std::string name, Handler handler, HandlerFailureForm failure,
                          bool codeThroughMakeError) {
  entries_.insert_or_assign(std::move(name), Entry{std::move(handler), failure, codeThroughMakeError});
}

bool HandlerRegistry::Remove(const std::string& name) { return entries_.erase(name) > 0; }

const HandlerRegistry::Entry* HandlerRegistry::Find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> HandlerRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

HandlerRegistry& FakeGameServer::Handlers() {
  static HandlerRegistry registry = [] {
    HandlerRegistry r;
    RegisterHandlers(r);
    return r;
  }();
  return registry;
}

ScopedHandler::ScopedHandler(std::string name, HandlerRegistry::Handler handler,
                             HandlerFailureForm failure, bool codeThroughMakeError)
    : name_(std::move(name)) {
  auto& registry = FakeGameServer::Handlers();
  if (const auto* existing = registry.Find(name_)) previous_ = *existing;
  registry.Add(name_, std::move(handler), failure, codeThroughMakeError);
}

ScopedHandler::~ScopedHandler() {
  auto& registry = FakeGameServer::Handlers();
  if (previous_)
    registry.Add(name_, std::move(previous_->handler), previous_->failure, previous_->codeThroughMakeError);
  else
    registry.Remove(name_);
}

// ---- dispatch ----

namespace {

BusyIndicator& CurrentBusyIndicator() {
  static BusyIndicator indicator;
  return indicator;
}

}  // namespace

BusyIndicator FakeGameServer::SetBusyIndicator(BusyIndicator indicator) {
  return std::exchange(CurrentBusyIndicator(), std::move(indicator));
}

void FakeGameServer::SendRequest(const std::string& funcName, const std::string& data,
                                 OnReceiveResponse onResponse, bool showLoading, bool /*background*/,
                                 OnErrorResponse onFail, const std::vector<uint8_t>* /*payload*/,
                                 int32_t /*extra*/) {
  auto request = CreateRoutine(funcName, data, std::move(onResponse), std::move(onFail));
  const BusyIndicator& busy = CurrentBusyIndicator();
  if (showLoading && busy.begin) {
    busy.begin(Localization::Get(kLoadingTextKey, true), kLoadingTimeOut);
    request->busyEnd = busy.end;
  }
  StartCoroutine(Run(std::move(request)));
}

std::shared_ptr<FakeGameServer::RequestRoutine> FakeGameServer::CreateRoutine(
    const std::string& funcName, const std::string& data, OnReceiveResponse onResponse,
    OnErrorResponse onFail) {
  auto request = std::make_shared<RequestRoutine>();
  request->funcName = funcName;
  request->data = data;
  request->onResponse = std::move(onResponse);
  request->onFail = std::move(onFail);
  return request;
}

engine::Routine FakeGameServer::Run(std::shared_ptr<RequestRoutine> request) {
  // Step 0, inside SendRequest: the handler and all its table changes.
  request->step = -1;
  try {
    request->answer = InvokeHandler(request->funcName, request->data);
  } catch (const UnknownCommandError& e) {
    // Answered through the error callback below so the caller never waits
    // for ever.
    engine::Log::Error(e.what());
    request->unknownCommand = true;
  }
  request->step = 1;
  co_await engine::NextFrame{};

  // Step 1, the next frame: let go of the busy indicator, then deliver.
  request->step = -1;
  request->ReleaseBusy();
  if (request->unknownCommand || !request->answer || request->answer->empty()) {
    if (request->onFail) request->onFail(std::nullopt);
  } else if (request->onResponse) {
    request->onResponse(*request->answer);
  }
  request->step = 2;
  co_await engine::NextFrame{};
  request->step = -1;
}

namespace {

// A handler's failure, answered in its registered form.
std::string FailureAnswer(const HandlerRegistry::Entry& entry, const std::exception& e) {
  if (entry.failure == HandlerFailureForm::Shop) {
    ExDataBase bare;
    return FakeGameServer::MakeError(bare, ERROR_CODE::DISPLAY_MESSAGE, e.what());
  }
  return FakeGameServer::MakeExceptionError(e);
}

// The code MakeError noted for the answer being made; none: OK.
std::optional<ERROR_CODE>* g_answerCode = nullptr;

std::string RunHandler(const HandlerRegistry::Entry& entry, const std::string& data,
                       std::optional<ERROR_CODE>& code) {
  // A handler may run another request inside it (tests do): each has its own.
  struct Scope {
    std::optional<ERROR_CODE>* outer;
    ~Scope() { g_answerCode = outer; }
  } scope{std::exchange(g_answerCode, &code)};
  try {
    return entry.handler(data);
  } catch (const std::exception& e) {
    return FailureAnswer(entry, e);
  } catch (...) {
    return FakeGameServer::MakeExceptionError(std::runtime_error("unknown failure"));
  }
}

}  // namespace

void FakeGameServer::NoteAnswerCode(ERROR_CODE code) {
  if (g_answerCode) *g_answerCode = code;
}

std::string FakeGameServer::InvokeHandler(const std::string& funcName, const std::string& data) {
  const HandlerRegistry::Entry* entry = Handlers().Find(funcName);
  if (!entry || !entry->handler)
    throw UnknownCommandError(std::string(kUnknownCommandPrefix) + funcName +
                              std::string(kUnknownCommandSuffix));
  // Copied: a handler may change the registry (tests do).
  HandlerRegistry::Entry running = *entry;
  // All or nothing: an answer other than OK leaves every table as it was; an
  // OK answer is delivered only once the tables it changed are stored.
  RequestTransaction transaction;
  std::optional<ERROR_CODE> code;
  std::string answer = RunHandler(running, data, code);
  if (!transaction.active()) return answer;  // no database, or an outer request covers it
  bool ok;
  if (running.codeThroughMakeError) {
    ok = !answer.empty() && code.value_or(ERROR_CODE::OK) == ERROR_CODE::OK;
#ifndef NDEBUG
    // Debug builds (the sanitizer run of every test, script and fuzz input)
    // prove that the noted code is the answer's own.
    if (ok != RequestTransaction::IsOkAnswer(answer)) {
      engine::Log::Error(funcName + ": the answer's code is not the one MakeError noted");
      std::abort();
    }
#endif
  } else {
    ok = RequestTransaction::IsOkAnswer(answer);
  }
  if (!ok) {
    transaction.Rollback();
    return answer;
  }
  std::string error;
  if (!transaction.Commit(&error)) {
    // The store's own words (table names, SQLite's message) go to the log;
    // the player reads the system's general failure text.
    engine::Log::Error(funcName + ": the answer was not delivered because its changes could not be stored: " + error);
    return FailureAnswer(running, std::runtime_error(Localization::Get(consts::MsgGeneralFailure, true)));
  }
  return answer;
}

std::string FakeGameServer::MakeExceptionError(const std::exception& error) {
  ExDataBase response;
  return MakeError(response, ERROR_CODE::UNKNOW_ERROR, error.what());
}
