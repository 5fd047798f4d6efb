// The local ad service's card and banner, drawn with the interface module on canvases above the game's. The
// objects are kept alive across scene loads, made on first use and hidden (not destroyed) between shows.
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/services/local/ad_surface.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace engine {
namespace {

constexpr int kCardSortingOrder = 32000;    // above every canvas of the game
constexpr int kBannerSortingOrder = 31000;  // above the game, below the card
constexpr float kBannerHeight = 160;        // canvas units

// Placing the root in the keep-alive scene is what lets the card and banner survive a scene load,
// so they need building only once.
GameObject* makeRootCanvas(const char* name, int sortingOrder) {
    GameObject* root = GameObject::create(name, Engine::current().scenes().keepAliveScene());
    root->addComponent<RectTransform>()->fillParent();
    root->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

Text* addLabel(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, int fontSize,
               Color color) {
    RectTransform* rect = createRect(name, parent, anchor, position, size);
    auto* text = rect->gameObject()->addComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

class InterfaceAdSurface final : public AdSurface {
  public:
    // Nothing else in this class destroys the objects, and the button listeners hold a pointer to
    // this surface, so the card must not outlive it.
    ~InterfaceAdSurface() override {
        if (card_) destroy(card_.get());
        if (banner_) destroy(banner_.get());
    }

    // The card is built on the first call and reused afterwards. The button listeners are attached
    // once and read the stored callbacks at each press, so replacing the two members is enough for
    // a new show. The countdown text and the close button are not touched here; updateCard() sets
    // them.
    void showCard(const std::string& title, std::function<void()> onClose,
                  std::function<void()> onClick) override {
        if (!card_) buildCard();
        onClose_ = std::move(onClose);
        onClick_ = std::move(onClick);
        if (title_) title_->text = title;
        card_->setActive(true);
    }

    void updateCard(const std::string& caption, bool closable) override {
        if (countdown_) countdown_->text = caption;
        // The state is compared first, so calls that repeat the same value do not activate or
        // deactivate the button again.
        if (close_ && close_->activeSelf() != closable) close_->setActive(closable);
    }

    // Only hides: the objects and the stored callbacks stay until the next showCard() replaces the
    // callbacks. Before the first show there is nothing to hide.
    void hideCard() override {
        if (card_) card_->setActive(false);
    }

    void showBanner(bool bottom, Color background, const std::string& caption) override {
        if (!banner_) buildBanner();
        if (auto* rect = strip_ ? RectTransform::of(*strip_) : nullptr) {
            // Anchors and pivot share one edge value. At the bottom it is 0, so the strip stands
            // on the lower edge and reaches 160 units up; at the top it is 1, so it hangs 160
            // units down from the upper edge.
            const float edge = bottom ? 0.0f : 1.0f;
            rect->anchorMin = {0, edge};
            rect->anchorMax = {1, edge};
            rect->pivot = {0.5f, edge};
            rect->anchoredPosition = {0, 0};
            // The anchors run from 0 to 1 across the parent, so a width difference of 0 means full
            // width, whatever the screen size.
            rect->sizeDelta = {0, kBannerHeight};
        }
        if (backdrop_) backdrop_->color = background;
        if (bannerCaption_) bannerCaption_->text = caption;
        // Activated last, after position, colour and caption are in place, so the banner does not
        // appear with the values of an earlier show.
        banner_->setActive(true);
    }

    void hideBanner() override {
        if (banner_) banner_->setActive(false);
    }

  private:
    // Builds the card with its root inactive; showCard() fills in the title and switches it on.
    void buildCard() {
        GameObject* root = makeRootCanvas("AdCard", kCardSortingOrder);
        card_ = root;
        // The body covers the whole screen and takes every press, so nothing of the game reacts under it.
        RectTransform* body = createStretchedRect("AdCardBody", root->transform());
        body->gameObject()->addComponent<Image>()->color = {0.08f, 0.09f, 0.12f, 0.97f};
        body->gameObject()->addComponent<Button>()->onClick.addListener([this] {
            if (onClick_) onClick_();
        });
        // Anchored to the middle of the top edge and moved 220 units down from it.
        title_ = addLabel("AdCardTitle", root->transform(), {0.5f, 1.0f}, {0, -220}, {900, 120}, 56,
                          Color::white());
        countdown_ = addLabel("AdCardCountdown", root->transform(), {0.5f, 0.5f}, {0, 0}, {600, 300}, 160,
                              {1, 0.85f, 0.2f, 1});
        // Anchored to the top right corner and moved 90 units inwards on both axes.
        RectTransform* close = createRect("AdCardClose", root->transform(), {1, 1}, {-90, -90}, {140, 140});
        close->gameObject()->addComponent<Image>()->color = {0.9f, 0.9f, 0.9f, 1};
        close->gameObject()->addComponent<Button>()->onClick.addListener([this] {
            if (onClose_) onClose_();
        });
        // Assigned as a string, not a literal: GCC 12 misreads the inlined literal copy as an overlap.
        addLabel("AdCardCloseLabel", close->transform(), {0.5f, 0.5f}, {0, 0}, {140, 140}, 72, Color::black())
            ->text = std::string(1, 'X');
        close_ = close->gameObject();
        // A new card starts without a way to close it; updateCard() shows the button once the
        // caller says the card is closable.
        close->gameObject()->setActive(false);
        root->setActive(false);
    }

    void buildBanner() {
        GameObject* root = makeRootCanvas("AdBanner", kBannerSortingOrder);
        banner_ = root;
        // Position and size are only starting values: showBanner() sets the anchors, pivot, offset
        // and size again on each show, and stretches the strip across the full width.
        RectTransform* strip =
            createRect("AdBannerStrip", root->transform(), {0.5f, 0}, {0, 0}, {1080, kBannerHeight});
        strip_ = strip->gameObject();
        backdrop_ = strip->gameObject()->addComponent<Image>();
        // The heights follow from the strip's 160 units: 140 for this panel and 130 for the
        // caption inside it, so changing kBannerHeight resizes all three together.
        RectTransform* creative = createRect("AdBannerCreative", strip->transform(), {0.5f, 0.5f}, {0, 0},
                                             {1000, kBannerHeight - 20});
        creative->gameObject()->addComponent<Image>()->color = {0.95f, 0.95f, 0.85f, 1};
        bannerCaption_ = addLabel("AdBannerCaption", creative->transform(), {0.5f, 0.5f}, {0, 0},
                                  {980, kBannerHeight - 30}, 44, {0.2f, 0.2f, 0.25f, 1});
    }

    // Empty until the matching build method has run, so the methods test these references before
    // use.
    Ref<GameObject> card_;
    Ref<GameObject> close_;
    Ref<Text> title_;
    Ref<Text> countdown_;
    Ref<GameObject> banner_;
    Ref<GameObject> strip_;
    Ref<Image> backdrop_;
    Ref<Text> bannerCaption_;
    std::function<void()> onClose_;
    std::function<void()> onClick_;
};

}  // namespace

// Creates no scene objects yet; these are made on the first show, which is when a current engine
// is needed.
std::unique_ptr<AdSurface> makeInterfaceAdSurface() {
    return std::make_unique<InterfaceAdSurface>();
}

}  // namespace engine
