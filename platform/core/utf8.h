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
// As escapeInvalidUtf8, and every control character (C0 bytes, DEL, the C1 range) written as \xNN too, so
// text from outside cannot move a terminal's cursor, clear its screen or cut a line in two.
std::string escapeForDisplay(std::string_view text);
// A field from outside (a file, the configuration, stored text) as a log line takes it: escaped for display
// and cut after `maxBytes` bytes of the original (at a character boundary), its full size then noted.
inline constexpr size_t kDisplayFieldBytes = 200;
std::string displayField(std::string_view text, size_t maxBytes = kDisplayFieldBytes);

}  // namespace engine::text
