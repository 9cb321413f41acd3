#pragma once
// Composite formats in the .NET style: literal text with placeholders
// "{index[,width][:format]}"; "{{" and "}}" stand for braces. A positive
// width pads on the left, a negative one on the right, counted in code
// points.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The text of argument `index` formatted with the placeholder's format.
using CompositeArgFormatter = std::function<std::string(std::size_t index, std::string_view itemFormat)>;

// The expanded text, or nullopt when the format is malformed or names an
// argument at or beyond argCount (`why` then says what was wrong).
std::optional<std::string> ExpandComposite(std::string_view format, std::size_t argCount,
                                           const CompositeArgFormatter& formatArg, std::string* why = nullptr);

// Code points of UTF-8 text (continuation bytes are not counted).
std::size_t CodePointCount(std::string_view text);

}  // namespace engine
