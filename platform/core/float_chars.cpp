/*
 * Converts floating-point numbers to and from text without a terminating null, reporting through
 * the result types of `std::to_chars` and `std::from_chars`. The public functions at the end
 * forward either to the standard library or to `portable_chars`, chosen when compiling. The
 * portable writers print with `snprintf` and, when no precision is given, read the text back to
 * find the fewest digits that restore the value. The portable readers first cut out the characters
 * `from_chars` could accept, then hand them to `strtod` or `strtof`.
 */
#include "platform/core/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Left undefined otherwise, which the `#if` further down reads as 0, selecting the portable
// versions.
#define ENGINE_STD_FLOAT_CHARS 1
#endif

namespace engine {

namespace portable_chars {
namespace {

std::to_chars_result copyOut(char* first, char* last, const char* text, int length) {
    // A negative length is a failed `snprintf`. Nothing is written when the text does not fit.
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

char conversionOf(std::chars_format format) {
    return format == std::chars_format::scientific ? 'e' : format == std::chars_format::fixed ? 'f' : 'g';
}

// The text printf makes of `v` (finite or not, as the standard's "inf" / "nan").
int print(char* buffer, size_t size, double v, char conversion, int precision) {
    if (std::isnan(v)) return std::snprintf(buffer, size, "%snan", std::signbit(v) ? "-" : "");
    if (std::isinf(v)) return std::snprintf(buffer, size, "%sinf", v < 0 ? "-" : "");
    const char pattern[] = {'%', '.', '*', conversion, '\0'};
    return std::snprintf(buffer, size, pattern, precision, v);
}

// The part of [first, last) that a decimal number can take: strtod would also read spaces, a plus sign and
// hexadecimal, which from_chars does not.
std::string numberPrefix(const char* first, const char* last) {
    std::string text;
    for (const char* p = first; p != last; ++p) {
        // `strchr` also finds the terminating null of its list, so a null character needs its own
        // test.
        if (*p == '\0' || !std::strchr("0123456789+-.eEinfatyINFATY", *p)) break;
        // A sign only leads the number or its exponent.
        if ((*p == '-' || *p == '+') && (p == first ? *p == '+' : (p[-1] != 'e' && p[-1] != 'E'))) break;
        text += *p;
    }
    return text;
}

template <typename T, typename Read>
std::from_chars_result readNumber(const char* first, const char* last, T& value, Read read) {
    // The copy also supplies the terminating null that `strtod` needs and [first, last) may lack.
    const std::string text = numberPrefix(first, last);
    if (text.empty()) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    // `strtod` sets `errno` on a range error but never clears it, so an old ERANGE would be taken
    // for this call's.
    errno = 0;
    const T parsed = read(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // The parser may use less than the prefix: "1e" yields 1 and stops before the "e". The offset
    // in the copy is the same in the caller's text.
    const char* stop = first + (end - text.c_str());
    // ERANGE can also accompany a tiny but usable subnormal, which is accepted. Only overflow to
    // infinity, as with "1e400", or underflow to zero is refused, leaving `value` untouched. A
    // written "inf" sets no ERANGE and passes.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace

std::to_chars_result toChars(char* first, char* last, double v, std::chars_format format, int precision) {
    // The largest double has 309 digits before the point in fixed form, so 400 beyond the
    // precision also covers sign, point and null.
    std::string buffer(static_cast<size_t>(precision) + 400, '\0');
    const int n = print(buffer.data(), buffer.size(), v, conversionOf(format), precision);
    return copyOut(first, last, buffer.data(), n);
}

std::to_chars_result toChars(char* first, char* last, double v, std::chars_format format) {
    char buffer[400];
    int n = 0;
    // Precision counts digits after the point, so 16 already gives the 17 significant digits that
    // restore any double. NaN never equals itself, hence the `isfinite` test that ends the loop at
    // once.
    for (int precision = 0; precision <= 17; ++precision) {
        n = print(buffer, sizeof buffer, v, 'e', precision);
        if (!std::isfinite(v) || std::strtod(buffer, nullptr) == v) break;
    }
    if (format == std::chars_format::scientific || !std::isfinite(v)) return copyOut(first, last, buffer, n);
    // Fixed: as many places as the shortest scientific form needs.
    const char* e = std::strchr(buffer, 'e');
    const char* dot = std::strchr(buffer, '.');
    // Decimals of the scientific form minus its exponent: 0.00125 is "1.25e-03", so 2 + 3 = 5
    // places, while 1500 is "1.5e+03", so 1 - 3 = -2, raised to 0.
    const int places = static_cast<int>(dot && dot < e ? e - dot - 1 : 0) - std::atoi(e + 1);
    n = print(buffer, sizeof buffer, v, 'f', places > 0 ? places : 0);
    return copyOut(first, last, buffer, n);
}

std::to_chars_result toChars(char* first, char* last, float v) {
    char buffer[64];
    int n = 0;
    for (int precision = 0; precision <= 9; ++precision) {
        n = print(buffer, sizeof buffer, v, 'e', precision);
        // Reading back with `strtof` lets 0.1f stop at "1e-01". As a double, that text would
        // differ from the widened float and cost more digits.
        if (!std::isfinite(v) || std::strtof(buffer, nullptr) == v) break;
    }
    return copyOut(first, last, buffer, n);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return readNumber(first, last, value, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    // `strtof` applies the range of a float: "1e39" is out of range here yet fine for the double
    // overload.
    return readNumber(first, last, value, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace portable_chars

#if ENGINE_STD_FLOAT_CHARS
std::to_chars_result floatToChars(char* first, char* last, double v, std::chars_format format,
                                  int precision) {
    return std::to_chars(first, last, v, format, precision);
}
std::to_chars_result floatToChars(char* first, char* last, double v, std::chars_format format) {
    return std::to_chars(first, last, v, format);
}
std::to_chars_result floatToChars(char* first, char* last, float v) {
    return std::to_chars(first, last, v);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}

#else

// Same signatures as the standard branch, so callers build unchanged with either.
std::to_chars_result floatToChars(char* first, char* last, double v, std::chars_format format,
                                  int precision) {
    return portable_chars::toChars(first, last, v, format, precision);
}
std::to_chars_result floatToChars(char* first, char* last, double v, std::chars_format format) {
    return portable_chars::toChars(first, last, v, format);
}
std::to_chars_result floatToChars(char* first, char* last, float v) {
    return portable_chars::toChars(first, last, v);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value, std::chars_format) {
    return portable_chars::fromChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value, std::chars_format) {
    return portable_chars::fromChars(first, last, value);
}

#endif

}  // namespace engine
