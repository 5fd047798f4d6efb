// The printf-based conversions that builds without floating-point to_chars / from_chars use give what the
// standard library gives.
#include "platform/core/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::portable_chars::fromChars;
using engine::portable_chars::toChars;

// Each conversion is run twice on the same input, once by the portable version and once by the
// standard library, and the results are compared. This helper turns a to_chars result into a
// string, using the returned end pointer because the buffer is not null-terminated, and records a
// failure if the conversion reported an error.
std::string text(std::to_chars_result r, char* buffer) {
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

// Chosen for awkward cases: negative zero, the smallest denormal, 0.125 as an exact tie at two
// decimals, and 999.9999, which carries to 1000.00.
const double kValues[] = {0.0, -0.0,    1.0,     2.675,  0.125, -1.5e-7, 123456789.0, 1e21,
                          0.1, 1.0 / 3, 6.02e23, 5e-324, 1e-5,  -42.25,  1e15,        999.9999};

TEST(PortableChars, ConversionsToTextMatchTheStandardLibrary) {
    char mine[512], standard[512];
    for (const double v : kValues) {
        for (const int precision : {0, 2, 7}) {
            EXPECT_EQ(text(toChars(mine, mine + 512, v, std::chars_format::fixed, precision), mine),
                      text(std::to_chars(standard, standard + 512, v, std::chars_format::fixed, precision),
                           standard))
                << v << " fixed " << precision;
        }
        EXPECT_EQ(text(toChars(mine, mine + 512, v, std::chars_format::scientific), mine),
                  text(std::to_chars(standard, standard + 512, v, std::chars_format::scientific), standard))
            << v;
        // The shortest float text may be laid out otherwise; it must read back as the same float.
        const auto f = static_cast<float>(v);
        const auto r = toChars(mine, mine + 512, f);
        // Starts at a nonzero value so that a result of 0 has to come from the parse.
        float back = 1;
        ASSERT_EQ(std::from_chars(mine, r.ptr, back).ec, std::errc()) << std::string(mine, r.ptr);
        EXPECT_EQ(back, f) << v;
    }
}

TEST(PortableChars, ConversionFromTextMatchesTheStandardLibrary) {
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit: 12abc gives 12, 0x10 gives 0, and 7e gives 7 with the e left unread.
    for (const std::string input : {"2.5", "-0.125", "1e-7", "12abc", "3.", ".5", "inf", "-nan", "1e400",
                                    " 1", "+1", "0x10", "", "-", "e5", "7e", "1.5e+3x"}) {
        // Both start at the same value because from_chars leaves its output alone on failure; the
        // comparison below then also checks that the portable version does so.
        double mine = -99, standard = -99;
        const auto a = fromChars(input.data(), input.data() + input.size(), mine);
        const auto b = std::from_chars(input.data(), input.data() + input.size(), standard);
        EXPECT_EQ(a.ec, b.ec) << "'" << input << "'";
        EXPECT_EQ(a.ptr - input.data(), b.ptr - input.data()) << "'" << input << "'";
        // NaN never equals itself, so it needs its own check.
        if (std::isnan(standard))
            EXPECT_TRUE(std::isnan(mine)) << input;
        else
            EXPECT_EQ(mine, standard) << "'" << input << "'";
    }
}

TEST(PortableChars, AFullBufferIsReportedNotOverrun) {
    char small[4];
    // The text 123456.00 needs nine characters and the buffer has four.
    const auto r = toChars(small, small + 4, 123456.0, std::chars_format::fixed, 2);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

}  // namespace
