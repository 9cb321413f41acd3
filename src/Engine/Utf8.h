#pragma once
// UTF-8 text and its code points.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The code points of the text; false for text that is not valid UTF-8
// (stray or missing continuation bytes, overlong forms, surrogates, values
// beyond U+10FFFF), with out holding the code points before the fault.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
// The code points, each fault replaced by U+FFFD.
std::u32string DecodeUtf8Lenient(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
