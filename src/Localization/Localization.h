#pragma once
// Texts shown to the player, looked up by key in the current language.
//
// One table for the whole run: for each key one text per language, read from
// a comma-separated file whose header names the languages:
//
//   KEY,English,Vietnamese
//   HELLO,Hello,Xin chao
//   "QUOTED","Hi, ""you""","two
//   lines"
//
// A cell that starts with a double quote runs to the next lone double quote
// (commas and line breaks inside belong to the text, "" stands for one
// quote); any other cell is taken verbatim. Backslash-n anywhere is a line
// break. Lines end at CR, LF or CR LF; a leading UTF-8 byte-order mark is
// ignored; empty lines between records are skipped.
//
// The configuration loader hands the file's bytes to LoadCSV (merging into
// what is loaded) and sets the language; when nothing has been loaded, the
// first lookup loads the built-in resource "Localization" itself. The chosen
// language is kept in the preference store under "Language" (nothing is kept
// when no store is current).
//
// Lookup of a key (Get): the "<key> Mobile" variant first (replacement, then
// its text in the current language even when empty, then the single-language
// table), then the key itself (replacement, the current language's text or
// else the first language's, the single-language table), else the key. With
// no table at all a lookup answers the empty text (logged as an error).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/OrderedMap.h"
#include "Localization/TextFormat.h"

class Localization {
 public:
  // One text per language, in the order of knownLanguages(); a language
  // without a text holds nullopt.
  using Texts = std::vector<std::optional<std::string>>;
  using Table = engine::OrderedMap<std::string, Texts>;
  // Key -> text: the single-language table and the replacements.
  using TextMap = engine::OrderedMap<std::string, std::string>;
  // Loads a table or single-language file by name; nullopt when there is none.
  using LoadFunction = std::function<std::optional<std::string>(std::string_view name)>;
  using Listener = std::function<void()>;

  // Fixed texts of the table.
  static constexpr std::string_view kLanguageKey = "Language";        // preference store key
  static constexpr std::string_view kDefaultLanguage = "English";     // when none is saved
  static constexpr std::string_view kResourceName = "Localization";   // built-in table
  static constexpr std::string_view kMobileSuffix = " Mobile";

  // ---- Loading and language ----

  // Reads a comma-separated table. Replace mode (the first load, or merge
  // false) empties the table first; merge mode adds the file's languages and
  // entries to it. False, with nothing changed, for no bytes or a header of
  // fewer than two cells.
  static bool LoadCSV(std::optional<std::string_view> bytes, bool merge = false);

  // The current language's name. Reading it before any language is set takes
  // the saved one (default "English") and loads and selects it.
  static const std::string& language();
  // Makes another language current (loads the table first if needed).
  static void set_language(std::string_view value);

  // The table's language names (loads the default table when nothing is loaded).
  static const std::vector<std::string>& knownLanguages();
  static const std::vector<std::string>& get_knownLanguages() { return knownLanguages(); }
  // The table itself (loads the default table when nothing is loaded).
  static const Table& dictionary();

  static bool SelectLanguage(std::string_view language);
  static bool LoadAndSelect(std::string_view value);
  static bool LoadDictionary(std::string_view value, bool merge = false);
  // Reads the built-in table again, merged into what is loaded.
  static bool Reload();
  static bool HasLanguage(std::string_view languageName);

  // The older single-language form: "key = value" lines, "//" comments.
  static void Set(std::string_view languageName, std::string_view bytes);
  // Makes `texts` the only language's table (saved as the chosen language).
  static void Set(std::string_view languageName, TextMap texts);
  // One text of the single-language table (replacing).
  static void SetText(std::string_view key, std::string_view value);
  // One text of one language; an unknown language is added to the table.
  static void Set(std::string_view language, std::string_view key, std::string_view text);

  // A text that wins over the table for `key` in every language; an empty
  // text removes the replacement.
  static void ReplaceKey(std::string_view key, std::string_view text);
  static void ClearReplacements();

  // ---- Lookup ----

  // The key's text in the current language, or the key itself when the table
  // lacks it (with a warning in the log when warnIfMissing). An empty key,
  // or no table at all (logged), gives the empty text.
  static std::string Get(std::string_view key, bool warnIfMissing = true);
  // The request-language forms: the language is not used (the current one
  // applies) and no warning is logged.
  static std::string Get(std::string_view key, std::string_view lang);
  static std::string Get(std::string_view key, const char* lang) {
    return Get(key, std::string_view(lang ? lang : ""));
  }
  static std::string Get(std::string_view key, const std::string& lang) { return Get(key, std::string_view(lang)); }
  static std::string Get(std::string_view key, const std::optional<std::string>& lang);
  // Like Get, but answers the empty text for a missing key and does not fall
  // back to the first language; while no language index is known, `lang`
  // picks it.
  static std::string GetLocalization(std::string_view key, std::string_view lang);
  static std::string Localize(std::string_view key) { return Get(key); }

  // Whether the key or its mobile variant has an entry.
  static bool Has(std::string_view key);
  static bool Exists(std::string_view key) { return Has(key); }
  // A table with languages is loaded.
  static bool isActive();

  // ---- Composite formatting ----

  // One argument of Format: a text or a number, converted as the game's
  // texts expect ("{0}", "{0,5}", "{0:N0}", "{1:F2}", "{0:D3}"); numbers in
  // the invariant culture (Localization/TextFormat.h).
  using Arg = FormatArg;

  // The key's text (Get) used as a composite format with the arguments. A
  // malformed format or a missing argument leaves the text unformatted, with
  // a warning in the log.
  template <class... Args>
  static std::string Format(std::string_view key, const Args&... args) {
    const Arg list[] = {Arg(args)..., Arg(std::string_view())};
    return FormatArgs(key, std::span<const Arg>(list, sizeof...(Args)));
  }
  static std::string FormatArgs(std::string_view key, std::span<const Arg> args);
  // The composite formatter itself, on a given format text: TextFormat's in
  // the invariant culture.
  static std::string FormatText(std::string_view format, std::span<const Arg> args) {
    return TextFormat::FormatText(NumberCulture::Invariant(), format, args);
  }

  // ---- Listeners and loader ----

  // Notified after a table is loaded or the language changes. Answers an id
  // for RemoveOnLocalize.
  static int AddOnLocalize(Listener listener);
  static void RemoveOnLocalize(int id);
  // Used instead of the built-in resources when a file is loaded by name;
  // answers the previous one. An empty function restores the resources.
  static LoadFunction SetLoadFunction(LoadFunction function);

  // Back to the state before the first load: no table, no language, no
  // replacements, no listeners, no load function (tests, tools).
  static void Reset();
};
