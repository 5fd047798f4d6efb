#pragma once
// UTF-8 checks for text that comes from files and devices: stored settings, events, state dumps.
#include <string>
#include <string_view>

namespace engine::text {

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);
// `text` with every byte that is not part of well-formed UTF-8 written as the four characters \xNN, so it
// can be printed and put into JSON; well-formed text comes back unchanged.
std::string escapeInvalidUtf8(std::string_view text);

}  // namespace engine::text
