/*
 * Runs the cannons and their balls out of two pools. While Playing, the cannon controller counts
 * down, draws a free spot and places a pooled cannon there; the cannon then steps through its own
 * states, fires one ball, gives its spot back and deactivates itself. A ball flies straight ahead,
 * tests the figures on its path and deactivates when its life runs out. Being inactive is what
 * marks a pool member as free, so each Init has to activate its object. The controller's own Init
 * must come before Playing, because it chooses the map and its spots.
 */
#include "minigames/arcade/dodgebullets/cannon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "minigames/arcade/dodgebullets/character.h"
#include "minigames/arcade/dodgebullets/controller.h"
#include "minigames/common/state_names.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/trail.h"
#include "shell/sound/sound_manager.h"

namespace {

// The first inactive member of a pool, else a copy of the first one under the same parent (null, logged,
// when the pool has no first member to copy).
template <class T>
T* FromPool(std::vector<engine::Ref<T>>& pool, const char* what) {
    for (const auto& member : pool)
        if (member && !member->gameObject()->activeSelf()) return member.get();
    if (pool.empty() || !pool.front()) {
        engine::log::error(std::string("Dodge Bullets: the ") + what + " pool has no first member to copy");
        return nullptr;
    }
    // Reached only when the first member is itself in use, so the copy can carry over its running
    // state; the caller's Init has to reset it.
    engine::GameObject& first = *pool.front()->gameObject();
    engine::GameObject* copy = engine::instantiate(first, first.transform()->parent());
    T* added = copy ? copy->getComponent<T>() : nullptr;
    if (!added) {
        engine::log::error(std::string("Dodge Bullets: the first ") + what + " cannot be copied");
        return nullptr;
    }
    // The copy joins the pool and is reused later, so the pool grows to the largest number in use
    // at once.
    pool.emplace_back(added);
    return added;
}

template <class T>
int CountActive(const std::vector<engine::Ref<T>>& pool) {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const engine::Ref<T>& member) {
        return member && member->gameObject()->activeSelf();
    }));
}

// Distance from `point` to the segment from `a` to `b`, on the ground plane.
float GroundDistance(engine::Vec3 a, engine::Vec3 b, engine::Vec3 point) {
    const engine::Vec2 a2{a.x, a.z}, b2{b.x, b.z}, p2{point.x, point.z};
    const engine::Vec2 ab = b2 - a2;
    const float length2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment: from (0,0) to (2,0), the point (3,1) gives
    // t = 1.5, held at 1, and a distance of about 1.41. A ball that did not move has length 0, and
    // t = 0 then measures from its start instead of dividing by zero.
    const float t = length2 > 0 ? std::clamp(glm::dot(p2 - a2, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p2 - (a2 + t * ab));
}

}  // namespace

// ---- Spots -----------------------------------------------------------------------------------------------

void Dodge_Bullets_CannonPos::Init() {
    // Works on a copy, so spots taken during play leave ListIndexUse whole and each Init starts
    // with all of them free.
    ListIndexAvailable = ListIndexUse;
}

int Dodge_Bullets_CannonPos::GetRandomIndex() const {
    // The result is a value from the list, not a position in it: with {4, 7} free it is 4 or 7,
    // and -1 says that none is free.
    if (ListIndexAvailable.empty()) return -1;
    return ListIndexAvailable[static_cast<size_t>(
        engine::Random::range(0, static_cast<int>(ListIndexAvailable.size())))];
}

void Dodge_Bullets_CannonPos::AddAvailiable(int val) {
    // A spot listed twice would be drawn more often and could hold two cannons at once, since
    // RemoveAvailiable erases a single entry.
    if (std::find(ListIndexAvailable.begin(), ListIndexAvailable.end(), val) == ListIndexAvailable.end())
        ListIndexAvailable.push_back(val);
}

void Dodge_Bullets_CannonPos::RemoveAvailiable(int val) {
    const auto it = std::find(ListIndexAvailable.begin(), ListIndexAvailable.end(), val);
    if (it != ListIndexAvailable.end()) ListIndexAvailable.erase(it);
}

// ---- Balls -----------------------------------------------------------------------------------------------

void Dodge_Bullets_CannonBall::Init(const engine::Transform& firingPos) {
    // A ball from the pool has used up its life, so without this it would vanish after one frame.
    TimeLife = 3.0f;
    transform()->setPositionAndRotation(firingPos.position(), firingPos.rotation());
    // Cleared after the move and before the ball shows; otherwise the trail could stretch from
    // where the ball last vanished to the muzzle.
    if (TrailRenderer) TrailRenderer->clear();
    gameObject()->setActive(true);
}

bool Dodge_Bullets_CannonBall::Touches(engine::Vec3 from, engine::Vec3 to,
                                       const Dodge_Bullets_Character& figure) const {
    const engine::Vec3 feet = figure.transform()->position();
    // The height is tested once, at the middle of the frame's path, against the figure's body
    // widened by the ball's radius at both ends.
    const float y = (from.y + to.y) * 0.5f;
    if (y < feet.y - Radius || y > feet.y + figure.HitHeight + Radius) return false;
    // The whole path of the frame is tested, not just its end: a ball at speed 20 covers 1 unit in
    // a 0.05 second frame and could otherwise pass through a figure.
    return GroundDistance(from, to, feet) <= figure.HitRadius + Radius;
}

void Dodge_Bullets_CannonBall::onUpdate() {
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 from = transform()->position();
    const engine::Vec3 to = from + transform()->forward() * Speed * dt;
    transform()->setPosition(to);
    // Only a figure's own body counts (its ragdoll parts are not figures), and the ball flies on.
    if (const Dodge_Bullets_Controller* game = Dodge_Bullets_Controller::MyInstance.get()) {
        for (Dodge_Bullets_Character* figure : game->Figures())
            if (!figure->IsDead && Touches(from, to, *figure)) figure->Behit(*this);
    }
    // Runs down after the hit test, so the ball can still hit on its last frame.
    TimeLife -= dt;
    if (TimeLife <= 0) gameObject()->setActive(false);
}

// ---- Cannons ---------------------------------------------------------------------------------------------

void Dodge_Bullets_Cannon::Init(int index, const Dodge_Bullets_Pos& pos) {
    // Remembered so that RemoveCannon can give this same spot back.
    Index = index;
    transform()->setPositionAndRotation(pos.transform()->position(), pos.transform()->rotation());
    gameObject()->setActive(true);
    // Scale, counter and state are all reset, because a fresh copy may come from a cannon in the
    // middle of its cycle.
    SetScale(0);
    counter = 0;
    MyStateVal = MyState::Start;
}

void Dodge_Bullets_Cannon::Fire() {
    SoundManager::PlaySFX(SFXID::CannonFire);
    const Dodge_Bullets_Controller* game = Dodge_Bullets_Controller::MyInstance.get();
    Dodge_Bullets_CannonController* cannons = game ? game->DodgeBulletsCannonController.get() : nullptr;
    if (!cannons || !FiringPos) return;
    // With no ball to be had the shot is left out, and the cannon still goes through the rest of
    // its states.
    if (Dodge_Bullets_CannonBall* ball = cannons->CreateCannonBall()) ball->Init(*FiringPos);
}

void Dodge_Bullets_Cannon::onUpdate() {
    const float dt = engine::Time::deltaTime();
    switch (MyStateVal) {
        case MyState::Start:
            counter += dt;
            if (counter >= 1) {
                // Held at 1 so the cannon never grows past full size. BeginShoot counts on from
                // this value to 1.5, so the pause before the shot lasts half a second.
                counter = 1;
                MyStateVal = MyState::BeginShoot;
            }
            SetScale(counter);
            break;
        case MyState::BeginShoot:
            counter += dt;
            if (counter >= 1.5f) {
                counter = 0;
                MyStateVal = MyState::Shoot;
            }
            break;
        case MyState::Shoot:
            Fire();
            // Left in the same frame, so each cycle fires once; counter is already 0 for the wait
            // in EndShoot.
            MyStateVal = MyState::EndShoot;
            break;
        case MyState::EndShoot:
            counter += dt;
            if (counter >= 0.5f) {
                // End counts down from here and uses counter as the scale, so the cannon shrinks
                // from full size to nothing in one second.
                counter = 1;
                MyStateVal = MyState::End;
            }
            break;
        case MyState::End:
            counter -= dt;
            if (counter < 0) {
                // The last step usually overshoots below 0, and a negative scale would turn the
                // cannon inside out.
                counter = 0;
                const Dodge_Bullets_Controller* game = Dodge_Bullets_Controller::MyInstance.get();
                if (game && game->DodgeBulletsCannonController)
                    game->DodgeBulletsCannonController->RemoveCannon(*this);
                gameObject()->setActive(false);
            }
            SetScale(counter);
            break;
        case MyState::None:
            break;
    }
}

void Dodge_Bullets_Cannon::SetScale(float scale) {
    transform()->setLocalScale({scale, scale, scale});
}

const char* Dodge_Bullets_Cannon::StateName(MyState state) {
    static constexpr std::array<const char*, 6> kNames = {"None",  "Start",    "BeginShoot",
                                                          "Shoot", "EndShoot", "End"};
    return minigames::NameIn(kNames, state);
}

// ---- The cannon controller -------------------------------------------------------------------------------

void Dodge_Bullets_CannonController::Init() {
    const Dodge_Bullets_Controller* game = Dodge_Bullets_Controller::MyInstance.get();
    int map = game ? game->CurMap : 0;
    // Only maps present in all three lists can be played: sizes 3, 3 and 2 leave maps 0 and 1.
    // This also keeps every later use of map as an index in range.
    const int maps =
        static_cast<int>(std::min({Maps.size(), CannonPosMaps.size(), ListDodgeBulletsCannonPos.size()}));
    if (maps == 0) {
        engine::log::error("Dodge Bullets: the scene has no arena map; no cannon will come");
        // Without a spot list onUpdate returns early and RemoveCannon does nothing.
        dodgeBulletsCannonPos = nullptr;
        MyStateVal = MyState::Waiting;
        return;
    }
    if (map < 0 || map >= maps) {
        engine::log::error("Dodge Bullets: there is no map " + std::to_string(map) + "; playing map 0");
        map = 0;
    }
    // Runs over the full list of spot groups, not just the playable ones, so a surplus group left
    // active is switched off too.
    for (size_t i = 0; i < CannonPosMaps.size(); ++i) {
        const bool shown = static_cast<int>(i) == map;
        if (i < Maps.size() && Maps[i]) Maps[i]->setActive(shown);
        if (CannonPosMaps[i]) CannonPosMaps[i]->setActive(shown);
    }
    // A spot's index is its place in the order the children are found, so reordering them in the
    // scene changes which spots the map's list means.
    dodgeBulletsPos.clear();
    if (CannonPosMaps[static_cast<size_t>(map)]) {
        for (Dodge_Bullets_Pos* pos :
             CannonPosMaps[static_cast<size_t>(map)]->getComponentsInChildren<Dodge_Bullets_Pos>())
            dodgeBulletsPos.emplace_back(pos);
    }
    dodgeBulletsCannonPos = &ListDodgeBulletsCannonPos[static_cast<size_t>(map)];
    // Has to come before the filter below, because it refills the list that the filter cuts down.
    dodgeBulletsCannonPos->Init();
    // A spot the map lists but does not have would place a cannon nowhere: it is left out.
    auto& use = dodgeBulletsCannonPos->ListIndexAvailable;
    // The valid indices move to the front and the rest is erased: with 4 spots, {0, 5, 2} becomes
    // {0, 2}. ListIndexUse keeps the bad entry, so it is filtered again at the next Init.
    const auto bad = std::remove_if(use.begin(), use.end(), [&](int index) {
        return index < 0 || index >= static_cast<int>(dodgeBulletsPos.size());
    });
    if (bad != use.end()) {
        engine::log::error("Dodge Bullets: map " + std::to_string(map) +
                           " lists spots it does not have; they are left out");
        use.erase(bad, use.end());
    }
    // No cannon comes yet; the state has to be set to Playing first.
    MyStateVal = MyState::Waiting;
}

Dodge_Bullets_Cannon* Dodge_Bullets_CannonController::CreateCannon() {
    return FromPool(Cannons, "cannon");
}

Dodge_Bullets_CannonBall* Dodge_Bullets_CannonController::CreateCannonBall() {
    return FromPool(CannonBalls, "ball");
}

void Dodge_Bullets_CannonController::RemoveCannon(Dodge_Bullets_Cannon& dodgeBulletsCannon) {
    if (dodgeBulletsCannonPos) dodgeBulletsCannonPos->AddAvailiable(dodgeBulletsCannon.Index);
}

void Dodge_Bullets_CannonController::onUpdate() {
    if (MyStateVal != MyState::Playing || !dodgeBulletsCannonPos) return;
    counter -= engine::Time::deltaTime();
    if (counter > 0) return;
    const int index = dodgeBulletsCannonPos->GetRandomIndex();
    if (index < 0) return;  // every spot holds a cannon: tried again next frame
    // Taken before the cannon is placed, so the spot cannot be drawn again while one stands there;
    // it returns through RemoveCannon or through the failure branch below.
    dodgeBulletsCannonPos->RemoveAvailiable(index);
    Dodge_Bullets_Cannon* cannon = CreateCannon();
    const Dodge_Bullets_Pos* pos = dodgeBulletsPos[static_cast<size_t>(index)].get();
    if (cannon && pos)
        cannon->Init(index, *pos);
    else
        dodgeBulletsCannonPos->AddAvailiable(index);  // nothing stands there after all
    const Dodge_Bullets_Controller* game = Dodge_Bullets_Controller::MyInstance.get();
    // The share of play time left: 15 of 60 seconds gives 0.25. Without a game or a play time it
    // counts as 0, which also avoids dividing by zero.
    const float left = game && game->TimePlay > 0 ? game->counter / game->TimePlay : 0.0f;
    // The curve sets the longest wait, not the wait itself: a value of 2 gives anything from 0 to
    // 2 seconds. A negative value is held at 0. A failed placement waits the same way before the
    // next try.
    counter = engine::Random::range(0.0f, std::max(0.0f, MaxTime.evaluate(left)));
}

int Dodge_Bullets_CannonController::ActiveCannons() const {
    return CountActive(Cannons);
}

int Dodge_Bullets_CannonController::ActiveBalls() const {
    return CountActive(CannonBalls);
}
