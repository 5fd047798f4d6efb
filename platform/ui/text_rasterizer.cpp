/*
 * Turns coloured runs into one RGBA texture with SDL2_ttf, using a requested font file or the one
 * fontconfig finds. render() and measure() both go through available(), which on its first call
 * starts the library, settles the path and opens the font, then keeps that outcome until
 * setFontPath() gets a different path. One open face serves all sizes: fontAt() resizes it, so a
 * size holds only until the next fontAt() call. render() cuts the runs into characters, breaks
 * them into lines by measured width, places the lines by alignment and copies the glyph coverage
 * into the pixels.
 */
#include "platform/ui/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"

namespace engine {
namespace {

// fontAt() clamps to this, so a request for 900 pixels is drawn at 512.
constexpr int kMaxPixelSize = 512;
// Limits both sides of the texture; the copy loop in render() drops pixels that fall beyond it.
constexpr int kMaxTextureSide = 4096;
constexpr char32_t kChineseProbe[] = {U'\u5173', U'\u5361'};  // "关卡": a font without them is no use here

// One character of the text: its bytes in the joined string and the run it belongs to.
struct Glyph {
    // Byte offsets into the joined string, not into the run's own text: the two differ once a '\r'
    // is dropped or a second run is appended.
    size_t begin = 0, length = 0;
    char32_t code = 0;
    size_t run = 0;
};

// Reads the sequence length from the lead byte's high bits: 0xE5 is 1110 0101, and shifted right
// by 4 it gives 0xE, so 3 bytes.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte: one character of its own
}

// Joins the payload bits of one character's bytes. For E5 85 B3: 0x5 << 12, 0x05 << 6 and 0x33 add
// up to U+5173. The bytes are not validated, and a size other than 2 to 4 takes the first byte as
// it is, so `s` must not be empty.
char32_t decode(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    switch (s.size()) {
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default:
            return b(0);
    }
}

// Chinese, Japanese and Korean text breaks between any two characters.
bool breaksAnywhere(char32_t c) {
    // The last range holds the full-width forms, so a line may also break before full-width
    // punctuation such as U+FF0C.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Asks fontconfig for the best match and accepts it only if its character set holds both probe
// characters. Each failure gives an empty result, which available() reports.
std::optional<FontFile> lookUpCjkFont() {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei:lang=zh-cn"));
    if (!pattern) return std::nullopt;
    // The configuration's rules and the defaults must be filled in before FcFontMatch, which
    // compares complete patterns.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    // `file` and `chars` point into `match`, so they may be used only until it is destroyed.
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch) {
        // fontconfig always answers with some font; only one that has Chinese glyphs counts.
        const bool coversChinese = std::all_of(std::begin(kChineseProbe), std::end(kChineseProbe),
                                               [&](char32_t c) { return FcCharSetHasChar(chars, c); });
        // A font without an index entry is opened at face 0.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        if (coversChinese) found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    // Comes after `found` has copied the path into its own string; destroying the match earlier
    // would leave `file` dangling.
    FcPatternDestroy(match);
    return found;
}

}  // namespace

std::optional<FontFile> findCjkFont() {
    // The installed fonts do not change while the game runs: ask fontconfig once.
    static const std::optional<FontFile> cached = lookUpCjkFont();
    return cached;
}

// Owns the TTF handle. `pixelSize` is the size the handle was last set to successfully, which lets
// fontAt() skip needless resizing.
struct TextRasterizer::Font {
    TTF_Font* handle = nullptr;
    int pixelSize = 0;
    ~Font() {
        if (handle) TTF_CloseFont(handle);
    }
};

TextRasterizer::TextRasterizer(std::string fontPath) : requestedPath_(std::move(fontPath)) {}

// The font must be closed before TTF_Quit(). Left to the member's own destruction it would be
// closed after this body, when the library is already shut down.
TextRasterizer::~TextRasterizer() {
    closeFonts();
    if (ttfStarted_) TTF_Quit();
}

void TextRasterizer::closeFonts() {
    font_.reset();
}

// Forgets the last lookup, so the next available() searches again. The same path again changes
// nothing, not even after a failed lookup. `ttfStarted_` stays set, which keeps TTF_Init() and
// TTF_Quit() paired.
void TextRasterizer::setFontPath(std::string path) {
    if (path == requestedPath_) return;
    requestedPath_ = std::move(path);
    closeFonts();
    looked_ = found_ = false;
    resolvedPath_.clear();
}

bool TextRasterizer::available() {
    if (looked_) return found_;
    // Set before the work, so a failure is remembered too: later calls return false without a
    // second search or log line.
    looked_ = true;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            log::error(std::string("ui: the font library did not start (") + TTF_GetError() +
                       "): texts are not drawn");
            return false;
        }
        ttfStarted_ = true;
    }
    if (!requestedPath_.empty()) {
        // The error_code overload reports a failed file query as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(requestedPath_, ec)) {
            resolvedPath_ = requestedPath_;
            faceIndex_ = 0;
        } else {
            log::error("ui: the font file '" + requestedPath_ +
                       "' does not exist; looking for the system's Chinese font");
        }
    }
    // Reached with an empty path when none was requested or the requested file is missing. A file
    // that exists is kept even if it then fails to open; the system font does not replace it.
    if (resolvedPath_.empty()) {
        if (auto f = findCjkFont()) {
            resolvedPath_ = f->path;
            faceIndex_ = f->faceIndex;
        }
    }
    if (resolvedPath_.empty()) {
        log::error(
            "ui: no font with Chinese characters was found (install the Debian package fonts-wqy-microhei, "
            "or pass --font FILE): texts are not drawn");
        return false;
    }
    // A trial opening proves the file usable. The 32 binds nothing, since later calls resize the
    // same face.
    found_ = fontAt(32) != nullptr;
    if (!found_) {
        log::error("ui: the font '" + resolvedPath_ + "' cannot be opened (" + TTF_GetError() +
                   "); install the Debian package fonts-wqy-microhei: texts are not drawn");
    }
    return found_;
}

// Returns the shared face at the wanted size, or null when it cannot be opened or resized. The
// pointer stays owned by `font_`, and the next call with another size changes the face behind it.
TextRasterizer::Font* TextRasterizer::fontAt(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!font_) {
        auto font = std::make_unique<Font>();
        font->handle = TTF_OpenFontIndex(resolvedPath_.c_str(), pixelSize, faceIndex_);
        if (!font->handle) return nullptr;
        font->pixelSize = pixelSize;
        font_ = std::move(font);
    } else if (font_->pixelSize != pixelSize) {
        if (TTF_SetFontSize(font_->handle, pixelSize) != 0) {
            log::warn("ui: the font cannot be set to " + std::to_string(pixelSize) + " pixels (" +
                      TTF_GetError() + "); that text is not drawn");
            return nullptr;
        }
        font_->pixelSize = pixelSize;
    }
    return font_.get();
}

// Measures the string as a single line, with no wrapping and no splitting at '\n'.
Vec2 TextRasterizer::measure(const std::string& text, int pixelSize) {
    if (!available() || text.empty()) return {0, 0};
    Font* font = fontAt(pixelSize);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font->handle, text.c_str(), &w, &h) != 0) return {0, 0};
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::optional<RasterizedText> TextRasterizer::render(const std::vector<TextRun>& runs,
                                                     const TextLayout& layout) {
    if (!available()) return std::nullopt;
    Font* font = fontAt(layout.pixelSize);
    if (!font) return std::nullopt;
    TTF_Font* ttf = font->handle;

    std::string joined;
    std::vector<Glyph> glyphs;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        for (size_t i = 0; i < t.size();) {
            // The min keeps a sequence cut short at the end of a run from reaching past that run's
            // text.
            const size_t n = std::min(utf8Length(static_cast<unsigned char>(t[i])), t.size() - i);
            char32_t code = decode(std::string_view(t).substr(i, n));
            std::string_view bytes = std::string_view(t).substr(i, n);
            i += n;
            if (code == '\r') continue;
            if (code == '\t') {
                code = ' ';
                bytes = " ";
            }
            // `begin` is the joined length before the append, so this must come before `joined +=
            // bytes`.
            glyphs.push_back({joined.size(), bytes.size(), code, r});
            joined += bytes;
        }
    }
    if (glyphs.empty()) return std::nullopt;

    // Measures the whole byte range in one call rather than adding up single characters, so
    // kerning between them counts. Consecutive glyphs are contiguous in `joined`, which makes one
    // substr enough.
    auto widthOf = [&](size_t from, size_t to) {  // glyphs [from, to)
        if (to <= from) return 0;
        const std::string piece = joined.substr(
            glyphs[from].begin, glyphs[to - 1].begin + glyphs[to - 1].length - glyphs[from].begin);
        int w = 0, h = 0;
        TTF_SizeUTF8(ttf, piece.c_str(), &w, &h);
        return w;
    };

    // Lines as glyph ranges: hard breaks at '\n', soft ones where the box is too narrow.
    struct Line {
        size_t from, to;
        int width;
    };
    std::vector<Line> lines;
    // Rounded down, so a box 100.7 wide wraps at 100 and a line never counts on the partial pixel.
    const int boxWidth = static_cast<int>(std::floor(layout.box.x));
    auto emit = [&](size_t from, size_t to) {
        while (to > from && glyphs[to - 1].code == ' ') --to;  // trailing spaces do not count for alignment
        lines.push_back({from, to, widthOf(from, to)});
    };
    // Needs j >= 1, as it looks at the glyph before j; the wrap loop asks only when j > start.
    auto canBreakBefore = [&](size_t j) {
        const char32_t a = glyphs[j - 1].code, b = glyphs[j].code;
        return a == ' ' || b == ' ' || breaksAnywhere(a) || breaksAnywhere(b);
    };
    // The `<=` gives text ending in '\n' its empty last line: "A\n" has 2 glyphs, and p = 2 still
    // emits one. So `lines` is never empty below.
    for (size_t p = 0; p <= glyphs.size();) {
        size_t q = p;
        while (q < glyphs.size() && glyphs[q].code != '\n') ++q;
        if (!layout.wrap || boxWidth <= 0) {
            emit(p, q);
        } else {
            // Greedy wrapping. With "AB CD", 10 pixels a glyph and a box of 40, glyph 4 overflows
            // at 50; the last break is 3, so "AB " is emitted, trimmed to "AB", and "CD" starts
            // the next line.
            for (size_t start = p;;) {
                size_t j = start, lastBreak = start;
                for (; j < q; ++j) {
                    // Recorded before the width test, so a break right before the overflowing
                    // glyph counts. The `j > start` tests leave at least one glyph on each line;
                    // without them a box narrower than a glyph would loop forever.
                    if (j > start && canBreakBefore(j)) lastBreak = j;
                    if (j > start && widthOf(start, j + 1) > boxWidth) break;
                }
                if (j >= q) {
                    emit(start, q);
                    break;
                }
                // Glyph j does not fit: end at the last break, or mid-word when the word alone is too wide.
                const size_t cut = lastBreak > start ? lastBreak : j;
                emit(start, cut);
                start = cut;
                while (start < q && glyphs[start].code == ' ') ++start;
                // Only spaces were left, so no extra empty line is made.
                if (start >= q) break;
            }
        }
        p = q + 1;
    }

    const int lineSkip = std::max(1, TTF_FontLineSkip(ttf));
    const int blockHeight = lineSkip * static_cast<int>(lines.size());
    const float boxW = std::max(0.0f, layout.box.x), boxH = std::max(0.0f, layout.box.y);
    // Relies on the order of TextAnchor: MiddleRight is 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
    const int column = static_cast<int>(layout.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(layout.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // Goes negative when a line is wider than the box: a centred line of 140 in a box of 100
    // starts at -20 and spills over equally on both sides.
    auto lineX = [&](int width) {
        return column == 0 ? 0.0f : column == 1 ? (boxW - width) * 0.5f : boxW - width;
    };
    const float blockTop = row == 0 ? 0.0f : row == 1 ? (boxH - blockHeight) * 0.5f : boxH - blockHeight;

    // The texture spans only the lines' extent, not the box. Flooring here and again for x0 keeps
    // each line on whole pixels.
    float minX = 1e30f, maxX = -1e30f;
    for (const Line& l : lines) {
        minX = std::min(minX, std::floor(lineX(l.width)));
        maxX = std::max(maxX, std::floor(lineX(l.width)) + l.width);
    }
    const int texW = std::clamp(static_cast<int>(maxX - minX), 1, kMaxTextureSide);
    const int texH = std::clamp(blockHeight, 1, kMaxTextureSide);
    std::vector<uint8_t> rgba(static_cast<size_t>(texW) * texH * 4, 0);
    bool inked = false;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const int x0 = static_cast<int>(std::floor(lineX(l.width)) - minX);
        const int y0 = static_cast<int>(li) * lineSkip;
        for (size_t from = l.from; from < l.to;) {
            size_t to = from;
            while (to < l.to && glyphs[to].run == glyphs[from].run) ++to;
            const std::string piece = joined.substr(
                glyphs[from].begin, glyphs[to - 1].begin + glyphs[to - 1].length - glyphs[from].begin);
            // Measured from the line's start, so a run begins where the text before it ends.
            const int x = x0 + widthOf(l.from, from);
            const Color c = runs[glyphs[from].run].color;
            // Advanced before the `continue`s below; otherwise a piece that fails to render would
            // be tried forever.
            from = to;
            // Rendered in white because only the alpha is used, as coverage; the run's colour is
            // applied in the copy.
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, piece.c_str(), SDL_Color{255, 255, 255, 255});
            if (!rendered) continue;
            // RGBA32 means the bytes R, G, B, A in memory on any byte order, so offset 3 is the
            // alpha.
            SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(rendered);
            if (!surface) continue;
            SDL_LockSurface(surface);
            const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
            for (int sy = 0; sy < surface->h; ++sy) {
                const int ty = y0 + sy;
                if (ty < 0 || ty >= texH) continue;
                for (int sx = 0; sx < surface->w; ++sx) {
                    const int tx = x + sx;
                    if (tx < 0 || tx >= texW) continue;
                    const uint8_t coverage = pixels[sy * surface->pitch + sx * 4 + 3];
                    if (coverage == 0) continue;
                    uint8_t* out = &rgba[(static_cast<size_t>(ty) * texW + tx) * 4];
                    // Coverage times the run's alpha: 200 at 0.5 gives 100. The colour channels
                    // are stored unscaled, so the pixels are not premultiplied.
                    const auto alpha =
                        static_cast<uint8_t>(std::lround(coverage * std::clamp(c.a, 0.0f, 1.0f)));
                    if (alpha < out[3]) continue;  // overlapping glyph edges: keep the stronger one
                    out[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
                    out[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
                    out[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
                    out[3] = alpha;
                    inked = true;
                }
            }
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
        }
    }
    // Text made only of spaces and line breaks ends here.
    if (!inked) return std::nullopt;

    // The offset measures up from the box's bottom: box height 100, blockTop 30 and texture height
    // 40 put the lower edge at 30.
    RasterizedText out;
    out.texture = Texture::fromPixels(texW, texH, std::move(rgba));
    out.texture->name = "text";
    // The box's top is at y = boxH (y up); the block starts blockTop below it.
    out.offset = {minX, boxH - blockTop - static_cast<float>(texH)};
    return out;
}

}  // namespace engine
