/*
 * Runs tweens and builds the ready-made ones. The builders in tween:: pass a start and an apply
 * function to make(), which puts them in an Entry, hands it to the TweenSystem and returns a Tween
 * that holds only the id. Handles look the entry up by that id on each call, so one that outlives
 * its tween does nothing. Once the delay has passed, animate() runs start once, then apply with
 * the eased progress each frame, and at the end the completion callback. Finished or killed
 * entries are only marked done until animate() removes them.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/tween/tween_system.h"

namespace engine {

// ---- the system ----

uint64_t TweenSystem::add(std::unique_ptr<Entry> entry) {
    entry->id = nextId_++;
    const uint64_t id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
}

// Skips done entries that still wait for removal, so a handle goes inactive at once. Ids start at
// 1, so a default Tween with id 0 matches nothing.
TweenSystem::Entry* TweenSystem::find(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->done) return e.get();
    return nullptr;
}

void TweenSystem::finish(Entry& e) {
    // Marked done before the callback runs, so a callback that kills its own tween or asks
    // isTweening() no longer finds it.
    e.done = true;
    if (e.completed) {
        auto callback = std::move(e.completed);
        callback();
    }
}

void TweenSystem::kill(Entry& e, bool complete) {
    if (e.done) return;
    if (!complete) {
        e.done = true;
        return;
    }
    // A tween still in its delay has not captured its start value, and for moveAxisBy not its end
    // either, so start must run before the jump.
    if (!e.started && e.start) e.start();
    e.started = true;
    // Full progress is written directly, without the easing curve.
    if (!e.hasTarget || e.target) e.apply(1.0f);
    finish(e);
}

int TweenSystem::killAll(const Object* target, bool complete) {
    int count = 0;
    // Goes by index and rereads the size because a completion callback may add tweens, which could
    // invalidate iterators.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.done || !e.hasTarget || e.target.get() != target) continue;
        kill(e, complete);
        ++count;
    }
    return count;
}

bool TweenSystem::isTweening(const Object* target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->done && e->hasTarget && e->target.get() == target; });
}

int TweenSystem::activeCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

void TweenSystem::animate(float dt) {
    // Tweens made by a completion callback start on the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.done) continue;
        if (e.hasTarget && !e.target) {
            e.done = true;  // its object is gone: end silently
            continue;
        }
        // Counts the delay too, so time beyond it is not lost: with a 0.2 s delay and a first step
        // of 0.3 s, the tween starts 0.1 s in.
        e.elapsed += dt;
        if (e.elapsed < e.delay) continue;
        if (!e.started) {
            e.started = true;
            if (e.start) e.start();
        }
        // With delay 0.2, duration 0.5 and elapsed 0.45, progress is 0.25 / 0.5 = 0.5. A zero or
        // negative duration ends on the first frame past the delay.
        const float progress = e.duration <= 0 ? 1.0f : std::min(1.0f, (e.elapsed - e.delay) / e.duration);
        e.apply(evaluate(e.ease, progress));
        if (e.updated) e.updated();
        if (progress >= 1.0f) finish(e);
    }
    // Removal waits until here because callbacks run inside the loop above and must not shift
    // entries under its index.
    std::erase_if(entries_, [](const auto& e) { return e->done; });
}

// ---- handles ----

namespace {

TweenSystem& tweens() {
    return Engine::current().ensureSystem<TweenSystem>();
}

// Looks the system up without asking for it to be made, so a handle may be used when there is no
// engine or no tween system.
TweenSystem::Entry* entryOf(uint64_t id) {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    TweenSystem* s = e->system<TweenSystem>();
    return s ? s->find(id) : nullptr;
}

Tween make(const Object* target, float duration, std::function<void()> start,
           std::function<void(float)> apply) {
    auto entry = std::make_unique<TweenSystem::Entry>();
    entry->target = const_cast<Object*>(target);
    // An empty Ref alone cannot tell a tween that never had a target from one whose target is
    // gone; only the latter ends early.
    entry->hasTarget = target != nullptr;
    entry->duration = duration;
    entry->start = std::move(start);
    entry->apply = std::move(apply);
    return Tween(tweens().add(std::move(entry)));
}

// Transform tweens only touch the transform while it is alive (the system checks the Ref first).
struct Span3 {
    Vec3 from{0}, to{0};
};

}  // namespace

Tween& Tween::setDelay(float seconds) {
    // A negative delay would start the tween partway through. A change while it runs shifts its
    // progress, which is elapsed minus delay.
    if (auto* e = entryOf(id_)) e->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::setEase(Ease ease) {
    if (auto* e = entryOf(id_)) e->ease = ease;
    return *this;
}
Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* e = entryOf(id_)) e->completed = std::move(callback);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> callback) {
    if (auto* e = entryOf(id_)) e->updated = std::move(callback);
    return *this;
}
void Tween::kill(bool complete) {
    if (auto* e = entryOf(id_)) tweens().kill(*e, complete);
}
bool Tween::isActive() const {
    return entryOf(id_) != nullptr;
}

namespace tween {

Tween moveTo(Transform* t, Vec3 position, float duration) {
    // Start and apply are separate closures, so the span lives on the heap, shared by both: start
    // fills `from` and apply reads it each frame.
    auto span = std::make_shared<Span3>();
    span->to = position;
    return make(
        t, duration, [t, span] { span->from = t->position(); },
        [t, span](float k) { t->setPosition(lerpUnclamped(span->from, span->to, k)); });
}

Tween localMoveTo(Transform* t, Vec3 position, float duration) {
    auto span = std::make_shared<Span3>();
    span->to = position;
    return make(
        t, duration, [t, span] { span->from = t->localPosition(); },
        [t, span](float k) { t->setLocalPosition(lerpUnclamped(span->from, span->to, k)); });
}

namespace {
Tween axisTween(Transform* t, int axis, float value, float duration, bool relative) {
    // Keeps the index inside the vector: axis 5 becomes 2.
    axis = std::clamp(axis, 0, 2);
    auto span = std::make_shared<std::pair<float, float>>(0.0f, value);
    return make(
        t, duration,
        [t, axis, span, relative, value] {
            span->first = t->position()[axis];
            // For an offset of 2 from a position of 3 the end is fixed at 5 here, whatever moves
            // the axis later.
            span->second = relative ? span->first + value : value;
        },
        [t, axis, span](float k) {
            // Read afresh each frame so the other two axes keep what other tweens have written.
            Vec3 p = t->position();
            p[axis] = lerpUnclamped(span->first, span->second, k);
            t->setPosition(p);
        });
}
}  // namespace

Tween moveAxisTo(Transform* t, int axis, float value, float duration) {
    return axisTween(t, axis, value, duration, false);
}
Tween moveAxisBy(Transform* t, int axis, float offset, float duration) {
    return axisTween(t, axis, offset, duration, true);
}

namespace {
Tween rotation(Transform* t, Vec3 euler, float duration, RotateMode mode, bool local) {
    struct Span {
        Quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
        Vec3 fromEuler{0}, toEuler{0};
    };
    auto span = std::make_shared<Span>();
    span->toEuler = euler;
    span->to = eulerToQuat(euler);
    return make(
        t, duration,
        [t, span, local] {
            span->from = local ? t->localRotation() : t->rotation();
            span->fromEuler = local ? t->localEulerAngles() : t->eulerAngles();
        },
        [t, span, mode, local](float k) {
            // Euler mode eases the angles as plain numbers: from 0 to 720 degrees, half progress
            // writes 360. The quaternion branch below knows only the two orientations, not the
            // number of turns.
            if (mode == RotateMode::Euler) {
                const Vec3 e = lerpUnclamped(span->fromEuler, span->toEuler, k);
                if (local) {
                    t->setLocalEulerAngles(e);
                } else {
                    t->setEulerAngles(e);
                }
                return;
            }
            const Quat q = slerpUnclamped(span->from, span->to, k);
            if (local) {
                t->setLocalRotation(q);
            } else {
                t->setRotation(q);
            }
        });
}
}  // namespace

Tween rotateTo(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return rotation(t, euler, duration, mode, false);
}
Tween localRotateTo(Transform* t, Vec3 euler, float duration, RotateMode mode) {
    return rotation(t, euler, duration, mode, true);
}

Tween scaleTo(Transform* t, Vec3 scale, float duration) {
    auto span = std::make_shared<Span3>();
    span->to = scale;
    return make(
        t, duration, [t, span] { span->from = t->localScale(); },
        [t, span](float k) { t->setLocalScale(lerpUnclamped(span->from, span->to, k)); });
}

Tween scaleTo(Transform* t, float uniform, float duration) {
    return scaleTo(t, Vec3(uniform), duration);
}

Tween scaleXTo(Transform* t, float x, float duration) {
    auto span = std::make_shared<std::pair<float, float>>(0.0f, x);
    return make(
        t, duration, [t, span] { span->first = t->localScale().x; },
        [t, span](float k) {
            Vec3 s = t->localScale();
            s.x = lerpUnclamped(span->first, span->second, k);
            t->setLocalScale(s);
        });
}

Tween jumpTo(Transform* t, Vec3 end, float height, int jumps, float duration) {
    auto span = std::make_shared<Span3>();
    span->to = end;
    jumps = std::max(1, jumps);
    return make(
        t, duration, [t, span] { span->from = t->position(); },
        [t, span, height, jumps](float k) {
            Vec3 p = lerpUnclamped(span->from, span->to, k);
            const float hop = k * static_cast<float>(jumps);
            // With 2 jumps, k = 0.25 gives hop 0.5 and arc 4 * 0.5 * 0.5 = 1, the top of the first
            // hop; k = 0.5 gives hop 1, within 0 and arc 0, a landing.
            const float within = hop - std::floor(hop);
            const float arc = (k >= 1.0f) ? 0.0f : 4.0f * within * (1.0f - within);
            p.y += height * arc;
            t->setPosition(p);
        });
}

Tween floatTo(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
              float duration) {
    auto from = std::make_shared<float>(0.0f);
    return make(
        owner, duration, [get = std::move(get), from] { *from = get ? get() : 0.0f; },
        [set = std::move(set), from, to](float k) {
            if (set) set(lerpUnclamped(*from, to, k));
        });
}

Tween valueTo(Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    // There is no start step: `from` comes from the caller, so it is fixed now rather than after
    // the delay.
    return make(owner, duration, nullptr, [from, to, onValue = std::move(onValue)](float k) {
        if (onValue) onValue(lerpUnclamped(from, to, k));
    });
}

int killAll(const Object* target, bool complete) {
    Engine* e = Engine::currentOrNull();
    TweenSystem* s = e ? e->system<TweenSystem>() : nullptr;
    return s ? s->killAll(target, complete) : 0;
}

bool isTweening(const Object* target) {
    Engine* e = Engine::currentOrNull();
    TweenSystem* s = e ? e->system<TweenSystem>() : nullptr;
    return s && s->isTweening(target);
}

int activeCount() {
    Engine* e = Engine::currentOrNull();
    TweenSystem* s = e ? e->system<TweenSystem>() : nullptr;
    return s ? s->activeCount() : 0;
}

}  // namespace tween
}  // namespace engine
