#pragma once
// The HTTP transport to a remote game server: one operation per form post,
// its JSON text compressed, encrypted and Base64-encoded (ReadText), the
// answer's text handed back through callbacks. No operation of the game
// uses it (the local server answers them all); it is complete for a remote
// server that speaks the same form.
//
//   client->SendRequest("RequestLogin", json,
//       [](const std::string& answer) { ... },   // the decoded JSON answer
//       true, false,                             // showLoading, ignoreError
//       [](const std::string& why) { ... },      // the reason of a failure
//       30);                                     // time-out, 1 to 450 s
//
// The request: a POST to baseUrl + RequestPath of the fields
// <command>=Encode(json) and iv=<the vector, Base64>. The answer: a JSON
// object of texts; "error" (when not empty) is a refusal, "data" the encoded
// answer under its own "iv".
//
// Only https addresses are used, and every transfer pins the server's key
// (PelkoCertificateHandler) besides checking its chain and host name.
//
// A failed transfer opens the retry dialog (HttpDialogs) unless ignoreError
// is set: retry sends the same form again (same body, same vector), after a
// connection failure with 30 s more time (back to 30 s past 450 s), after an
// HTTP error status with 30 s; cancel ends in onFail with the failure's
// text. Transfers run on libcurl's multi interface, moved on by a frame
// system in the Update phase: no frame waits for the network. Callbacks run
// on the main thread, never inside SendRequest.
//
// Main thread only. Several requests may be in flight at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Routine.h"

class CurlMulti;
class WebRequest;

// A form of text fields, sent URL-encoded in their order.
struct HttpForm {
  std::vector<std::pair<std::string, std::string>> fields;

  void Add(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }
  std::string Encode() const;
  bool operator==(const HttpForm&) const = default;
};

class HTTPClient : public engine::Component {
 public:
  using OnReceiveResponse = std::function<void(const std::string& responseData)>;
  using OnErrorResponse = std::function<void(const std::string& responseErr)>;

  static constexpr int REQUEST_TIME_OUT = 30;
  static constexpr int MaxTimeOut = 450;
  static constexpr int RetryTimeOutStep = 30;
  // Bodies are encrypted and the form carries the vector.
  static constexpr bool EncryptBody = true;

  static constexpr std::string_view DefaultBaseUrl = "https://game.pelkocats.invalid";
  static constexpr std::string_view RequestPath = "/api/request";
  static constexpr std::string_view SecureScheme = "https://";
  static constexpr std::string_view IvField = "iv";
  static constexpr std::string_view ErrorMember = "error";
  static constexpr std::string_view DataMember = "data";
  // Answers beyond this are refused (a data-processing failure).
  static constexpr size_t MaxAnswerBytes = 32u << 20;

  // Localisation keys.
  static constexpr std::string_view BusyTextKey = "txt_loading";
  static constexpr std::string_view ConnectionFailedKey = "txt_connection_failed";
  static constexpr std::string_view RetryLabelKey = "btn_retry";
  static constexpr std::string_view CancelLabelKey = "btn_cancel";
  static constexpr std::string_view ErrorTitleKey = "txt_error_title";
  static constexpr std::string_view GeneralErrorKey = "msg_general_failure";

  // The failure texts of refused addresses and settings.
  static constexpr std::string_view NotSecureError = "Refused: only https addresses are used.";
  static constexpr std::string_view NoServerKeyError = "Refused: the server's public key setting is not a public key.";

  HTTPClient();
  ~HTTPClient() override;

  const std::string& baseUrl() const { return baseUrl_; }
  // Takes an https address; anything else is refused (logged), the address
  // stays, and the answer is false.
  bool SetBaseUrl(std::string url);

  void SendRequest(std::string_view command, std::string_view json, OnReceiveResponse onResponse,
                   bool showLoading = true, bool ignoreError = false, OnErrorResponse onFail = {},
                   int timeOutSeconds = REQUEST_TIME_OUT);
  // The same with a ready form and a full address.
  void SendForm(std::string url, HttpForm form, OnReceiveResponse onResponse, OnErrorResponse onFail,
                bool ignoreError, int timeOutSeconds);

  // The time-out of a request: the given value in 1 to 450, else 30.
  static int TimeOutFor(int seconds);
  // The time-out of a retry: after a connection failure 30 s more (when that
  // lies in 1 to 450, else 30), after any other failure 30.
  static int RetryTimeOut(int previous, bool connectionFailure);

  // True when the platform reports no network (engine::Platform).
  static bool IsNoInternet();

  // A POST of the form; secure addresses get the certificate check.
  std::shared_ptr<WebRequest> CreateWebRequest(const std::string& url, const HttpForm& form, int timeOutSeconds) const;
  // Hands a finished request's answer to the callbacks.
  void HandleResponse(const WebRequest* request, const OnReceiveResponse& onResponse, const OnErrorResponse& onFail,
                      bool ignoreError) const;
  // False for a connection or HTTP failure (shown unless ignoreError).
  bool CheckResult(const WebRequest* request, bool ignoreError) const;

  // Requests whose transfer is in flight.
  size_t transfersInFlight() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // One send and what its retries need again.
  struct RetryScope {
    std::string request_url;
    HttpForm form;
    OnReceiveResponse onResponse;
    OnErrorResponse onFail;
    bool ignoreError = false;
    int request_time_out = REQUEST_TIME_OUT;
  };

  engine::Routine HttpSendRoutine(RetryScope scope);
  engine::Routine FailLater(OnErrorResponse onFail, std::string error);
  void Retry(RetryScope scope);

  std::string baseUrl_{DefaultBaseUrl};
  std::shared_ptr<CurlMulti> multi_;
  int systemId_ = 0;
};
