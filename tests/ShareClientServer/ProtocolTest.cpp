/*
 * Pins the JSON wire format of the base response and the base request. Responses are checked for
 * their exact text and for the number behind each listed error code, which must also read back to
 * the same code. Requests are checked for key order and defaults, then for a round trip that must
 * lose neither precision nor the difference between null and empty.
 */
#include <gtest/gtest.h>

#include "Engine/Json.h"
#include "ShareClientServer/Protocol.h"

namespace {

TEST(ProtocolTest, NewResponseSaysOkWithNullMessage) {
  ExDataBase response;
  EXPECT_EQ(engine::ToJson(response), R"({"ErrorMessage":null,"ErrorCode":0})");
}

// The numbers are spelled out here instead of being cast from the enum, so inserting or reordering
// an enumerator makes a case fail.
TEST(ProtocolTest, ErrorCodesTravelAsNumbers) {
  struct Case {
    ERROR_CODE code;
    int number;
  } cases[] = {{ERROR_CODE::OK, 0},
               {ERROR_CODE::UNKNOW_ERROR, 1},
               {ERROR_CODE::INVALIDATE_ACCESS_TOKEN, 2},
               {ERROR_CODE::DISPLAY_MESSAGE, 3},
               {ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT, 4},
               {ERROR_CODE::CONFIG_VERSION_INVALID, 5},
               {ERROR_CODE::GAME_VERSION_INVALID, 6},
               {ERROR_CODE::IAP_PACKAGE_NOT_TRUE, 7},
               {ERROR_CODE::IAP_TRANSACTION_EXISTED, 8},
               {ERROR_CODE::INVALID_REQUEST, 9},
               {ERROR_CODE::NOT_FINISHED_BATTLE, 10},
               {ERROR_CODE::INVALID_INSTALL, 11}};
  for (const auto& c : cases) {
    ExDataBase response;
    response.ErrorCode = c.code;
    response.ErrorMessage = "m";
    const std::string json = engine::ToJson(response);
    EXPECT_EQ(json, R"({"ErrorMessage":"m","ErrorCode":)" + std::to_string(c.number) + "}");
    EXPECT_EQ(engine::FromJson<ExDataBase>(json).ErrorCode, c.code);
  }
}

// The comparison is on the whole text, so a new, renamed or moved key shows up here as well as a
// changed default.
TEST(ProtocolTest, RequestKeysInDeclarationOrderWithDefaults) {
  GIDRequest request;
  EXPECT_EQ(engine::ToJson(request),
            R"({"GID":0,"SID":0,"token":null,"rqTime":0,"ver":0,"configVer":null,"platform":null,)"
            R"("lang":null,"coGP":false,"arg0":0,"arg1":null,"arg2":null,"instName":null,)"
            R"("instMode":null,"pkgName":null})");
}

TEST(ProtocolTest, RequestRoundTripKeepsSixtyFourBitValues) {
  GIDRequest request;
  request.GID = 9007199254740993;       // 2^53 + 1: not representable as a double
  request.rqTime = 638712345678901234;  // ticks
  // Set to empty while platform is left unset, so the one round trip covers both states of an
  // optional string.
  request.token = "";
  request.lang = "vi";
  request.arg0 = -7;
  const auto back = engine::FromJson<GIDRequest>(engine::ToJson(request));
  EXPECT_EQ(back.GID, request.GID);
  EXPECT_EQ(back.rqTime, request.rqTime);
  ASSERT_TRUE(back.token.has_value()) << "an empty token is not a null one";
  EXPECT_EQ(*back.token, "");
  EXPECT_FALSE(back.platform.has_value());
  EXPECT_EQ(back.arg0, -7);
}

}  // namespace
