#pragma once
// Turns coloured text runs into a texture with the game's font (SDL2_ttf).
//
// The font is a CJK-capable one, because the game's texts are Chinese: a path given by the app (--font) or,
// without one, whatever fontconfig gives for "WenQuanYi Micro Hei" (lang zh-cn), as long as that font
// really covers Chinese. When there is none, one error line names the Debian package to install and every
// text is then skipped (never a crash). The font is looked for on first use, not at construction.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/texture.h"
#include "platform/ui/rich_text.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RasterizedText {
    std::shared_ptr<Texture> texture;
    // Where the texture's bottom-left corner lies, in pixels from the box's bottom-left corner (text that
    // does not fit spills over the box as its alignment says).
    Vec2 offset{0, 0};
};

struct TextLayout {
    int pixelSize = 32;  // font size in screen pixels
    Vec2 box{0, 0};      // the box in screen pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines that are wider than the box (at spaces, or between CJK characters)
};

// Where to find the font: fontconfig's answer for the CJK family, or the given path when it is not empty.
// Empty when no usable font is installed.
struct FontFile {
    std::string path;
    int faceIndex = 0;  // a face inside a collection (.ttc)
};
std::optional<FontFile> findCjkFont();

class TextRasterizer {
  public:
    explicit TextRasterizer(std::string fontPath = {});
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Uses this font file from now on (empty: look it up through fontconfig).
    void setFontPath(std::string path);
    // True once a font is open (looks it up the first time; logs once when there is none).
    bool available();
    // The font file in use, when there is one.
    const std::string& fontPath() const { return resolvedPath_; }

    // The runs laid out in the box; empty when there is no font or nothing to show.
    std::optional<RasterizedText> render(const std::vector<TextRun>& runs, const TextLayout& layout);
    // The size of one line of `text` in pixels at `pixelSize`, {0, 0} without a font.
    Vec2 measure(const std::string& text, int pixelSize);

  private:
    struct Font;
    Font* fontAt(int pixelSize);
    void closeFonts();

    std::string requestedPath_;
    std::string resolvedPath_;
    int faceIndex_ = 0;
    bool looked_ = false;
    bool found_ = false;
    bool ttfStarted_ = false;
    // One face of the font, resized to each text's size: a face per size would load the font again.
    std::unique_ptr<Font> font_;
};

}  // namespace engine
