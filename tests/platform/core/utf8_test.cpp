// Telling well-formed UTF-8 from bytes that are not, and printing the latter.
#include "platform/core/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, WellFormedTextStaysAndEveryOtherByteIsEscaped) {
    struct Case {
        std::string bytes;
        bool valid;
        std::string printed;
    };
    const Case cases[] = {
        {"", true, ""},
        {"关卡 5", true, "关卡 5"},
        {std::string("a\0b", 3), true, std::string("a\0b", 3)},
        {"\xF0\x9F\x8E\xB2", true, "\xF0\x9F\x8E\xB2"},  // four bytes
        {"\xFF"
         "A\xC3",
         false, "\\xFFA\\xC3"},                               // a stray byte and a cut-off sequence
        {"\xC0\xAF", false, "\\xC0\\xAF"},                    // an overlong form
        {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},           // a surrogate
        {"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"K\xFF", false, "K\\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::escapeInvalidUtf8(c.bytes));
        EXPECT_EQ(engine::text::isValidUtf8(c.bytes), c.valid);
        EXPECT_EQ(engine::text::escapeInvalidUtf8(c.bytes), c.printed);
    }
}

TEST(Utf8, TextForDisplayEscapesControlsAndIsCutAtACharacter) {
    using engine::text::displayField;
    using engine::text::escapeForDisplay;
    EXPECT_EQ(escapeForDisplay(std::string("a\0b\x1b[0m\t\n\x7f", 10)), "a\\x00b\\x1B[0m\\x09\\x0A\\x7F");
    EXPECT_EQ(escapeForDisplay("\xC2\x9B"
                               "1m \xC2\xA0 关"),
              "\\xC2\\x9B1m \xC2\xA0 关");  // C1 CSI; NBSP stays
    EXPECT_EQ(escapeForDisplay("K\xFF"), "K\\xFF");
    EXPECT_EQ(displayField("short", 5), "short");
    EXPECT_EQ(displayField("abcdef", 5), "abcde... (6 bytes)");
    EXPECT_EQ(displayField("ab关", 4), "ab... (5 bytes)");  // never half a character
    EXPECT_EQ(displayField(std::string(2, '\0'), 1), "\\x00... (2 bytes)");
}

}  // namespace
