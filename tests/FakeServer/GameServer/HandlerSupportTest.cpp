// The handler frame serves a command on the records the command table gives
// it, and only from that command's own handler.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "FakeServer/GameServer/HandlerSupport.h"

namespace {

using handler_support::IsHandlerOf;
using handler_support::TakesRecords;

// A body must name its command's own records; one written for a base
// record, or for another command's, does not compile in the frame.
const auto kQuestBody = [](const GIDRequest&, ClaimQuestResponse&) { return std::string(); };
// Takes GIDRequest, which is ClaimQuest's own request type. The asserts below show that
// FinishBattle does not accept it.
const auto kBaseRecordBody = [](const GIDRequest&, FinishBattleResponse&) { return std::string(); };
// A generic body can take the records of whichever command it is served for, so it has to pass.
const auto kGenericBody = [](const auto&, auto&) { return std::string(); };
using ClaimQuest = command::RequestClaimQuest;
using FinishBattle = command::RequestFinishBattle;
// Pins the types the asserts below rest on; if the command table gave ClaimQuest other records,
// the next one would fail for an unclear reason.
static_assert(std::is_same_v<ClaimQuest::Request, GIDRequest> && std::is_same_v<ClaimQuest::Response, ClaimQuestResponse>);
static_assert(TakesRecords<decltype(kQuestBody), ClaimQuest::Request, ClaimQuest::Response>());
static_assert(!TakesRecords<decltype(kQuestBody), FinishBattle::Request, FinishBattle::Response>());
static_assert(!TakesRecords<decltype(kBaseRecordBody), FinishBattle::Request, FinishBattle::Response>());
static_assert(TakesRecords<decltype(kGenericBody), FinishBattle::Request, FinishBattle::Response>());

// The function text must contain the full command name, either bare or as a member of
// FakeGameServer. A longer name that starts the same, a free function of that name, a template
// that only mentions the command and an empty text are all turned down.
TEST(HandlerSupportTest, TheHandlerOfACommandIsKnownByItsNameAlone) {
  struct Case {
    std::string_view command;
    std::string_view function;
    bool handler;
  };
  const Case cases[] = {
      {"RequestClaimQuest", "static std::string FakeGameServer::RequestClaimQuest(const std::string&)", true},
      {"RequestClaimQuest", "RequestClaimQuest", true},
      {"RequestClaimQuest", "static std::string FakeGameServer::RequestClaimQuestNow(const std::string&)", false},
      {"RequestXoaThanDen", "static std::string FakeGameServer::RequestXoaNhieuThanDen(const std::string&)", false},
      {"RequestClaimQuest", "std::string RequestClaimQuest(const std::string&)", false},
      {"RequestClaimQuest", "void {anonymous}::Serve(std::string_view) [with Command = command::RequestClaimQuest]",
       false},
      {"RequestClaimQuest", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHandlerOf(c.command, c.function), c.handler) << c.function;
}

TEST(HandlerSupportTest, AFrameRunOutsideItsCommandsHandlerReadsNothing) {
  bool ran = false;
  // The body is not valid JSON and the caller is a test, not the command's handler. A logic_error
  // shows that the caller is checked first; the body function must not have run either.
  EXPECT_THROW(ServeRequest<ClaimQuest>("not json",
                                        [&](const GIDRequest&, ClaimQuestResponse&) {
                                          ran = true;
                                          return std::string();
                                        }),
               std::logic_error);
  EXPECT_FALSE(ran);
}

}  // namespace
