#pragma once
// Colour markup in interface texts: "<color=green>win</color>", "<color=#FF8800>", "<color=#FF880080>".
// Tags nest; a closing tag returns to the colour outside it. A tag that cannot be read (unknown colour name,
// bad hex, a stray "</color>", a missing ">") is kept as plain text, so a typo shows up on screen instead of
// eating the label.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"

namespace engine {

// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The colour of a markup colour name ("red", "green" = #008000, "lime" = #00FF00, "grey"/"gray" ...), any
// letter case; empty when the name is unknown.
std::optional<Color> namedColor(std::string_view name);
// "#RRGGBB" or "#RRGGBBAA" (hex digits in any case); empty when malformed.
std::optional<Color> parseHexColor(std::string_view text);
// Splits marked-up text into runs; `base` is the colour outside every tag. Empty runs are dropped and
// neighbouring runs of one colour are merged.
std::vector<TextRun> parseRichText(std::string_view text, Color base);
// The text without its (well-formed) tags.
std::string plainText(std::string_view text);

}  // namespace engine
