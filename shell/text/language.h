#pragma once
// The language the game speaks in this run, and its texts in that language.
//
// Chosen on first ask, in this order: the run's --lang, the player's stored choice, the device's language
// (Device::language: Chinese for a "zh" locale or none at all, English for any other), else Chinese.
// The menu's toggle switches it and stores the choice; labels that follow the language (LanguageFollower)
// change at their next frame.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/format.h"
#include "shell/text/texts.h"

namespace lang {

inline constexpr std::string_view kStoredLanguageKey = "Language";

// The language of the current engine (Chinese with no engine).
Language Current();
// Switches the current engine's language; with `store` the choice is kept for later runs (flushed at once).
void Set(Language language, bool store = true);
// Rises by one at every switch, so a label knows when to rewrite itself.
int Generation();

// The text of `key` in the current language, and a pattern's text with its "{0}".. filled in.
std::string Tr(std::string_view key);
std::string Tr(std::string_view key, std::initializer_list<engine::text::Arg> args);
// A pattern with a count in its "{0}": the text "<key>.one" for a count of one, where the table has one.
std::string TrCount(std::string_view key, long long count);

// "zh" / "en" (any case); nothing for other codes.
std::optional<Language> ParseCode(std::string_view code);
// A device's locale or language tag ("en_US.UTF-8", "zh-CN", "fr", "C"): Chinese for "zh..", for none and
// for the C/POSIX locale, English for every other language.
Language FromDeviceTag(std::string_view tag);

}  // namespace lang
