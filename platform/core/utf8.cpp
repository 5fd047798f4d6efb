#include "platform/core/utf8.h"

#include <algorithm>
#include <string>

namespace engine::text {
namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the byte there does not start one.
size_t sequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

namespace {

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += hexDigits[c >> 4];
    out += hexDigits[c & 15];
}

// A control character: C0 (below space), DEL, or C1 (U+0080..U+009F, the two bytes C2 80..C2 9F).
bool isControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

std::string escaped(std::string_view text, bool controls) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceLength(text, at);
        if (length > 0 && !(controls && isControl(text.substr(at, length)))) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        for (const size_t end = at + std::max<size_t>(length, 1); at < end; ++at)
            appendEscaped(out, static_cast<unsigned char>(text[at]));
    }
    return out;
}

}  // namespace

std::string escapeInvalidUtf8(std::string_view text) {
    return escaped(text, false);
}

std::string escapeForDisplay(std::string_view text) {
    return escaped(text, true);
}

std::string displayField(std::string_view text, size_t maxBytes) {
    // Cut before escaping, at a character boundary, so the kept part reads as it would in full.
    size_t cut = 0;
    while (cut < text.size()) {
        const size_t length = std::max<size_t>(sequenceLength(text, cut), 1);
        if (cut + length > maxBytes) break;
        cut += length;
    }
    std::string out = escapeForDisplay(text.substr(0, cut));
    if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine::text
