#pragma once
// The game's texts in both of its languages: one key per text, the Chinese exactly as the game has always
// shown it and its English. Patterns keep "{0}" where a number goes (engine::text::format).
#include <span>
#include <string>
#include <string_view>

namespace lang {

enum class Language { Chinese, English };

struct TextEntry {
    std::string_view key;
    std::string_view zh;
    std::string_view en;
};

// Every text of the game, in no particular order.
std::span<const TextEntry> AllTexts();
// The text of `key` in `language`; the key itself (and one error line) for a key the table lacks, so a
// missing text shows as a visible fault and never as an empty label.
std::string TextIn(Language language, std::string_view key);
// True when the table has `key`.
bool HasText(std::string_view key);

// "zh" or "en".
std::string_view LanguageCode(Language language);

}  // namespace lang
