/*
 * Sends a command's JSON as an encrypted form post, waits for the transfer across frames and hands
 * the answer to callbacks. SendRequest encodes the body and passes it to SendForm, which checks
 * the address and the pinned key, then starts HttpSendRoutine with a RetryScope holding what a
 * repeat needs. That routine starts a WebRequest on the component's multi and, once it is done,
 * either gives it to HandleResponse or has the installed dialogs offer a retry, which begins the
 * routine again. Awake must have registered the poll system, since transfers move on only through
 * it. The installed dialogs are shared by the whole process.
 */
#include "BaseGame/Network/HTTPClient.h"

#include <boost/json/value.hpp>

#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "BaseGame/Network/CurlMulti.h"
#include "BaseGame/Network/HttpDialogs.h"
#include "BaseGame/Network/PelkoAes.h"
#include "BaseGame/Network/PelkoCertificateHandler.h"
#include "BaseGame/Network/ReadText.h"
#include "BaseGame/Network/WebRequest.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "Engine/Runtime.h"
#include "Localization/Localization.h"

namespace {

constexpr float kLoadingTimeOut = 20.f;

// A function-local static is built on first use, so Install works from any start-up code whatever
// the order of initialisation.
std::shared_ptr<HttpDialogs>& InstalledDialogs() {
  static std::shared_ptr<HttpDialogs> dialogs;
  return dialogs;
}

bool IsSecure(std::string_view url) { return url.starts_with(HTTPClient::SecureScheme); }

bool LoadingShown() {
  const PopupNetworkLoading* popup = PopupNetworkLoading::instance();
  return popup && popup->gameObject().activeSelf();
}

void SetLoadingObjectActive(bool active) {
  if (PopupNetworkLoading* popup = PopupNetworkLoading::instance()) popup->gameObject().SetActive(active);
}

// Callbacks may be left out, and calling an empty std::function would throw.
void Call(const HTTPClient::OnErrorResponse& onFail, const std::string& text) {
  if (onFail) onFail(text);
}

void ShowErrorMessage(const std::string& text) {
  if (HttpDialogs* dialogs = HttpDialogs::Current()) {
    dialogs->ShowError(text);
  } else {
    engine::Log::Error("HTTPClient: " + text);
  }
}

// A text member of the answer; null when absent, none when not a text.
struct Member {
  // Present without text marks a member of the wrong type, which HandleResponse refuses; absent
  // and null both leave the value empty and pass.
  bool present = false;
  bool text = false;
  std::string value;
};

Member Read(const boost::json::object& answer, std::string_view name) {
  Member m;
  const auto it = answer.find(name);
  if (it == answer.end()) return m;
  m.present = true;
  if (it->value().is_null()) {
    m.text = true;
  } else if (const boost::json::string* s = it->value().if_string()) {
    m.text = true;
    m.value.assign(s->data(), s->size());
  }
  return m;
}

}  // namespace

// ---- HttpForm ------------------------------------------------------------------

std::string HttpForm::Encode() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto escape = [](std::string& out, std::string_view text) {
    for (const char c : text) {
      const auto b = static_cast<unsigned char>(c);
      if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
          b == '_' || b == '~') {
        out.push_back(c);
      } else {
        // Base64 values need this: "+" is 0x2B and becomes "%2B", where a bare "+" would be read
        // as a space by a form parser.
        out.push_back('%');
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
      }
    }
  };
  std::string out;
  for (const auto& [name, value] : fields) {
    // Each field adds at least its "=", so an empty output means the first field, even when names
    // are empty.
    if (!out.empty()) out.push_back('&');
    escape(out, name);
    out.push_back('=');
    escape(out, value);
  }
  return out;
}

// ---- HttpDialogs ---------------------------------------------------------------

HttpDialogs* HttpDialogs::Current() { return InstalledDialogs().get(); }

std::shared_ptr<HttpDialogs> HttpDialogs::Install(std::shared_ptr<HttpDialogs> dialogs) {
  return std::exchange(InstalledDialogs(), std::move(dialogs));
}

// ---- HTTPClient ----------------------------------------------------------------

HTTPClient::HTTPClient() : multi_(CurlMulti::Create()) {}

HTTPClient::~HTTPClient() = default;

bool HTTPClient::SetBaseUrl(std::string url) {
  if (!IsSecure(url)) {
    engine::Log::Error("HTTPClient: refused the server address \"" + url + "\": only https addresses are used");
    return false;
  }
  // Requests already sent keep their own copy of the full address, so their retries still go to
  // the old server.
  baseUrl_ = std::move(url);
  return true;
}

// Values out of range are not clamped to the nearest bound: 0 and 451 both give 30.
int HTTPClient::TimeOutFor(int seconds) { return seconds >= 1 && seconds <= MaxTimeOut ? seconds : REQUEST_TIME_OUT; }

// The step applies to the last try's time-out, so repeated connection failures climb from 30 to
// 60, 90 and on to 450; the next sum, 480, is over the limit and starts again at 30.
int HTTPClient::RetryTimeOut(int previous, bool connectionFailure) {
  if (!connectionFailure) return REQUEST_TIME_OUT;
  const long longer = static_cast<long>(previous) + RetryTimeOutStep;
  return longer >= 1 && longer <= MaxTimeOut ? static_cast<int>(longer) : REQUEST_TIME_OUT;
}

bool HTTPClient::IsNoInternet() {
  return engine::Platform::Current().Reachability() == engine::NetworkReachability::NotReachable;
}

void HTTPClient::Awake() {
  // The system holds its own share of the multi instead of a pointer to this component, so a poll
  // cannot meet a freed object.
  systemId_ = gameObject().runtime().AddSystem(engine::FramePhase::Update, 0, [multi = multi_] { multi->Poll(); });
}

void HTTPClient::OnDestroy() {
  if (systemId_) gameObject().runtime().RemoveSystem(systemId_);
  systemId_ = 0;
}

size_t HTTPClient::transfersInFlight() const { return multi_ ? multi_->inFlight() : 0; }

void HTTPClient::SendRequest(std::string_view command, std::string_view json, OnReceiveResponse onResponse,
                             bool showLoading, bool ignoreError, OnErrorResponse onFail, int timeOutSeconds) {
  if (showLoading && !LoadingShown())
    PopupNetworkLoading::ShowLoading(Localization::Get(BusyTextKey, true), kLoadingTimeOut);
  const std::string url = baseUrl_ + std::string(RequestPath);
  // The same vector goes into the encoding and, further down, into the form; the server needs it
  // to decrypt the body.
  const std::string iv = EncryptBody ? PelkoAes::NewIV() : std::string();
  HttpForm form;
  try {
    form.Add(std::string(command), ReadText::Encode(json, iv, EncryptBody));
  } catch (const ReadText::Error& e) {
    StartCoroutine(FailLater(std::move(onFail), e.what()));
    return;
  }
  if (EncryptBody) form.Add(std::string(IvField), iv);
  SendForm(url, std::move(form), std::move(onResponse), std::move(onFail), ignoreError, timeOutSeconds);
}

void HTTPClient::SendForm(std::string url, HttpForm form, OnReceiveResponse onResponse, OnErrorResponse onFail,
                          bool ignoreError, int timeOutSeconds) {
  // Settings that no retry can mend end the request at once.
  std::string refusal;
  if (!IsSecure(url)) {
    refusal = NotSecureError;
  } else if (PelkoCertificateHandler::PinnedPublicKey().empty()) {
    refusal = NoServerKeyError;
  }
  if (!refusal.empty()) {
    engine::Log::Error("HTTPClient: " + refusal + " (" + url + ")");
    StartCoroutine(FailLater(std::move(onFail), std::move(refusal)));
    return;
  }
  RetryScope scope{std::move(url), std::move(form), std::move(onResponse), std::move(onFail), ignoreError,
                   TimeOutFor(timeOutSeconds)};
  StartCoroutine(HttpSendRoutine(std::move(scope)));
}

engine::Routine HTTPClient::FailLater(OnErrorResponse onFail, std::string error) {
  // Waiting first puts the callback in a later frame, after SendRequest or SendForm has returned
  // to its caller.
  co_await engine::NextFrame{};
  PopupNetworkLoading::HideLoading();
  Call(onFail, error);
}

std::shared_ptr<WebRequest> HTTPClient::CreateWebRequest(const std::string& url, const HttpForm& form,
                                                         int timeOutSeconds) const {
  WebRequest::Options options;
  options.url = url;
  options.postFields = form.Encode();
  options.timeOutSeconds = timeOutSeconds;
  options.maxBodyBytes = MaxAnswerBytes;
  if (IsSecure(url)) {
    options.pinnedPublicKey = PelkoCertificateHandler::PinnedPublicKey();
    options.caFile = PelkoCertificateHandler::caFile();
  }
  return std::make_shared<WebRequest>(std::move(options));
}

engine::Routine HTTPClient::HttpSendRoutine(RetryScope scope) {
  // The multi stores bare pointers, so this shared_ptr in the routine's frame must live until the
  // transfer is done; dropping it earlier takes the request out of the multi.
  const std::shared_ptr<WebRequest> request = CreateWebRequest(scope.request_url, scope.form, scope.request_time_out);
  multi_->Start(request);
  // The frame keeps the request; the condition only looks at it (g++ 12
  // mishandles captures with destructors in a co_await's temporary).
  const WebRequest* pending = request.get();
  co_await engine::WaitUntil{[pending] { return pending->isDone(); }};

  const WebRequest::Result result = request->result();
  const bool connection = result == WebRequest::Result::ConnectionError;
  const bool failed = connection || result == WebRequest::Result::ProtocolError ||
                      result == WebRequest::Result::DataProcessingError;
  // With ignoreError a failure also goes this way: HandleResponse then calls onFail without any
  // dialog or message.
  if (!failed || scope.ignoreError) {
    HandleResponse(request.get(), scope.onResponse, scope.onFail, scope.ignoreError);
    co_return;
  }

  // Only switched off, not ended with HideLoading, because Retry switches the same popup on again;
  // the cancel path ends it.
  SetLoadingObjectActive(false);
  const std::string error = request->error();
  engine::Log::Warning("HTTPClient: " + scope.request_url + ": " + error);
  HttpDialogs* dialogs = HttpDialogs::Current();
  if (!dialogs) {
    PopupNetworkLoading::HideLoading();
    Call(scope.onFail, error);
    co_return;
  }
  HttpDialogs::Retry dialog;
  dialog.message = connection ? Localization::Get(ConnectionFailedKey, true) : error;
  dialog.title = connection ? std::string() : Localization::Get(ErrorTitleKey, true);
  dialog.retryLabel = Localization::Get(RetryLabelKey, true);
  dialog.cancelLabel = Localization::Get(CancelLabelKey, true);
  const int retryTimeOut = RetryTimeOut(scope.request_time_out, connection);
  // Copied before the scope moves into the retry action, as cancel needs it too.
  const OnErrorResponse onFail = scope.onFail;
  const engine::WeakRef<HTTPClient> self(this);
  // The dialog can outlast this component, hence the weak reference. The scope is moved out when
  // the action runs, so it serves a single call; the repeat gets a new routine and a new request
  // built from the same form.
  dialog.onRetry = [self, scope = std::move(scope), retryTimeOut]() mutable {
    HTTPClient* client = self.get();
    if (!client) return;
    scope.request_time_out = retryTimeOut;
    client->Retry(std::move(scope));
  };
  dialog.onCancel = [onFail, error] {
    PopupNetworkLoading::HideLoading();
    Call(onFail, error);
  };
  dialogs->AskRetry(std::move(dialog));
}

void HTTPClient::Retry(RetryScope scope) {
  SetLoadingObjectActive(true);
  StartCoroutine(HttpSendRoutine(std::move(scope)));
}

bool HTTPClient::CheckResult(const WebRequest* request, bool ignoreError) const {
  if (!request) return false;
  const WebRequest::Result result = request->result();
  // A too large answer cannot be read either.
  if (result == WebRequest::Result::Success) return true;
  // HttpSendRoutine passes on connection, protocol and data failures only with ignoreError set, so
  // their message appears here just for direct callers.
  if (!ignoreError) ShowErrorMessage(request->error());
  return false;
}

void HTTPClient::HandleResponse(const WebRequest* request, const OnReceiveResponse& onResponse,
                                const OnErrorResponse& onFail, bool ignoreError) const {
  PopupNetworkLoading::HideLoading();
  if (!CheckResult(request, ignoreError)) {
    Call(onFail, request ? request->error() : std::string());
    return;
  }
  const std::string generalError = Localization::Get(GeneralErrorKey, true);
  std::string data;
  std::string iv;
  // An empty body is no error: it skips the parsing and ends as an empty answer to onResponse.
  if (const std::string& text = request->body(); !text.empty()) {
    boost::json::value answer;
    try {
      answer = engine::ParseJsonTree(text);
    } catch (const engine::JsonError& e) {
      Call(onFail, e.what());
      return;
    }
    const boost::json::object* members = answer.if_object();
    const Member error = members ? Read(*members, ErrorMember) : Member{};
    const Member dataMember = members ? Read(*members, DataMember) : Member{};
    const Member ivMember = members ? Read(*members, IvField) : Member{};
    // For example {"error":5} is refused here, while {"error":null,"data":"..."} passes, since
    // null reads as an empty text.
    if (!members || (error.present && !error.text) || (dataMember.present && !dataMember.text) ||
        (ivMember.present && !ivMember.text)) {
      // Not an object of texts: an answer this transport cannot take.
      data = generalError;
    } else if (!error.value.empty()) {
      Call(onFail, error.value);
      return;
    } else {
      data = dataMember.value;
      iv = ivMember.value;
    }
  }
  if (data.empty()) {
    if (onResponse) onResponse(std::string());
    return;
  }
  // The general error text put into data for an unusable answer comes through here too, and is
  // shown and passed to onFail when it fails the test.
  if (!ReadText::IsBase64(data)) {
    if (!ignoreError) ShowErrorMessage(generalError);
    Call(onFail, generalError);
    return;
  }
  std::optional<std::string> decoded;
  try {
    decoded = ReadText::Decode(data, iv, EncryptBody);
  } catch (const ReadText::Error& e) {
    Call(onFail, e.what());
    return;
  }
  // Decode may give no value without throwing; that counts as an empty answer, not as a failure.
  if (onResponse) onResponse(decoded.value_or(std::string()));
}
