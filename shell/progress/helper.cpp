/*
 * Converts numbers to and from digit text and stamps text with local time. Both encoders peel off
 * the lowest digit by remainder and division, while Base62ToULong rebuilds the number from the
 * highest digit through the CharValues table. The functions keep no state apart from that table,
 * which is built on first use.
 */
#include "shell/progress/helper.h"

#include <chrono>
#include <ctime>

#include "platform/core/format.h"
#include "platform/core/log.h"

namespace {

// Ticks from the start of year 1 to the start of 1970.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;

}  // namespace

const std::array<int, 256>& Helper::CharValues() {
    static const std::array<int, 256> values = [] {
        std::array<int, 256> table{};
        // Digit 0 is a valid value, so bytes that are no digit need -1 to stand apart from it.
        table.fill(-1);
        for (size_t i = 0; i < BaseChars62.size(); ++i)
            table[static_cast<unsigned char>(BaseChars62[i])] = static_cast<int>(i);
        return table;
    }();
    return values;
}

std::string Helper::ULongToBase62(uint64_t value) {
    std::string digits;
    // The body runs once even for 0, which yields "0" and not an empty text. For 125 it puts 1
    // (125 % 62) first, then 2 in front of it: "21".
    do {
        digits.insert(digits.begin(), BaseChars62[value % 62]);
        value /= 62;
    } while (value > 0);
    return digits;
}

uint64_t Helper::Base62ToULong(std::string_view number) {
    const auto& values = CharValues();
    uint64_t result = 0;
    for (char c : number) {
        const int digit = values[static_cast<unsigned char>(c)];
        if (digit < 0) {
            engine::log::warn("Helper: '" + std::string(number) + "' is not a base-62 number; read as 0");
            return 0;
        }
        // "21" reads as 2, then 2 * 62 + 1 = 125.
        result = result * 62 + static_cast<uint64_t>(digit);  // wraps past 64 bits, as unsigned sums do
    }
    return result;
}

std::string Helper::ULongToBase16(uint64_t value) {
    static constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kHexDigits[value % 16]);
        value /= 16;
    } while (value > 0);
    return digits;
}

int64_t Helper::LocalNowTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const int64_t hundredNanos = duration_cast<nanoseconds>(sinceEpoch).count() / 100;
    // The clock counts in UTC; tm_gmtoff is the local offset in seconds, at 10,000,000 ticks each.
    // Two hours east of UTC adds 72,000,000,000 ticks.
    return kTicksAtUnixEpoch + hundredNanos + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

std::string Helper::AddDateTimeStick(std::string_view value) {
    return engine::text::format("{0}_{1}", {value, LocalNowTicks()});
}

std::string Helper::RemoveDateTimeStick(std::string_view value) {
    // Without a "_", find returns npos, which substr takes as "up to the end".
    return std::string(value.substr(0, value.find('_')));
}
