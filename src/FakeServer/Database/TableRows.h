#pragma once
// What the table classes hand out, spelled in their signatures:
//
//   RowCopy<T>     a copy of a row (the record's Clone). Changing its own
//                  fields leaves the table as it was; what the copy shares
//                  with the stored row is what the record's field types say
//                  (a Ref / ListRef / MapRef field is shared, an OwnedList /
//                  OwnedMap / plain field is the copy's own).
//   StoredRow<T>   the table's own row object: changing it changes the table
//                  (the change is saved with the table's next save).
//   RowView<T>     the table's own row object, read-only: taking one marks
//                  nothing, and the row changes only through the table
//                  class's changing calls, which mark the table first.
//   RowCopies<T>, StoredRows<T>, RowViews<T>
//                  a new list of copies / of stored rows / of views.
//
// Copies and stored rows are Ref<T>, views Ref<const T> (null: no row); the
// names say which one an operation answers. Every read or change of a table goes through its typed view
// (TableBase.h), which marks the table changed for the running request
// transaction before it hands out a stored row, or a copy that shares parts
// with one, so that a refused request's changes, through stored rows or
// shared sub-objects alike, are undone. A copy that shares nothing marks
// nothing.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ShareClientServer/SharedTypes.h"

template <class T>
using RowCopy = Ref<T>;
template <class T>
using StoredRow = Ref<T>;
template <class T>
using RowCopies = ListRef<Ref<T>>;
template <class T>
using StoredRows = ListRef<Ref<T>>;
template <class T>
using RowView = Ref<const T>;
template <class T>
using RowViews = ListRef<Ref<const T>>;

namespace table_rows {

// value + 1, held at INT32_MAX.
constexpr int32_t Inc(int32_t value) {
  return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}

// A 64-bit amount held at the 32-bit range.
constexpr int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The record's Name is exactly name (a null Name matches nothing).
inline bool NameEquals(const Text& recordName, std::string_view name) {
  return recordName && *recordName == name;
}

// The keys of the player's rows in a row-id table, in list order (the
// order of creation). View is a TypedTable (TableBase.h); listing first
// makes sure the player's index entry covers every row.
template <class View>
std::vector<std::string> PlayerRowKeys(View& table, int64_t gid) {
  std::vector<std::string> keys;
  table.ListStored(gid);
  if (const std::vector<std::string>* entry = table.table().IndexOf(gid)) {
    for (const std::string& key : *entry)
      if (table.Contains(key)) keys.push_back(key);
  }
  return keys;
}

// The list an answer record carries (UserInfo's lists are the wire form,
// of changeable rows) holding the viewed rows themselves: the answer is
// written out; a handler changes a row it shows only through the table
// class, never through the answer (null views: null).
template <class T>
ListRef<Ref<T>> AnswerList(RowViews<T> views) {
  if (!views) return nullptr;
  auto list = NewList<Ref<T>>();
  list->reserve(views->size());
  const bool own = views.use_count() == 1;  // the views can be moved out
  for (Ref<const T>& view : *views)
    list->push_back(own ? std::const_pointer_cast<T>(std::move(view)) : std::const_pointer_cast<T>(view));
  return list;
}

}  // namespace table_rows
