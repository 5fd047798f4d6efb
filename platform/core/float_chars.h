#pragma once
// Floating-point text conversions with std::to_chars / std::from_chars semantics, for standard libraries
// that have only the integer ones (the browser build's). Where the standard library has them, these are them.
#include <charconv>

namespace engine {

// `v` with `precision` digits after the point (fixed) or after the first digit (scientific).
std::to_chars_result floatToChars(char* first, char* last, double v, std::chars_format format, int precision);
// The shortest text that reads back as exactly `v`, in `format`.
std::to_chars_result floatToChars(char* first, char* last, double v, std::chars_format format);
// The shortest text that reads back as exactly `v`.
std::to_chars_result floatToChars(char* first, char* last, float v);

// As std::from_chars: no leading spaces or plus sign; result_out_of_range leaves `value` as it was.
std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);

// The same conversions made with printf and strtod, as the standard libraries without them get them.
namespace portable_chars {
std::to_chars_result toChars(char* first, char* last, double v, std::chars_format format, int precision);
std::to_chars_result toChars(char* first, char* last, double v, std::chars_format format);
std::to_chars_result toChars(char* first, char* last, float v);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
}  // namespace portable_chars

}  // namespace engine
