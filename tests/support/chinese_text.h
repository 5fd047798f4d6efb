#pragma once
// Whether a text shows Chinese characters: a test's way to tell which language a label speaks.
#include <string_view>

namespace test {

// True when `text` holds a character of U+3000..U+9FFF (CJK punctuation, kana and the unified ideographs),
// which UTF-8 writes as three bytes led by 0xE3..0xE9.
inline bool HasChinese(std::string_view text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead >= 0xE3 && lead <= 0xE9 && (next & 0xC0) == 0x80) return true;
    }
    return false;
}

}  // namespace test
