// The page's text: the browser's own fonts (a Chinese one among them on every phone) drawn on a 2D canvas.
// Lines break as the window's do: at '\n', and where the box is too narrow, at spaces or between any two
// Chinese characters. No font file is downloaded with the page.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/ui/text_rasterizer.h"

// clang-format off
EM_JS(int, sa_text_render, (const char* runsJson, int pixelSize, float boxW, float boxH, int alignment,
                            int wrap, int measureOnly, int* sizeOut, float* placeOut), {
    var runs = JSON.parse(UTF8ToString(runsJson));
    var canvas = Module.textCanvas || (Module.textCanvas = document.createElement('canvas'));
    var ctx = canvas.getContext('2d', {willReadFrequently: true});
    var font = pixelSize + 'px "WenQuanYi Micro Hei", "Noto Sans CJK SC", "PingFang SC", "Microsoft YaHei", sans-serif';
    ctx.font = font;
    // (Escapes and non-ASCII letters do not survive the trip into the page's script: character codes instead.)
    var CR = String.fromCharCode(13), LF = String.fromCharCode(10), TAB = String.fromCharCode(9);
    var glyphs = [];
    runs.forEach(function(run, r) {
        // Iterating a string this way yields whole code points, so a character outside the basic
        // plane stays one glyph instead of two surrogate halves.
        for (var ch of run.t) {
            if (ch === CR) continue;
            glyphs.push({ch: ch === TAB ? ' ' : ch, run: r});
        }
    });
    if (!glyphs.length) return 0;
    var text = function(a, b) { var s = ""; for (var i = a; i < b; i++) s += glyphs[i].ch; return s; };
    var width = function(a, b) { return b <= a ? 0 : Math.ceil(ctx.measureText(text(a, b)).width); };
    var probe = ctx.measureText(String.fromCharCode(0x5173) + 'Hg');
    var ascent = Math.ceil(probe.fontBoundingBoxAscent || pixelSize * 0.9);
    var lineSkip = Math.max(1, ascent + Math.ceil(probe.fontBoundingBoxDescent || pixelSize * 0.3));
    if (measureOnly) {
        // `sizeOut` is a byte address, while HEAP32 is indexed in 4-byte words, hence the shift by
        // 2.
        HEAP32[sizeOut >> 2] = width(0, glyphs.length);
        HEAP32[(sizeOut >> 2) + 1] = lineSkip;
        // No buffer is allocated when measuring; measure() reads only the sizes written above.
        return 0;
    }
    var anywhere = function(c) {
        // The same ranges as breaksAnywhere() in text_rasterizer.cpp; change both together, or
        // lines will break differently in the page and in the window.
        c = c.codePointAt(0);
        return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
               (c >= 0xFF00 && c <= 0xFFEF);
    };
    var lines = [];
    var emit = function(a, b) {
        while (b > a && glyphs[b - 1].ch === ' ') --b;
        // The width is taken after trimming, so trailing spaces do not shift centred or
        // right-aligned lines.
        lines.push({from: a, to: b, width: width(a, b)});
    };
    var canBreakBefore = function(j) {
        var a = glyphs[j - 1].ch, b = glyphs[j].ch;
        return a === ' ' || b === ' ' || anywhere(a) || anywhere(b);
    };
    var boxWidth = Math.floor(boxW);
    for (var p = 0; p <= glyphs.length;) {
        // The outer loop runs while p <= length, so text ending in a line feed still gets its
        // empty last line.
        var q = p;
        while (q < glyphs.length && glyphs[q].ch !== LF) ++q;
        if (!wrap || boxWidth <= 0) {
            emit(p, q);
        } else {
            // Takes glyphs until one overflows, then cuts at the last allowed break, or before
            // that glyph if there was none. The `j > start` tests leave at least one glyph on a
            // line, so the loop always moves on.
            for (var start = p;;) {
                var j = start, lastBreak = start;
                for (; j < q; ++j) {
                    if (j > start && canBreakBefore(j)) lastBreak = j;
                    if (j > start && width(start, j + 1) > boxWidth) break;
                }
                if (j >= q) { emit(start, q); break; }
                var cut = lastBreak > start ? lastBreak : j;
                emit(start, cut);
                start = cut;
                while (start < q && glyphs[start].ch === ' ') ++start;
                // What remained was only spaces, which need no line of their own.
                if (start >= q) break;
            }
        }
        p = q + 1;
    }
    var blockHeight = lineSkip * lines.length;
    var column = alignment % 3, row = Math.floor(alignment / 3);
    var w = Math.max(0, boxW), h = Math.max(0, boxH);
    var lineX = function(lw) { return column === 0 ? 0 : column === 1 ? (w - lw) * 0.5 : w - lw; };
    var blockTop = row === 0 ? 0 : row === 1 ? (h - blockHeight) * 0.5 : h - blockHeight;
    var minX = 1e30, maxX = -1e30;
    lines.forEach(function(l) {
        minX = Math.min(minX, Math.floor(lineX(l.width)));
        // The canvas below takes just this extent. Resizing a canvas resets its 2D state, which is
        // why the font is set again before drawing.
        maxX = Math.max(maxX, Math.floor(lineX(l.width)) + l.width);
    });
    var texW = Math.min(4096, Math.max(1, maxX - minX)), texH = Math.min(4096, Math.max(1, blockHeight));
    canvas.width = texW;
    canvas.height = texH;
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.clearRect(0, 0, texW, texH);
    lines.forEach(function(l, li) {
        // Shifts the line from box coordinates to canvas coordinates, where the leftmost line
        // starts at 0.
        var x0 = Math.floor(lineX(l.width)) - minX;
        for (var from = l.from; from < l.to;) {
            var to = from;
            while (to < l.to && glyphs[to].run === glyphs[from].run) ++to;
            // Colour channels run from 0 to 1 and are scaled for CSS: 0.85 becomes 217. Alpha goes
            // through globalAlpha instead.
            var c = runs[glyphs[from].run].c;
            ctx.fillStyle = 'rgb(' + Math.round(c[0] * 255) + ',' + Math.round(c[1] * 255) + ',' +
                            Math.round(c[2] * 255) + ')';
            ctx.globalAlpha = Math.min(1, Math.max(0, c[3]));
            ctx.fillText(text(from, to), x0 + width(l.from, from), li * lineSkip + ascent);
            from = to;
        }
    });
    var pixels = ctx.getImageData(0, 0, texW, texH).data;
    var inked = false;
    for (var i = 3; i < pixels.length; i += 4) if (pixels[i]) { inked = true; break; }
    if (!inked) return 0;
    var buffer = _malloc(pixels.length);
    HEAPU8.set(pixels, buffer);
    HEAP32[sizeOut >> 2] = texW;
    HEAP32[(sizeOut >> 2) + 1] = texH;
    HEAPF32[placeOut >> 2] = minX;
    HEAPF32[(placeOut >> 2) + 1] = blockTop;
    return buffer;
});
// clang-format on

namespace engine {
namespace {

// Packs the runs for sa_text_render, which reads `t` as the text and `c` as red, green, blue and
// alpha.
std::string runsJson(const std::vector<TextRun>& runs) {
    // Starting from an array makes an empty list "[]"; a default json value would be null, on
    // which the script's forEach fails.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& run : runs)
        out.push_back({{"t", run.text}, {"c", {run.color.r, run.color.g, run.color.b, run.color.a}}});
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<FontFile> findCjkFont() {
    return std::nullopt;  // the browser picks its own Chinese font
}

// Empty, but it has to be a complete type where the destructor is defined, because `font_` is a
// unique_ptr to it.
struct TextRasterizer::Font {};

TextRasterizer::TextRasterizer(std::string fontPath) : requestedPath_(std::move(fontPath)) {}

TextRasterizer::~TextRasterizer() = default;

void TextRasterizer::closeFonts() {
    font_.reset();
}

// The path does not choose a font here; it only decides whether the first available() logs its
// note.
void TextRasterizer::setFontPath(std::string path) {
    requestedPath_ = std::move(path);
}

// True from the first call on, as no font has to be found. The members are filled in so that
// fontPath() has something to return.
bool TextRasterizer::available() {
    if (!looked_) {
        looked_ = found_ = true;
        ttfStarted_ = true;  // the browser's text drawing needs no start
        faceIndex_ = 0;
        resolvedPath_ = "the browser's fonts";
        if (!requestedPath_.empty()) log::info("ui: the page draws its texts with the browser's fonts");
    }
    return found_;
}

// There is no font handle here: measure() and render() pass the pixel size straight to
// sa_text_render.
TextRasterizer::Font* TextRasterizer::fontAt(int) {
    return nullptr;
}

Vec2 TextRasterizer::measure(const std::string& text, int pixelSize) {
    if (text.empty()) return {0, 0};
    // Zeroed because the script returns without writing them when no glyph is left, as for a text
    // of only '\r'.
    int size[2] = {0, 0};
    float place[2] = {0, 0};
    // The box, alignment and wrap are zero because the measuring branch returns before using them.
    // The size is held to 1..512, as in render().
    sa_text_render(runsJson({TextRun{text, {1, 1, 1, 1}}}).c_str(), std::clamp(pixelSize, 1, 512), 0, 0, 0, 0,
                   1, size, place);
    return {static_cast<float>(size[0]), static_cast<float>(size[1])};
}

std::optional<RasterizedText> TextRasterizer::render(const std::vector<TextRun>& runs,
                                                     const TextLayout& layout) {
    // Called for its one-time setup and log line; the result is always true.
    available();
    int size[2] = {0, 0};
    float place[2] = {0, 0};
    // The script returns the address of a malloc'ed RGBA buffer that this function must free. The
    // JSON temporary lives until the call has returned.
    auto* pixels = reinterpret_cast<uint8_t*>(sa_text_render(
        runsJson(runs).c_str(), std::clamp(layout.pixelSize, 1, 512), layout.box.x, layout.box.y,
        static_cast<int>(layout.alignment), layout.wrap ? 1 : 0, 0, size, place));
    // Zero means no glyphs or no visible pixel; no buffer was allocated then.
    if (!pixels) return std::nullopt;
    // Copies width * height * 4 bytes, 19200 for 120 by 40. This must come before the free.
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(size[0]) * size[1] * 4);
    std::free(pixels);
    // `place` holds the left edge and the distance down from the box's top. With a box 100 high, a
    // distance of 0 and a texture 40 high, the offset's y is 60.
    RasterizedText out;
    out.texture = Texture::fromPixels(size[0], size[1], std::move(rgba));
    out.texture->name = "text";
    // The box's top is at y = boxH (y up); the block starts blockTop below it.
    out.offset = {place[0], std::max(0.0f, layout.box.y) - place[1] - static_cast<float>(size[1])};
    return out;
}

}  // namespace engine
