// The message toast and the confirmation dialog.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Templates/Templates.h"
#include "Engine/Time.h"
#include "GUIManager/PopupManager.h"
#include "Localization/Localization.h"

namespace {

class BasePopupsTest : public ::testing::Test {
 protected:
  BasePopupsTest() {
    Localization::Reset();
    // These rows supply the dialog's defaults: txt_ok and txt_cancel for the buttons, and
    // PopupConfirm for the title.
    Localization::LoadCSV("KEY,English\ntxt_ok,OK\ntxt_cancel,Cancel\nPopupConfirm,Confirm\n");
    Localization::set_language("English");
  }
  ~BasePopupsTest() override { Localization::Reset(); }

  engine::Runtime runtime;
  engine::ScopedLogCapture quiet;
};

TEST_F(BasePopupsTest, TheToastIsReusedAndHidesItself18SecondsAfterTheLastMessage) {
  engine::Time::SetTimeScale(0.f);  // real time counts
  PopupMessage::ShowMessage(MessageType::ERROR, "first");
  PopupMessage* toast = PopupMessage::instance();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->type(), MessageType::ERROR);
  runtime.RunFrames(25, 0.02);  // 0.5 s
  PopupMessage::ShowMessage(MessageType::TEXT, "second");
  EXPECT_EQ(PopupMessage::instance(), toast);
  EXPECT_EQ(toast->message(), "second");
  EXPECT_EQ(toast->type(), MessageType::TEXT);
  // This is also 2.2 s after the first message, so a toast still counting from the first would
  // have gone at 1.8 s. That it is visible shows that the second message restarted the time.
  runtime.RunFrames(85, 0.02);  // 1.7 s after the second
  EXPECT_TRUE(toast->gameObject().activeSelf());
  // Ten more frames make 1.9 s, just past the limit.
  runtime.RunFrames(10, 0.02);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  EXPECT_EQ(PopupMessage::instance(), toast) << "kept for the next message";
  // The time scale is shared by the process, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1.f);
}

TEST_F(BasePopupsTest, ADialogTakesItsDefaultsAndActsOnlyOnAnAnswer) {
  std::vector<std::string> actions;
  // The dialog has no cancel button and takes its label and title from the localisation.
  PopupConfirm::Ask("Sell it?", [&] { actions.push_back("yes"); }, false, "", "");
  PopupConfirm* first = PopupConfirm::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->acceptLabel(), "OK");
  EXPECT_EQ(first->title(), "Confirm");
  EXPECT_FALSE(first->cancelShown());
  first->OnBackBtnClick();
  EXPECT_FALSE(first->isDestroyed()) << "no cancel button: the back key leaves it open";

  PopupConfirm::AskYesNo("Leave?", [&] { actions.push_back("leave"); }, [&] { actions.push_back("stay"); }, "Go");
  // Instance gives the newest dialog, so the older one can be reached only through the pointer
  // taken before.
  PopupConfirm* second = PopupConfirm::Instance();
  EXPECT_NE(second, first) << "a new dialog for every question";
  EXPECT_EQ(second->acceptLabel(), "Go");
  EXPECT_EQ(second->cancelLabel(), "Cancel");

  // Answered out of order on purpose: closing the older dialog must not clear the instance, which
  // by now is the second.
  first->OnYesClick();
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_EQ(PopupConfirm::Instance(), second) << "answering the older one leaves the newer";
  second->OnBackBtnClick();
  EXPECT_TRUE(second->isDestroyed());
  EXPECT_EQ(actions, std::vector<std::string>{"yes"}) << "the back key runs neither action";

  // Dialogs may be asked with an empty action: the missing yes actions here and below add nothing,
  // so the list grows by "no" alone.
  PopupConfirm::AskYesNo("Again?", {}, [&] { actions.push_back("no"); });
  PopupConfirm::Instance()->OnNoClick();
  PopupConfirm::Ask("Nothing to do", {}, false);
  PopupConfirm::Instance()->OnYesClick();
  EXPECT_EQ(actions, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(BasePopupsTest, ThePopupsTakeTheirFlagsFromTheirTemplateRows) {
  PopupMessage::ShowMessage(MessageType::TEXT, "hi");
  PopupNetworkLoading::ShowLoading("wait", 20.f);
  // The two popups differ in all four flags, so a row that was ignored or mixed up with the other
  // would fail.
  struct Case {
    const char* what;
    PopupBase* popup;
    bool isModal, addToBackStack, hideIsDestroy, countingActive;
  } cases[] = {
      {"toast", PopupMessage::instance(), false, false, false, false},
      {"spinner", PopupNetworkLoading::instance(), true, true, true, true},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.popup, nullptr) << c.what;
    EXPECT_EQ(c.popup->isModal, c.isModal) << c.what;
    EXPECT_EQ(c.popup->addToBackStack, c.addToBackStack) << c.what;
    EXPECT_EQ(c.popup->hideIsDestroy, c.hideIsDestroy) << c.what;
    EXPECT_EQ(c.popup->countingActive, c.countingActive) << c.what;
  }
  // Has to come before the faulty template is registered, since the check covers every template
  // known at that time.
  EXPECT_EQ(engine::Templates::CheckAll(), std::vector<std::string>{}) << "the shipped rows are whole";

  // A flag of another kind fails the strict check, naming the template.
  PopupManager::RegisterTemplate("Odd", [](engine::TemplateBuild& b) {
    // The flag is text where true or false is needed. The builder fails when the check runs it,
    // not when it is registered.
    b.root().AddComponent<PopupBase>()->ReadFlags(boost::json::parse(R"({"isModal": "yes"})").as_object());
  });
  EXPECT_EQ(engine::Templates::CheckAll(),
            std::vector<std::string>{"Popups/Odd: the builder failed: popup flag isModal is not true or false"});
  // Removes the faulty template, which would otherwise make a later CheckAll in the same process
  // fail.
  engine::Templates::Clear("Popups/Odd");
  PopupNetworkLoading::HideLoading();
}

}  // namespace
