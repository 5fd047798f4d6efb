// The loading curtain and the focus cover of the main scene, built in code.
#include <algorithm>

#include "platform/anim/one_clip_animation.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/easing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "shell/interface/focus_cover.h"
#include "shell/interface/pictures.h"
#include "shell/interface/screen_builders.h"
#include "shell/interface/ui_kit.h"
#include "shell/overlay/loading_ui.h"

namespace {

using engine::Color;
using kit::T;

// ---- Designer values of the curtain and the cover --------------------------------------------------------
// The closing clip ends well inside the 0.5 s the shell waits before a scene change; the opening clip ends
// inside the 0.75 s before the curtain hides itself.
constexpr float kCloseSeconds = 0.35f;
constexpr float kOpenSeconds = 0.5f;
constexpr int kCurtainSortingOrder = 100;  // above the menu, the overlay and any mini-game interface
constexpr int kCoverSortingOrder = 110;
constexpr float kCoverSeconds = 0.6f;
const Color kCurtainTop{0.36f, 0.24f, 0.78f, 1};
const Color kCurtainBottom{0.20f, 0.45f, 0.95f, 1};
const Color kCoverVeil{0.20f, 0.36f, 0.85f, 1};
// -----------------------------------------------------------------------------------------------------------

// The two halves of a curtain clip: each covers its half of the screen when `cover` is 1 and lies just off
// its edge when it is 0.
void PlaceHalves(engine::Transform& clipObject, float cover) {
    for (const char* name : {"Top", "Bottom"}) {
        engine::Transform* half = clipObject.find(name);
        engine::RectTransform* rect = half ? engine::RectTransform::of(*half->gameObject()) : nullptr;
        if (!rect) continue;
        const float height = rect->rect().height;
        const float away = name[0] == 'T' ? height : -height;
        rect->anchoredPosition.y = away * (1.0f - cover);
    }
}

// The closed curtain's picture and level grow in over the second half of the closing, so they are whole
// when the halves meet and never stand over the screen the curtain is about to hide.
void GrowPicture(engine::Transform& clipObject, float cover) {
    engine::Transform* curtain = clipObject.parent();
    engine::Transform* picture = curtain ? curtain->find("ObjBanh") : nullptr;
    if (!picture) return;
    const float grown = std::clamp((cover - 0.5f) * 2.0f, 0.0f, 1.0f);
    picture->setLocalScale({grown, grown, 1});
}

engine::TransformClip CurtainClip(bool closing, float seconds) {
    engine::TransformClip clip;
    clip.name = closing ? "ZoomIn" : "ZoomOut";
    clip.length = seconds;
    clip.apply = [closing, seconds](float time, engine::Transform& target) {
        const float t = seconds > 0 ? time / seconds : 1.0f;
        const float eased = engine::evaluate(closing ? engine::Ease::OutQuad : engine::Ease::InQuad, t);
        PlaceHalves(target, closing ? eased : 1.0f - eased);
        if (closing) GrowPicture(target, eased);
    };
    return clip;
}

// One clip object: two halves of the curtain, each a picture that takes presses while it covers the screen.
engine::OneClipAnimation* ClipObject(const char* name, engine::Transform* curtain, bool closing,
                                     float seconds) {
    engine::RectTransform* object = kit::Stretch(name, curtain);
    for (bool top : {true, false}) {
        engine::RectTransform* half = kit::Rect(top ? "Top" : "Bottom", T(object), {});
        half->anchorMin = {0, top ? 0.5f : 0.0f};
        half->anchorMax = {1, top ? 1.0f : 0.5f};
        half->pivot = {0.5f, top ? 0.0f : 1.0f};
        half->sizeDelta = {0, 0};
        auto* picture = half->gameObject()->addComponent<engine::Image>();
        picture->setTexture(top ? pictures::Gradient(kCurtainTop, kCurtainBottom)
                                : pictures::Gradient(kCurtainBottom, kCurtainTop));
    }
    auto* anim =
        object->gameObject()->addComponent<engine::OneClipAnimation>(CurtainClip(closing, seconds), false);
    return anim;
}

}  // namespace

LoadingUI* BuildLoadingCurtain(engine::Transform* canvas) {
    engine::GameObject* root = engine::createCanvas("LoadingUI", kCurtainSortingOrder, canvas);
    root->getComponent<engine::Canvas>()->overrideSorting = true;  // over every scene's canvas, not just ours
    auto* curtain = root->addComponent<LoadingUI>();
    curtain->AnimZoomIn = ClipObject("AnimZoomIn", T(root), true, kCloseSeconds);
    curtain->AnimZoomOut = ClipObject("AnimZoomOut", T(root), false, kOpenSeconds);
    engine::RectTransform* banh = kit::Rect("ObjBanh", T(root), {{0.5f, 0.5f}, {0, 80}, {380, 380}});
    kit::Icon("Picture", T(banh), {{0.5f, 0.5f}, {0, 0}, {380, 380}}, pictures::Bun());
    curtain->TxtLevel =
        kit::Label("TxtLevel", T(banh), {{0.5f, 0}, {0, -160}, {700, 120}}, "", 80, kit::colour::kWhite);
    curtain->ObjBanh = banh->gameObject();
    return curtain;
}

FocusCover* BuildFocusCover(engine::Transform* canvas) {
    engine::GameObject* root = engine::createCanvas("AnimFake", kCoverSortingOrder, canvas);
    root->getComponent<engine::Canvas>()->overrideSorting = true;
    auto* cover = root->addComponent<FocusCover>();
    cover->Length = kCoverSeconds;
    cover->Veil = kit::Cover("Veil", T(root), kCoverVeil);
    engine::Image* spinner =
        kit::Icon("Spinner", T(root), {{0.5f, 0.5f}, {0, 0}, {260, 260}}, pictures::Star());
    cover->Spinner = spinner->transform();
    root->setActive(false);
    return cover;
}
