#include "platform/ui/ui_system.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_element.h"

static_assert(engine::UiSystem::kOrder < engine::RenderSystem::kOrder, "the interface fills its list first");

namespace engine {
namespace {

constexpr int kInterfacePriority = 0;  // the world's taps come at 100

// Where a canvas's own rectangle is: the whole screen for a root canvas, else laid out in its parent.
RectPlacement canvasPlacement(const Canvas& canvas) {
    if (const RectTransform* rt = RectTransform::of(*canvas.gameObject())) return rt->placement();
    const float s = canvas.scaleFactor();
    const Vec2 size = canvas.size();
    // Without a RectTransform the rectangle starts at the screen's bottom-left corner and is only
    // scaled: size (800, 600) with s = 2 puts the far corner at pixel (1600, 1200).
    return {{0, 0, size.x, size.y}, Affine2::scale({s, s})};
}

// What a component type is to the interface. Looked up by the type's identity (a pointer compare) and
// remembered, because every element of every canvas is inspected each frame and casts are slow. The facts
// are the same in every engine, so they are shared; each lookup hands out a copy, never a reference into
// the growing list.
struct TypeRoles {
    const std::type_info* type = nullptr;
    bool transform = false, rect = false, canvas = false, button = false, receiver = false, graphic = false,
         paintable = false;
};

TypeRoles rolesOf(const Component& c) {
    static std::vector<TypeRoles> known;
    // typeid on a reference gives the object's most derived type, so two subclasses of Graphic get
    // separate entries. A second type_info for the same type would only add another entry with
    // equal flags.
    const std::type_info* type = &typeid(c);
    for (const TypeRoles& r : known)
        if (r.type == type) return r;
    TypeRoles r;
    r.type = type;
    // The casts run once per entry; later lookups of the type end in the loop above.
    r.transform = dynamic_cast<const Transform*>(&c) != nullptr;
    r.rect = dynamic_cast<const RectTransform*>(&c) != nullptr;
    r.canvas = dynamic_cast<const Canvas*>(&c) != nullptr;
    r.button = dynamic_cast<const Button*>(&c) != nullptr;
    r.receiver = dynamic_cast<const PointerReceiver*>(&c) != nullptr;
    r.graphic = dynamic_cast<const Graphic*>(&c) != nullptr;
    r.paintable = dynamic_cast<const UiPaintable*>(&c) != nullptr;
    known.push_back(r);
    return r;
}

// What one object is to the interface, found in one pass over its components.
struct Element {
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;  // enabled
    const Button* button = nullptr;  // enabled
    bool takesPresses = false;       // a picture with raycastTarget, or a pointer receiver
    bool paints = false;
};

// Dead components are ignored. The first RectTransform counts, while of several enabled canvases
// or buttons the last one does.
Element inspect(const GameObject& g) {
    Element e;
    for (const auto& owned : g.components()) {
        const Component* c = owned.get();
        if (!c->alive()) continue;
        const TypeRoles r = rolesOf(*c);
        if (r.transform) continue;
        if (r.rect) {
            if (!e.rect) e.rect = static_cast<const RectTransform*>(c);
            continue;
        }
        // Tested after the transform branches, so a rectangle takes part in layout without being
        // asked whether it is enabled.
        if (!c->enabled()) continue;
        if (r.canvas) e.canvas = static_cast<const Canvas*>(c);
        if (r.button) e.button = static_cast<const Button*>(c);
        // The static_casts in this loop are valid because each flag was set by a dynamic_cast on
        // an object of the same exact type.
        if (r.receiver || (r.graphic && static_cast<const Graphic*>(c)->raycastTarget)) e.takesPresses = true;
        e.paints = e.paints || r.paintable;
    }
    return e;
}

// Walks a canvas's tree in drawing order. `visit(object, element, placement, tint)` sees every active
// object; a nested enabled canvas is skipped (it is drawn as a canvas of its own). With `pressedLook` a held
// or disabled button's tint and scale apply to it and its children.
template <class Visit>
void walkCanvas(const Canvas& canvas, bool pressedLook, Visit&& visit) {
    struct Walker {
        bool pressedLook;
        Visit& visit;
        void walk(const GameObject& g, const RectPlacement& parent, Color tint, bool isRoot) {
            // Returning here drops the whole branch, so the children of an inactive object are not
            // visited either.
            if (!g.activeInHierarchy()) return;
            const Element e = inspect(g);
            // The root is exempt because it carries the canvas being walked. A nested canvas that
            // is disabled leaves e.canvas null and is walked like a plain object.
            if (!isRoot && e.canvas) return;
            // An object without a RectTransform passes its parent's placement on to its own
            // children unchanged.
            RectPlacement here = isRoot ? parent : e.rect ? e.rect->placementIn(parent) : parent;
            if (pressedLook && e.button) {
                tint = tinted(tint, e.button->currentTint());
                if (const float s = e.button->currentScale(); s != 1.0f) {
                    // Scales about the centre in screen pixels; the rightmost map acts first. With
                    // the centre at (100, 50) and s = 0.9, a point that toScreen puts at (110, 50)
                    // moves to (109, 50), while the centre stays where it is.
                    const Vec2 c = here.toScreen.apply(here.rect.center());
                    here.toScreen = Affine2::translation(c) * Affine2::scale({s, s}) *
                                    Affine2::translation(-c) * here.toScreen;
                }
            }
            visit(g, e, here, tint);
            // The tint and placement are this call's own, so a button's look reaches its
            // descendants but not its siblings.
            for (const auto& child : g.children()) walk(*child, here, tint, false);
        }
    };
    Walker w{pressedLook, visit};
    w.walk(*canvas.gameObject(), canvasPlacement(canvas), Color::white(), true);
}

// The first live, enabled receiver in component order wins when an object has several.
PointerReceiver* receiverOf(const GameObject& g) {
    for (const auto& c : g.components())
        if (auto* r = dynamic_cast<PointerReceiver*>(c.get()); r && r->alive() && r->enabled()) return r;
    return nullptr;
}

}  // namespace

UiSystem::UiSystem() {
    Engine& e = Engine::current();
    e.ensureSystem<RenderSystem>();  // made now, never in the middle of a frame phase
    e.input().addPointerHandler(kInterfacePriority,
                                [this](const PointerEvent& event) { return handlePointer(event); });
    // An object that is inactive, has no RectTransform or lies in no canvas yields nullopt, so no
    // position is given for something that is not laid out on screen.
    e.input().addObjectLocator([](GameObject& g) -> std::optional<Vec2> {
        const RectTransform* rt = RectTransform::of(g);
        if (!rt || !g.activeInHierarchy() || !rt->canvas()) return std::nullopt;
        return rt->screenCenter();
    });
}

UiSystem::~UiSystem() = default;

void UiSystem::shutdown() {
    canvases_.clear();
    pressed_.reset();
    ownList_.clear();
}

void UiSystem::addCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps its first place, which matters because position in this list
    // breaks ties between equal sorting orders.
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.push_back(&canvas);
    updateCanvasMapping();
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // References to canvases that no longer exist are swept out in the same pass. The mapping is
    // renewed afterwards because the removed canvas may have been the one it was taken from.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
    updateCanvasMapping();
}

std::vector<Canvas*> UiSystem::canvases() const {
    struct Entry {
        Canvas* canvas;
        int rootOrder;
        size_t rootIndex;
        bool nested;
        size_t index;
    };
    auto indexOf = [&](const Canvas* c) {
        for (size_t i = 0; i < canvases_.size(); ++i)
            if (canvases_[i].get() == c) return i;
        return canvases_.size();
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const Canvas* root = c->sortingCanvas();
        entries.push_back({c, root->sortingOrder, root == c ? i : indexOf(root), root != c, i});
    }
    // Root canvases (and nested ones that sort as roots) by sorting order; any other nested canvas right
    // after its root's tree, by its own order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.rootOrder, a.rootIndex, a.nested, a.canvas->sortingOrder, a.index) <
               std::tie(b.rootOrder, b.rootIndex, b.nested, b.canvas->sortingOrder, b.index);
    });
    std::vector<Canvas*> out;
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

void UiSystem::updateCanvasMapping() {
    Engine& e = Engine::current();
    // The first root canvas in enabling order supplies the mapping, whatever its sorting order;
    // the return in the loop leaves the others out.
    for (const auto& c : canvases_) {
        if (!c || !c->isRootCanvas()) continue;
        // The mapping keeps copies of the canvas's settings, so it outlives the canvas safely.
        const Vec2 reference = c->referenceResolution;
        const CanvasScaleMode mode = c->scaleMode;
        const float match = c->matchWidthOrHeight;
        Engine* engine = &e;
        // The screen size is read at each call, so a resized window is followed. The canvas
        // settings are the copies taken here and are renewed when a canvas is next added or
        // removed.
        auto scale = [engine, reference, mode, match] {
            return canvasScaleFactor(
                {static_cast<float>(engine->screenWidth()), static_cast<float>(engine->screenHeight())},
                reference, mode, match);
        };
        e.setCanvasMapping([scale](Vec2 canvas) { return canvas * scale(); },
                           [scale](Vec2 screen) { return screen / scale(); });
        return;
    }
    // With no root canvas left, empty functions replace a mapping that would otherwise keep using
    // the settings of a canvas that is gone.
    e.setCanvasMapping({}, {});
}

std::optional<UiSystem::Hit> UiSystem::hitTest(Vec2 screen) const {
    const std::vector<Canvas*> ordered = canvases();
    for (auto canvas = ordered.rbegin(); canvas != ordered.rend(); ++canvas) {
        // Drawing order, then searched from the top.
        std::vector<std::pair<const GameObject*, RectPlacement>> candidates;
        // The pressed look is off here, so a held button that is drawn smaller keeps its full hit
        // area and a release near its edge still counts.
        walkCanvas(**canvas, false,
                   [&](const GameObject& g, const Element& e, const RectPlacement& p, Color) {
                       if (e.rect && e.takesPresses) candidates.emplace_back(&g, p);
                   });
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
            const RectPlacement& p = it->second;
            // The first candidate that contains the point ends the search, even if no receiver is
            // found for it: a picture with raycastTarget shields whatever lies below.
            if (!p.contains(screen)) continue;
            Hit hit{const_cast<GameObject*>(it->first), nullptr};
            const GameObject* top = (*canvas)->gameObject();
            // Climbs from the hit object to the nearest receiver. The canvas's own object is still
            // asked, but nothing above it.
            for (const GameObject* g = it->first; g; g = g->parent()) {
                if ((hit.receiver = receiverOf(*g))) break;
                if (g == top) break;
            }
            return hit;
        }
    }
    return std::nullopt;
}

GameObject* UiSystem::raycast(Vec2 screen) const {
    auto hit = hitTest(screen);
    return hit ? hit->object : nullptr;
}

PointerReceiver* UiSystem::receiverAt(Vec2 screen) const {
    auto hit = hitTest(screen);
    return hit ? hit->receiver : nullptr;
}

bool UiSystem::handlePointer(const PointerEvent& event) {
    if (event.phase == PointerEvent::Phase::Down) {
        auto hit = hitTest(event.screen);
        if (!hit) return false;
        // Kept apart from pressed_, because a press on a picture without a receiver is taken too
        // and its release must not reach the world.
        pressTaken_ = true;
        pressed_ = hit->receiver;
        if (hit->receiver) hit->receiver->pointerPressed(event.screen);
        return true;
    }
    // A phase other than Down is treated as the end of the press.
    if (!pressTaken_) return false;  // the world took this press, so it takes the release
    pressTaken_ = false;
    PointerReceiver* receiver = pressed_.get();
    // Cleared before the call, so the press is already over when the receiver reacts to it.
    pressed_.reset();
    if (receiver) {
        auto hit = hitTest(event.screen);
        // Receivers are compared, not objects: pressing a button's label and releasing on its
        // picture is still over the button.
        receiver->pointerReleased(event.screen, hit && hit->receiver == receiver);
    }
    return true;
}

bool UiSystem::rasterizesText() const {
    // A forced setting wins over the check of the render backend.
    if (rasterizeOverride_) return *rasterizeOverride_;
    RenderSystem* renderer = Engine::current().system<RenderSystem>();
    return renderer && renderer->backend().name() != "null";
}

UiDrawList& UiSystem::targetList() {
    RenderSystem* renderer = Engine::current().system<RenderSystem>();
    return renderer ? renderer->uiDrawList() : ownList_;
}

const UiDrawList& UiSystem::drawList() const {
    return *lastList_;
}

void UiSystem::render() {
    Engine& e = Engine::current();
    if (e.input().keyDown("F1")) frameTimeShown_ = !frameTimeShown_;
    // The interface paints before the renderer draws: the count is the previous frame's.
    if (RenderSystem* renderer = e.system<RenderSystem>()) readout_.setDrawCalls(renderer->stats().drawCalls);
    readout_.addFrame(e.frameStats().lastSeconds());

    UiDrawList& list = targetList();
    lastList_ = &list;
    list.clear();
    TextRasterizer* text = rasterizesText() ? &rasterizer_ : nullptr;
    for (Canvas* canvas : canvases()) {
        UiPaintContext context;
        context.canvasScale = canvas->scaleFactor();
        context.sortKey = canvas->sortingCanvas()->sortingOrder;
        context.text = text;
        walkCanvas(*canvas, true,
                   [&](const GameObject& g, const Element& element, const RectPlacement& p, Color tint) {
                       if (!element.paints) return;
                       context.placement = p;
                       context.tint = tint;
                       for (const auto& c : g.components()) {
                           if (!c->alive() || !c->enabled() || !rolesOf(*c).paintable) continue;
                           dynamic_cast<UiPaintable*>(c.get())->paint(list, context);
                       }
                   });
    }
    if (frameTimeShown_)
        readout_.paint(list, text,
                       {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())});
}

}  // namespace engine
