// Colour tags in interface texts: named and hex colours, nesting, and malformed tags shown as written.
#include <gtest/gtest.h>

#include "platform/ui/rich_text.h"

using namespace engine;

namespace {

// Feeds markup to the parser and compares the resulting list of coloured runs, then checks the
// colour name table and the removal of tags on their own. Text outside a valid tag takes the base
// colour passed in, which is white here, so a rejected tag shows up as white text with its
// brackets intact.
const Color kBase = Color::white();
// Unpacks red, green and blue from high byte to low: 0xFF8800 gives 1, 136 / 255 and 0. Alpha is
// passed separately.
Color rgb(unsigned v, float a = 1) {
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, a};
}

struct Case {
    const char* markup;
    std::vector<TextRun> runs;  // neighbouring runs of one colour are merged
};

}  // namespace

TEST(RichText, TagsNestingAndMalformedMarkup) {
    // A closing tag returns to the colour around it, so c is red again after the lime b, and a
    // pair with nothing inside leaves no run. When an opening tag is rejected, its closing tag
    // becomes plain text too, and the whole string is one run.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"<color=green>win</color>", {{"win", rgb(0x008000)}}},
        {"a <color=#FF8800>b</color> c", {{"a ", kBase}, {"b", rgb(0xFF8800)}, {" c", kBase}}},
        {"<color=#ff880080>half</color>", {{"half", rgb(0xFF8800, 128 / 255.0f)}}},
        {"<COLOR=Red>r</Color>", {{"r", rgb(0xFF0000)}}},
        {"<color=\"blue\">q</color>", {{"q", rgb(0x0000FF)}}},
        {"<color=red>a<color=lime>b</color>c</color>d",
         {{"a", rgb(0xFF0000)}, {"b", rgb(0x00FF00)}, {"c", rgb(0xFF0000)}, {"d", kBase}}},
        {"<color=red></color>", {}},
        // Shown as written: unknown names, bad hex, stray or missing closing tags, an unfinished tag.
        {"<color=rouge>x</color>", {{"<color=rouge>x</color>", kBase}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", kBase}}},
        {"x</color>", {{"x</color>", kBase}}},
        {"<color=red>never closed", {{"<color=red>never closed", kBase}}},
        {"<color=red", {{"<color=red", kBase}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
        {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"关卡 <color=yellow>3</color>", {{"关卡 ", kBase}, {"3", rgb(0xFFFF00)}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRichText(c.markup, kBase), c.runs) << c.markup;
}

TEST(RichText, NamedColoursAreThoseOfTheMarkup) {
    // Green is the half-bright 0x008000 and lime the full 0x00FF00. Some colours have two names,
    // such as cyan and aqua, and both must be found.
    const std::pair<const char*, unsigned> names[] = {
        {"red", 0xFF0000},    {"green", 0x008000},    {"blue", 0x0000FF},     {"yellow", 0xFFFF00},
        {"white", 0xFFFFFF},  {"black", 0x000000},    {"orange", 0xFFA500},   {"lime", 0x00FF00},
        {"cyan", 0x00FFFF},   {"aqua", 0x00FFFF},     {"magenta", 0xFF00FF},  {"fuchsia", 0xFF00FF},
        {"grey", 0x808080},   {"gray", 0x808080},     {"brown", 0xA52A2A},    {"purple", 0x800080},
        {"silver", 0xC0C0C0}, {"maroon", 0x800000},   {"navy", 0x000080},     {"olive", 0x808000},
        {"teal", 0x008080},   {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6}};
    for (const auto& [name, value] : names) EXPECT_EQ(namedColor(name), rgb(value)) << name;
    // An unknown name gives a result that tests false, not a default colour.
    EXPECT_FALSE(namedColor("rouge"));
    EXPECT_EQ(plainText("<color=green>+100</color> $"), "+100 $");
}
