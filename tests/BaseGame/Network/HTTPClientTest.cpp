// The HTTP transport against loopback TLS servers: answers, the retry
// dialog with its time-outs and identical resends, the certificate checks
// and the refusal of plain http.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "BaseGame/Network/HTTPClient.h"
#include "BaseGame/Network/HttpDialogs.h"
#include "BaseGame/Network/PelkoAes.h"
#include "BaseGame/Network/PelkoCertificateHandler.h"
#include "BaseGame/Network/ReadText.h"
#include "BaseGame/Network/TestServers.h"
#include "Engine/GameObject.h"
#include "Engine/Platform.h"
#include "Engine/Runtime.h"
#include "support/TempDir.h"
#include "Localization/Localization.h"

namespace {

using testnet::RunUntil;
using testnet::TestCertificate;
using testnet::TestServer;

// Keeps the dialogs and answers none of them, so a failed request stays pending until the test
// itself calls onRetry or onCancel.
struct RecordingDialogs : HttpDialogs {
  std::vector<Retry> asked;
  std::vector<std::string> errors;
  void AskRetry(Retry dialog) override { asked.push_back(std::move(dialog)); }
  void ShowError(const std::string& message) override { errors.push_back(message); }
};

// What one request ended in.
struct Outcome {
  // Optionals keep a callback that never ran apart from one that ran with an empty text; an empty
  // body, for example, must give the response "" and no failure.
  std::optional<std::string> response;
  std::optional<std::string> failure;
  bool done() const { return response || failure; }
  HTTPClient::OnReceiveResponse onResponse() {
    // The callbacks capture this, so an Outcome must stay where it is and outlive its request.
    return [this](const std::string& text) { response = text; };
  }
  HTTPClient::OnErrorResponse onFail() {
    return [this](const std::string& text) { failure = text; };
  }
};

// The remote game server's side: every form it was sent, and its answer.
struct GameServerDouble {
  // Requests are handled on the server's threads while the test's thread reads the count, so the
  // recorded bodies are guarded. The tests set answer before the server starts.
  std::mutex mutex;
  std::vector<std::string> bodies;
  std::function<void(const httplib::Request&, httplib::Response&, size_t attempt)> answer;

  void Route(TestServer& server) {
    server.http().Post(std::string(HTTPClient::RequestPath), [this](const httplib::Request& rq, httplib::Response& rs) {
      size_t attempt = 0;
      decltype(answer) handler;
      {
        // The lock covers the recording and the copy of the handler, not the handler's run, which
        // may sleep; count() would otherwise block for that long. The attempt number is the size
        // after the push, so the first request is attempt 1.
        std::lock_guard lock(mutex);
        bodies.push_back(rq.body);
        attempt = bodies.size();
        handler = answer;
      }
      if (handler) handler(rq, rs, attempt);
    });
  }
  size_t count() {
    std::lock_guard lock(mutex);
    return bodies.size();
  }
};

// The answer form: the text encoded under a fresh vector of the server's.
std::string EncodedAnswer(std::string_view json) {
  // The vector travels in the answer next to the data, so the client has to decode with the
  // answer's vector and not with the one it sent.
  const std::string iv = PelkoAes::NewIV();
  return R"({"data":")" + ReadText::Encode(json, iv, true) + R"(","iv":")" + iv + R"("})";
}

// Answers every request with the decoded JSON of its command "Echo".
void EchoAnswer(const httplib::Request& rq, httplib::Response& rs, size_t) {
  // The form's field is named after the command, so this works for "Echo" only. A text that can't
  // be decoded comes back as "none", which fails the comparison in the test.
  const auto text = ReadText::Decode(rq.get_param_value("Echo"), rq.get_param_value("iv"), true);
  rs.set_content(EncodedAnswer(text.value_or("none")), "application/json");
}

class HTTPClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The certificates are made once for the whole suite, inside the folder, so the folder is
    // created first and deleted last.
    folder_ = new TempDir("http-client");
    server_ = new TestCertificate(folder_->path(), "server");
    other_ = new TestCertificate(folder_->path(), "other");
  }
  static void TearDownTestSuite() {
    delete other_;
    delete server_;
    delete folder_;
  }

  void SetUp() override {
    // Pins the suite's server key and names the server's own certificate as the CA file, so that
    // both checks pass unless a test changes one of them. The settings are static, which is why
    // TearDown clears them.
    PelkoCertificateHandler::SetExpectedPublicKey(server_->publicKeyInfoHex());
    PelkoCertificateHandler::SetCaFile(server_->pemPath().string());
    // Keeps the dialogs that were installed before, for TearDown to put back.
    previousDialogs_ = HttpDialogs::Install(dialogs_);
    client_ = engine::GameObject::Create("Network")->AddComponent<HTTPClient>();
  }
  void TearDown() override {
    HttpDialogs::Install(previousDialogs_);
    PelkoCertificateHandler::SetExpectedPublicKey("");
    PelkoCertificateHandler::SetCaFile("");
  }

  // A TLS game server that answers with the handler.
  std::unique_ptr<TestServer> StartServer(GameServerDouble& game, int port = 0) {
    auto server = std::make_unique<TestServer>(server_);
    // The route captures the game double, so the double must outlive the server. The tests declare
    // it first, and the server is then destroyed before it.
    game.Route(*server);
    server->Start(port);
    // The client is pointed at the new server here, so a test needs no address of its own unless
    // it sends before the server exists.
    EXPECT_TRUE(client_->SetBaseUrl(server->baseUrl()));
    return server;
  }

  bool LoadingActive() const {
    // The popup may not exist at all or may exist and be inactive; both count as not loading.
    const PopupNetworkLoading* popup = PopupNetworkLoading::instance();
    return popup && popup->gameObject().activeSelf();
  }

  static TempDir* folder_;
  static TestCertificate* server_;
  static TestCertificate* other_;
  engine::Runtime runtime_;
  std::shared_ptr<RecordingDialogs> dialogs_ = std::make_shared<RecordingDialogs>();
  std::shared_ptr<HttpDialogs> previousDialogs_;
  HTTPClient* client_ = nullptr;
};

TempDir* HTTPClientTest::folder_ = nullptr;
TestCertificate* HTTPClientTest::server_ = nullptr;
TestCertificate* HTTPClientTest::other_ = nullptr;

TEST_F(HTTPClientTest, AGoodAnswerIsDecodedAndSeveralMayBeInFlight) {
  GameServerDouble game;
  game.answer = EchoAnswer;
  auto server = StartServer(game);

  Outcome outcomes[3];
  for (int i = 0; i < 3; ++i)
    client_->SendRequest("Echo", R"({"GID":)" + std::to_string(i) + "}", outcomes[i].onResponse(), true, false,
                         outcomes[i].onFail());
  // Callbacks come later, from the runtime's steps, so a caller can finish its own set-up after
  // SendRequest returns.
  EXPECT_FALSE(outcomes[0].done());  // never inside the call
  EXPECT_TRUE(LoadingActive());
  ASSERT_TRUE(RunUntil(runtime_, [&] { return outcomes[0].done() && outcomes[1].done() && outcomes[2].done(); }));
  for (int i = 0; i < 3; ++i) {
    // Each request carries its own number, 0 to 2, so an answer delivered to the wrong request's
    // callback would show here.
    EXPECT_EQ(outcomes[i].response, R"({"GID":)" + std::to_string(i) + "}") << outcomes[i].failure.value_or("");
  }
  // The popup is gone one step after the last answer, not necessarily in the same step.
  runtime_.Step(1.0 / 60);
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
  // The form: the command's field, then the vector's.
  ASSERT_EQ(game.count(), 3u);
  EXPECT_TRUE(game.bodies[0].starts_with("Echo="));
  EXPECT_NE(game.bodies[0].find("&iv="), std::string::npos);
  EXPECT_EQ(client_->transfersInFlight(), 0u);
  EXPECT_TRUE(dialogs_->asked.empty());
}

TEST_F(HTTPClientTest, AnswersAndTheirOutcomes) {
  const std::string general = Localization::Get(HTTPClient::GeneralErrorKey, false);
  // Used for the two decryption failures: one answer is encoded under one vector but names this
  // one, the other is encoded under this one but leaves the vector out.
  const std::string otherIv = PelkoAes::NewIV();
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool ignoreError;
    std::optional<std::string> response;
    std::optional<std::string> failure;  // a prefix of the failure's text
    // A dialog is expected only with the general error, and only when errors are not ignored. The
    // server's own error text, invalid JSON and failed decryption go to the failure callback
    // alone.
    bool errorShown;
  };
  // Each case ends in either a response or a failure. An empty error member counts as no error and
  // a missing data member as an empty text, so {"error":""} is a success with "". Data sent as
  // plain JSON instead of encoded text is a failure.
  const Case cases[] = {
      {"error member", 200, R"({"error":"You are banned","data":""})", false, {}, "You are banned", false},
      {"empty body", 200, "", false, "", {}, false},
      {"empty error and no data", 200, R"({"error":""})", false, "", {}, false},
      {"plain JSON as data", 200, R"({"data":"{\"a\":1}"})", false, {}, general, true},
      {"plain JSON as data, errors ignored", 200, R"({"data":"{\"a\":1}"})", true, {}, general, false},
      {"not an object", 200, "[1,2]", false, {}, general, true},
      {"a member that is not a text", 200, R"({"data":5})", false, {}, general, true},
      {"not JSON", 200, "<html>", false, {}, "invalid JSON", false},
      {"another vector", 200,
       R"({"data":")" + ReadText::Encode(R"({"a":1})", PelkoAes::NewIV(), true) + R"(","iv":")" + otherIv + R"("})",
       false, {}, std::string(ReadText::DecryptionFailed), false},
      {"no vector", 200, R"({"data":")" + ReadText::Encode(R"({"a":1})", otherIv, true) + R"("})", false, {},
       std::string(ReadText::DecryptionFailed), false},
      {"HTTP error, errors ignored", 503, "busy", true, {}, "HTTP error 503", false},
  };
  GameServerDouble game;
  const Case* current = nullptr;
  // The handler reads the case through a pointer captured by reference. This works because the
  // loop sends one request at a time and waits for its end before moving the pointer.
  game.answer = [&current](const httplib::Request&, httplib::Response& rs, size_t) {
    rs.status = current->status;
    rs.set_content(current->body, "application/json");
  };
  auto server = StartServer(game);
  for (const Case& c : cases) {
    current = &c;
    // The dialogs are shared by all rounds, so the errors start afresh each time. The list of
    // retry questions is never cleared, as it has to stay empty throughout, even for the 503 whose
    // errors are ignored.
    dialogs_->errors.clear();
    Outcome outcome;
    client_->SendRequest("Echo", "{}", outcome.onResponse(), false, c.ignoreError, outcome.onFail());
    ASSERT_TRUE(RunUntil(runtime_, [&] { return outcome.done(); })) << c.what;
    EXPECT_EQ(outcome.response, c.response) << c.what;
    if (c.failure) {
      ASSERT_TRUE(outcome.failure) << c.what;
      // Only the start is compared, so a failure text may go on with details after it.
      EXPECT_TRUE(outcome.failure->starts_with(*c.failure)) << c.what << ": " << *outcome.failure;
    } else {
      EXPECT_FALSE(outcome.failure) << c.what << ": " << *outcome.failure;
    }
    EXPECT_EQ(dialogs_->errors, c.errorShown ? std::vector<std::string>{general} : std::vector<std::string>{})
        << c.what;
    EXPECT_TRUE(dialogs_->asked.empty()) << c.what;
  }
}

TEST_F(HTTPClientTest, TimeOutRule) {
  struct Case {
    int given;
    int used;
  };
  // Values from 1 to 450 are used as given; 0, negative values and 451 fall back to 30.
  for (const Case c : {Case{0, 30}, Case{-1, 30}, Case{451, 30}, Case{450, 450}, Case{1, 1}, Case{30, 30}})
    EXPECT_EQ(HTTPClient::TimeOutFor(c.given), c.used) << c.given;
  // After a connection failure each retry waits 30 s longer, back to 30 past 450.
  EXPECT_EQ(HTTPClient::RetryTimeOut(420, true), 450);
  // 450 + 30 = 480 is past the limit and starts again at 30, while 420 + 30 = 450 just fits.
  EXPECT_EQ(HTTPClient::RetryTimeOut(450, true), 30);
  EXPECT_EQ(HTTPClient::RetryTimeOut(30, true), 60);
  // Adding 30 to the largest int does not fit an int; it must still count as past the limit and
  // give 30.
  EXPECT_EQ(HTTPClient::RetryTimeOut(2147483647, true), 30);
  // After an HTTP error always 30.
  EXPECT_EQ(HTTPClient::RetryTimeOut(420, false), 30);
  EXPECT_EQ(HTTPClient::RetryTimeOut(60, false), 30);
}

TEST_F(HTTPClientTest, ATimedOutRequestIsRetriedWithTheSameBytesAndMoreTime) {
  GameServerDouble game;
  // Both answers come after more than the first attempt's 1 s.
  game.answer = [](const httplib::Request& rq, httplib::Response& rs, size_t attempt) {
    // The first answer takes 1.6 s against a limit of 1 s. The second takes 1.2 s, which would
    // also fail under the old limit, so its success shows that the retry was given more time (1 +
    // 30 = 31 s by the rule for connection failures).
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt == 1 ? 1600 : 1200));
    EchoAnswer(rq, rs, attempt);
  };
  auto server = StartServer(game);
  Outcome outcome;
  client_->SendRequest("Echo", R"({"GID":9})", outcome.onResponse(), true, false, outcome.onFail(), 1);
  ASSERT_TRUE(RunUntil(runtime_, [&] { return !dialogs_->asked.empty(); }));
  // A reference into the vector, valid only as long as no further dialog is added.
  const HttpDialogs::Retry& dialog = dialogs_->asked[0];
  EXPECT_EQ(dialog.message, Localization::Get(HTTPClient::ConnectionFailedKey, false));
  // A connection failure has an empty title, whereas an HTTP error carries the error title.
  EXPECT_EQ(dialog.title, "");
  EXPECT_EQ(dialog.retryLabel, Localization::Get(HTTPClient::RetryLabelKey, false));
  EXPECT_EQ(dialog.cancelLabel, Localization::Get(HTTPClient::CancelLabelKey, false));
  // While the question is open the loading popup is hidden and neither callback has run; onRetry
  // brings the popup back at once.
  EXPECT_FALSE(LoadingActive());
  EXPECT_FALSE(outcome.done());
  dialog.onRetry();
  EXPECT_TRUE(LoadingActive());
  ASSERT_TRUE(RunUntil(runtime_, [&] { return outcome.done(); }));
  EXPECT_EQ(outcome.response, R"({"GID":9})");
  EXPECT_EQ(dialogs_->asked.size(), 1u);
  ASSERT_EQ(game.count(), 2u);
  // The resend must be the stored form. Encoding the JSON again under a fresh vector would change
  // the bytes.
  EXPECT_EQ(game.bodies[0], game.bodies[1]);
}

TEST_F(HTTPClientTest, ARefusedConnectionIsRetriedOnceTheServerListens) {
  // Nothing listens on this port yet, so the first attempt is refused. SetBaseUrl accepts the
  // address all the same, as it needs no server to answer.
  const int port = testnet::FreePort();
  ASSERT_TRUE(client_->SetBaseUrl("https://127.0.0.1:" + std::to_string(port)));
  Outcome outcome;
  client_->SendRequest("Echo", R"({"GID":3})", outcome.onResponse(), true, false, outcome.onFail());
  ASSERT_TRUE(RunUntil(runtime_, [&] { return !dialogs_->asked.empty(); }));
  EXPECT_EQ(dialogs_->asked[0].message, Localization::Get(HTTPClient::ConnectionFailedKey, false));

  GameServerDouble game;
  game.answer = EchoAnswer;
  // Starts on the very port that was refused, so the waiting request can reach it without a new
  // address.
  auto server = StartServer(game, port);
  dialogs_->asked[0].onRetry();
  ASSERT_TRUE(RunUntil(runtime_, [&] { return outcome.done(); }));
  EXPECT_EQ(outcome.response, R"({"GID":3})");
  // The refused attempt never arrived, so the server has seen the retry only.
  EXPECT_EQ(game.count(), 1u);
}

TEST_F(HTTPClientTest, AnHttpErrorOffersRetryAndCancel) {
  GameServerDouble game;
  game.answer = [](const httplib::Request&, httplib::Response& rs, size_t) { rs.status = 500; };
  auto server = StartServer(game);
  Outcome outcome;
  client_->SendRequest("Echo", "{}", outcome.onResponse(), true, false, outcome.onFail());
  ASSERT_TRUE(RunUntil(runtime_, [&] { return dialogs_->asked.size() == 1; }));
  EXPECT_EQ(dialogs_->asked[0].message, "HTTP error 500");
  EXPECT_EQ(dialogs_->asked[0].title, Localization::Get(HTTPClient::ErrorTitleKey, false));
  dialogs_->asked[0].onRetry();
  // The retry fails as well and asks a second time; the request stays open as long as the answer
  // is to retry.
  ASSERT_TRUE(RunUntil(runtime_, [&] { return dialogs_->asked.size() == 2; }));
  EXPECT_FALSE(outcome.done());
  // Cancelling ends the request inside the call: the failure is checked without another step and
  // carries the text that the dialog showed.
  dialogs_->asked[1].onCancel();
  EXPECT_EQ(outcome.failure, "HTTP error 500");
  EXPECT_FALSE(outcome.response);
  ASSERT_EQ(game.count(), 2u);
  EXPECT_EQ(game.bodies[0], game.bodies[1]);
}

TEST_F(HTTPClientTest, WithoutDialogsAFailureEndsInTheFailureCallback) {
  // With no dialogs there is nobody to ask, so the same refused connection that would wait for a
  // retry ends the request. TearDown puts the earlier dialogs back.
  HttpDialogs::Install(nullptr);
  ASSERT_TRUE(client_->SetBaseUrl("https://127.0.0.1:" + std::to_string(testnet::FreePort())));
  Outcome outcome;
  client_->SendRequest("Echo", "{}", outcome.onResponse(), true, false, outcome.onFail());
  ASSERT_TRUE(RunUntil(runtime_, [&] { return outcome.done(); }));
  ASSERT_TRUE(outcome.failure);
  // The text depends on the transport, so only its presence is checked.
  EXPECT_FALSE(outcome.failure->empty());
}

TEST_F(HTTPClientTest, TheServerKeyIsPinnedAndTheChainChecked) {
  struct Case {
    const char* what;
    std::string key;
    std::string caFile;
    bool reached;
  };
  std::string upper = server_->publicKeyInfoHex();
  // The hex digits of the key must match in either case. The cast to unsigned char is needed
  // because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string ownCa = server_->pemPath().string();
  // Key and chain must both hold. The key may be given as the whole public key info or as the bare
  // RSA key, but even the right key does not help when the chain leads to no trusted certificate.
  // With no CA file the system's store decides, and it does not hold the test certificate.
  const Case cases[] = {
      {"the right key", server_->publicKeyInfoHex(), ownCa, true},
      {"the right key as the bare RSA key", server_->bareKeyHex(), ownCa, true},
      {"the right key in capitals", upper, ownCa, true},
      {"another key", other_->publicKeyInfoHex(), ownCa, false},
      {"an untrusted chain (the system's store)", server_->publicKeyInfoHex(), "", false},
      {"an untrusted chain (another certificate)", server_->publicKeyInfoHex(), other_->pemPath().string(), false},
  };
  GameServerDouble game;
  game.answer = EchoAnswer;
  auto server = StartServer(game);
  for (const Case& c : cases) {
    PelkoCertificateHandler::SetExpectedPublicKey(c.key);
    PelkoCertificateHandler::SetCaFile(c.caFile);
    // Compared after the request: a refused connection must leave the count as it was, which shows
    // that the form was not delivered before the checks failed.
    const size_t before = game.count();
    Outcome outcome;
    client_->SendRequest("Echo", "{}", outcome.onResponse(), false, true, outcome.onFail());
    ASSERT_TRUE(RunUntil(runtime_, [&] { return outcome.done(); })) << c.what;
    EXPECT_EQ(outcome.response.has_value(), c.reached) << c.what << ": " << outcome.failure.value_or("");
    EXPECT_EQ(game.count(), before + (c.reached ? 1 : 0)) << c.what;
  }
  // A setting that is no public key refuses every request.
  for (const char* key : {"", "zz", "00112233"}) {
    // "zz" is not hex, and "00112233" is hex but no key. Either way the request ends with an error
    // of its own instead of going on without the pin.
    PelkoCertificateHandler::SetExpectedPublicKey(key);
    Outcome outcome;
    client_->SendRequest("Echo", "{}", outcome.onResponse(), false, false, outcome.onFail());
    ASSERT_TRUE(RunUntil(runtime_, [&] { return outcome.done(); }));
    EXPECT_EQ(outcome.failure, std::string(HTTPClient::NoServerKeyError)) << key;
  }
  // Neither the refused certificates, with errors ignored, nor the unusable keys, with errors not
  // ignored, may lead to a retry question.
  EXPECT_TRUE(dialogs_->asked.empty());
}

TEST_F(HTTPClientTest, CertificateCheck) {
  PelkoCertificateHandler::SetExpectedPublicKey(server_->bareKeyHex());
  // The check takes the certificate's DER bytes directly, so it can be tested without a
  // connection. Bytes that don't parse as a certificate are refused, not treated as an error to
  // throw.
  EXPECT_TRUE(PelkoCertificateHandler::ValidateCertificate(server_->der()));
  EXPECT_FALSE(PelkoCertificateHandler::ValidateCertificate(other_->der()));
  EXPECT_FALSE(PelkoCertificateHandler::ValidateCertificate("not a certificate"));
  EXPECT_FALSE(PelkoCertificateHandler::ValidateCertificate(""));
  // Changing the pinned key takes effect at once: the certificate refused above is now accepted.
  PelkoCertificateHandler::SetExpectedPublicKey(other_->publicKeyInfoHex());
  EXPECT_TRUE(PelkoCertificateHandler::ValidateCertificate(other_->der()));
  PelkoCertificateHandler::SetExpectedPublicKey("nothex");
  EXPECT_FALSE(PelkoCertificateHandler::ValidateCertificate(other_->der()));
}

TEST_F(HTTPClientTest, PlainHttpIsRefused) {
  // Built without a certificate, so this server speaks plain http.
  TestServer plain;
  int contacts = 0;
  plain.http().Post(std::string(HTTPClient::RequestPath), [&](const httplib::Request&, httplib::Response&) { ++contacts; });
  plain.Start();
  const std::string before = client_->baseUrl();
  // A refused address must leave the previous one in force, not clear it.
  EXPECT_FALSE(client_->SetBaseUrl(plain.baseUrl()));
  EXPECT_EQ(client_->baseUrl(), before);

  Outcome outcome;
  HttpForm form;
  form.Add("Echo", ReadText::Encode("{}", "", false));
  // SendForm takes a whole URL and so bypasses SetBaseUrl; the scheme has to be checked here as
  // well.
  client_->SendForm(plain.baseUrl() + std::string(HTTPClient::RequestPath), form, outcome.onResponse(),
                    outcome.onFail(), false, 30);
  // Even a refusal known at once is reported from the next step and not inside the call, the same
  // rule as for real transfers.
  EXPECT_FALSE(outcome.done());
  runtime_.Step(1.0 / 60);
  EXPECT_EQ(outcome.failure, std::string(HTTPClient::NotSecureError));
  plain.Stop();
  // Read after Stop, as the handler would have counted on a server thread. Zero shows that the
  // request was refused before anything was posted.
  EXPECT_EQ(contacts, 0);
}

TEST(HTTPClient, NoInternetIsThePlatformsReachability) {
  struct Device : engine::Platform {
    engine::NetworkReachability reachability = engine::NetworkReachability::NotReachable;
    engine::NetworkReachability Reachability() override { return reachability; }
  };
  auto owned = std::make_unique<Device>();
  // Ownership moves into Install, so a plain pointer is kept to change the reachability later. It
  // may be used only until the previous platform is put back.
  Device* device = owned.get();
  auto previous = engine::Platform::Install(std::move(owned));
  EXPECT_TRUE(HTTPClient::IsNoInternet());
  for (const auto reachable : {engine::NetworkReachability::ViaCarrierDataNetwork,
                               engine::NetworkReachability::ViaLocalAreaNetwork}) {
    // The change is seen by the next call, so the reachability is asked for each time and not
    // remembered. Carrier data and a local network both count as internet.
    device->reachability = reachable;
    EXPECT_FALSE(HTTPClient::IsNoInternet());
  }
  engine::Platform::Install(std::move(previous));
}

TEST(HttpForm, FieldsAreUrlEncodedInOrder) {
  HttpForm form;
  form.Add("cmd", "a+b/c=");
  form.Add("iv", "x y&z");
  // Characters with a meaning in a form must be escaped: a raw + would be read as a space, and a
  // raw & would split the value into two fields. The space becomes %20, not +, and the fields keep
  // the order in which they were added.
  EXPECT_EQ(form.Encode(), "cmd=a%2Bb%2Fc%3D&iv=x%20y%26z");
}

}  // namespace
