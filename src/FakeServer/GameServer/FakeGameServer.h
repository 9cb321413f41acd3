#pragma once
// The game server that runs on the device.
//
// The client hands it a command name and a JSON request; the handler of that
// name runs at once, inside SendRequest, and its JSON answer reaches the
// caller's callback exactly one frame later, after the network-loading popup
// was hidden. Handlers take one text and answer one text; every rule of the
// meta-game lives in them.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Json.h"
#include "ShareClientServer/Operations/CommandTable.h"
#include "ShareClientServer/Protocol.h"

// How a handler's failure (an exception) is answered.
enum class HandlerFailureForm {
  Standard,  // UNKNOW_ERROR with the exception's message
  Shop,      // DISPLAY_MESSAGE with the exception's whole text, in a bare ExDataBase
};

// Command name -> handler, matched exactly (case-sensitive).
class HandlerRegistry {
 public:
  using Handler = std::function<std::string(const std::string& data)>;
  struct Entry {
    Handler handler;
    HandlerFailureForm failure = HandlerFailureForm::Standard;
  };

  void Add(std::string name, Handler handler,
           HandlerFailureForm failure = HandlerFailureForm::Standard);
  bool Remove(const std::string& name);
  const Entry* Find(const std::string& name) const;
  size_t size() const { return entries_.size(); }
  std::vector<std::string> Names() const;

 private:
  std::unordered_map<std::string, Entry> entries_;
};

// Raised by InvokeHandler for a command without a handler.
class UnknownCommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FakeGameServer : public engine::Component {
 public:
  using OnReceiveResponse = std::function<void(const std::string& responseData)>;
  // Always called with no text by this server.
  using OnErrorResponse = std::function<void(const std::optional<std::string>& responseErr)>;

  // State of one pending request, carried over two frames.
  struct RequestRoutine {
    std::string funcName;
    std::string data;
    OnReceiveResponse onResponse;
    OnErrorResponse onFail;
    std::optional<std::string> answer;
    bool unknownCommand = false;
    // 0 before the first step, 1 after it, 2 after the second; -1 while a
    // step runs or once finished.
    int step = 0;
  };

  // Only funcName, data, onResponse, showLoading and onFail have an effect.
  void SendRequest(const std::string& funcName, const std::string& data, OnReceiveResponse onResponse,
                   bool showLoading = false, bool background = false, OnErrorResponse onFail = {},
                   const std::vector<uint8_t>* payload = nullptr, int32_t extra = 0);

  static std::shared_ptr<RequestRoutine> CreateRoutine(const std::string& funcName, const std::string& data,
                                                       OnReceiveResponse onResponse, OnErrorResponse onFail);

  // Runs the handler registered under funcName; UnknownCommandError when none.
  // A handler's exception is answered in its registered failure form, so
  // this never lets a handler's error escape.
  // The call is one request transaction on the local database's tables: an
  // answer whose ErrorCode is not OK leaves every table as it was, and an OK
  // answer is returned only once the tables it changed are stored; when
  // storing fails, the tables are put back and the failure is answered
  // instead (in the handler's failure form).
  static std::string InvokeHandler(const std::string& funcName, const std::string& data);

  // Sets the record's code and message and answers its JSON. Every refusal of
  // every handler goes through here.
  template <class Response>
  static std::string MakeError(Response& response, ERROR_CODE code, std::string message) {
    static_assert(std::is_base_of_v<ExDataBase, Response>);
    response.ErrorMessage = std::move(message);
    response.ErrorCode = code;
    return engine::ToJson(response);
  }
  // UNKNOW_ERROR with the exception's message, on a fresh ExDataBase.
  static std::string MakeExceptionError(const std::exception& error);

  // Every registered handler.
  static HandlerRegistry& Handlers();

  // The handlers, one per command and named after it: each takes the
  // request JSON and answers the response JSON. They are registered by the
  // group files (LoginHandlers.cpp, BattleHandlers.cpp, ...).
#define FAKE_GAME_SERVER_DECLARE_HANDLER(name, Request, Response) static std::string name(const std::string& data);
  PROTOCOL_COMMANDS(FAKE_GAME_SERVER_DECLARE_HANDLER)
#undef FAKE_GAME_SERVER_DECLARE_HANDLER

  // True when the request's GID has a gamer row whose access token equals
  // the request's token. Every handler but RequestLogin checks it first.
  static bool CheckAccess(const GIDRequest& request);

  // Fixed texts of the dispatch.
  static constexpr std::string_view kLoadingTextKey = "txt_loading";
  static constexpr float kLoadingTimeOut = 20.f;
  static constexpr std::string_view kUnknownCommandPrefix = "No handler for command '";
  static constexpr std::string_view kUnknownCommandSuffix = "'";

 private:
  static engine::Routine Run(std::shared_ptr<RequestRoutine> request);
  // Fills the registry with the game's handlers; defined with the handlers.
  static void RegisterHandlers(HandlerRegistry& registry);
};

// Registers a handler for the lifetime of the object (tests, tools).
class ScopedHandler {
 public:
  ScopedHandler(std::string name, HandlerRegistry::Handler handler,
                HandlerFailureForm failure = HandlerFailureForm::Standard);
  ~ScopedHandler();
  ScopedHandler(const ScopedHandler&) = delete;
  ScopedHandler& operator=(const ScopedHandler&) = delete;

 private:
  std::string name_;
  std::optional<HandlerRegistry::Entry> previous_;
};
