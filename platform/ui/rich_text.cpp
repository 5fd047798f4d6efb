/*
 * Turns colour markup into runs of text that each carry one colour. The input is first cut into
 * tokens, which are views into the caller's string. A second pass pairs opening and closing tags,
 * and parseRichText then walks the tokens with a stack of colours. Only paired tags touch that
 * stack; anything else is appended as ordinary characters. plainText takes the same path and drops
 * the colours, so both agree on what counts as a tag.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <cctype>

#include "platform/core/format.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One piece of marked-up text: literal characters, an opening colour tag or a closing one.
struct Token {
    enum class Kind { Literal, Open, Close } kind;
    std::string_view source;
    Color color;
    bool matched = false;
};

// Quotes are removed only as a pair, so a value with a quote at one end keeps it and then matches
// no name. A value starting with '#' is judged as hex alone and never falls back to the name
// table.
std::optional<Color> readColorValue(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return parseHexColor(value);
    return namedColor(value);
}

// Reads the tag that starts at text[0] == '<', when it is a colour tag we can read.
std::optional<Token> readTag(std::string_view text) {
    // The first '>' ends the tag, even if another '<' comes before it. For "<b <color=red>" the
    // text inside is "b <color=red", which is no colour tag; tokenize then moves on one character
    // and finds the real tag at the second '<'.
    const size_t end = text.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view inside = text.substr(1, end - 1);
    const std::string_view whole = text.substr(0, end + 1);
    if (text::equalsIgnoringCase(inside, "/color")) return Token{Token::Kind::Close, whole, {}};
    constexpr std::string_view kOpen = "color=";
    // The size must be strictly greater, so "<color=>" with no value stays literal text.
    if (inside.size() > kOpen.size() && text::equalsIgnoringCase(inside.substr(0, kOpen.size()), kOpen)) {
        if (auto c = readColorValue(inside.substr(kOpen.size()))) return Token{Token::Kind::Open, whole, *c};
    }
    return std::nullopt;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t literalStart = 0;
    auto flushLiteral = [&](size_t until) {
        if (until > literalStart)
            tokens.push_back({Token::Kind::Literal, text.substr(literalStart, until - literalStart), {}});
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (auto tag = readTag(text.substr(i))) {
                flushLiteral(i);
                tokens.push_back(*tag);
                i += tag->source.size();
                literalStart = i;
                continue;
            }
        }
        ++i;
    }
    // Text after the last tag has no tag to trigger its flush, so it is added here.
    flushLiteral(text.size());
    // Pair opening and closing tags; whatever stays unpaired is shown as written.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // A closing tag pairs with the nearest open one still waiting. In
        // "<color=red>a<color=blue>b</color>" the closing tag takes blue, and the red tag stays
        // unmatched and is shown.
        if (tokens[i].kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
    return tokens;
}

}  // namespace

std::optional<Color> namedColor(std::string_view name) {
    for (const auto& n : kNamedColors) {
        if (text::equalsIgnoringCase(n.name, name)) {
            // Each channel is one byte of 0xRRGGBB scaled to 0..1: orange, 0xFFA500, gives
            // 255/255, 165/255 and 0.
            return Color(((n.rgb >> 16) & 0xFF) / 255.0f, ((n.rgb >> 8) & 0xFF) / 255.0f,
                         (n.rgb & 0xFF) / 255.0f, 1.0f);
        }
    }
    return std::nullopt;
}

std::optional<Color> parseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1, so the six-digit form comes out opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::vector<TextRun> parseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom. A matched closing tag always follows its matched
    // opening tag, so each pop has its push and back() is valid throughout.
    std::vector<Color> stack{base};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Unmatched tags arrive as separate pieces in the current colour, and this joins them to
        // their neighbours.
        if (!runs.empty() && runs.back().color == stack.back()) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::string(piece), stack.back()});
        }
    };
    for (const Token& t : tokenize(text)) {
        if (t.kind == Token::Kind::Literal || !t.matched) {
            append(t.source);
        } else if (t.kind == Token::Kind::Open) {
            stack.push_back(t.color);
        } else {
            stack.pop_back();
        }
    }
    return runs;
}

std::string plainText(std::string_view text) {
    std::string out;
    for (const TextRun& r : parseRichText(text, Color::white())) out += r.text;
    return out;
}

}  // namespace engine
