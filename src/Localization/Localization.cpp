/*
 * Finds the text for a key in the current language, with all data in one process-wide State.
 * LoadDictionary reads either a comma-separated table of several languages, which LoadCSV puts
 * into mDictionary, or the key=value text of a single language, which Set puts into
 * mOldDictionary. Lookups pass through PrepareLookup, which loads on first use and settles
 * mLanguageIndex; they then try the mobile variant of the key, the replacements, the table and the
 * single-language texts, in that order. Table loads and language changes run the registered
 * listeners through Notify.
 */
#include "Localization/Localization.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"

namespace {

struct State {
  Localization::LoadFunction loadFunction;
  std::vector<std::pair<int, Localization::Listener>> onLocalize;
  // Goes up with each registration and not down on removal, so an old id cannot remove a later
  // listener.
  int nextListenerId = 1;
  // Set as soon as a load has been tried, even if it failed, so that lookups do not read the
  // resource again each time.
  bool localizationHasBeenSet = false;
  std::vector<std::string> mLanguages;
  // The texts of one language, asked after the table; selecting a table language clears them.
  Localization::TextMap mOldDictionary;
  // Key to texts, one for each language in the order of mLanguages. Nullopt marks a cell the table
  // did not have, as opposed to an empty text.
  Localization::Table mDictionary;
  Localization::TextMap mReplacement;
  // The position of the current language in mLanguages; -1 makes the next lookup search for it.
  int mLanguageIndex = -1;
  std::string mLanguage;
  // True while the listeners run after a table load: a table loaded by a
  // listener is merged into the one being announced.
  bool mMerging = false;
  // True while any notification runs; a nested one is not sent.
  bool notifying = false;
};

State& S() {
  // Built on first use, so it is ready even for calls made while other statics are being
  // initialized.
  static State state;
  return state;
}

// ---- The chosen language in the preference store ----

std::string SavedLanguage(std::string_view fallback) {
  const auto store = engine::PreferenceStore::Current();
  if (!store) return std::string(fallback);
  return store->GetString(Localization::kLanguageKey, fallback);
}

void SaveLanguage(const std::string& name) {
  if (const auto store = engine::PreferenceStore::Current()) store->SetString(Localization::kLanguageKey, name);
}

void DeleteSavedLanguage() {
  if (const auto store = engine::PreferenceStore::Current()) store->DeleteKey(Localization::kLanguageKey);
}

// ---- Helpers ----

int IndexOf(const std::vector<std::string>& languages, std::string_view name) {
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == name) return static_cast<int>(i);
  return -1;
}

// An installed load function takes the place of the engine's resources: when it finds nothing,
// they are not tried.
std::optional<std::string> LoadNamed(std::string_view name) {
  auto& s = S();
  if (s.loadFunction) return s.loadFunction(name);
  return engine::Resources::LoadText(name);
}

// Every entry grows by one text, a copy of its first-language text.
void AppendLanguage(const std::string& language) {
  auto& s = S();
  s.mLanguages.push_back(language);
  for (auto& [key, texts] : s.mDictionary) {
    std::optional<std::string> first = texts.empty() ? std::nullopt : texts.front();
    // mLanguages already counts the new language. With three languages now, a row is brought to
    // two texts first, so that the added one lands at index 2 even if the row was short.
    texts.resize(s.mLanguages.size() - 1);
    texts.push_back(std::move(first));
  }
}

// Turns a backslash followed by n into a line break; other backslashes stay as they are.
void ReplaceEscapedBreaks(std::string& line) {
  if (line.find("\\n") == std::string::npos) return;
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += line[i];
    }
  }
  line = std::move(out);
}

// Left in place, the mark would become part of the first key or header cell, and that key would
// not be found.
std::string_view StripBom(std::string_view bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
  return bytes;
}

std::string_view TrimAscii(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// Reads lines and comma-separated records out of a table's bytes.
class TableReader {
 public:
  // Keeps a view, so the bytes must outlive the reader.
  explicit TableReader(std::string_view bytes) : data_(bytes) {}

  // The next line without its line end (CR, LF or CR LF). With
  // skipControl, control bytes before it (and so empty lines) are skipped
  // first. Nullopt at the end of the data.
  std::optional<std::string> ReadLine(bool skipControl) {
    // The cast matters: where char is signed, the bytes of non-ASCII UTF-8 text are negative and
    // would be skipped as control bytes.
    if (skipControl)
      while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) < 32) ++pos_;
    if (pos_ >= data_.size()) return std::nullopt;
    size_t end = pos_;
    while (end < data_.size() && data_[end] != '\n' && data_[end] != '\r') ++end;
    std::string line(data_.substr(pos_, end - pos_));
    pos_ = end;
    if (pos_ < data_.size()) {
      // CR LF is one line end, also inside a quoted cell.
      if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
    }
    return line;
  }

  // The next record's cells; nullopt at the end of the data. A cell that
  // starts with a double quote runs to the next lone double quote, across
  // line ends; two double quotes in it stand for one. Other cells are taken
  // verbatim. A record ending in a comma has an empty last cell.
  std::optional<std::vector<std::string>> ReadRecord() {
    auto first = ReadLine(true);
    if (!first) return std::nullopt;
    std::string line = std::move(*first);
    // Done before the line is split, which is harmless: the split looks for commas and quotes, so
    // a break made here stays inside its cell.
    ReplaceEscapedBreaks(line);
    std::vector<std::string> cells;
    size_t i = 0;
    for (;;) {
      if (i < line.size() && line[i] == '"') {
        std::string cell;
        ++i;
        for (;;) {
          if (i >= line.size()) {
            // Control bytes are kept here, so an empty line inside a quoted cell survives as a
            // break of its own.
            auto next = ReadLine(false);
            if (!next) {
              engine::Log::Warning("Localization: a quoted cell is not closed before the end of the table");
              // The unfinished record is dropped and the data is used up; records returned earlier
              // are not affected.
              return std::nullopt;
            }
            cell += '\n';
            line = std::move(*next);
            ReplaceEscapedBreaks(line);
            i = 0;
            continue;
          }
          if (line[i] == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          cell += line[i++];
        }
        // Text between the closing quote and the next comma stays with the cell.
        const size_t comma = line.find(',', i);
        if (comma == std::string::npos) {
          cell.append(line, i);
          cells.push_back(std::move(cell));
          return cells;
        }
        cell.append(line, i, comma - i);
        cells.push_back(std::move(cell));
        i = comma + 1;
      } else {
        const size_t comma = line.find(',', i);
        if (comma == std::string::npos) {
          cells.push_back(line.substr(std::min(i, line.size())));
          return cells;
        }
        cells.push_back(line.substr(i, comma - i));
        i = comma + 1;
      }
    }
  }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

// Runs the listeners over a snapshot of the registrations (a listener
// removed meanwhile is skipped). A notification sent from inside a listener
// is dropped, so listeners cannot recurse.
void Notify(bool afterLoad) {
  auto& s = S();
  // Returns before the guard exists, so a nested call does not clear the flags of the notification
  // that is still running.
  if (s.notifying || s.onLocalize.empty()) return;
  struct Guard {
    State& s;
    bool afterLoad;
    // Runs also when a listener throws; otherwise notifying would stay set and block later
    // notifications.
    ~Guard() {
      s.notifying = false;
      if (afterLoad) s.mMerging = false;
    }
  } guard{s, afterLoad};
  s.notifying = true;
  if (afterLoad) s.mMerging = true;
  // Listeners may add or remove registrations, which would break a loop over the live list. One
  // added meanwhile is first called by the next notification.
  const auto snapshot = s.onLocalize;
  for (const auto& [id, listener] : snapshot) {
    const bool registered = std::any_of(s.onLocalize.begin(), s.onLocalize.end(),
                                        [&](const auto& entry) { return entry.first == id; });
    if (registered && listener) listener();
  }
}

const std::string* FindText(const Localization::TextMap& map, std::string_view key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

const Localization::Texts* FindTexts(std::string_view key) {
  const auto& table = S().mDictionary;
  const auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

void LoadDefaultTableIfNeeded() {
  // The saved name does not pick a column here: LoadDictionary uses it to find a single-language
  // text when the table cannot be loaded.
  if (!S().localizationHasBeenSet) Localization::LoadDictionary(SavedLanguage(Localization::kDefaultLanguage));
}

// Steps shared by Get and GetLocalization: the table is loaded and a
// language index is known. False when there is no table at all.
bool PrepareLookup(std::optional<std::string_view> lang) {
  auto& s = S();
  LoadDefaultTableIfNeeded();
  if (s.mLanguages.empty()) {
    engine::Log::Error("No localization data present");
    return false;
  }
  // The argument counts only while no index is known; the index found here then stays for later
  // lookups.
  if (s.mLanguageIndex == -1) {
    const std::string wanted = lang ? std::string(*lang) : std::string(Localization::language());
    // Checked again because language() may itself load or select, and so change the list.
    if (s.mLanguages.empty()) {
      engine::Log::Error("No localization data present");
      return false;
    }
    s.mLanguageIndex = IndexOf(s.mLanguages, wanted);
    if (s.mLanguageIndex == -1) {
      // With English and German loaded and French wanted, English becomes current. The preference
      // store is not written, so the saved choice stays.
      s.mLanguageIndex = 0;
      s.mLanguage = s.mLanguages[0];
      engine::Log::Warning("Language not found: " + wanted);
    }
  }
  return true;
}

// The current language's text of an entry, when it has one (possibly empty).
const std::optional<std::string>* CurrentSlot(const Localization::Texts& texts) {
  // Null means the row has no place for the current language; a pointer to nullopt means the place
  // is there without a text.
  const int index = S().mLanguageIndex;
  if (index < 0 || static_cast<size_t>(index) >= texts.size()) return nullptr;
  return &texts[static_cast<size_t>(index)];
}

// The mobile variant of a key, when it decides the lookup.
std::optional<std::string> MobileText(std::string_view key) {
  auto& s = S();
  std::string mobile(key);
  mobile += Localization::kMobileSuffix;
  // An empty mobile text also decides the lookup, since it is enough that one exists. The order is
  // the same as for the plain key: replacement, table, single-language texts.
  if (const auto* text = FindText(s.mReplacement, mobile)) return *text;
  if (const auto* texts = FindTexts(mobile))
    if (const auto* slot = CurrentSlot(*texts); slot && slot->has_value()) return **slot;
  if (const auto* text = FindText(s.mOldDictionary, mobile)) return *text;
  return std::nullopt;
}

}  // namespace

// ---- Loading and language ----

bool Localization::LoadCSV(std::optional<std::string_view> bytes, bool merge) {
  if (!bytes) return false;
  TableReader reader(StripBom(*bytes));
  auto header = reader.ReadRecord();
  // A usable header has the key column and at least one language. Nothing has been changed up to
  // here, so a bad table leaves the loaded one as it was.
  if (!header || header->size() < 2) return false;
  // Without the key column's title, fileLanguages[i] belongs to cells[i + 1] of a record.
  header->erase(header->begin());
  const std::vector<std::string>& fileLanguages = *header;

  auto& s = S();
  // With no current language the load counts as a first one, so that a language is chosen below.
  if (s.mLanguage.empty()) s.localizationHasBeenSet = false;

  // Merging needs a table that is already set and has languages, and either the caller's wish or a
  // running load announcement. Anything else starts afresh.
  const bool replace = !s.localizationHasBeenSet || (!merge && !s.mMerging) || s.mLanguages.empty();
  if (replace) {
    s.mDictionary.clear();
    s.mLanguages = fileLanguages;
    if (!s.localizationHasBeenSet) {
      s.mLanguage = SavedLanguage(fileLanguages[0]);
      s.localizationHasBeenSet = true;
    }
    // A current language the new table lacks is looked up again (and falls
    // back to the first language) at the next lookup.
    s.mLanguageIndex = IndexOf(s.mLanguages, s.mLanguage);
  } else {
    for (const auto& language : fileLanguages)
      if (!HasLanguage(language)) AppendLanguage(language);
  }

  // Language name -> column; the first of equal names wins.
  std::unordered_map<std::string_view, size_t> columns;
  // The map's keys view the strings in mLanguages, so it is built after the last language is
  // added, and the list must not change while it is in use.
  for (size_t i = 0; i < s.mLanguages.size(); ++i) columns.try_emplace(s.mLanguages[i], i);

  while (auto record = reader.ReadRecord()) {
    std::vector<std::string>& cells = *record;
    if (cells.size() < 2 || cells[0].empty()) continue;
    const std::string& key = cells[0];
    const size_t languageCount = s.mLanguages.size();
    Texts texts;
    const auto existing = s.mDictionary.find(key);
    if (replace) {
      // Cells the record lacks stay nullopt and extra ones are ignored: with three languages,
      // KEY,Hi gives Hi and two missing texts, for which Get falls back to Hi.
      texts.resize(languageCount);
      const size_t count = std::min(cells.size() - 1, languageCount);
      // Moving starts at cells[1], so key, which refers to cells[0], stays intact.
      for (size_t i = 0; i < count; ++i) texts[i] = std::move(cells[i + 1]);
    } else {
      // Starts from the old row, so languages the file does not have keep their texts. A file with
      // just German, merged into English and German, writes index 1 alone. The lookup in columns
      // cannot fail, as missing languages were added above.
      if (existing != s.mDictionary.end()) texts = existing->second;
      texts.resize(languageCount);
      for (size_t i = 0; i < fileLanguages.size() && i + 1 < cells.size(); ++i)
        texts[columns.at(fileLanguages[i])] = cells[i + 1];
    }
    if (existing != s.mDictionary.end()) {
      existing->second = std::move(texts);
      // The table was emptied before a replacing load, so a key found here came twice in the same
      // file; the later record wins. In a merge, overwriting is the normal case.
      if (replace) engine::Log::Warning("Localization key '" + key + "' is already present");
    } else {
      try {
        s.mDictionary.try_emplace(key, std::move(texts));
      } catch (const std::exception& error) {
        engine::Log::Error("Unable to add '" + key + "' to the Localization dictionary.\n" + error.what());
      }
    }
  }

  // Comes last, so that listeners see the whole table.
  Notify(true);
  return true;
}

const std::string& Localization::language() {
  auto& s = S();
  if (s.mLanguage.empty()) {
    // Set before loading, because LoadCSV takes an empty language for a first load.
    s.mLanguage = SavedLanguage(kDefaultLanguage);
    LoadAndSelect(std::string(s.mLanguage));
  }
  return s.mLanguage;
}

void Localization::set_language(std::string_view value) {
  auto& s = S();
  if (s.mLanguage == value) return;
  // The name is kept even if the table lacks it; the next lookup then falls back to the first
  // language and changes it.
  s.mLanguage = std::string(value);
  LoadAndSelect(std::string(value));
}

const std::vector<std::string>& Localization::knownLanguages() {
  LoadDefaultTableIfNeeded();
  return S().mLanguages;
}

const Localization::Table& Localization::dictionary() {
  LoadDefaultTableIfNeeded();
  return S().mDictionary;
}

bool Localization::SelectLanguage(std::string_view language) {
  auto& s = S();
  // Reset first, so that after a failed selection the next lookup searches anew. Saving, clearing
  // the single-language texts and notifying happen on success only.
  s.mLanguageIndex = -1;
  if (s.mDictionary.empty()) return false;
  const int index = IndexOf(s.mLanguages, language);
  if (index < 0) return false;
  s.mOldDictionary.clear();
  s.mLanguageIndex = index;
  s.mLanguage = std::string(language);
  SaveLanguage(s.mLanguage);
  Notify(false);
  return true;
}

bool Localization::LoadAndSelect(std::string_view value) {
  auto& s = S();
  const std::string name(value);  // may view the state changed below
  if (!name.empty()) {
    if (s.mDictionary.empty() && !LoadDictionary(name)) return false;
    if (SelectLanguage(name)) return true;
  }
  // LoadDictionary may have found a single-language text instead of a table. SelectLanguage then
  // fails on the empty table, yet the texts are there, so this is a success.
  if (!s.mOldDictionary.empty()) return true;
  // A language the loaded table lacks keeps the table: lookups fall back to
  // its first language.
  if (!name.empty() && !s.mDictionary.empty()) return false;
  s.mOldDictionary.clear();
  s.mDictionary.clear();
  // Choosing the empty name also forgets the saved choice, so the next start uses the default
  // again.
  if (name.empty()) DeleteSavedLanguage();
  return false;
}

bool Localization::LoadDictionary(std::string_view value, bool merge) {
  auto& s = S();
  std::string name(value);
  std::optional<std::string> bytes;
  // The table is read on the first attempt only. Later calls have no bytes, LoadCSV refuses them,
  // and the text named after the language is tried instead.
  if (!s.localizationHasBeenSet) {
    bytes = LoadNamed(kResourceName);
    s.localizationHasBeenSet = true;
  }
  if (LoadCSV(bytes ? std::optional<std::string_view>(*bytes) : std::nullopt, merge)) return true;
  if (name.empty()) name = s.mLanguage;
  if (name.empty()) return false;
  if (auto single = LoadNamed(name)) {
    Set(name, *single);
    return true;
  }
  return false;
}

bool Localization::Reload() {
  auto& s = S();
  // Makes LoadDictionary read the table resource again. With a current language the result is
  // merged, so entries and languages added at run time are kept.
  s.localizationHasBeenSet = false;
  const bool loaded = LoadDictionary(std::string(s.mLanguage), true);
  if (loaded) Notify(false);
  return loaded;
}

bool Localization::HasLanguage(std::string_view languageName) {
  return IndexOf(S().mLanguages, languageName) >= 0;
}

void Localization::Set(std::string_view languageName, std::string_view bytes) {
  TextMap texts;
  TableReader reader(StripBom(bytes));
  while (auto line = reader.ReadLine(true)) {
    const std::string_view text(*line);
    if (text.starts_with("//")) continue;
    const size_t equals = text.find('=');
    // The first equals sign splits the line, so a value may contain more of them. KEY= is skipped,
    // while KEY= followed by a space gives an empty text.
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) continue;
    const std::string_view key = TrimAscii(text.substr(0, equals));
    if (key.empty()) continue;
    std::string value(TrimAscii(text.substr(equals + 1)));
    ReplaceEscapedBreaks(value);
    texts.insert_or_assign(std::string(key), std::move(value));
  }
  Set(languageName, std::move(texts));
}

void Localization::Set(std::string_view languageName, TextMap texts) {
  auto& s = S();
  // Copied first, as the argument may view the current language, which is overwritten next.
  const std::string name(languageName);
  s.mLanguage = name;
  SaveLanguage(name);
  s.mOldDictionary = std::move(texts);
  // Keeps the next lookup from loading the default table over these texts.
  s.localizationHasBeenSet = true;
  s.mLanguageIndex = -1;
  s.mLanguages = {name};
  Notify(false);
}

// Listeners are not told, and a later successful SelectLanguage drops the text again.
void Localization::SetText(std::string_view key, std::string_view value) {
  S().mOldDictionary.insert_or_assign(std::string(key), std::string(value));
}

void Localization::Set(std::string_view language, std::string_view key, std::string_view text) {
  auto& s = S();
  const std::string name(language);
  // Called for its side effect: the default table must be loaded first, or its later load would
  // wipe the text set here.
  knownLanguages();
  if (s.mLanguages.empty()) s.mLanguages = {name};
  int index = IndexOf(s.mLanguages, name);
  if (index < 0) {
    AppendLanguage(name);
    index = static_cast<int>(s.mLanguages.size()) - 1;
  }
  auto [it, added] = s.mDictionary.try_emplace(std::string(key));
  Texts& texts = it->second;
  texts.resize(s.mLanguages.size());
  // A new key also gets the text as its first-language text, which Get falls back to. With English
  // and German, setting German "Hallo" on a new key fills both; on a known key it changes German
  // alone.
  if (added) texts[0] = std::string(text);
  texts[static_cast<size_t>(index)] = std::string(text);
}

void Localization::ReplaceKey(std::string_view key, std::string_view text) {
  auto& s = S();
  // An empty text removes the replacement, so a key cannot be replaced by nothing. Replacements
  // outlive loads and language changes.
  if (text.empty()) {
    s.mReplacement.erase(key);
  } else {
    s.mReplacement.insert_or_assign(std::string(key), std::string(text));
  }
}

void Localization::ClearReplacements() { S().mReplacement.clear(); }

// ---- Lookup ----

std::string Localization::Get(std::string_view key, bool warnIfMissing) {
  if (key.empty()) return {};
  const std::string ownKey(key);  // the key may view a text this call changes
  if (!PrepareLookup(std::nullopt)) return {};
  // Comes before the replacements of the plain key: where a mobile variant has a text, replacing
  // the plain key has no effect.
  if (auto mobile = MobileText(ownKey)) return std::move(*mobile);

  auto& s = S();
  if (const auto* text = FindText(s.mReplacement, ownKey)) return *text;
  if (const auto* texts = FindTexts(ownKey)) {
    if (const auto* slot = CurrentSlot(*texts); slot && slot->has_value() && !(*slot)->empty()) return **slot;
    // A missing or empty text gives way to the first language's, so an untranslated cell still
    // shows something.
    return texts->empty() || !texts->front() ? std::string() : *texts->front();
  }
  if (const auto* text = FindText(s.mOldDictionary, ownKey)) return *text;
  if (warnIfMissing) engine::Log::Warning("Localization key not found: '" + ownKey + "' for language " + s.mLanguage);
  // An unknown key is returned as its own text.
  return ownKey;
}

std::string Localization::Get(std::string_view key, std::string_view /*lang*/) { return Get(key, false); }

std::string Localization::Get(std::string_view key, const std::optional<std::string>& /*lang*/) {
  return Get(key, false);
}

std::string Localization::GetLocalization(std::string_view key, std::string_view lang) {
  if (key.empty()) return {};
  const std::string ownKey(key);
  if (!PrepareLookup(lang)) return {};
  if (auto mobile = MobileText(ownKey)) return std::move(*mobile);

  auto& s = S();
  if (const auto* text = FindText(s.mReplacement, ownKey)) return *text;
  if (const auto* texts = FindTexts(ownKey)) {
    const auto* slot = CurrentSlot(*texts);
    // Unlike Get, this does not fall back to the first language or to the key: what is missing
    // comes back empty.
    return slot && slot->has_value() ? **slot : std::string();
  }
  if (const auto* text = FindText(s.mOldDictionary, ownKey)) return *text;
  return {};
}

bool Localization::Has(std::string_view key) {
  LoadDefaultTableIfNeeded();
  auto& s = S();
  std::string mobile(key);
  mobile += kMobileSuffix;
  // Tells whether an entry exists, not whether it has a text in the current language. Replacements
  // do not count.
  return s.mDictionary.contains(mobile) || s.mOldDictionary.contains(mobile) || s.mDictionary.contains(key) ||
         s.mOldDictionary.contains(key);
}

// Does not trigger a load, so it is false until something else has loaded a table or set texts.
bool Localization::isActive() { return !S().mLanguages.empty(); }

// ---- Composite formatting ----

std::string Localization::FormatArgs(std::string_view key, std::span<const Arg> args) {
  // For an unknown key, the key itself is used as the format.
  return FormatText(Get(key), args);
}

// ---- Listeners and loader ----

int Localization::AddOnLocalize(Listener listener) {
  auto& s = S();
  const int id = s.nextListenerId++;
  s.onLocalize.emplace_back(id, std::move(listener));
  return id;
}

void Localization::RemoveOnLocalize(int id) {
  auto& listeners = S().onLocalize;
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

Localization::LoadFunction Localization::SetLoadFunction(LoadFunction function) {
  // Hands back the previous function so the caller can restore it. Texts already loaded stay until
  // the next load.
  return std::exchange(S().loadFunction, std::move(function));
}

// Also drops listeners, replacements and the load function. The language saved in the preference
// store stays, and the next lookup loads again.
void Localization::Reset() { S() = State{}; }
