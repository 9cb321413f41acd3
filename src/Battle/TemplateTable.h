#pragma once
// A table of template rows under data/templates/: a JSON object of rows,
// each an object keyed by its template path. The weapon and boss tables
// read their files through it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/object.hpp>

class TemplateTable {
 public:
  TemplateTable() = delete;

  using Row = std::function<void(const std::string& path, const boost::json::object& fields)>;

  // Calls `row` for each row in the text's order. A text that is not an
  // object of rows, and a row that is not an object, are lines of `errors`
  // (the first named after the resource).
  static void ForEachRow(std::string_view json, std::string_view resource, std::vector<std::string>& errors,
                         const Row& row);
  // The shipped text of the resource; none (a line of `errors`, logged)
  // when it cannot be read.
  static std::optional<std::string> LoadShipped(std::string_view resource, std::vector<std::string>& errors);
};
