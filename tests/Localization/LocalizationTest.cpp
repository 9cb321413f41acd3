/*
 * Checks the localization table from end to end: parsing CSV bytes, replacing or merging tables,
 * choosing and saving a language, looking a key up, notifying listeners and filling in formats.
 * Localization keeps its state in statics, so the fixture resets it around each test and supplies
 * the current preference store and a load function that reads from a map. Most tests load a small
 * table, select a language and compare what Get returns. Others read the raw entry through Entry,
 * which bypasses the lookup rules, or capture the log to see which step warns.
 */
#include "Localization/Localization.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"

namespace {

using engine::LogLevel;
using engine::PreferenceStore;
using engine::ScopedLogCapture;
using Texts = Localization::Texts;

// The first cell heads the key column and the others name languages, so in tables built on this
// header index 0 of a Texts is English and index 1 is Vietnamese.
constexpr const char* kHeader = "KEY,English,Vietnamese\n";

// A fresh table state, an in-memory preference store and a set of named
// files that stand in for the built-in resources.
class LocalizationTest : public ::testing::Test {
 protected:
  // Held by the test as well, so it can be filled before a load and read after a restart.
  std::shared_ptr<PreferenceStore> store = PreferenceStore::Open(":memory:");
  PreferenceStore::ScopedCurrent current{store};
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> files;

  void SetUp() override {
    ASSERT_NE(store, nullptr);
    Localization::Reset();
    // Captures this fixture, so the function may be used only while the fixture lives.
    Localization::SetLoadFunction([this](std::string_view name) -> std::optional<std::string> {
      const auto it = files.find(name);
      // No value means that the file does not exist, which differs from a file with empty
      // contents.
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override { Localization::Reset(); }

  // A restart of the game: the table is forgotten, the store is kept.
  void Restart() {
    // Setting a function returns the former one. It is taken out before the reset and put back
    // after it, so the same files still answer.
    auto load = Localization::SetLoadFunction({});
    Localization::Reset();
    Localization::SetLoadFunction(std::move(load));
  }

  // Shows what is stored, free of the fallbacks, mobile variants and replacements that Get
  // applies. Null means no such key. The pointer leads into the static table, so use it before the
  // next load or reset.
  static const Texts* Entry(std::string_view key) {
    const auto& table = Localization::dictionary();
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
  }
};

// ---- Reading the table -----------------------------------------------------

TEST_F(LocalizationTest, CellsOfOneRecord) {
  // An expected entry has one optional per language: "" is a cell that is there but empty, nullopt
  // a cell the record does not have. "K,a," and "K,a" differ in just this.
  struct Case {
    const char* name;
    std::string record;
    Texts expected;
  } cases[] = {
      {"plain", "K,Hello,Xin chao", {"Hello", "Xin chao"}},
      {"quoted comma and doubled quotes", R"(K,"Hi, ""you""",x)", {R"(Hi, "you")", "x"}},
      {"quoted cell over two lines", "K,\"line one\nline two\",x", {"line one\nline two", "x"}},
      {"quoted cell over two CRLF lines", "K,\"a\r\nb\",x", {"a\nb", "x"}},
      {"quoted cell with an empty line", "K,\"a\n\nb\",x", {"a\n\nb", "x"}},
      {"quoted empty cell", R"(K,"",x)", {"", "x"}},
      {"backslash-n is a line break", R"(K,a\nb,"c\nd")", {"a\nb", "c\nd"}},
      {"empty cell", "K,,c", {"", "c"}},
      {"trailing comma gives an empty last cell", "K,a,", {"a", ""}},
      {"quoted cell then trailing comma", R"(K,"a",)", {"a", ""}},
      {"short record leaves the language without text", "K,a", {"a", std::nullopt}},
      {"extra cells are dropped", "K,a,b,c", {"a", "b"}},
      {"a quote inside an unquoted cell is text", R"(K,ab"c,d)", {R"(ab"c)", "d"}},
      {"cells are not trimmed", "K, a ,b ", {" a ", "b "}},
  };
  // In the record with quotes, the comma stays because it is inside them and each doubled quote
  // becomes one, which gives Hi, "you" as a single cell. Only doubled quotes inside a quoted cell
  // are treated this way; in ab"c the quote is plain text.
  for (const auto& c : cases) {
    Localization::Reset();
    ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + c.record + "\n")) << c.name;
    const Texts* texts = Entry("K");
    ASSERT_NE(texts, nullptr) << c.name;
    EXPECT_EQ(*texts, c.expected) << c.name;
  }
}

TEST_F(LocalizationTest, RecordsAndLineEnds) {
  // Has to open before the load, because the duplicate key is reported while the records are read.
  ScopedLogCapture log;
  const std::string csv =
      "\xEF\xBB\xBFKEY,English,Vietnamese\r\n"
      "\r\n"
      "A,a1,a2\r\n"
      ",skipped,skipped\r\n"
      "ONLYKEY\r\n"
      "\n\n"
      "B,b1,b2\r"
      "A,a3,a4";
  ASSERT_TRUE(Localization::LoadCSV(csv));
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Vietnamese"}))
      << "a byte-order mark does not become part of the header";
  // Blank lines, the record without a key and the record with nothing but a key leave no entry. B
  // ends in a lone carriage return and the second A in no line end at all, yet both are read.
  ASSERT_EQ(Localization::dictionary().size(), 2u);
  EXPECT_EQ(*Entry("A"), (Texts{"a3", "a4"})) << "a later record replaces an earlier one";
  EXPECT_EQ(*Entry("B"), (Texts{"b1", "b2"}));
  EXPECT_EQ(Entry("ONLYKEY"), nullptr);
  EXPECT_EQ(Entry(""), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization key 'A' is already present"));
}

TEST_F(LocalizationTest, UnclosedQuoteDropsTheLastRecord) {
  ScopedLogCapture log;
  // The open quote takes in everything to the end of the bytes, comma and line break included, so
  // there is no complete record B. The load still succeeds with what came before.
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "A,a1,a2\nB,\"never closed,b2\nmore"));
  EXPECT_NE(Entry("A"), nullptr);
  EXPECT_EQ(Entry("B"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not closed"));
}

TEST_F(LocalizationTest, InvalidTablesChangeNothing) {
  // A good table to lose: the loads below ask for a replace, so a bad file has to be recognised
  // before the old table is emptied.
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "A,a1,a2\n"));
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
  } cases[] = {
      {"no bytes", std::nullopt},
      {"empty bytes", std::string()},
      {"only line ends", std::string("\r\n\n")},
      {"one header cell", std::string("KEY\nA,x\n")},
  };
  for (const auto& c : cases) {
    // The view points into the case's own string, which lives through the call. A case without
    // bytes is passed as no value, not as an empty view.
    const auto bytes = c.bytes ? std::optional<std::string_view>(*c.bytes) : std::nullopt;
    EXPECT_FALSE(Localization::LoadCSV(bytes, false)) << c.name;
    EXPECT_EQ(Localization::Get("A"), "a1") << c.name;
    EXPECT_EQ(Localization::knownLanguages().size(), 2u) << c.name;
  }
}

// ---- Replace and merge -----------------------------------------------------

TEST_F(LocalizationTest, ReplaceEmptiesTheTableAndMergeKeepsIt) {
  struct Case {
    bool merge;
    std::optional<std::string> oldKey;  // what OLD gives after the second load
  } cases[] = {{false, std::nullopt}, {true, "old"}};
  for (const auto& c : cases) {
    Localization::Reset();
    ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "OLD,old,cu\nBOTH,first,x\n", true));
    ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "NEW,new,moi\nBOTH,second,y\n", c.merge));
    // The entry is checked first because Get answers a missing key with the key itself, and "OLD"
    // would look like a text.
    EXPECT_EQ(Entry("OLD") ? std::optional<std::string>(Localization::Get("OLD")) : std::nullopt, c.oldKey)
        << "merge " << c.merge;
    EXPECT_EQ(Localization::Get("NEW"), "new") << "merge " << c.merge;
    EXPECT_EQ(Localization::Get("BOTH"), "second") << "merge " << c.merge;
  }
}

TEST_F(LocalizationTest, MergeAddsALanguageAndKeepsTextsTheFileLacks) {
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\nBYE,Bye,Tam biet\n", true));
  // The second file names its languages in another order, adds French and
  // has a short record.
  ASSERT_TRUE(Localization::LoadCSV("KEY,French,English\nHELLO,Bonjour\nNEW,Nouveau,New\n", true));
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Vietnamese", "French"}));
  EXPECT_EQ(*Entry("HELLO"), (Texts{"Hello", "Xin chao", "Bonjour"}))
      << "the short record sets French only and keeps the English text";
  EXPECT_EQ(*Entry("BYE"), (Texts{"Bye", "Tam biet", "Bye"})) << "a key the file lacks copies its first text";
  // NEW arrives with this file, so its missing Vietnamese stays without text. The copying of a
  // first text applies to BYE, which was there before French was added.
  EXPECT_EQ(*Entry("NEW"), (Texts{"New", std::nullopt, "Nouveau"}));
}

// ---- The current language and the preference store -------------------------

TEST_F(LocalizationTest, FirstLoadTakesTheFirstLanguageAndASelectionSurvivesARestart) {
  const std::string csv = std::string(kHeader) + "HELLO,Hello,Xin chao\n";
  ASSERT_TRUE(Localization::LoadCSV(csv, true));
  EXPECT_EQ(Localization::language(), "English");
  EXPECT_EQ(Localization::Get("HELLO"), "Hello");
  // The first language is only a default. Saving it would make it look like the player's choice.
  EXPECT_FALSE(store->HasKey(Localization::kLanguageKey)) << "loading alone saves nothing";

  EXPECT_TRUE(Localization::SelectLanguage("Vietnamese"));
  EXPECT_EQ(Localization::Get("HELLO"), "Xin chao");
  EXPECT_EQ(store->GetString(Localization::kLanguageKey), "Vietnamese");

  // After this only the store still knows about Vietnamese, so the load below has to read it from
  // there.
  Restart();
  ASSERT_TRUE(Localization::LoadCSV(csv, true));
  EXPECT_EQ(Localization::language(), "Vietnamese");
  EXPECT_EQ(Localization::Get("HELLO"), "Xin chao");
}

TEST_F(LocalizationTest, WorksWithoutAPreferenceStore) {
  // While this object lives there is no current store, although the fixture's own store still
  // exists.
  PreferenceStore::ScopedCurrent none(nullptr);
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\n", true));
  EXPECT_EQ(Localization::language(), "English");
  EXPECT_TRUE(Localization::SelectLanguage("Vietnamese"));
  EXPECT_EQ(Localization::Get("HELLO"), "Xin chao");
  Localization::set_language("English");
  EXPECT_EQ(Localization::Get("HELLO"), "Hello");
}

TEST_F(LocalizationTest, SavedLanguageTheTableLacksFallsBackToTheFirstWithAWarning) {
  store->SetString(Localization::kLanguageKey, "Klingon");
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\n", true));
  // Opened after the load, so the warning must come from the lookup: a saved language is matched
  // against the table when a text is first needed.
  ScopedLogCapture log;
  EXPECT_EQ(Localization::Get("HELLO"), "Hello");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language not found: Klingon"));
  EXPECT_EQ(Localization::language(), "English");
}

TEST_F(LocalizationTest, ReplacingWithATableThatLacksTheLanguageFindsItsIndexAgain) {
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\n", true));
  ASSERT_TRUE(Localization::SelectLanguage("Vietnamese"));
  // Vietnamese was at column 1; the new table has no Vietnamese and holds
  // English at column 1.
  ASSERT_TRUE(Localization::LoadCSV("KEY,French,English\nHELLO,Bonjour,Hello\n", false));
  ScopedLogCapture log;
  // An index kept from the old table would be 1 and give the English "Hello". Finding the language
  // anew fails and falls to index 0, "Bonjour".
  EXPECT_EQ(Localization::Get("HELLO"), "Bonjour") << "the first language, not the old index";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language not found: Vietnamese"));
  EXPECT_EQ(Localization::language(), "French");
}

TEST_F(LocalizationTest, SettingALanguageTheTableLacksKeepsTheTable) {
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\n", true));
  ASSERT_TRUE(Localization::SelectLanguage("Vietnamese"));
  ScopedLogCapture log;
  // The unknown name does not leave Vietnamese in force: the lookup moves on to the first
  // language, while the store keeps the last one that was valid.
  Localization::set_language("Thai");
  EXPECT_EQ(Localization::Get("HELLO"), "Hello");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language not found: Thai"));
  EXPECT_EQ(store->GetString(Localization::kLanguageKey), "Vietnamese") << "an unknown language is not saved";
}

// Get, Has and knownLanguages each have to trigger the load by themselves, so a restart empties
// the table between them.
TEST_F(LocalizationTest, NothingLoadedReadsTheBuiltInTable) {
  store->SetString(Localization::kLanguageKey, "Vietnamese");
  files["Localization"] = std::string(kHeader) + "HELLO,Hello,Xin chao\n";
  EXPECT_EQ(Localization::Get("HELLO"), "Xin chao");
  Restart();
  EXPECT_TRUE(Localization::Has("HELLO"));
  Restart();
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Vietnamese"}));
}

TEST_F(LocalizationTest, LanguageSetBeforeAnyLoadLoadsTheBuiltInTableAndReloadMergesIt) {
  files["Localization"] = std::string(kHeader) + "HELLO,Hello,Xin chao\n";
  Localization::set_language("Vietnamese");
  EXPECT_EQ(Localization::Get("HELLO"), "Xin chao");
  EXPECT_EQ(store->GetString(Localization::kLanguageKey), "Vietnamese");

  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "LATER,Later,Sau\n", true));
  // The built-in file now has other texts, so "Chao" in place of "Xin chao" proves that it was
  // read again. LATER is not in it and can survive only by a merge.
  files["Localization"] = std::string(kHeader) + "HELLO,Hi,Chao\n";
  int notified = 0;
  Localization::AddOnLocalize([&] { ++notified; });
  EXPECT_TRUE(Localization::Reload());
  EXPECT_EQ(Localization::Get("HELLO"), "Chao");
  EXPECT_EQ(Localization::Get("LATER"), "Sau") << "reloading merges into what is loaded";
  EXPECT_EQ(Localization::language(), "Vietnamese");
  // Only a lower bound: the number of calls during a reload is not part of the promise.
  EXPECT_GE(notified, 1);
}

TEST_F(LocalizationTest, NoTableAtAllAnswersEmptyWithAnError) {
  ScopedLogCapture log;
  // The file map is empty, so the load finds nothing. With no table the answer is an empty text,
  // not the key as for a key missing from a loaded table.
  EXPECT_EQ(Localization::Get("HELLO"), "");
  EXPECT_EQ(Localization::GetLocalization("HELLO", "English"), "");
  EXPECT_FALSE(Localization::isActive());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No localization data present"));
}

TEST_F(LocalizationTest, SingleLanguageFileWhenTheTableIsMissing) {
  // Key and value are trimmed, unlike CSV cells, and only the first equals sign splits the line,
  // so EQ holds "x=y". A comment line, or one with no equals sign, makes no entry.
  files["Vietnamese"] =
      "// comment = not a text\n"
      "  HELLO =  Xin chao  \n"
      "MULTI=a\\nb\n"
      "EQ=x=y\n"
      "noequals\n";
  // There is no "Localization" file in the map, so the loader turns to the file named after the
  // language.
  EXPECT_TRUE(Localization::LoadDictionary("Vietnamese"));
  EXPECT_EQ(Localization::knownLanguages(), std::vector<std::string>{"Vietnamese"});
  EXPECT_EQ(store->GetString(Localization::kLanguageKey), "Vietnamese");
  EXPECT_EQ(Localization::Get("HELLO"), "Xin chao");
  EXPECT_EQ(Localization::Get("MULTI"), "a\nb");
  EXPECT_EQ(Localization::Get("EQ"), "x=y");
  // Getting the key itself back means that there is no entry; the false keeps the lookup from
  // warning about it.
  EXPECT_EQ(Localization::Get("// comment", false), "// comment");
  EXPECT_EQ(Localization::Get("noequals", false), "noequals");
}

// ---- Lookup order ----------------------------------------------------------

TEST_F(LocalizationTest, LookupOrder) {
  // The same key is asked in two ways. Get falls back to the first language when the text is empty
  // or missing, whereas GetLocalization answers for the named language alone and gives "".
  struct Case {
    const char* name;
    std::string rows;
    const char* language;
    const char* key;
    std::string get;
    std::string getLocalization;
  } cases[] = {
      {"current language", "HELLO,Hello,Xin chao", "Vietnamese", "HELLO", "Xin chao", "Xin chao"},
      {"empty cell falls back to the first language", "HELLO,Hello,", "Vietnamese", "HELLO", "Hello", ""},
      {"missing cell falls back to the first language", "HELLO,Hello", "Vietnamese", "HELLO", "Hello", ""},
      {"mobile variant wins", "HELLO,Hello,Xin chao\nHELLO Mobile,Tap,Cham", "Vietnamese", "HELLO", "Cham",
       "Cham"},
      {"mobile variant wins even when empty", "HELLO,Hello,Xin chao\nHELLO Mobile,Tap,", "Vietnamese", "HELLO",
       "", ""},
      {"mobile variant without a text for the language is passed over", "HELLO,Hello,Xin chao\nHELLO Mobile,Tap",
       "Vietnamese", "HELLO", "Xin chao", "Xin chao"},
      {"missing key", "HELLO,Hello,Xin chao", "English", "NOPE", "NOPE", ""},
  };
  // "HELLO Mobile,Tap," has an empty Vietnamese cell, which still counts as the variant's text and
  // gives "". "HELLO Mobile,Tap" has no such cell, so the lookup goes on to the plain key and
  // finds "Xin chao".
  for (const auto& c : cases) {
    Localization::Reset();
    ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + c.rows + "\n", true)) << c.name;
    ASSERT_TRUE(Localization::SelectLanguage(c.language)) << c.name;
    EXPECT_EQ(Localization::Get(c.key, false), c.get) << c.name;
    EXPECT_EQ(Localization::GetLocalization(c.key, c.language), c.getLocalization) << c.name;
  }
}

TEST_F(LocalizationTest, ReplacementsWinInEveryLanguageUntilCleared) {
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\nHELLO Mobile,Tap,Cham\n", true));
  Localization::ReplaceKey("HELLO", "Yo");
  Localization::ReplaceKey("HELLO Mobile", "");  // an empty text replaces nothing
  // No language has been selected yet, so this is the English text of the mobile entry. The
  // replacement for the plain key is never reached while that entry has a text.
  EXPECT_EQ(Localization::Get("HELLO"), "Tap") << "the mobile entry still comes first";
  Localization::ReplaceKey("HELLO Mobile", "Yo!");
  for (const char* language : {"English", "Vietnamese"}) {
    ASSERT_TRUE(Localization::SelectLanguage(language));
    EXPECT_EQ(Localization::Get("HELLO"), "Yo!") << language;
  }
  // An empty text also takes an earlier replacement away. The loop ended on Vietnamese, hence
  // "Cham".
  Localization::ReplaceKey("HELLO Mobile", "");
  EXPECT_EQ(Localization::Get("HELLO"), "Cham");
  // Only the replacement for the plain key is left here, and the mobile entry hides it, so this
  // result would be the same without the clearing. The next three lines repeat it with a
  // replacement that does show.
  Localization::ClearReplacements();
  EXPECT_EQ(Localization::Get("HELLO"), "Cham");
  Localization::ReplaceKey("HELLO Mobile", "Yo!");
  Localization::ClearReplacements();
  EXPECT_EQ(Localization::Get("HELLO"), "Cham");
}

TEST_F(LocalizationTest, MissingKeyWarnsOnlyWhenAsked) {
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\n", true));
  // The lambdas capture nothing, so each converts to a plain function pointer. They pick different
  // overloads: a bool as second argument sets the warning, a language as second argument turns it
  // off.
  struct Case {
    const char* name;
    std::string (*get)();
    bool warns;
  } cases[] = {
      {"default", [] { return Localization::Get("NOPE"); }, true},
      {"flag off", [] { return Localization::Get("NOPE", false); }, false},
      {"request language", [] { return Localization::Get("NOPE", "Vietnamese"); }, false},
      {"request language (optional)",
       [] { return Localization::Get("NOPE", std::optional<std::string>("Vietnamese")); }, false},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so that the warning of the first is not found again in the
    // later ones.
    ScopedLogCapture log;
    EXPECT_EQ(c.get(), "NOPE") << c.name;
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Localization key not found: 'NOPE'"), c.warns) << c.name;
  }
  EXPECT_EQ(Localization::Get("HELLO", "Vietnamese"), "Hello") << "the request's language is not used";
  EXPECT_EQ(Localization::Get(""), "");
}

TEST_F(LocalizationTest, TextsSetOneByOne) {
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\n", true));
  // French is not in the table, so setting a text for it adds a third column. NEW then gets its
  // Vietnamese text at index 1, a copy at index 0 and nothing for French.
  Localization::Set("French", "HELLO", "Bonjour");
  Localization::Set("Vietnamese", "NEW", "Moi");
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Vietnamese", "French"}));
  EXPECT_EQ(*Entry("HELLO"), (Texts{"Hello", "Xin chao", "Bonjour"}));
  EXPECT_EQ(*Entry("NEW"), (Texts{"Moi", "Moi", std::nullopt})) << "a new key's first text is the text too";
  // Takes no language, and the text is found again under the current one.
  Localization::SetText("OLDSTYLE", "from the single-language table");
  EXPECT_EQ(Localization::Get("OLDSTYLE"), "from the single-language table");
  EXPECT_TRUE(Localization::Exists("OLDSTYLE"));
  EXPECT_FALSE(Localization::Has("NOPE"));
}

// ---- Listeners -------------------------------------------------------------

TEST_F(LocalizationTest, ListenersHearLoadsAndLanguageChangesWithoutRecursion) {
  int calls = 0;
  bool nestedLoad = false;
  const int id = Localization::AddOnLocalize([&] {
    ++calls;
    if (nestedLoad) {
      // Cleared before the nested load, so that the listener loads once at most, even if it were
      // called again.
      nestedLoad = false;
      // Loaded while the listeners run: merged, and announced to nobody.
      Localization::LoadCSV(std::string(kHeader) + "EXTRA,extra,them\n", false);
    }
  });
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "HELLO,Hello,Xin chao\n", true));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Localization::SelectLanguage("Vietnamese"));
  EXPECT_EQ(calls, 2);
  nestedLoad = true;
  // Asks for a replace, which empties the table and then announces BYE. The nested load asks for a
  // replace too, but is merged; otherwise BYE would be gone again before the check below.
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "BYE,Bye,Tam biet\n", false));
  // One call for this load and none for the nested one, so the count goes from 2 to 3 and not to
  // 4.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Localization::Get("BYE"), "Tam biet");
  EXPECT_EQ(Localization::Get("EXTRA"), "them");
  // The id returned on adding is what removes the listener, so a caller has to keep it.
  Localization::RemoveOnLocalize(id);
  EXPECT_TRUE(Localization::SelectLanguage("English"));
  EXPECT_EQ(calls, 3);
}

// ---- Format ----------------------------------------------------------------

TEST_F(LocalizationTest, FormatUsesTheTextAsACompositeFormat) {
  // The English cell is quoted because the text itself holds a comma.
  ASSERT_TRUE(Localization::LoadCSV(std::string(kHeader) + "WIN,\"You won {0} gold, {1}!\",Ban thang {0}\n", true));
  EXPECT_EQ(Localization::Format("WIN", 1500, "Meo"), "You won 1500 gold, Meo!");
  ASSERT_TRUE(Localization::SelectLanguage("Vietnamese"));
  EXPECT_EQ(Localization::Format("WIN", 7), "Ban thang 7");
}

TEST_F(LocalizationTest, CompositeFormatting) {
  using Arg = Localization::Arg;
  // A width is a minimum: {0,5} pads 42 on the left to five characters, -5 pads on the right, and
  // a width of 2 leaves "long" whole. It counts characters, not bytes: the two-byte letter gets
  // two spaces to fill a width of 3. A value that rounds to zero loses its sign, so -0.2 with F0
  // is "0". Infinity and plain text ignore the number format.
  struct Case {
    const char* format;
    std::vector<Arg> args;
    std::string expected;
  } cases[] = {
      {"{0} and {1}", {"a", "b"}, "a and b"},
      {"{1}{0}{1}", {1, 2}, "212"},
      {"{{literal}} {0}", {"x"}, "{literal} x"},
      {"[{0,5}]", {42}, "[   42]"},
      {"[{0,-5}]", {42}, "[42   ]"},
      {"[{0,2}]", {"long"}, "[long]"},
      {"[{0,3}]", {"\xC3\xA9"}, "[  \xC3\xA9]"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N0}", {12345}, "12,345"},
      {"{0:N0}", {123456}, "123,456"},
      {"{0:N0}", {999}, "999"},
      {"{0:N0}", {-1234567LL}, "-1,234,567"},
      {"{0:N}", {1234}, "1,234.00"},
      {"{0:N2}", {1234.567}, "1,234.57"},
      {"{0:F1}", {2.26}, "2.3"},
      {"{0:F0}", {-0.2}, "0"},
      {"{0:D3}", {7}, "007"},
      {"{0:D3}", {-7}, "-007"},
      {"{0}", {1.5}, "1.5"},
      {"{0}", {2.0}, "2"},
      {"{0}", {0.1f}, "0.1"},
      {"{0:F2}", {0.125}, "0.13"},  // halves away from zero
      {"{0}", {1e20}, "1E+20"},
      {"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
      {"{0:N2}", {std::numeric_limits<float>::infinity()}, "Infinity"},
      {"{0:P0}", {0.25}, "25 %"},
      {"{0}", {true}, "True"},
      {"{0}", {uint64_t{18446744073709551615ULL}}, "18446744073709551615"},
      {"{0}", {std::optional<std::string>()}, ""},
      {"{0:N0}", {"text ignores formats"}, "text ignores formats"},
      {"no placeholders", {}, "no placeholders"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Localization::FormatText(c.format, c.args), c.expected) << c.format;
  }
}

TEST_F(LocalizationTest, MalformedFormatsStayUnformattedWithAWarning) {
  const char* formats[] = {"{0", "{2}", "a } b", "{x}", "{0,}", "{0:N0"};
  for (const char* format : formats) {
    ScopedLogCapture log;
    // Two arguments make 0 and 1 the valid indexes, so "{2}" is one too far. The other formats
    // fail on their syntax.
    const Localization::Arg args[] = {1, 2};
    // The format comes back whole, with nothing filled in, so a faulty text still shows on screen
    // as it was written.
    EXPECT_EQ(Localization::FormatText(format, args), format);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot format")) << format;
  }
}

}  // namespace
