/*
 * Builds the CLI11 validators that accept or refuse an option's raw text. Each factory returns a
 * lambda that leaves the text as it is and answers with an empty string to accept it or a message
 * to refuse it, which is CLI11's convention. The two number factories word their range once, and
 * that wording serves both the message and the type name of the validator.
 */
#include "app/option_checks.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/core/float_chars.h"

namespace app {
namespace {

std::string RangeText(const std::string& low, const std::string& high) {
    return " (from " + low + " to " + high + ")";
}

std::string NumberText(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

CLI::Validator WholeNumberIn(uint64_t min, uint64_t max) {
    const std::string range = RangeText(std::to_string(min), std::to_string(max));
    // The bounds and their text are captured by value because the lambda outlives this call.
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const bool digitsOnly =
                !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            // The error test is what catches overflow: for 18446744073709551616 from_chars
            // consumes every digit but leaves value at 0, which would pass wherever min is 0.
            if (!digitsOnly || stop != end || error != std::errc() || value < min || value > max)
                return "'" + text + "' is not a whole number" + range;
            return {};
        },
        "UINT" + range);
}

CLI::Validator FiniteNumberIn(double min, double max) {
    const std::string range = RangeText(NumberText(min), NumberText(max));
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            double value = 0;
            const char* begin = text.data();
            const char* end = begin + text.size();
            if (begin != end && *begin == '+') ++begin;  // from_chars takes no plus sign
            const auto [stop, error] = engine::floatFromChars(begin, end, value);
            // NaN compares false with both bounds, so the range tests alone would let it through.
            if (text.empty() || stop != end || error != std::errc() || !std::isfinite(value) || value < min ||
                value > max)
                return "'" + text + "' is not a finite number" + range;
            return {};
        },
        "NUMBER" + range);
}

CLI::Validator FlagValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text == "true" || text == "false" || text == "1" || text == "0") return {};
            return "a flag takes no value, or true, false, 1 or 0; not '" + text + "'";
        },
        "");
}

// Looks at emptiness alone, so a folder or output file that does not exist yet is accepted.
CLI::Validator NonEmptyPath() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // An unset variable in a launcher gives ''; it must never mean the default folder or no file.
            if (text.empty()) return "an empty path is not a path; give a folder or a file name";
            return {};
        },
        "PATH");
}

}  // namespace app
