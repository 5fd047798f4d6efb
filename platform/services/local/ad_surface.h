#pragma once
// What the local ad service draws: the full-screen card and the banner strip. The drawing lives apart from
// the service's rules so the rules run (and are tested) without an interface.
#include <functional>
#include <memory>
#include <string>

#include "platform/math/types.h"

namespace engine {

class AdSurface {
  public:
    virtual ~AdSurface() = default;
    // A full-screen card above everything; `onClose` when its close control is tapped, `onClick` when its
    // body is.
    virtual void showCard(const std::string& title, std::function<void()> onClose,
                          std::function<void()> onClick) = 0;
    // The countdown caption ("" when over) and whether the close control shows.
    virtual void updateCard(const std::string& caption, bool closable) = 0;
    virtual void hideCard() = 0;
    // The banner strip at the bottom (or top) of the screen.
    virtual void showBanner(bool bottom, Color background, const std::string& caption) = 0;
    virtual void hideBanner() = 0;
};

// The card and the banner drawn with the interface module, on canvases kept alive above the game's.
std::unique_ptr<AdSurface> makeInterfaceAdSurface();

}  // namespace engine
