/*
 * Sends commands with test handlers through FakeGameServer and checks that a request stores all of
 * its table changes or none. The handler runs inside a transaction that holds back the saves it
 * asks for; an OK answer commits the changed tables, and anything else puts them back. The answer
 * reaches the callback one frame later, after the commit. A StoreRecorder watches the keys written
 * and can make a chosen write fail, while snapshots of the tables and of the store's entries show
 * whether anything was left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Json.h"
#include "Engine/Log.h"
#include "FakeServer/Database/RequestTransaction.h"
#include "FakeServer/Database/TableBase.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/Database/TestDatabase.h"
#include "FakeServer/Database/TichLuyUI.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UserData/GamerData.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using Gamers = TableBase<GamerData, TableId::GamerData>;
using S = std::vector<std::string>;

constexpr int64_t kGid = 77;

// Answers the table's own row and makes it on first use, so a change through the returned Ref
// changes the table directly.
Ref<GamerData> StoredGamer() {
  return Gamers::Open()->GetOrCreateStored(PlayerKey(kGid), [] {
    auto g = New<GamerData>();
    g->GID = kGid;
    return g;
  });
}

// A default response carries ErrorCode 0, which is the explicit code that a commit needs.
std::string Ok() { return engine::ToJson(ExDataBase{}); }
// Builds the refusal through MakeError, so the server can learn the code there without reading the
// answer. DISPLAY_MESSAGE is the 3 expected in the cases below.
std::string Refuse(const char* why) {
  ExDataBase r;
  return FakeGameServer::MakeError(r, ERROR_CODE::DISPLAY_MESSAGE, why);
}

// Changes a stored row in place, adds a row through a table class and asks
// for a save, as a handler does on its way.
void ChangeTables() {
  StoredGamer()->Gold += 100;
  TichLuyUI::Save(kGid, "ThanDenRare", 1, 10, 10000);
  // Names the counters only. The Gold change above is not part of any save request, so the
  // transaction has to find the gamer table by itself.
  FakeServerDataBase::instance->RequestSave(PropertyList{consts::PROP_TICHLUY});
}

// Every test starts with tables and store holding the same text and with Gold at 5, so a committed
// ChangeTables shows as 105 and a rolled back one as 5.
class RequestTransactionTest : public DatabaseTest {
 protected:
  void SetUp() override {
    db = MakeDatabase();
    StoredGamer()->Gold = 5;
    ASSERT_TRUE(db->SaveTables(UserInfo::ALL_PROPS));
    // Attached after the first save, so the writes of SetUp are not recorded. It is optional
    // because the store it needs exists only once MakeDatabase has run.
    recorder.emplace(*store);
  }

  // Every table's text, to compare before and after.
  S AllTables() const {
    S texts;
    for (TableId id : ServerTables::LoadOrder()) texts.push_back((*db->Tables())[id].ToJsonText());
    return texts;
  }
  // The stored counterpart of AllTables, in the same load order. Comparing both tells a change
  // left in memory from one left in the store.
  S AllEntries() const {
    S texts;
    for (TableId id : ServerTables::LoadOrder()) texts.push_back(Entry(id));
    return texts;
  }

  // Sends the command; answers what reached the callbacks one frame later.
  std::optional<std::string> Send(const std::string& name) {
    // Three outcomes: no value if no callback ran, an empty string if the error callback ran, and
    // otherwise the answer itself.
    std::optional<std::string> answer;
    bool failed = false;
    server->SendRequest(name, "{}", [&](const std::string& a) { answer = a; }, false, false,
                        [&](const std::optional<std::string>&) { failed = true; });
    // The callbacks refer to local variables, so they have to run here, before Send returns.
    Frame();
    if (failed) return std::string();
    return answer;
  }

  FakeServerDataBase* db = nullptr;
  FakeGameServer* server = engine::GameObject::Create("FakeGameServer")->AddComponent<FakeGameServer>();
  std::optional<StoreRecorder> recorder;
};

TEST_F(RequestTransactionTest, AnythingButOkLeavesEveryTableAsItWas) {
  // An exception gives code 1 in the Standard form and 3 in the Shop form. A code of -2 marks an
  // answer that arrives but has no code to compare, so only the tables and the store are checked.
  struct Case {
    const char* name;
    std::function<std::string()> finish;  // after ChangeTables
    HandlerFailureForm form;
    int code;  // -1: through the error callback
  } cases[] = {
      {"refusal", [] { return Refuse("Not enough gems"); }, HandlerFailureForm::Standard, 3},
      {"exception", []() -> std::string { throw std::runtime_error("no such row"); }, HandlerFailureForm::Standard,
       1},
      {"shop exception", []() -> std::string { throw std::runtime_error("bad price"); }, HandlerFailureForm::Shop,
       3},
      {"empty answer", [] { return std::string(); }, HandlerFailureForm::Standard, -1},
      {"not JSON", [] { return std::string("oops"); }, HandlerFailureForm::Standard, -2},
      {"no ErrorCode", [] { return std::string("{}"); }, HandlerFailureForm::Standard, -2},
  };
  // Taken once for all cases, so a change left by one case also fails the ones after it.
  const S tablesBefore = AllTables();
  const S entriesBefore = AllEntries();
  // A handler whose refusals go through MakeError (the game's) and one whose
  // answer is read to learn its code.
  for (const bool noted : {true, false})
  for (const auto& c : cases) {
    if (noted && c.code == -2) continue;  // a game handler answers JSON of its response
    SCOPED_TRACE(std::string(c.name) + (noted ? ", code through MakeError" : ", code read from the answer"));
    ScopedHandler handler("RequestTestTx", [&](const std::string&) {
      ChangeTables();
      // A stored row read first and changed later is covered too.
      Ref<GamerData> row = Gamers::Open()->GetStored(PlayerKey(kGid));
      std::string answer = c.finish();
      // Changes the row after the answer has been made, through a pointer read before. The cases
      // that throw do not get this far.
      row->Gold = -1;
      return answer;
    }, c.form, noted);
    recorder->Reset();
    const auto answer = Send("RequestTestTx");
    ASSERT_TRUE(answer.has_value());
    if (c.code == -1) {
      EXPECT_TRUE(answer->empty());
    } else if (c.code >= 0) {
      EXPECT_EQ(static_cast<int>(engine::FromJson<ExDataBase>(*answer).ErrorCode), c.code);
    }
    EXPECT_EQ(AllTables(), tablesBefore);
    EXPECT_TRUE(recorder->keys.empty()) << "nothing written";
    EXPECT_EQ(AllEntries(), entriesBefore);
    EXPECT_EQ(TichLuyUI::Get(kGid, "ThanDenRare"), nullptr);
    EXPECT_EQ(StoredGamer()->Gold, 5);
  }
}

// Follows the order of an OK request: the handler runs, its tables are written before SendRequest
// returns, and the callback gets the answer on the next frame. A client that sees OK can therefore
// rely on the data being stored.
TEST_F(RequestTransactionTest, AnOkAnswerIsDeliveredOnlyOnceItsTablesAreStored) {
  bool inHandler = false;
  bool wroteInHandler = false;
  // Used as a probe: returning false lets each write go through. It takes the place of the
  // recorder's own hook, so it has to note the keys itself for TableKeys to work.
  store->SetWriteFault([&](std::string_view key) {
    wroteInHandler = wroteInHandler || inHandler;
    recorder->keys.emplace_back(key);
    return false;
  });
  ScopedHandler handler("RequestTestTx", [&](const std::string&) {
    inHandler = true;
    ChangeTables();
    // One save is requested and one is asked for at once, both for tables the handler did not
    // change. Neither may reach the store while the handler runs.
    FakeServerDataBase::instance->RequestSave(PropertyList{consts::PROP_DISPLAY});
    db->SaveTables(PropertyList{consts::PROP_BAYNGAY});
    inHandler = false;
    return Ok();
  });
  std::optional<std::string> delivered;
  server->SendRequest("RequestTestTx", "{}", [&](const std::string& a) { delivered = a; });
  EXPECT_FALSE(wroteInHandler) << "saves asked for by the handler wait for its answer";
  EXPECT_FALSE(delivered.has_value());
  // The changed tables, in load order; the tables of the folded saves are
  // written too unless their entries hold their text already (these do).
  EXPECT_EQ(recorder->TableKeys(), (S{"GamerData", "TichLuyData"}));
  EXPECT_EQ(Entry(TableId::BayNgayData), (*db->Tables())[TableId::BayNgayData].ToJsonText());
  EXPECT_EQ(Entry(TableId::UserDisplay), (*db->Tables())[TableId::UserDisplay].ToJsonText());
  // 5 from SetUp plus the 100 of ChangeTables.
  EXPECT_NE(Entry(TableId::GamerData).find(R"("Gold":105)"), std::string::npos);
  EXPECT_NE(Entry(TableId::TichLuyData).find("ThanDenRare"), std::string::npos);
  Frame();
  ASSERT_TRUE(delivered.has_value());
  EXPECT_EQ(*delivered, Ok());

  // A later save from the client is not folded into anything: it stores what
  // it names.
  StoredGamer()->Gold += 1;
  // Outside a request no transaction holds the save back, so after one frame the store has 105 + 1
  // = 106.
  db->RequestSave(PropertyList{consts::PROP_GAMER});
  Frame();
  EXPECT_NE(Entry(TableId::GamerData).find(R"("Gold":106)"), std::string::npos);
}

TEST_F(RequestTransactionTest, AnOkAnswerOfAGameHandlerIsStoredWithoutBeingRead) {
  // The last argument marks a handler whose refusals go through MakeError. Since no such call was
  // made, the answer counts as OK.
  ScopedHandler handler("RequestTestTx", [](const std::string&) {
    ChangeTables();
    return Ok();
  }, HandlerFailureForm::Standard, true);
  EXPECT_EQ(Send("RequestTestTx"), Ok());
  EXPECT_NE(Entry(TableId::GamerData).find(R"("Gold":105)"), std::string::npos);
}

// StoredGamer hands out a row that could be changed, and the counter lookup finds nothing. Neither
// may lead to a write as long as the table's text is the same as before.
TEST_F(RequestTransactionTest, AReadOnlyRequestWritesNothing) {
  ScopedHandler handler("RequestTestTx", [](const std::string&) {
    EXPECT_EQ(StoredGamer()->Gold, 5);
    EXPECT_EQ(TichLuyUI::Get(kGid, "none"), nullptr);
    return Ok();
  });
  EXPECT_EQ(Send("RequestTestTx"), Ok());
  EXPECT_TRUE(recorder->keys.empty());
}

// Read-only views mark nothing; Debug builds prove that no request changes
// a viewed row without marking its table first.
using RequestTransactionDeathTest = RequestTransactionTest;
TEST_F(RequestTransactionDeathTest, AViewedRowChangedUnmarkedStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "checked in Debug builds";
#else
  // This style starts the test program again for the child process instead of only forking, which
  // matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        RequestTransaction transaction;
        const RowView<GamerData> gamer = Gamers::Open()->ListViews(kGid)->at(0);
        std::const_pointer_cast<GamerData>(gamer)->Gold += 1;
        transaction.Rollback();
      },
      "changed without marking the table");
  {
    // The same change made through ChangeRow marks the table, so the commit succeeds. The view
    // shows 5 + 1 = 6 because it refers to the stored row and is no copy; the change in the death
    // test took place in the child process and does not count here.
    RequestTransaction transaction;
    const RowView<GamerData> gamer = Gamers::Open()->ListViews(kGid)->at(0);
    Gamers::Open()->ChangeRow(gamer, [](GamerData& g) { g.Gold += 1; });
    EXPECT_EQ(gamer->Gold, 6) << "a change through the table after the view";
    EXPECT_TRUE(transaction.Commit());
  }
#endif
}

// ChangeTables leads to two writes, GamerData and then TichLuyData. Failing the first leaves the
// store untouched, while failing the second comes after GamerData has been written, so that entry
// has to be put back too. The answer has the same codes as a thrown exception: 1 for Standard, 3
// for Shop.
TEST_F(RequestTransactionTest, AStoreFailureAtCommitIsAnsweredAndUndoesTheRequest) {
  ScopedHandler handler("RequestTestTx", [](const std::string&) {
    ChangeTables();
    return Ok();
  });
  ScopedHandler shop("RequestTestTxShop", [](const std::string&) {
    ChangeTables();
    return Ok();
  }, HandlerFailureForm::Shop);
  const S tablesBefore = AllTables();
  const S entriesBefore = AllEntries();
  struct Case {
    const char* command;
    int failAt;
    int code;
  } cases[] = {{"RequestTestTx", 1, 1}, {"RequestTestTx", 2, 1}, {"RequestTestTxShop", 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " fails write " + std::to_string(c.failAt));
    recorder->Reset();
    // Set after Reset, because Reset clears the chosen failure along with the recorded keys.
    recorder->failAt = c.failAt;
    engine::ScopedLogCapture log;
    const auto answer = Send(c.command);
    ASSERT_TRUE(answer.has_value());
    const auto response = engine::FromJson<ExDataBase>(*answer);
    EXPECT_EQ(static_cast<int>(response.ErrorCode), c.code);
    // The player reads the general failure text; the store's detail is
    // for the log only.
    EXPECT_EQ(response.ErrorMessage, Localization::Get(consts::MsgGeneralFailure));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not saved"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.command));
    EXPECT_EQ(AllTables(), tablesBefore) << "the tables are put back";
    EXPECT_EQ(AllEntries(), entriesBefore) << "the store holds nothing of the request";
  }
  recorder->Reset();
  // The same command works once writes succeed. 105 is a single addition to 5, so nothing of the
  // three failed attempts remains.
  EXPECT_EQ(Send("RequestTestTx"), Ok());
  EXPECT_EQ(StoredGamer()->Gold, 105);
}

// The inner OK must not commit by itself. Its change is visible to the outer handler, but the
// outer refusal decides for both and brings Gold from 1000 back to 5, with nothing written in
// between.
TEST_F(RequestTransactionTest, AHandlerCalledInsideAnotherJoinsItsTransaction) {
  ScopedHandler inner("RequestTestInner", [](const std::string&) {
    StoredGamer()->Gold = 1000;
    return Ok();
  });
  ScopedHandler outer("RequestTestOuter", [](const std::string&) {
    EXPECT_EQ(FakeGameServer::InvokeHandler("RequestTestInner", "{}"), Ok());
    EXPECT_EQ(StoredGamer()->Gold, 1000);
    return Refuse("changed my mind");
  });
  const auto answer = Send("RequestTestOuter");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(engine::FromJson<ExDataBase>(*answer).ErrorCode, ERROR_CODE::DISPLAY_MESSAGE);
  EXPECT_EQ(StoredGamer()->Gold, 5);
  EXPECT_TRUE(recorder->keys.empty());
}

// Whatever leaves doubt counts as not OK and so leads to a rollback: a missing code, an array,
// text cut off in the middle, or a known field of the wrong type such as a number for
// ErrorMessage. The check needs only the text, so no database is set up.
TEST(RequestTransactionAnswerTest, OnlyAnExplicitOkCodeIsOk) {
  struct Case {
    const char* answer;
    bool ok;
  } cases[] = {
      {R"({"ErrorMessage":null,"ErrorCode":0})", true},
      {R"({"ErrorCode":0,"UserInfo":{"GID":5}})", true},
      {R"({"ErrorMessage":"x","ErrorCode":3})", false},
      {R"({"ErrorMessage":"x"})", false},
      {R"([0])", false},
      {"", false},
      {"ErrorCode:0", false},
      // Only the top-level code counts, and the whole answer must be JSON.
      {R"({"UserInfo":{"ErrorCode":0,"List":[{"ErrorCode":0}]},"ErrorCode":0})", true},
      {R"({"UserInfo":{"ErrorCode":0},"ErrorCode":1})", false},
      {R"({"UserInfo":{"ErrorCode":0}})", false},
      {R"({"ErrorCode":0,"UserInfo":{"GID":)", false},
      {R"({"ErrorCode":0,"ErrorMessage":5})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestTransaction::IsOkAnswer(c.answer), c.ok) << c.answer;
}

}  // namespace
