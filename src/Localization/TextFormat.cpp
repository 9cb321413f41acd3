/*
 * Expands composite formats by letting the engine's expander parse the text and call back into
 * FormatArg::ToString for each item.
 */
#include "Localization/TextFormat.h"

#include "Engine/CompositeFormat.h"
#include "Engine/Log.h"

std::string FormatArg::ToString(const NumberCulture& culture, std::string_view format) const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  if (const auto* i = std::get_if<int64_t>(&value_)) return NumberFormat::Format(culture, *i, format);
  if (const auto* u = std::get_if<uint64_t>(&value_)) return NumberFormat::Format(culture, *u, format);
  if (const auto* f = std::get_if<float>(&value_)) return NumberFormat::Format(culture, *f, format);
  // The variant must hold a double by now; a new alternative needs its own branch above, or
  // std::get throws.
  return NumberFormat::Format(culture, std::get<double>(value_), format);
}

std::string TextFormat::FormatText(const NumberCulture& culture, std::string_view format,
                                   std::span<const FormatArg> args) {
  std::string why;
  // The callback indexes args unchecked and relies on the count passed here.
  const auto text = engine::ExpandComposite(
      format, args.size(),
      [&](std::size_t index, std::string_view itemFormat) { return args[index].ToString(culture, itemFormat); }, &why);
  if (text) return *text;
  engine::Log::Warning("text format: cannot format '" + std::string(format) + "': " + why);
  return std::string(format);
}
