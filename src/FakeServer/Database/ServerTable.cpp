/*
 * Keeps a table's rows as raw JSON objects until Bind turns them into records. Text comes in
 * through ReadText and goes out through ToJsonText, and MarkStored takes that text once the store
 * holds it. After that, Changing gives up the whole stored text and ChangingRow the text of one
 * row, while rowsVersion_ tells when rows cached in the player index are stale. Touch or TouchRow
 * has to come before a row is changed in place, or a later save or snapshot could reuse old text.
 */
#include "FakeServer/Database/ServerTable.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <boost/json/monotonic_resource.hpp>

#include "Engine/Json.h"
#include "Engine/Log.h"
#include "FakeServer/Database/RequestTransaction.h"

namespace {

const boost::json::object& ExpectTableObject(const boost::json::value& tree, const engine::JsonPath& path) {
  if (!tree.is_object()) engine::json::Fail(path, "a table must be a JSON object of rows");
  return tree.get_object();
}

}  // namespace

ServerTable::ServerTable(std::string entryKey)
    : entryKey_(std::move(entryKey)), raw_(std::make_unique<boost::json::object>()) {}

ServerTable::~ServerTable() = default;
ServerTable::ServerTable(ServerTable&&) noexcept = default;
ServerTable& ServerTable::operator=(ServerTable&&) noexcept = default;

// ---- stored form ------------------------------------------------------------

std::string ServerTable::ToJsonText() const {
  if (!codec_ && setAside_.empty()) return engine::WriteJsonTree(*raw_);
  engine::JsonWriter w;
  // The text is usually about as long as it was last time.
  if (storedText_) w.Reserve(storedText_->size() + storedText_->size() / 8 + 64);
  w.BeginObject();
  if (codec_) {
    // Gets one element per row, null rows included, because KeptRowText matches by position.
    written_.clear();
    written_.reserve(rows_.size());
    std::size_t i = 0;
    for (const auto& entry : rows_) {
      const auto& [key, row] = entry;
      w.Key(key);
      const std::size_t begin = w.Text().size();
      if (const RowText* kept = KeptRowText(i, entry)) {
        // The offsets point into storedText_, not into w. With rows a, b and c stored and only b
        // touched since, a and c are copied here and b goes through the codec.
        w.RawValue(std::string_view(*storedText_).substr(kept->begin, kept->size));
#ifndef NDEBUG
        engine::JsonWriter check;
        if (row) {
          codec_->write(check, row.get());
        } else {
          check.Null();
        }
        if (check.Text() != w.Text().substr(begin)) {
          engine::Log::Error("local server table " + entryKey_ + ": row " + key +
                             " changed after it was stored without being touched");
          std::abort();
        }
#endif
      } else if (row) {
        codec_->write(w, row.get());
      } else {
        // ReadRows drops null members, so a null row does not survive being written and read back.
        w.Null();
      }
      written_.push_back({&entry, begin, w.Text().size() - begin});
      ++i;
    }
  } else {
    for (const auto& member : *raw_) {
      w.Key(std::string_view(member.key().data(), member.key().size()));
      w.Value(member.value());
    }
  }
  for (const auto& [key, row] : setAside_) {
    w.Key(key);
    w.RawValue(row);
  }
  w.EndObject();
  std::string text = w.Take();
  // MarkStored recognises this text by its buffer address, so the caller has to move the string
  // on. A copy, or a text short enough to sit inside the string object, has another address and
  // loses its row offsets.
  writtenData_ = codec_ ? text.data() : nullptr;
  writtenSize_ = text.size();
  writtenAt_ = changes_;
  return text;
}

const ServerTable::RowText* ServerTable::KeptRowText(std::size_t i, const Rows::value_type& entry) const {
  // The address is compared as well as the position, so an entry that ChangingRow set to null is
  // written afresh. Rows added since the save lie past the end of storedRows_.
  if (i >= storedRows_.size() || storedRows_[i].entry != &entry || !storedText_) return nullptr;
  return &storedRows_[i];
}

// Fills a new map and leaves the table's members alone, so a throw costs nothing. With aside
// given, a reader's exception becomes an entry there; the report lists each such key but keeps
// only the first message.
ServerTable::Rows ServerTable::ReadRows(const boost::json::object& object, const RowCodec& codec,
                                        SetAsideReport* report,
                                        engine::OrderedMap<std::string, std::string>* aside) const {
  const engine::JsonPath root(nullptr, entryKey_);
  Rows rows;
  rows.reserve(object.size());
  for (const auto& member : object) {
    if (member.value().is_null()) continue;
    const std::string_view key(member.key().data(), member.key().size());
    const engine::JsonPath at(&root, key);
    try {
      if (!member.value().is_object()) engine::json::Fail(at, "a row must be a JSON object");
      rows.insert_or_assign(std::string(key), codec.read(member.value(), at));
    } catch (const std::exception& e) {
      if (!aside) throw;
      aside->insert_or_assign(std::string(key), engine::WriteJsonTree(member.value()));
      if (report) {
        if (report->keys.empty()) report->error = e.what();
        report->keys.emplace_back(key);
      }
    }
  }
  return rows;
}

void ServerTable::ReadText(std::string_view text, bool settingAside, SetAsideReport* report) {
  // The tree lives only while the rows are read from it: one arena, dropped
  // at once. Rows kept unbound are copied out of it into the table's own.
  boost::json::monotonic_resource arena(2 * text.size() + 1024);
  // The arena is declared before the tree because it must outlive it. Its starting size follows
  // the text: 10,000 characters give 21,024 bytes.
  const boost::json::value tree = engine::ParseJsonTree(text, &arena);
  const engine::JsonPath root(nullptr, entryKey_);
  const boost::json::object& object = ExpectTableObject(tree, root);
  engine::OrderedMap<std::string, std::string> aside;
  if (codec_) {
    Rows rows = ReadRows(object, *codec_, report, settingAside ? &aside : nullptr);
    rows_.swap(rows);
  } else {
    auto raw = std::make_unique<boost::json::object>();
    raw->reserve(object.size());
    for (const auto& member : object) {
      if (member.value().is_null()) continue;
      const std::string_view key(member.key().data(), member.key().size());
      if (!member.value().is_object()) {
        const engine::JsonPath at(&root, key);
        if (!settingAside) engine::json::Fail(at, "a row must be a JSON object");
        aside.insert_or_assign(std::string(key), engine::WriteJsonTree(member.value()));
        if (report) {
          if (report->keys.empty()) report->error = at.ToString() + ": a row must be a JSON object";
          report->keys.emplace_back(key);
        }
        continue;
      }
      raw->insert_or_assign(member.key(), member.value());
    }
    raw_ = std::move(raw);
  }
  // Members are replaced only after the whole text has been accepted, which leaves the table as it
  // was when a read throws.
  setAside_ = std::move(aside);
  index_.clear();
  Changing();
}

void ServerTable::ReadJsonText(std::string_view text) { ReadText(text, false, nullptr); }

ServerTable::SetAsideReport ServerTable::ReadJsonTextSettingAside(std::string_view text) {
  SetAsideReport report;
  ReadText(text, true, &report);
  return report;
}

std::string ServerTable::SetAsideText() const {
  engine::JsonWriter w;
  w.BeginObject();
  for (const auto& [key, row] : setAside_) {
    w.Key(key);
    w.RawValue(row);
  }
  w.EndObject();
  return w.Take();
}

// The binding stays, but set-aside rows go too, so the next ToJsonText no longer writes them.
void ServerTable::Clear() {
  Changing();
  raw_->clear();
  rows_.clear();
  setAside_.clear();
  index_.clear();
}

// Set-aside rows are not counted: a table can be empty here and still write rows.
std::size_t ServerTable::size() const { return codec_ ? rows_.size() : raw_->size(); }

// ---- binding ------------------------------------------------------------------

void ServerTable::Bind(const RowCodec& codec) {
  if (codec_ == &codec) return;
  if (codec_) {
    throw TableTypeError("table " + entryKey_ + " holds " + std::string(codec_->typeName) + " rows, not " +
                         std::string(codec.typeName));
  }
  Changing();
  SetAsideReport report;
  // Starts as a copy of the rows already set aside while unbound, since it replaces setAside_
  // below.
  engine::OrderedMap<std::string, std::string> aside = setAside_;
  Rows rows = ReadRows(*raw_, codec, &report, &aside);
  // The table's text as it was, for the handler: still unbound here.
  const std::string text = report.keys.empty() ? std::string() : ToJsonText();
  rows_ = std::move(rows);
  setAside_ = std::move(aside);
  raw_->clear();
  index_.clear();
  codec_ = &codec;
  // The handler runs last, so it is given a table that is already bound. Its text is a local of
  // this call and must be copied to be kept.
  if (!report.keys.empty()) {
    if (unreadable_) {
      unreadable_(*this, text, report.error);
    } else {
      engine::Log::Warning("table " + entryKey_ + ": " + std::to_string(report.keys.size()) +
                           " unreadable row(s) set aside: " + report.error);
    }
  }
}

void ServerTable::SetUnreadableHandler(UnreadableHandler handler) { unreadable_ = std::move(handler); }

// ---- rows ---------------------------------------------------------------------

void ServerTable::CheckBound() const {
  if (!codec_) throw TableTypeError("table " + entryKey_ + " is used before it is bound to its record type");
}

// A non-null answer can still lead to a null Row, because Put accepts one.
const ServerTable::Row* ServerTable::Find(std::string_view key) const {
  CheckBound();
  auto it = rows_.find(key);
  return it == rows_.end() ? nullptr : &it->second;
}

void ServerTable::CheckNotSetAside(std::string_view key) const {
  if (IsSetAside(key))
    throw SetAsideRowError("row " + std::string(key) + " of table " + entryKey_ +
                           " could not be read and is kept as it was until it is repaired");
}

bool ServerTable::Insert(const std::string& key, Row row) {
  CheckBound();
  CheckNotSetAside(key);
  // Runs before the key is known to be free, so a refused insert also marks the table as changed.
  ChangingRow(key);
  return rows_.try_emplace(key, std::move(row)).second;
}

void ServerTable::Put(const std::string& key, Row row) {
  CheckBound();
  CheckNotSetAside(key);
  ChangingRow(key);
  // A false second means a row was replaced. Index entries may still hold the old object, so the
  // new version makes IndexedRows look it up again.
  if (!rows_.insert_or_assign(key, std::move(row)).second) ++rowsVersion_;
}

bool ServerTable::Erase(std::string_view key) {
  CheckBound();
  // Has to come before the erase, while the key can still be found.
  ChangingRow(key);
  const auto it = rows_.find(key);
  if (it == rows_.end()) return false;
  // The rows after it move up one place, and so do their texts.
  const auto at = static_cast<std::size_t>(it - rows_.begin());
  if (at < storedRows_.size()) storedRows_.erase(storedRows_.begin() + static_cast<std::ptrdiff_t>(at));
  rows_.erase(it);
  ++rowsVersion_;
  return true;
}

// A key without a row has no stored text to give up, so for it only matchesStored_ and changes_
// are updated.
void ServerTable::ChangingRow(std::string_view key) {
  matchesStored_ = false;
  ++changes_;
  if (storedRows_.empty()) return;
  const auto it = rows_.find(key);
  if (it == rows_.end()) return;
  const auto at = static_cast<std::size_t>(it - rows_.begin());
  if (at < storedRows_.size() && storedRows_[at].entry == &*it) storedRows_[at].entry = nullptr;
}

const ServerTable::Rows& ServerTable::rows() const {
  CheckBound();
  return rows_;
}

// ---- player index ---------------------------------------------------------------

const std::vector<std::string>* ServerTable::IndexOf(int64_t gid) const {
  auto it = index_.find(gid);
  return it == index_.end() ? nullptr : &it->second.keys;
}

const std::vector<ServerTable::Row>* ServerTable::IndexedRows(int64_t gid) {
  CheckBound();
  auto it = index_.find(gid);
  if (it == index_.end()) return nullptr;
  IndexEntry& entry = it->second;
  // An entry resolved at version 1 is looked up again once a Put over an existing row has raised
  // rowsVersion_ to 2.
  if (entry.resolvedAt != rowsVersion_) {
    entry.rows.clear();
    entry.rows.reserve(entry.keys.size());
    for (const std::string& key : entry.keys) {
      auto row = rows_.find(key);
      if (row != rows_.end() && row->second) entry.rows.push_back(row->second);
    }
    entry.resolvedAt = rowsVersion_;
  }
  return &entry.rows;
}

// Versions start at 1, so 0 forces a lookup. An empty key list still makes an entry, which sets a
// player without rows apart from one not scanned yet.
void ServerTable::SetIndex(int64_t gid, std::vector<std::string> keys) {
  index_[gid] = IndexEntry{std::move(keys), {}, 0};
}

void ServerTable::AddToIndex(int64_t gid, const std::string& key) {
  auto it = index_.find(gid);
  if (it == index_.end()) return;
  IndexEntry& entry = it->second;
  if (std::find(entry.keys.begin(), entry.keys.end(), key) != entry.keys.end()) return;
  entry.keys.push_back(key);
  if (entry.resolvedAt != rowsVersion_) return;
  // Kept rows stay current: the new key's row joins them.
  auto row = rows_.find(key);
  if (row != rows_.end() && row->second) {
    entry.rows.push_back(row->second);
  } else {
    // The key has no row yet; 0 makes the next IndexedRows try again.
    entry.resolvedAt = 0;
  }
}

void ServerTable::RemoveFromIndex(int64_t gid, std::string_view key) {
  auto it = index_.find(gid);
  if (it == index_.end()) return;
  IndexEntry& entry = it->second;
  auto found = std::find(entry.keys.begin(), entry.keys.end(), key);
  if (found == entry.keys.end()) return;
  entry.keys.erase(found);
  // The removed row stays in entry.rows until the next lookup or until RowsHeldOnlyHere drops it.
  entry.resolvedAt = 0;
}

void ServerTable::ClearIndex() { index_.clear(); }

// ---- request transactions -----------------------------------------------------

void ServerTable::Touch() {
  // The transaction is told first, so that a snapshot it takes now can still use the stored text
  // that Changing gives up.
  if (transaction_) transaction_->OnTouch(*this);
  // Whoever touched the table may change a row it is handed.
  Changing();
}

void ServerTable::TouchRow(std::string_view key) {
  if (transaction_) transaction_->OnTouch(*this);
  ChangingRow(key);
}

void ServerTable::Viewed() {
#ifndef NDEBUG
  if (transaction_) transaction_->OnView(*this);
#endif
}

ServerTable::Snapshot ServerTable::TakeSnapshot() const {
  if (const std::string* text = MatchingStoredText()) return Snapshot{*text, codec_, true};
  return Snapshot{ToJsonText(), codec_, false};
}

// The rows come back as new objects, so changing a row obtained before the restore no longer
// changes the table.
void ServerTable::Restore(const Snapshot& snapshot) {
  Changing();
  // The text was written by this table, so it reads back; the binding goes
  // back first so that it is read as what it was.
  const RowCodec* current = codec_;
  codec_ = snapshot.codec;
  try {
    // Set-aside rows were written back as they were; they are set aside again.
    ReadJsonTextSettingAside(snapshot.text);
  } catch (...) {
    codec_ = current;
    throw;
  }
  // ReadText fills only the container of the restored binding; the other may still hold rows from
  // before.
  if (codec_) {
    raw_->clear();
  } else {
    rows_.clear();  // back to unbound: the rows are the JSON again
  }
}

// ---- store state ----------------------------------------------------------------

void ServerTable::SetStoredText(std::string text) {
  // Only MarkStored can set matchesStored_, so after a load snapshots write the rows out until the
  // table is first marked stored.
  storedText_ = std::move(text);
  Changing();  // and the row texts are not known in it
}

void ServerTable::MarkStored(std::string text) {
  // Compared before text is moved away. If changes_ has moved on since the writing, or the codec
  // has no partsHeld, the row offsets are not kept.
  const bool lastWritten = codec_ && codec_->partsHeld && text.data() == writtenData_ &&
                           text.size() == writtenSize_ && writtenAt_ == changes_;
  storedText_ = std::move(text);
  matchesStored_ = RowsHeldOnlyHere();
  storedRows_.clear();
  if (matchesStored_ && lastWritten) storedRows_.swap(written_);
  writtenData_ = nullptr;
}

// Compares the extra references to all rows with those the index accounts for. Three rows, one of
// them in an index entry, have use counts 1, 1 and 2, so held and indexHeld are both 1 and the
// answer is true. A caller still holding one row makes held 2, and the answer is false.
bool ServerTable::RowsHeldOnlyHere() {
  if (!codec_) return true;  // unbound: the rows are JSON values nobody else holds
  // The index keeps rows of its entries; the rows of an entry looked up
  // before the last replacement are dropped (the next listing looks them up
  // again), so that every row the index still holds is one of the table's.
  std::size_t indexHeld = 0;
  for (auto& [gid, entry] : index_) {
    if (entry.resolvedAt != rowsVersion_) {
      entry.rows.clear();
      entry.resolvedAt = 0;
    }
    indexHeld += entry.rows.size();
  }
  std::size_t held = 0;
  for (const auto& [key, row] : rows_) {
    if (!row) continue;
    held += static_cast<std::size_t>(row.use_count() - 1);
    // Holders of a shared part do not show in the row's own use count, so they are asked for
    // separately.
    if (codec_->partsHeld && codec_->partsHeld(row.get())) return false;
  }
  return held == indexHeld;
}

const std::string* ServerTable::MatchingStoredText() const {
  if (!matchesStored_ || !storedText_) return nullptr;
#ifndef NDEBUG
  // Writes the table out on each call, which also replaces written_ when it is bound.
  if (ToJsonText() != *storedText_)
    throw std::logic_error("table " + entryKey_ + " changed after it was stored without being touched");
#endif
  return &*storedText_;
}

std::string ServerTable::CurrentText() const {
  if (const std::string* text = MatchingStoredText()) return *text;
  return ToJsonText();
}
