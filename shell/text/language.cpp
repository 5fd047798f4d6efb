/*
 * Keeps one language choice per engine and serves the game's texts in it. Every read goes through
 * StateOf, which makes the choice on the first ask, so no start-up call is needed. Set goes
 * through it too, then raises the generation that LanguageFollower compares each frame. With no
 * current engine, reads answer Chinese and generation 0, and Set does nothing.
 */
#include "shell/text/language.h"

#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/services/local/ad_captions.h"
#include "platform/storage/settings.h"
#include "shell/flow/run_options.h"

namespace lang {
namespace {

// The generation counts switches only: making the first choice leaves it at 0.
struct LanguageState {
    bool chosen = false;
    Language language = Language::Chinese;
    int generation = 0;
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which the
// bytes of non-ASCII text can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The local advertisements speak the game's language too.
void ApplyAdCaptions(engine::Engine& engine, Language language) {
    // The captions are filled with finished texts, not keys, so they have to be written again at
    // each switch.
    engine::AdCaptions& captions = engine::AdCaptionsOf(engine);
    captions.rewardedTitle = TextIn(language, "ads.rewarded_title");
    captions.title = TextIn(language, "ads.title");
    captions.rewardEarned = TextIn(language, "ads.reward_earned");
    captions.bannerPrefix = TextIn(language, "ads.banner");
}

// A source that doesn't parse falls through to the next one: with an option of "fr" and a stored
// "en" the result is English, after one warning. Nothing is stored here, so a run's option doesn't
// replace the player's saved choice.
Language Choose(engine::Engine& engine) {
    const std::string& option = shell::RunOptionsOf(engine).language;
    if (!option.empty()) {
        if (auto chosen = ParseCode(option)) return *chosen;
        engine::log::warn("language: '" + option + "' is neither zh nor en; using the stored choice");
    }
    const std::string stored = engine.settings().getString(kStoredLanguageKey);
    if (!stored.empty()) {
        if (auto chosen = ParseCode(stored)) return *chosen;
        engine::log::warn("language: the stored language '" + stored + "' is neither zh nor en; ignoring it");
    }
    return FromDeviceTag(engine::Device::language());
}

LanguageState& StateOf(engine::Engine& engine) {
    LanguageState& state = engine.local<LanguageState>();
    if (!state.chosen) {
        // Marked before Choose runs, so an ask made meanwhile would get the default instead of
        // choosing again without end.
        state.chosen = true;
        state.language = Choose(engine);
        ApplyAdCaptions(engine, state.language);
    }
    return state;
}

}  // namespace

Language Current() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine ? StateOf(*engine).language : Language::Chinese;
}

void Set(Language language, bool store) {
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return;
    LanguageState& state = StateOf(*engine);
    // Setting the language already in use leaves the generation alone, so no label is rewritten,
    // yet the choice is still stored below.
    if (state.language != language) {
        state.language = language;
        ++state.generation;
        ApplyAdCaptions(*engine, language);
    }
    if (store) {
        engine->settings().setString(kStoredLanguageKey, LanguageCode(language));
        if (!engine->settings().flush()) engine::log::warn("language: the choice could not be saved yet");
    }
}

int Generation() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine ? StateOf(*engine).generation : 0;
}

std::string Tr(std::string_view key) {
    return TextIn(Current(), key);
}

std::string Tr(std::string_view key, std::initializer_list<engine::text::Arg> args) {
    return engine::text::format(Tr(key), args);
}

// With "menu.need_stars", a count of 1 finds the ".one" entry and gives "1 more medal", while 3
// gives "3 more medals". "menu.need_cash" has no such entry, so its plain pattern serves 1 as
// well.
std::string TrCount(std::string_view key, long long count) {
    const std::string one = std::string(key) + ".one";
    return Tr(count == 1 && HasText(one) ? std::string_view(one) : key, {count});
}

std::optional<Language> ParseCode(std::string_view code) {
    const std::string lower = Lower(code);
    if (lower == "zh") return Language::Chinese;
    if (lower == "en") return Language::English;
    return std::nullopt;
}

Language FromDeviceTag(std::string_view tag) {
    const std::string lower = Lower(tag);
    // The dot in "c." keeps "C.UTF-8" with the C locale while tags such as "ca" or "cs" go on to
    // English.
    if (lower.empty() || lower == "c" || lower.starts_with("c.") || lower == "posix")
        return Language::Chinese;
    return lower.starts_with("zh") ? Language::Chinese : Language::English;
}

}  // namespace lang
