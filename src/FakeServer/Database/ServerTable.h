#pragma once
// One table of the local server's database: rows by key (a player key, a row
// id or a group key) in insertion order.
//
// Stored form: one JSON object whose member names are the row keys and whose
// member values are the rows, each the JSON object of its record. ToJsonText
// writes it, ReadJsonText reads it back.
//
// A table holds its rows in one of two states:
//   unbound  the rows' JSON objects, as read. Saving writes them back as
//            they are, so a table no code has used yet keeps its data
//            whatever record type it will turn out to hold.
//   bound    records of one type, read with that type's RowCodec. Typed
//            code (Database/TableBase.h) binds a table on first use; the
//            database binds the tables of the record types it knows when it
//            creates them, so that those are read in full when loaded.
// Bind reads every unbound row with the codec. When a row cannot be read,
// it is set aside (below), the table's unreadable-handler gets the table's
// JSON text and the reader's message, and the table continues bound with
// its readable rows. Binding a table bound to one type to another is a
// programming error (TableTypeError).
//
// Set-aside rows: a row the record type cannot read (one field of the wrong
// kind, say) that was read with ReadJsonTextSettingAside or at binding. It
// is kept as it was read and written back unchanged by ToJsonText (after the
// readable rows), so that a save never destroys it; no row may be inserted
// or put under its key (SetAsideRowError), so nothing takes its place
// before it is repaired. Find and the listings do not see it.
//
// Rows are held as shared pointers to the record (type-erased here); the
// typed view hands them out as Ref<T>. A "stored row" is that object itself:
// changing it changes the table.
//
// Player index: for tables with many rows per player, a cache from a player's
// GID to the keys of that player's rows, in insertion order, without
// duplicates. Memory only; it is dropped whenever the rows are replaced as a
// whole (ReadJsonText, Clear, Bind, Restore) and rebuilt by the next listing.
// IndexedRows answers an entry's rows themselves, looked up once and kept
// with the entry: the kept rows are dropped when the entry's keys change and
// whenever any row of the table is replaced or erased (Put over an existing
// key, Erase), and looked up again by the next call.
//
// Request transactions: every typed access that hands out a stored row or
// changes rows calls Touch() first (a read that hands out copies does so
// only when the copies share parts with the rows, and a read-only view
// never; Database/TableBase.h).
// While a RequestTransaction runs on the table, Touch() tells it, so that it
// keeps the table's state from before the request (TakeSnapshot) and can
// put it back (Restore).
//
// Stored text: the table keeps the text its store entry holds, as the
// database last read or wrote it (storedText), and whether the rows are
// still the ones that text was written from (matchesStored: ToJsonText()
// would answer the same text). MarkStored sets both after a successful
// write; every way the rows can change clears matchesStored: Touch() (so
// every typed access that may hand out a stored row to be changed in
// place), and Insert, Put, Erase, ReadJsonText, Clear, Bind and Restore.
// While it holds, a snapshot takes the stored text instead of writing the
// rows out again, and a save writes nothing (the store holds the text).
//
// Row texts: the rows' own texts within the stored text are known while
// the rows are the ones that text was written from. An access by key
// (TouchRow: the typed reads and changes of one row, and inserting, putting
// or erasing one) gives up only that row's text, so ToJsonText writes the
// rows touched since the last save and copies the others' texts from the
// stored text. Any other access (Touch) gives them all up. This holds only
// for records whose shared parts the table counts (RowCodec::partsHeld):
// MarkStored keeps the row texts only when no row, nor one of those parts,
// is held by anything but its own row, so that a row can change only
// through an access to it. Debug builds write every row again and check
// each copied text.
// A stored row, or a part a copy shares with it, that is held outside the
// table when the table is marked stored could be changed later without a
// new access: MarkStored then leaves matchesStored clear (it counts the
// holders of every row and shared part, in every build), so that a change
// made after a save always reaches the store. Debug builds also check the
// text against the rows whenever it is used this way.
//
// Main thread only, like all of the local server.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/json/fwd.hpp>

#include "Engine/OrderedMap.h"

namespace engine {
class JsonWriter;
struct JsonPath;
}  // namespace engine

class RequestTransaction;

// Reads and writes the rows of one record type; one static instance per type
// (RowCodecOf<T>() in Database/TableBase.h). Identity is the address.
struct RowCodec {
  std::string_view typeName;
  // A new record read from the row's JSON value; throws engine::JsonError.
  std::shared_ptr<void> (*read)(const boost::json::value& row, const engine::JsonPath& path);
  void (*write)(engine::JsonWriter& w, const void* row);
  // For a record whose copy shares parts with it: true when one of the
  // row's shared parts is held by anything but the row. Null: the record's
  // copy shares nothing.
  bool (*partsHeld)(const void* row) = nullptr;
};

// A row inserted under a key that already has one.
class DuplicateKeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A row inserted or put under the key of a set-aside row.
class SetAsideRowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A table used as another record type than the one it holds.
class TableTypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ServerTable {
 public:
  using Row = std::shared_ptr<void>;
  using Rows = engine::OrderedMap<std::string, Row>;
  // Told when the rows of a table cannot be read as its record type at
  // binding: the table's JSON text as it was and the reader's message.
  using UnreadableHandler = std::function<void(ServerTable& table, std::string_view text,
                                               std::string_view error)>;

  explicit ServerTable(std::string entryKey);
  ~ServerTable();
  ServerTable(ServerTable&&) noexcept;
  ServerTable& operator=(ServerTable&&) noexcept;
  ServerTable(const ServerTable&) = delete;
  ServerTable& operator=(const ServerTable&) = delete;

  // The table's own key; its store entry is named after it.
  const std::string& entryKey() const { return entryKey_; }

  // ---- stored form ----------------------------------------------------------

  // The table as stored: {"key":{...row...},...}, rows in insertion order.
  std::string ToJsonText() const;
  // Replaces every row with those of text. Throws engine::JsonError (or the
  // exception of a record's own reader), leaving the table as it was, when
  // text is not JSON, not an object, holds a row that is not an object, or
  // (bound) a row the record type cannot read.
  // Members whose value is null hold no row and are dropped.
  void ReadJsonText(std::string_view text);
  // The keys of the rows set aside by a read, and the reader's message for
  // the first of them.
  struct SetAsideReport {
    std::vector<std::string> keys;
    std::string error;
  };
  // As ReadJsonText, but a row that cannot be read (or is not an object) is
  // set aside instead of failing the read; throws only when text is not
  // JSON or not an object.
  SetAsideReport ReadJsonTextSettingAside(std::string_view text);
  // The set-aside rows: key and the row's JSON text, in the order read.
  const engine::OrderedMap<std::string, std::string>& setAsideRows() const { return setAside_; }
  bool IsSetAside(std::string_view key) const { return setAside_.contains(key); }
  // The set-aside rows alone as a table's JSON text ("{}" when none).
  std::string SetAsideText() const;
  void Clear();
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  // ---- binding --------------------------------------------------------------

  bool bound() const { return codec_ != nullptr; }
  const RowCodec* codec() const { return codec_; }
  void Bind(const RowCodec& codec);
  void SetUnreadableHandler(UnreadableHandler handler);

  // ---- rows of a bound table (the typed view wraps these) -------------------

  // The stored row of key, or null.
  const Row* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // Adds a row; false (nothing changed) when the key has one already.
  bool Insert(const std::string& key, Row row);
  // Adds or replaces a row.
  void Put(const std::string& key, Row row);
  bool Erase(std::string_view key);
  const Rows& rows() const;

  // ---- player index ---------------------------------------------------------

  // The player's entry, or null when the player has none.
  const std::vector<std::string>* IndexOf(int64_t gid) const;
  // The rows of the player's entry, in its order, skipping keys that have no
  // row; null when the player has none.
  const std::vector<Row>* IndexedRows(int64_t gid);
  void SetIndex(int64_t gid, std::vector<std::string> keys);
  // Appends the key to an existing entry (unless it is there); does nothing
  // when the player has no entry (the next listing scans for it).
  void AddToIndex(int64_t gid, const std::string& key);
  void RemoveFromIndex(int64_t gid, std::string_view key);
  void ClearIndex();

  // ---- request transactions -------------------------------------------------

  // Called by every typed access before it hands out or changes rows.
  void Touch();
  // Called by a typed access before it hands out or changes the row of key
  // alone (or inserts one under it).
  void TouchRow(std::string_view key);
  // Called by every typed access that hands out read-only views of rows:
  // marks nothing (Debug builds tell the request transaction, which proves
  // that no viewed row changes unmarked).
  void Viewed();
  void SetTransaction(RequestTransaction* transaction) { transaction_ = transaction; }
  RequestTransaction* transaction() const { return transaction_; }

  // The whole state of the rows, deep: their JSON text and the binding.
  // Taken from the stored text while the rows match it.
  struct Snapshot {
    std::string text;
    const RowCodec* codec = nullptr;
    bool stored = false;  // text is the stored text (the rows matched it)
  };
  Snapshot TakeSnapshot() const;
  // Puts a snapshot back (rows and binding); the player index is dropped.
  void Restore(const Snapshot& snapshot);

  // ---- store state ----------------------------------------------------------

  // Set when the table's stored text is unknown (the entry could not be read,
  // or an unreadable entry could not be kept aside): writing the table would
  // destroy data, so the database refuses to.
  bool writeProtected() const { return writeProtected_; }
  void SetWriteProtected(bool value) { writeProtected_ = value; }

  // The text of the store entry as last read or written (null: not known,
  // such as a missing entry or one that could not be read).
  const std::string* storedText() const { return storedText_ ? &*storedText_ : nullptr; }
  // The entry was read: it holds text, which the rows were read from (not
  // necessarily in ToJsonText's form).
  void SetStoredText(std::string text);
  // The entry now holds text, written by ToJsonText() from the current rows.
  // The rows are taken to match it only while nothing outside the table
  // holds a row or a part a copy shares with one (see the header comment).
  void MarkStored(std::string text);
  // The stored text while the rows still match it (see the header comment),
  // else null.
  const std::string* MatchingStoredText() const;
  // ToJsonText(), taken from the stored text while the rows match it.
  std::string CurrentText() const;

 private:
  // Reads every row with codec; a row that cannot be read throws, or goes
  // to aside when it is given.
  Rows ReadRows(const boost::json::object& object, const RowCodec& codec, SetAsideReport* report,
                engine::OrderedMap<std::string, std::string>* aside) const;
  void ReadText(std::string_view text, bool settingAside, SetAsideReport* report);
  void CheckNotSetAside(std::string_view key) const;
  void CheckBound() const;
  // The rows may change (or have changed): they no longer match the stored text.
  void Changing() {
    matchesStored_ = false;
    ++changes_;
    storedRows_.clear();
  }
  // Only the row of key may change (or be added or removed).
  void ChangingRow(std::string_view key);
  // Where a row's text stands in a table text (the row's value, after its key).
  struct RowText {
    const void* entry = nullptr;  // the row's entry in rows_; null: not known
    std::size_t begin = 0;
    std::size_t size = 0;
  };
  // The row's text in the stored text while still known: entry is the
  // i-th of rows_.
  const RowText* KeptRowText(std::size_t i, const Rows::value_type& entry) const;
  // True when no row, nor a part one shares with its copies, is held by
  // anything but this table (and its player index).
  bool RowsHeldOnlyHere();

  std::string entryKey_;
  const RowCodec* codec_ = nullptr;
  std::unique_ptr<boost::json::object> raw_;  // rows while unbound; never null
  Rows rows_;                                 // rows once bound
  engine::OrderedMap<std::string, std::string> setAside_;  // key -> the row's JSON text
  struct IndexEntry {
    std::vector<std::string> keys;
    std::vector<Row> rows;       // the rows of keys, while resolvedAt is current
    uint64_t resolvedAt = 0;     // rowsVersion_ when rows were looked up; 0: never
  };
  std::unordered_map<int64_t, IndexEntry> index_;
  uint64_t rowsVersion_ = 1;     // counts replacements and removals of rows
  UnreadableHandler unreadable_;
  RequestTransaction* transaction_ = nullptr;
  bool writeProtected_ = false;
  std::optional<std::string> storedText_;
  bool matchesStored_ = false;
  uint64_t changes_ = 0;  // counts Changing and ChangingRow
  // The row texts of the stored text, in the order of rows_ (see the header
  // comment); rows added since have none.
  std::vector<RowText> storedRows_;
  // The row texts of the text the last ToJsonText wrote, its buffer and
  // changes_ then: MarkStored keeps them when it is given that very text.
  mutable std::vector<RowText> written_;
  mutable const char* writtenData_ = nullptr;
  mutable std::size_t writtenSize_ = 0;
  mutable uint64_t writtenAt_ = 0;
};
