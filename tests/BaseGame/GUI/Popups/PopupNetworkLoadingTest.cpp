/*
 * Drives the loading cover through its static calls inside a test runtime, first by direct
 * ShowLoading and HideLoading, then by counted BeginRequest and EndRequest. Both tests judge the
 * result by instance(), which gives the one live popup, or null once the cover is gone. The
 * Runtime is created first in both, since the popup lives in it.
 */
#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"

#include <gtest/gtest.h>

#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

TEST(PopupNetworkLoadingTest, FadesInOnRealTimeAndNeverTimesOutByItself) {
  engine::Runtime runtime;
  // A time scale of 0 halts scaled time, so the fade and spinner movement seen below can come from
  // unscaled time alone.
  engine::Time::SetTimeScale(0.f);
  // This first call serves to create the popup, so that fadeInTime can be set before the second
  // call starts the fade that is measured.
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
  // Thirty seconds pass the 20 s handed to ShowLoading, and the same popup must still be up.
  runtime.RunFrames(1500, 0.02);  // 30 s
  EXPECT_EQ(PopupNetworkLoading::instance(), popup);
  PopupNetworkLoading::HideLoading();
  PopupNetworkLoading::HideLoading();  // nothing live: nothing happens
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
}

}  // namespace

namespace {

TEST(PopupNetworkLoadingTest, CountedRequestsHideTheCoverOnlyWhenTheLastIsAnswered) {
  engine::Runtime runtime;
  PopupNetworkLoading::BeginRequest("first", 20.f);
  PopupNetworkLoading::BeginRequest("second", 20.f);
  ASSERT_NE(PopupNetworkLoading::instance(), nullptr);
  EXPECT_EQ(PopupNetworkLoading::instance()->text(), "first") << "a live cover is left as it is";
  PopupNetworkLoading::EndRequest();
  EXPECT_NE(PopupNetworkLoading::instance(), nullptr) << "one request still pending";
  PopupNetworkLoading::EndRequest();
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
  PopupNetworkLoading::EndRequest();  // more ends than begins: nothing below zero
  EXPECT_EQ(PopupNetworkLoading::pendingRequests(), 0);

  // A cover that a transport deactivated comes back for the next request.
  PopupNetworkLoading::ShowLoading("direct", 20.f);
  // Deactivating leaves instance() set while no request is counted. BeginRequest then has to
  // switch the cover on again and take the new text, unlike the live cover above, which kept
  // "first".
  PopupNetworkLoading::instance()->gameObject().SetActive(false);
  PopupNetworkLoading::BeginRequest("again", 20.f);
  EXPECT_TRUE(PopupNetworkLoading::instance()->gameObject().activeSelf());
  EXPECT_EQ(PopupNetworkLoading::instance()->text(), "again");
  PopupNetworkLoading::EndRequest();
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
}

}  // namespace
