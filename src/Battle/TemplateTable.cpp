/*
 * Parses a JSON text into rows for a callback and loads such texts from the resources, reporting
 * problems as lines in the caller's error list.
 */
#include "Battle/TemplateTable.h"

#include <boost/json.hpp>

#include "Engine/Application.h"
#include "Engine/Log.h"

void TemplateTable::ForEachRow(std::string_view json, std::string_view resource, std::vector<std::string>& errors,
                               const Row& row) {
  boost::system::error_code ec;
  // With an error_code, malformed text is reported through ec and not by an exception. The check
  // below also catches valid JSON that is no object, such as [1, 2].
  const boost::json::value doc = boost::json::parse(json, ec);
  if (ec || !doc.is_object()) {
    errors.push_back(std::string(resource) + ": not a JSON object of rows");
    return;
  }
  // A bad row costs only itself: the rows after it are still delivered.
  for (const auto& [key, value] : doc.as_object()) {
    const std::string path(key);
    if (const boost::json::object* fields = value.if_object())
      row(path, *fields);
    else
      errors.push_back(path + ": not an object");
  }
}

std::optional<std::string> TemplateTable::LoadShipped(std::string_view resource, std::vector<std::string>& errors) {
  std::optional<std::string> text = engine::Resources::LoadText(resource);
  if (!text) {
    errors.push_back(std::string(resource) + ": missing");
    engine::Log::Warning("TemplateTable: no " + std::string(resource));
  }
  return text;
}
