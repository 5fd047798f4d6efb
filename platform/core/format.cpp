/*
 * Turns numbers, times and placeholder patterns into text, and parses integers, hex values and
 * floats back out of it. Fixed-point output takes two steps: a value becomes a Decimal of sign,
 * integer digits and fraction digits, then render pads, groups and joins them. format scans its
 * pattern once and hands each placeholder to renderArg, which picks the layout from the specifier
 * and returns nothing when none fits, so the placeholder stays as written. Doubles without a
 * specifier go through defaultDouble instead, which lays out shortest round-trip digits. The
 * parsers set their output first and return false on bad text.
 */
#include "platform/core/format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/core/float_chars.h"
#include "platform/core/log.h"

namespace engine::text {
namespace {

constexpr std::string_view kWhitespace = " \t\n\v\f\r";
constexpr std::string_view kInfinity = "∞";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kWhitespace);
    // Text of whitespace alone ends here; past this point both searches are sure to find a
    // character. The result is a view into the caller's text, so it must not outlive it.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kWhitespace);
    return s.substr(first, last - first + 1);
}

// Compares against ASCII directly, so no locale matters and bytes of multi-byte characters are
// simply not digits.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True for empty text as well, so a caller that needs at least one digit has to check for that
// itself.
bool allDigits(std::string_view s) {
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

// Magnitude of v in decimal; works for LLONG_MIN too.
std::string magnitudeDigits(long long v) {
    // Negating LLONG_MIN as a signed value would overflow. Subtracting from zero in unsigned
    // arithmetic wraps to the right magnitude, 9223372036854775808.
    const unsigned long long magnitude =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return std::to_string(magnitude);
}

// Expects bare digits: a sign would be counted as one and shift the commas.
std::string groupThousands(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in "12345"
        // that is at i = 2, with three left, giving "12,345". The i > 0 test keeps "123" from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A number split for printing: sign, integer digits (at least "0"), fraction digits.
struct Decimal {
    bool negative = false;
    std::string integer = "0";
    std::string fraction;

    // Looks at the digits after rounding, not at the source value, so -0.004 at two decimals
    // counts as zero.
    bool isZero() const {
        return integer.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Integers skip floating point altogether, so values beyond 2^53 keep every digit. The fraction is
// just `decimals` zeros; `decimals` must not be negative.
Decimal decimalOf(long long v, int decimals) {
    Decimal d;
    d.negative = v < 0;
    d.integer = magnitudeDigits(v);
    d.fraction.assign(static_cast<size_t>(decimals), '0');
    return d;
}

// True when |v| lies exactly halfway between two neighbours with `decimals` decimals. The exact value of a
// double is m * 2^e with m odd; its decimal expansion then ends with a 5 at place -e, so it is a tie exactly
// when that place is decimals + 1.
bool isExactTie(double magnitude, int decimals) {
    int exponent = 0;
    // frexp gives a mantissa in [0.5, 1), and a double has 53 significant bits, so scaling by 2^53
    // yields a whole number with nothing lost.
    const double mantissa = std::frexp(magnitude, &exponent);
    auto bits = static_cast<unsigned long long>(std::ldexp(mantissa, 53));
    // Zero has no set bit, so the loop below would never end on it.
    if (bits == 0) return false;
    // From here on the magnitude equals bits * 2^lowest, and the loop keeps that true while it
    // strips trailing zero bits. For 0.125 it ends at 1 * 2^-3, which is a tie at two decimals.
    int lowest = exponent - 53;
    while ((bits & 1ULL) == 0) {
        bits >>= 1;
        ++lowest;
    }
    return lowest == -(decimals + 1);
}

// Adds one unit in the last place of a digit string that may hold a '.'.
std::string incrementDecimalText(std::string s) {
    // Carries from the right like addition by hand: "1.29" becomes "1.30". The point is stepped
    // over, so the carry passes from the fraction into the integer part.
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == '.') continue;
        if (s[i] != '9') {
            ++s[i];
            return s;
        }
        s[i] = '0';
    }
    // Reached only when every digit was a 9 and is now 0: "9.99" has become "0.00" and turns into
    // "10.00".
    return "1" + s;
}

// |v| rounded half away from zero to `decimals` places, computed on the exact binary value (so 2.675, which
// is really 2.67499..., gives "2.67" while 0.125 gives "0.13"). `v` must be finite; decimals <= 99.
Decimal decimalOf(double v, int decimals) {
    const double magnitude = std::fabs(v);
    // Enough for the largest double: 309 integer digits, the point and up to 100 decimals, the
    // hundredth being the extra place of a tie.
    char buffer[512];
    std::string text;
    if (isExactTie(magnitude, decimals)) {
        // One more place prints the tie exactly; drop its final 5 and round up.
        const auto r =
            floatToChars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals + 1);
        // Leaves out the final 5: 0.125 at two decimals prints as "0.125", is cut to "0.12" and
        // goes up to "0.13".
        text.assign(buffer, r.ptr - 1);
        // With no decimals asked, 2.5 was cut to "2."; the point has to go too, or it would stay
        // in the result.
        if (!text.empty() && text.back() == '.') text.pop_back();
        text = incrementDecimalText(std::move(text));
    } else {
        const auto r =
            floatToChars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
        text.assign(buffer, r.ptr);
    }
    Decimal d;
    // The sign is recorded even if the digits rounded to zero; render decides whether it shows.
    d.negative = std::signbit(v);
    const auto dot = text.find('.');
    d.integer = text.substr(0, dot);
    if (dot != std::string::npos) d.fraction = text.substr(dot + 1);
    return d;
}

// Call it only for NaN or an infinity: any other value would come out as an infinity sign.
std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-" + std::string(kInfinity) : std::string(kInfinity);
}

// Joins the parts; a value that rounded to zero never shows a minus sign.
std::string render(const Decimal& d, size_t minIntegerDigits, bool grouped) {
    std::string integer = d.integer;
    // Zeros are added before grouping and the sign after it, so neither the padding nor the commas
    // ever count the minus.
    if (integer.size() < minIntegerDigits) integer.insert(0, minIntegerDigits - integer.size(), '0');
    std::string out;
    if (d.negative && !d.isZero()) out += '-';
    out += grouped ? groupThousands(integer) : integer;
    if (!d.fraction.empty()) {
        out += '.';
        out += d.fraction;
    }
    return out;
}

std::string hex(long long v, size_t minDigits, bool upper) {
    // Negative values print as two's complement of the narrowest of int / long long that holds them.
    unsigned long long bits = static_cast<unsigned long long>(v);
    // Keeps the low 32 bits of a negative that fits an int, so -1 gives 8 hex digits "ffffffff". A
    // value below INT_MIN keeps all 64 bits and gives 16.
    if (v < 0 && v >= INT_MIN) bits &= 0xFFFFFFFFULL;
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string out(buffer, r.ptr);
    if (upper)
        for (char& c : out)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (out.size() < minDigits) out.insert(0, minDigits - out.size(), '0');
    return out;
}

// Renders one argument with its specifier; nothing when the specifier is unknown or does not fit the value.
std::optional<std::string> renderArg(const Arg& arg, std::string_view specifier) {
    // Text returns before the specifier is looked at, so any specifier is accepted for it and has
    // no effect.
    if (arg.kind() == Arg::Kind::Text) return arg.textValue();
    const bool isInteger = arg.kind() == Arg::Kind::Integer;
    if (specifier.empty()) return isInteger ? std::to_string(arg.integer()) : defaultDouble(arg.real());
    // Everything below works on decimal digits, and decimalOf requires a finite value, so NaN and
    // infinities must leave here.
    if (!isInteger && !std::isfinite(arg.real())) return nonFinite(arg.real());

    const auto number = [&](int decimals) {
        // Chooses the exact integer path or the rounding double path, so the cases below need not
        // care which kind they print.
        return isInteger ? decimalOf(arg.integer(), decimals) : decimalOf(arg.real(), decimals);
    };

    // Custom zero patterns: "0", "00", "0.00" ...
    const auto dot = specifier.find('.');
    const std::string_view integerZeros = specifier.substr(0, dot);
    const std::string_view fractionZeros = dot == std::string_view::npos ? "" : specifier.substr(dot + 1);
    const auto onlyZeros = [](std::string_view s) {
        return s.find_first_not_of('0') == std::string_view::npos;
    };
    // "0.00" gives one integer digit at least and two decimals, so 7.5 prints "7.50". "0." and
    // ".00" do not match: a point needs zeros on both sides. The limit of 99 is the most decimals
    // decimalOf takes.
    if (!integerZeros.empty() && onlyZeros(integerZeros) && onlyZeros(fractionZeros) &&
        (dot == std::string_view::npos || !fractionZeros.empty()) && fractionZeros.size() <= 99) {
        return render(number(static_cast<int>(fractionZeros.size())), integerZeros.size(), false);
    }

    // Standard specifiers: one letter and up to two digits of precision.
    const std::string_view precisionText = specifier.substr(1);
    // At most two digits keeps the precision within 0..99, which decimalOf's buffer relies on and
    // which stoi cannot fail on.
    if (precisionText.size() > 2 || !allDigits(precisionText)) return std::nullopt;
    const bool hasPrecision = !precisionText.empty();
    const int precision = hasPrecision ? std::stoi(std::string(precisionText)) : 0;
    switch (specifier[0]) {
        case 'D':
        case 'd':
            if (!isInteger) return std::nullopt;
            // Without a precision this passes 0, which D raises to one digit.
            return D(arg.integer(), precision);
        case 'X':
        case 'x':
            if (!isInteger) return std::nullopt;
            return hex(arg.integer(), static_cast<size_t>(precision), specifier[0] == 'X');
        case 'N':
        case 'n':
            // A missing precision means two decimals, while an explicit 0 means none: 1234.5
            // prints "1,234.50" with "N" and "1,235" with "N0".
            return render(number(hasPrecision ? precision : 2), 1, true);
        case 'F':
        case 'f':
            return render(number(hasPrecision ? precision : 2), 1, false);
        default:
            return std::nullopt;
    }
}

// Each bad pattern is reported once a run, so a label refreshed every frame does not flood the log.
void reportBadPattern(std::string_view pattern, std::string_view what) {
    // The key holds the pattern but not the fault, so a pattern with two different faults reports
    // only the first one met.
    if (!log::firstOccurrence("text format " + std::string(pattern))) return;
    log::error("text format \"" + std::string(pattern) + "\": " + std::string(what) + " (left as written)");
}

}  // namespace

std::string N0(long long v) {
    return (v < 0 ? "-" : "") + groupThousands(magnitudeDigits(v));
}

std::string N0(double v) {
    // decimalOf needs a finite value, so this test has to come first.
    if (!std::isfinite(v)) return nonFinite(v);
    return render(decimalOf(v, 0), 1, true);
}

std::string D(long long v, int digits) {
    return render(decimalOf(v, 0), digits > 0 ? digits : 1, false);
}

namespace {
// Whole milliseconds of |seconds|, rounded half away from zero (float * 1000 is exact in a double).
double roundedMilliseconds(float seconds) {
    return std::floor(std::fabs(double{seconds}) * 1000.0 + 0.5);
}

std::string twoDigits(long long v) {
    return D(v, 2);
}
}  // namespace

std::string timeSpanSsFf(float seconds) {
    if (!std::isfinite(seconds)) return "00:00";
    // The remainder is taken while still a double, which keeps the cast in range for any finite
    // time. Rounding before it lets 59.9996 become 60000 ms and wrap to "00:00" rather than show
    // "59:99".
    const auto withinMinute = static_cast<long long>(std::fmod(roundedMilliseconds(seconds), 60000.0));
    return twoDigits(withinMinute / 1000) + ":" + twoDigits(withinMinute % 1000 / 10);
}

std::string totalSecondsFf(float seconds) {
    if (!std::isfinite(seconds)) return "0:00";
    const double ms = roundedMilliseconds(seconds);
    // Dropping the last millisecond digit truncates: 9.999 s is 9999 ms, which leaves 999 and then
    // 99, so it prints "9:99".
    const auto hundredths = static_cast<long long>(std::fmod(ms, 1000.0)) / 10;
    char buffer[64];
    // The whole seconds are printed as a double because a large float would not fit a long long;
    // the biggest has 39 digits, well inside the buffer.
    const auto r =
        floatToChars(buffer, buffer + sizeof buffer, std::floor(ms / 1000.0), std::chars_format::fixed, 0);
    // The rounded value decides too: -0.0004 s rounds to 0 ms and prints "0:00" without a minus.
    const bool negative = seconds < 0 && ms > 0;
    return (negative ? "-" : "") + std::string(buffer, r.ptr) + ":" + twoDigits(hundredths);
}

std::string defaultDouble(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    // Shortest round-trip digits in scientific form, e.g. "-1.5e-07", then laid out as the game prints.
    char buffer[64];
    const auto r = floatToChars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    const std::string_view sci(buffer, r.ptr - buffer);
    const auto e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    int exponent = 0;
    // std::from_chars takes a minus but not a plus, so the plus of "e+03" has to be skipped before
    // reading.
    const std::string_view exponentText = sci.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    std::string out;
    if (!mantissa.empty() && mantissa[0] == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    // Collects the significant digits without the point; the value is then digits[0].digits[1...]
    // times ten to `exponent`, and the branches below only decide where the point goes.
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;

    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += D(exponent < 0 ? -exponent : exponent, 2);
    } else if (exponent >= 0) {
        // The integer part has exponent + 1 digits. 1500 arrives as digits "15" with exponent 3
        // and is filled to "1500"; 1234.5 arrives as "12345" with exponent 3 and is split after
        // four digits.
        const auto integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    } else {
        // For 0.00015 the digits are "15" and the exponent -4, so three zeros go between the point
        // and the digits.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

Arg::Arg(float v) : kind_(Kind::Real), real_(static_cast<double>(v)) {
    // Infinities and NaN keep the plainly widened value set by the initializer; for finite values
    // the parse below replaces it.
    if (!std::isfinite(v)) return;
    char buffer[64];
    const auto r = floatToChars(buffer, buffer + sizeof buffer, v);
    floatFromChars(buffer, r.ptr, real_);
}

std::string format(std::string_view pattern, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Closing braces that belong to a placeholder never get here, since the placeholder branch
        // jumps past them. In "{{{0}}}" the outer pairs become single braces around the value.
        if (c == '}') {
            out += '}';
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                i += 2;
            } else {
                reportBadPattern(pattern, "a lone '}'");
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const auto close = pattern.find('}', i + 1);
        // Another '{' before the next '}' means this one opened nothing: in "{a{0}" the first
        // brace is copied and {0} is still filled in. With no further '{' this is npos, which is
        // never below `close`.
        const auto nextOpen = pattern.find('{', i + 1);
        if (close == std::string_view::npos || nextOpen < close) {
            // No placeholder starts here: keep the brace and read on.
            reportBadPattern(pattern, "an unclosed '{'");
            out += '{';
            ++i;
            continue;
        }
        const std::string_view placeholder = pattern.substr(i, close - i + 1);
        const std::string_view inner = pattern.substr(i + 1, close - i - 1);
        const auto colon = inner.find(':');
        const std::string_view indexText = inner.substr(0, colon);
        const std::string_view specifier = colon == std::string_view::npos ? "" : inner.substr(colon + 1);
        size_t index = 0;
        std::optional<std::string> rendered;
        // Nine digits at most always fit the index, so the conversion below cannot overflow.
        if (!indexText.empty() && indexText.size() <= 9 && allDigits(indexText)) {
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
            if (index < args.size()) {
                rendered = renderArg(*(args.begin() + index), specifier);
                if (!rendered) reportBadPattern(pattern, "a specifier its value cannot take");
            } else {
                reportBadPattern(pattern,
                                 "an index past the " + std::to_string(args.size()) + " values given");
            }
        } else {
            reportBadPattern(pattern, "a placeholder without an index");
        }
        // The value is appended as it is and not scanned again, so braces inside an argument stay
        // plain text.
        out += rendered ? *rendered : std::string(placeholder);
        i = close + 1;
    }
    return out;
}

bool tryParseInt(std::string_view text, int& out) {
    out = 0;
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // After the sign is taken off, a lone "+" is empty and "+-5" still holds a '-', so both fail
    // here.
    if (s.empty() || !allDigits(s)) return false;
    long long value = 0;
    for (char c : s) {
        value = value * 10 + (c - '0');
        // The limit is one above INT_MAX so that "-2147483648" gets through; the range test after
        // the sign is applied refuses the positive 2147483648. Stopping here also keeps `value`
        // from overflowing on long input.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return false;
    out = static_cast<int>(value);
    return true;
}

int parseIntOr0(std::string_view text) {
    int value = 0;
    return tryParseInt(text, value) ? value : 0;
}

bool tryParseHexU64(std::string_view text, uint64_t& out) {
    out = 0;
    std::string_view s = text;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    // Checked after the prefix is removed, so "0x" alone fails too.
    if (s.empty()) return false;
    uint64_t value = 0;
    for (char c : s) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        // Tests the value and not the length, so leading zeros are free: any number of them may
        // come before 16 significant digits.
        if (value >> 60 != 0) return false;  // the next digit would push bits out of the top
        value = value << 4 | static_cast<uint64_t>(digit);
    }
    out = value;
    return true;
}

bool tryParseFloat(std::string_view text, float& out) {
    out = 0.0f;
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        // The sign is handled here because floatFromChars takes no plus; it is put back at the
        // end, which also lets "-0" give negative zero.
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    if (equalsIgnoringCase(s, "nan")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (equalsIgnoringCase(s, "infinity") || s == kInfinity) {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    // Only plain digits from here on; from_chars alone would also take "inf", "nan" and a second sign.
    if (!isDigit(s[0]) && s[0] != '.') return false;
    float value = 0.0f;
    const auto r = floatFromChars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The whole text must have been used, so "1.5x" fails, and so does a lone ".", where nothing
    // is read.
    if (r.ptr != s.data() + s.size()) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // The range error does not tell too large from too small, so the text is read again as a
        // double and its size decides: "1e39" is refused, "1e-50" goes on as zero.
        double wide = 0.0;
        const auto w = floatFromChars(s.data(), s.data() + s.size(), wide, std::chars_format::general);
        if (w.ec != std::errc() || std::fabs(wide) >= 1.0) return false;  // too large for a float
        value = 0.0f;
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

// Only A to Z are folded; other bytes must match exactly, so accented letters in UTF-8 keep their
// case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string localDateTime(long long epochMs) {
    // Drops the milliseconds, since time_t is taken as whole seconds here.
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm parts{};
    // Uses the process's time zone and fills the caller's own struct, unlike localtime, which
    // shares a static one.
    localtime_r(&seconds, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

}  // namespace engine::text
