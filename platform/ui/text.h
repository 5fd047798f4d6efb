#pragma once
// Text: a label drawn in its rectangle with the game's font.
//
// `text` may carry colour tags (rich_text.h) when `richText` is on. `fontSize` is in canvas units, so a label
// keeps its size relative to the layout on every screen. Lines wrap at the rectangle's width (at spaces, or
// between Chinese characters) and may spill over its height as `alignment` says.
// The picture is made through SDL2_ttf only while the UI system rasterises text (a real renderer is
// active, or a test asked for it); a headless run keeps the text and draws nothing. It is made again only
// when the text, font size, colour, alignment or the rectangle's size on screen changed: fading the colour's
// alpha or moving or scaling the label reuses it.
// A text takes no presses by default (raycastTarget false), so a label on a button never hides the button.
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_rasterizer.h"

namespace engine {

class Text final : public Graphic {
  public:
    Text() { raycastTarget = false; }
    explicit Text(std::string initial, int size = 40) : Text() {
        text = std::move(initial);
        fontSize = size;
    }

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;

    // The coloured runs the text shows (tags applied, or the whole text in `color` when richText is off).
    std::vector<TextRun> runs() const;
    // The picture of the last draw, null before one was made (or headless).
    const std::shared_ptr<Texture>& texture() const { return cache_.texture; }
    // How many times the picture was made (for checking the cache).
    int rasterizeCount() const { return rasterizeCount_; }

    void paint(UiDrawList& list, const UiPaintContext& context) override;

  private:
    struct CacheKey {
        std::string text;
        int pixelSize = 0;
        float r = 0, g = 0, b = 0;  // not alpha: a fade reuses the picture
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool richText = true, wrap = true;
        int boxW = 0, boxH = 0;
        friend bool operator==(const CacheKey&, const CacheKey&) = default;
    };
    CacheKey key_;
    bool hasKey_ = false;
    RasterizedText cache_;
    int rasterizeCount_ = 0;
};

}  // namespace engine
