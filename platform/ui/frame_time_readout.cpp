/*
 * Averages frame times over half-second windows into two lines of text and draws them on a dark
 * backing. addFrame rewrites the text when a window fills, and paint renders it to a texture again
 * only when the text or the pixel size has changed.
 */
#include "platform/ui/frame_time_readout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/render/ui_draw.h"
#include "platform/ui/text_rasterizer.h"

namespace engine {
namespace {

constexpr double kRefreshSeconds = 0.5;

}  // namespace

void FrameTimeReadout::addFrame(double seconds) {
    // Written as a negation so that NaN is rejected too; one bad sample would otherwise spoil the
    // whole window.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    windowSeconds_ += seconds;
    ++windowFrames_;
    if (windowSeconds_ < kRefreshSeconds) return;
    // 30 frames totalling 0.5 s average 0.01667 s, shown as "16.7 ms  60 fps".
    const double average = windowSeconds_ / windowFrames_;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms  %.0f fps", average * 1000.0, 1.0 / average);
    text_ = buffer;
    if (drawCalls_ >= 0) drawCallsText_ = std::to_string(drawCalls_) + " draw calls";
    windowSeconds_ = 0;
    windowFrames_ = 0;
}

void FrameTimeReadout::paint(UiDrawList& list, TextRasterizer* rasterizer, Vec2 screen) {
    if (!rasterizer) return;
    const int size = std::clamp(static_cast<int>(screen.y / 60.0f), 12, 48);
    const std::string shown = text_ + "\n" + drawCallsText_;
    // The key is stored before rendering, so a failed render is not retried until the text or size
    // changes.
    if (shown != paintedText_ || size != paintedSize_) {
        paintedText_ = shown;
        paintedSize_ = size;
        auto r = rasterizer->render({{shown, Color(0.6f, 1.0f, 0.6f, 1.0f)}},
                                    {size, {0, 0}, TextAnchor::UpperLeft, false});
        picture_ = r ? r->texture : nullptr;
    }
    if (!picture_) return;
    const float margin = static_cast<float>(size) * 0.4f;
    const Vec2 textSize(static_cast<float>(picture_->width()), static_cast<float>(picture_->height()));
    // Screen y grows upwards, so the top edge is at screen.y.
    const Vec2 topLeft(margin, screen.y - margin);
    UiQuad backing = UiQuad::rect({topLeft.x - margin * 0.5f, topLeft.y - textSize.y - margin * 0.25f},
                                  textSize + Vec2(margin, margin * 0.5f), Color(0, 0, 0, 0.55f));
    backing.sortKey = INT_MAX;
    list.add(backing);
    UiQuad label = UiQuad::rect({topLeft.x, topLeft.y - textSize.y}, textSize, Color::white(), picture_);
    label.sortKey = INT_MAX;
    list.add(label);
}

}  // namespace engine
