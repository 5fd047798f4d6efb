/*
 * Checks the text helpers of engine::text in both directions: numbers and patterns turned into
 * text, and text read back into numbers. Nearly every test walks a table of inputs and expected
 * results, so a new case is a new row. The rows for format() hold finished results: the calls run
 * while the table is built, before the loop compares anything. The last test joins the two halves
 * by writing floats with format() and reading them with tryParseFloat().
 */
#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace engine::text;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FormatNumbers, N0GroupsThousands) {
    // The smallest long long is here because its magnitude is one more than the largest long long:
    // negating it before printing would overflow.
    const std::vector<std::pair<long long, std::string>> integers = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {1234567, "1,234,567"},
        {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [v, expected] : integers) EXPECT_EQ(N0(v), expected) << v;

    // Ties go away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2.
    // The value must be rounded in one go, as 1.4999 taken to two decimals first would become 1.50
    // and then 2. -0.4 rounds to zero and loses its sign. 1e20 is past the range of long long, so
    // the digits cannot come from a cast to an integer.
    const std::vector<std::pair<double, std::string>> reals = {
        {0.0, "0"},           {2.5, "3"},
        {-2.5, "-3"},         {0.5, "1"},
        {1.4999, "1"},        {-0.4, "0"},
        {1234.5, "1,235"},    {-1234.5, "-1,235"},
        {12345.49, "12,345"}, {1e20, "100,000,000,000,000,000,000"},
        {kNaN, "NaN"},        {kInf, "∞"},
        {-kInf, "-∞"},
    };
    for (const auto& [v, expected] : reals) EXPECT_EQ(N0(v), expected) << v;
}

TEST(FormatNumbers, DPadsWithZeros) {
    // The count is a minimum number of digits and leaves the sign out: -5 with 2 gives -05, three
    // characters. 123 with 2 is not cut.
    const std::vector<std::tuple<long long, int, std::string>> cases = {
        {5, 2, "05"}, {123, 2, "123"}, {-5, 2, "-05"}, {0, 2, "00"}, {7, 0, "7"}, {42, 5, "00042"},
    };
    for (const auto& [v, digits, expected] : cases) EXPECT_EQ(D(v, digits), expected) << v << " D" << digits;
}

TEST(FormatNumbers, ClockTexts) {
    // Whole minutes and the sign are dropped, so 61.25 gives 01:25. The rows fit rounding to the
    // nearest millisecond and then cutting to hundredths: 0.999 is 999 ms and shows 99, while
    // 0.9996 becomes 1000 ms and carries into 01:00. Cutting straight away could turn 59.98f into
    // 59:97, since the nearest float lies just below 59.98.
    const std::vector<std::pair<float, std::string>> ssff = {
        {59.98f, "59:98"},
        {60.0f, "00:00"},
        {5.5f, "05:50"},
        {0.0f, "00:00"},
        {61.25f, "01:25"},
        {0.999f, "00:99"},
        {0.9996f, "01:00"},
        {-5.5f, "05:50"},
        {3599.99f, "59:99"},
        {0.004f, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const auto& [v, expected] : ssff) EXPECT_EQ(timeSpanSsFf(v), expected) << v;

    // Here the seconds are neither wrapped at a minute nor padded, so 75.5 gives 75:50 and 9.25
    // gives 9:25. The sign is kept unless every digit shown is zero: -0.0001 gives 0:00.
    const std::vector<std::pair<float, std::string>> total = {
        {75.5f, "75:50"},     {9.25f, "9:25"},  {0.0f, "0:00"},     {59.98f, "59:98"},
        {3600.0f, "3600:00"}, {-5.5f, "-5:50"}, {-0.0001f, "0:00"}, {0.999f, "0:99"},
    };
    for (const auto& [v, expected] : total) EXPECT_EQ(totalSecondsFf(v), expected) << v;
}

TEST(FormatNumbers, DefaultDoubleText) {
    // The rows sit on both sides of the switch to an exponent: 0.0001 stays plain and 0.00001
    // becomes 1E-05; fifteen whole digits stay plain and 1e15 becomes 1E+15. The exponent carries
    // a sign and at least two digits. Unlike N0, negative zero keeps its minus.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0012, "0.0012"},   {0.0001, "0.0001"},
        {1e-05, "1E-05"},     {1.5e-7, "1.5E-07"},
        {1e15, "1E+15"},      {1.25e200, "1.25E+200"},
        {5e-324, "5E-324"},   {123456789012345.0, "123456789012345"},
        {0.1, "0.1"},         {2.0, "2"},
        {-0.5, "-0.5"},       {100.0, "100"},
        {3.14159, "3.14159"}, {0.30000000000000004, "0.30000000000000004"},
        {0.0, "0"},           {-0.0, "-0"},
        {kNaN, "NaN"},        {kInf, "∞"},
        {-kInf, "-∞"},
    };
    for (const auto& [v, expected] : cases) EXPECT_EQ(defaultDouble(v), expected) << expected;
}

TEST(FormatPattern, SubstitutesPositionalValues) {
    // An argument must keep its width and signedness: 4000000000 does not fit an int, and
    // 18446744073709551615 does not fit a signed 64-bit integer. An index may be used twice or out
    // of order, as {1}{0}{1} shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {format("{0}/{1}", {3, 10}), "3/10"},
        {format("{0}%", {45}), "45%"},
        {format("+{0}", {100}), "+100"},
        {format("X{0}", {2}), "X2"},
        {format("关卡 {0}", {5}), "关卡 5"},
        {format("{0}_{1}", {"14_Match_Two", "Win"}), "14_Match_Two_Win"},
        {format("[Dorn]: {0}", {"x"}), "[Dorn]: x"},
        {format("{0:D2}:{1:D2}", {3, 7}), "03:07"},
        {format("{1}{0}{1}", {"a", "b"}), "bab"},
        {format("{0}", {std::string("s")}), "s"},
        {format("{0}", {std::string_view("sv")}), "sv"},
        {format("{0} {1}", {true, 'c'}), "True c"},
        {format("{0}", {4000000000u}), "4000000000"},
        {format("{0}", {-7LL}), "-7"},
        {format("{0}", {18446744073709551615ULL}), "18446744073709551615"},
        {format("no placeholders"), "no placeholders"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(FormatPattern, FloatsPrintTheirShortestText) {
    // The argument has to remember that it was a float: 0.1f widened to double has the shortest
    // text 0.10000000149011612, not 0.1.
    EXPECT_EQ(format("{0}", {0.1f}), "0.1");
    EXPECT_EQ(format("{0}", {0.1}), "0.1");
    EXPECT_EQ(format("{0}", {1.5f}), "1.5");
    EXPECT_EQ(format("{0}", {2.0f}), "2");
    EXPECT_EQ(format("{0}", {1e-7f}), "1E-07");
    EXPECT_EQ(format("{0}", {std::numeric_limits<float>::infinity()}), "∞");
}

TEST(FormatPattern, Specifiers) {
    // A doubled brace stands for one literal brace and is matched from the left: {{{0}}} reads as
    // {{, {0}, }} and gives {5}, while {{0}} holds no placeholder at all. The letter's case
    // matters only for hex, where it picks the case of the digits. -1 in hex prints the eight
    // digits of a 32-bit int. N and F without a count mean two decimals.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {format("{0:N0}", {1234567}), "1,234,567"},
        {format("{0:n0}", {-1234.5}), "-1,235"},
        {format("{0:N2}", {1234.5}), "1,234.50"},
        {format("{0:N}", {1234}), "1,234.00"},
        {format("{0:0}", {1234567}), "1234567"},
        {format("{0:0}", {2.5}), "3"},
        {format("{0:0}", {-2.5f}), "-3"},
        {format("{0:00}", {5}), "05"},
        {format("{0:0.00}", {3.14159}), "3.14"},
        {format("{0:F2}", {3.14159}), "3.14"},
        {format("{0:F2}", {0.125}), "0.13"},   // an exact tie rounds away from zero
        {format("{0:F2}", {2.675}), "2.67"},   // 2.675 is really 2.67499999...
        {format("{0:F2}", {-0.001}), "0.00"},  // rounds to zero: no minus sign
        {format("{0:F1}", {9.96}), "10.0"},
        {format("{0:F0}", {0.5f}), "1"},
        {format("{0:F}", {1}), "1.00"},
        {format("{0:F3}", {7}), "7.000"},
        {format("{0:f1}", {2.25}), "2.3"},
        {format("{0:X}", {255}), "FF"},
        {format("{0:x4}", {255}), "00ff"},
        {format("{0:X}", {-1}), "FFFFFFFF"},
        {format("{0:d3}", {-7}), "-007"},
        {format("{0:F2}", {kNaN}), "NaN"},
        {format("{0:D2}", {"text"}), "text"},  // a text ignores its specifier
        {format("{{{0}}}", {5}), "{5}"},
        {format("{{0}}", {5}), "{0}"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(FormatPattern, BadPlaceholdersStayAsWritten) {
    // A bad placeholder spoils only itself: {0} and {2} with two values still fills the first.
    // After a brace that opens nothing valid, the search goes on inside the same text, so {a {0}
    // gives {a 5. An index too long for an integer must be refused, not wrapped round to a valid
    // one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {format("{1}", {5}), "{1}"},
        {format("{0} and {2}", {5, 6}), "5 and {2}"},
        {format("{}", {5}), "{}"},
        {format("{x}", {5}), "{x}"},
        {format("{ 0}", {5}), "{ 0}"},
        {format("{0:Q}", {5}), "{0:Q}"},
        {format("{0:D2}", {2.5}), "{0:D2}"},
        {format("{0:D100}", {2}), "{0:D100}"},
        {format("{0:0.}", {2}), "{0:0.}"},
        {format("open {0", {5}), "open {0"},
        {format("{a {0}", {5}), "{a 5"},
        {format("close }", {5}), "close }"},
        {format("{99999999999}", {5}), "{99999999999}"},
        {format("{0}"), "{0}"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(Parse, Integers) {
    // Both ends of int are accepted and one step past either fails, with no clamping or wrapping.
    // The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit an int, so its
    // negated literal would have a wider type.
    const std::vector<std::tuple<std::string, bool, int>> cases = {
        {"0", true, 0},
        {"42", true, 42},
        {"-42", true, -42},
        {"+42", true, 42},
        {"  17\t\n", true, 17},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"1.5", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"--1", false, 0},
        {"0x10", false, 0},
        {"١٢", false, 0},  // only ASCII digits count
    };
    for (const auto& [text, ok, value] : cases) {
        // Starts at a value no row expects, so a failed parse must write 0 and not just leave the
        // old number in place.
        int out = 123;
        EXPECT_EQ(tryParseInt(text, out), ok) << '"' << text << '"';
        EXPECT_EQ(out, value) << '"' << text << '"';
        EXPECT_EQ(parseIntOr0(text), value) << '"' << text << '"';
    }
}

TEST(Parse, Hex) {
    // Leading zeros do not count towards the limit of 64 bits: a long run of them before 1 reads
    // as 1, while 1 followed by sixteen zeros is 2^64 and fails. One 0x prefix is allowed but
    // needs a digit after it. Spaces and signs are refused, unlike in the integer parser.
    const std::vector<std::tuple<std::string, bool, uint64_t>> cases = {
        {"0", true, 0},
        {"ff", true, 255},
        {"FF", true, 255},
        {"0xFf", true, 255},
        {"0X10", true, 16},
        {"ffffffffffffffff", true, 0xffffffffffffffffULL},
        {"0000000000000000000001", true, 1},
        {"10000000000000000", false, 0},
        {"", false, 0},
        {"0x", false, 0},
        {"g1", false, 0},
        {" 1", false, 0},
        {"-1", false, 0},
        {"0x0x1", false, 0},
    };
    for (const auto& [text, ok, value] : cases) {
        uint64_t out = 99;
        EXPECT_EQ(tryParseHexU64(text, out), ok) << '"' << text << '"';
        EXPECT_EQ(out, value) << '"' << text << '"';
    }
}

TEST(Parse, Floats) {
    // Too small and too large differ: 1e-50 succeeds as 0, 1e50 fails. A comma is refused both as
    // a decimal mark and as a thousands separator, so N0 text of 1,000 or more does not read back.
    const std::vector<std::tuple<std::string, bool, float>> cases = {
        {"0", true, 0.0f},        {"1.5", true, 1.5f},     {"-1.5", true, -1.5f}, {"+2", true, 2.0f},
        {" 0.1 ", true, 0.1f},    {".5", true, 0.5f},      {"5.", true, 5.0f},    {"1e3", true, 1000.0f},
        {"1.5E-2", true, 0.015f}, {"59.98", true, 59.98f}, {"1e-50", true, 0.0f}, {"1e50", false, 0.0f},
        {"1,5", false, 0.0f},     {"1,000", false, 0.0f},  {"", false, 0.0f},     {"abc", false, 0.0f},
        {"1.5f", false, 0.0f},    {"inf", false, 0.0f},    {"--1", false, 0.0f},  {"0x10", false, 0.0f},
    };
    for (const auto& [text, ok, value] : cases) {
        float out = 123.0f;
        EXPECT_EQ(tryParseFloat(text, out), ok) << '"' << text << '"';
        EXPECT_EQ(out, value) << '"' << text << '"';
    }
    // These cases stay out of the table because NaN never equals itself and the loop compares with
    // EXPECT_EQ. The short form inf fails above, while the full word is accepted here.
    float out = 0.0f;
    EXPECT_TRUE(tryParseFloat("Infinity", out));
    EXPECT_EQ(out, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(tryParseFloat("-∞", out));
    EXPECT_EQ(out, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(tryParseFloat("NaN", out));
    EXPECT_TRUE(std::isnan(out));
    EXPECT_TRUE(tryParseFloat("1e-40", out));  // a denormal float still reads
    EXPECT_GT(out, 0.0f);
}

TEST(Parse, FloatTextRoundTrips) {
    // What the game writes of a float reads back as the same float.
    for (float v : {0.1f, 59.98f, 1.0f / 3.0f, 123456.789f, 1e-7f, -2.5f, 3.4e38f}) {
        // The smallest and largest samples are written with an exponent, 1e-7f as 1E-07, so the
        // parser has to accept that form too.
        const std::string written = format("{0}", {v});
        float back = 0.0f;
        ASSERT_TRUE(tryParseFloat(written, back)) << written;
        EXPECT_EQ(back, v) << written;
    }
}

}  // namespace
