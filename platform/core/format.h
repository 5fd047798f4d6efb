#pragma once
// Number and text formatting the way the game's texts expect it: invariant culture, "," groups thousands,
// "." separates decimals, no locale is ever consulted. Also the small parsers the game uses for stored and
// remote values. Every function is pure and never throws; bad input falls back as each comment says.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::text {

// "12,345", "-1,234", "0".
std::string N0(long long v);
// Rounds half away from zero, then groups: 2.5 -> "3", -1234.5 -> "-1,235". A value that rounds to zero
// prints "0" (never "-0"); NaN -> "NaN", infinities -> "∞" / "-∞".
std::string N0(double v);
// Zero-padded to at least `digits` digits, sign in front: (5, 2) -> "05", (-5, 2) -> "-05", (123, 2) ->
// "123".
std::string D(long long v, int digits);

// The "ss:ff" clock: seconds are first rounded to the nearest millisecond, then "ss" is the whole seconds
// within the minute and "ff" the hundredths, truncated: 59.98f -> "59:98", 61.25 -> "01:25", 60 -> "00:00".
// A negative time prints its magnitude (as a custom time-span format does); NaN prints "00:00".
std::string timeSpanSsFf(float seconds);
// Total whole seconds, ":", hundredths truncated: 75.5 -> "75:50", 9.25 -> "9:25". Rounded to the
// millisecond first like timeSpanSsFf. A negative time that is not zero after rounding gets a leading "-"
// ("-5:50"); NaN prints "0:00".
std::string totalSecondsFf(float seconds);

// The default text of a double: the shortest digits that read back as the same double, "." separator;
// scientific ("1E-05", "1.5E-07", "1E+15") when the decimal exponent is 15 or more, or -5 or less.
// NaN -> "NaN", infinities -> "∞" / "-∞", negative zero -> "-0".
std::string defaultDouble(double v);

// One value for format(): holds an integer, a double or a string, whatever it was made from.
class Arg {
  public:
    enum class Kind { Integer, Real, Text };

    template <std::signed_integral T>
    requires(!std::same_as<T, char>) Arg(T v) : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
    // Unsigned values above the largest long long keep their decimal text (specifiers then do not apply).
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Arg(T v) {
        if (static_cast<unsigned long long>(v) <= static_cast<unsigned long long>(INT64_MAX)) {
            kind_ = Kind::Integer;
            integer_ = static_cast<long long>(v);
        } else {
            kind_ = Kind::Text;
            text_ = std::to_string(static_cast<unsigned long long>(v));
        }
    }
    // A float is widened through its shortest text, so 0.1f prints "0.1" and not "0.10000000149011612".
    Arg(float v);
    Arg(double v) : kind_(Kind::Real), real_(v) {}
    Arg(bool v) : kind_(Kind::Text), text_(v ? "True" : "False") {}
    Arg(char c) : kind_(Kind::Text), text_(1, c) {}
    Arg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    Arg(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
    Arg(std::string_view s) : kind_(Kind::Text), text_(s) {}

    Kind kind() const { return kind_; }
    long long integer() const { return integer_; }
    double real() const { return real_; }
    const std::string& textValue() const { return text_; }

  private:
    Kind kind_ = Kind::Integer;
    long long integer_ = 0;
    double real_ = 0.0;
    std::string text_;
};

// Positional substitution: "{0}", "{1}", with an optional specifier after ":":
//   D<n>  integer zero-padded to n digits          N<n>  grouped thousands, n decimals (N0 = no decimals)
//   F<n>  fixed n decimals, no grouping            X<n>  hexadecimal (X upper case, x lower case), integers
//   0, 00, 0.00 ...  zeros give the least integer digits and the decimals, no grouping
// Standard letters are case-insensitive. Rounding is half away from zero on the exact value.
// "{{" and "}}" are literal braces. A text argument ignores any specifier. An integer or double with no
// specifier prints as itself (doubles through defaultDouble).
// A placeholder that is malformed, out of range, or has a specifier its value cannot take is left in the
// output exactly as written, and logged as an error once per pattern.
std::string format(std::string_view pattern, std::initializer_list<Arg> args = {});

// The local date and time of a moment given in milliseconds since the Unix epoch: "YYYY-MM-DD HH:MM:SS".
std::string localDateTime(long long epochMs);

// ASCII letters compared without their case (file formats, tags and keywords; never the player's text).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Integer parsing like the usual TryParse: surrounding whitespace, an optional sign, ASCII digits.
// Anything else, or a value outside int, fails (out is then 0).
bool tryParseInt(std::string_view text, int& out);
// tryParseInt, or 0 when it fails.
int parseIntOr0(std::string_view text);
// Hexadecimal digits with an optional "0x" / "0X", any letter case, no whitespace. Fails (out is then 0)
// on empty text, another character, or more than 64 bits.
bool tryParseHexU64(std::string_view text, uint64_t& out);
// A float in invariant form: surrounding whitespace, optional sign, digits with "." decimals, optional
// exponent ("1.5e3"), or "NaN", "Infinity", "∞" (any letter case). No thousands separators. A finite value
// too large for a float fails; one too small to tell from zero reads as (signed) zero. Out is 0 on failure.
bool tryParseFloat(std::string_view text, float& out);

}  // namespace engine::text
