// The transport's dialogs on the client's popups: a failed transfer asks in
// the confirmation dialog whether to retry, and every way out of it (retry,
// cancel, the back key) ends the request exactly once; a refused answer is
// shown in the error toast.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BaseGame/ClientFixture.h"
#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/Network/HTTPClient.h"
#include "BaseGame/Network/PelkoCertificateHandler.h"
#include "BaseGame/Network/TestServers.h"
#include "Engine/GameObject.h"
#include "support/TempDir.h"

namespace {

using testnet::RunUntil;

class PopupHttpDialogsTest : public ClientFixture {
 protected:
  // The expected key and the CA file are static settings, so they are in place before any request
  // and the destructor clears them again. The route is added before the server starts.
  PopupHttpDialogsTest() {
    PelkoCertificateHandler::SetExpectedPublicKey(certificate_.publicKeyInfoHex());
    PelkoCertificateHandler::SetCaFile(certificate_.pemPath().string());
    http_ = engine::GameObject::Create("Network")->AddComponent<HTTPClient>();
    server_.http().Post(std::string(HTTPClient::RequestPath), [this](const httplib::Request&, httplib::Response& rs) {
      ++posts_;
      rs.status = status_;
      // The data value is not Base64. That has no effect while the status is 500, but with status
      // 200 it is what makes the client refuse the answer.
      rs.set_content(R"({"data":"{plain JSON}"})", "application/json");
    });
    server_.Start();
    EXPECT_TRUE(http_->SetBaseUrl(server_.baseUrl()));
  }
  ~PopupHttpDialogsTest() override {
    // The route's handler uses posts_ and status_ through this, so the server stops before the
    // fields are destroyed.
    server_.Stop();
    PelkoCertificateHandler::SetExpectedPublicKey("");
    PelkoCertificateHandler::SetCaFile("");
  }

  // Sends one request; answers the dialog it opened (null: none opened).
  PopupConfirm* SendAndWaitForTheDialog() {
    // Ends from earlier requests are already counted, so the wait compares with this value and not
    // with zero.
    const int before = ends_;
    // Both callbacks raise the same counter. A request that reports twice, or reports both success
    // and failure, therefore shows up as a count that is too high.
    http_->SendRequest("Echo", "{}", [this](const std::string& text) { ++ends_, response_ = text; }, true, false,
                       [this](const std::string& text) { ++ends_, failure_ = text; });
    RunUntil(runtime, [&] { return PopupConfirm::Instance() || ends_ > before; });
    return PopupConfirm::Instance();
  }

  // The order of these three fields matters: the certificate is written to the folder and the
  // server keeps a pointer to the certificate. Destruction runs the other way round.
  TempDir folder_{"http-dialogs"};
  testnet::TestCertificate certificate_{folder_.path(), "server"};
  testnet::TestServer server_{&certificate_};
  // Atomic because httplib runs its handlers on threads of its own while the test reads and sets
  // these values.
  std::atomic<int> posts_ = 0;
  std::atomic<int> status_ = 500;
  HTTPClient* http_ = nullptr;
  int ends_ = 0;
  // An unset optional means the callback never ran, which an empty text could not tell apart.
  std::optional<std::string> response_;
  std::optional<std::string> failure_;
};

TEST_F(PopupHttpDialogsTest, EveryAnswerToTheRetryDialogEndsTheRequestOnce) {
  PopupConfirm* dialog = SendAndWaitForTheDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->content(), "HTTP error 500");
  EXPECT_EQ(dialog->title(), Localization::Get(HTTPClient::ErrorTitleKey));
  EXPECT_EQ(dialog->acceptLabel(), Localization::Get(HTTPClient::RetryLabelKey));
  EXPECT_TRUE(dialog->cancelShown());
  EXPECT_EQ(dialog->cancelLabel(), Localization::Get(HTTPClient::CancelLabelKey));

  // Retry sends again and asks again; the back key cancels.
  dialog->OnYesClick();
  // The answered dialog is gone at once, so the old pointer must not be used again. The next
  // dialog is fetched through Instance().
  EXPECT_EQ(PopupConfirm::Instance(), nullptr);
  ASSERT_TRUE(RunUntil(runtime, [] { return PopupConfirm::Instance() != nullptr; }));
  // The retry posted a second time, yet nothing has ended: both posts belong to one request.
  EXPECT_EQ(posts_, 2);
  EXPECT_EQ(ends_, 0);
  PopupConfirm::Instance()->OnBackBtnClick();
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(failure_, "HTTP error 500");
  EXPECT_EQ(PopupConfirm::Instance(), nullptr);

  // The cancel button.
  failure_.reset();
  ASSERT_NE(SendAndWaitForTheDialog(), nullptr);
  PopupConfirm::Instance()->OnNoClick();
  EXPECT_EQ(ends_, 2);
  EXPECT_EQ(failure_, "HTTP error 500");
  // A few more frames give a stray resend or a second report the chance to appear. Two posts came
  // from the first request and one from this one.
  Frames(3);
  EXPECT_EQ(posts_, 3);
  EXPECT_EQ(ends_, 2);
}

TEST_F(PopupHttpDialogsTest, AConnectionFailureAsksWithoutATitleOfItsOwn) {
  // No HTTP status comes back from this port, so the dialog shows the connection text and not
  // "HTTP error".
  ASSERT_TRUE(http_->SetBaseUrl("https://127.0.0.1:" + std::to_string(testnet::FreePort())));
  PopupConfirm* dialog = SendAndWaitForTheDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->content(), Localization::Get(HTTPClient::ConnectionFailedKey));
  EXPECT_EQ(dialog->title(), Localization::Get(PopupConfirm::kPopupName));
  dialog->OnNoClick();
  EXPECT_EQ(ends_, 1);
  ASSERT_TRUE(failure_);
  EXPECT_FALSE(failure_->empty());
}

TEST_F(PopupHttpDialogsTest, AnAnswerThatIsNotBase64IsShownInTheErrorToast) {
  status_ = 200;
  // Null alone could also mean that the wait gave up. The check of failure_ below shows that the
  // request really ended.
  EXPECT_EQ(SendAndWaitForTheDialog(), nullptr);
  const std::string general = Localization::Get(HTTPClient::GeneralErrorKey);
  EXPECT_EQ(failure_, general);
  const PopupMessage* toast = PopupMessage::instance();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->type(), MessageType::ERROR);
  EXPECT_EQ(toast->message(), general);
}

}  // namespace
