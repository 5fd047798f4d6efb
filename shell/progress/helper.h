#pragma once
// Number and text helpers of the progress store: base-62 and base-16 digits, and date-time sticks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Helper {
  public:
    // The 62 digit characters; a digit's value is its position.
    static constexpr std::string_view BaseChars62 =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Each digit character's value, indexed by the character's byte; -1 for every other byte.
    static const std::array<int, 256>& CharValues();

    // Base-62 digits of `value`, most significant first; 0 gives "0".
    static std::string ULongToBase62(uint64_t value);
    // The inverse of ULongToBase62; "" gives 0. A character that is no base-62 digit is logged and gives 0.
    static uint64_t Base62ToULong(std::string_view number);
    // Upper-case hexadecimal digits without prefix.
    static std::string ULongToBase16(uint64_t value);
    // `value`, "_" and the local time as ticks (100-nanosecond units since the start of year 1).
    static std::string AddDateTimeStick(std::string_view value);
    // The part of `value` before its first "_" (all of it when there is none).
    static std::string RemoveDateTimeStick(std::string_view value);

    // Local time now in ticks, as AddDateTimeStick writes it.
    static int64_t LocalNowTicks();
};
