/*
 * Looks after the runners from scene start to removal, and holds the camera and the match's
 * ending. onStart fills enemiesList and pairs its runners with start and destination points. At a
 * red light Detector calls StopAI, Alert and DestroyAI in that order; Alert moves suspects from
 * enemiesList to DummyList, on which DestroyAI works. Deaths reported through RegisterBotDie wait
 * in DicEnemyDie until onUpdate takes them off the field. The camera follows in onLateUpdate only
 * after the tween begun by StartGame has finished.
 */
#include "minigames/redlight/game_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "minigames/common/state_names.h"
#include "minigames/redlight/detector.h"
#include "minigames/redlight/enemy.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace Game2 {

engine::InstanceRef<GameManager> GameManager::Instance;

const char* EndCauseName(EndCause cause) {
    static constexpr std::array<const char*, 4> kNames = {"None", "Finish", "Caught", "TimeOut"};
    return minigames::NameIn(kNames, cause);
}

void GameManager::onCreate() {
    if (!Instance) Instance = this;
}

void GameManager::onStart() {
    enemiesList.clear();
    if (enemyParent) {
        for (int i = 0; i < enemyParent->childCount(); ++i)
            if (Enemy* enemy = enemyParent->child(i)->gameObject()->getComponent<Enemy>())
                enemiesList.emplace_back(enemy);
    }
    SetEnemyPos();
    SetEnemyDes();
    BeforeStartGame();
}

// Taking a used point away from its parent shrinks the set, so childCount is read afresh for each
// runner. With three runners and two points the draws are from 2, then 1, then none; the third
// runner is switched off and left out of placed, which becomes the new roster.
template <class Use>
void GameManager::DrawPoints(engine::Transform* points, const char* what, Use use) {
    std::vector<engine::Ref<Enemy>> placed;
    for (const auto& enemy : enemiesList) {
        if (!enemy) continue;
        const int count = points ? points->childCount() : 0;
        if (count == 0) {
            engine::log::warn(std::string("Game2: no ") + what + " is left for runner '" + enemy->name() +
                              "'; it sits the match out");
            enemy->gameObject()->setActive(false);
            continue;
        }
        engine::Transform* point = points->child(engine::Random::range(0, count));
        use(*enemy, *point);
        point->setParent(nullptr);  // every point serves one runner only
        placed.push_back(enemy);
    }
    enemiesList = std::move(placed);
}

void GameManager::SetEnemyPos() {
    DrawPoints(spawnPos.get(), "start point", [](Enemy& enemy, engine::Transform& point) {
        enemy.transform()->setPosition(point.position());
    });
}

void GameManager::SetEnemyDes() {
    DrawPoints(movePos.get(), "destination point",
               [](Enemy& enemy, engine::Transform& point) { enemy.movePos = &point; });
}

void GameManager::BeforeStartGame() {
    if (TFCamera && TFCameraBeforeStart)
        TFCamera->setPositionAndRotation(TFCameraBeforeStart->position(), TFCameraBeforeStart->rotation());
}

void GameManager::StartGame() {
    if (!TFCamera || !TFCameraStart) return;
    engine::Ref<GameManager> self = this;
    // TFCameraStart rides on the player and may have moved on since its position was read here;
    // onLateUpdate closes the gap once following_ is set.
    engine::tween::moveTo(TFCamera.get(), TFCameraStart->position(), TimeMoveCamera).onComplete([self] {
        if (self) self->following_ = true;
    });
    engine::tween::rotateTo(TFCamera.get(), TFCameraStart->eulerAngles(), TimeMoveCamera);
}

void GameManager::onLateUpdate() {
    if (!following_ || !TFCamera || !TFCameraStart) return;
    const engine::Vec3 at =
        engine::smoothDamp(TFCamera->position(), TFCameraStart->position(), followVelocity_,
                           CameraFollowSmoothTime, engine::Time::deltaTime());
    // Setting the full rotation each frame wipes out the last frame's tilt, so KeepCueInView
    // starts from the plain pose and its tilts do not add up.
    TFCamera->setPositionAndRotation(at, TFCameraStart->rotation());
    KeepCueInView();
}

void GameManager::KeepCueInView() {
    const engine::Camera* camera = TFCamera->gameObject()->getComponent<engine::Camera>();
    if (!camera || !KeepInView) return;
    const engine::Vec3 to =
        KeepInView->position() + engine::Vec3(0, KeepInViewLift, 0) - TFCamera->position();
    const float ahead = engine::dot(to, TFCamera->forward());
    if (ahead <= 0) return;
    const float above = std::atan2(engine::dot(to, TFCamera->up()), ahead) * engine::kRad2Deg;
    const float halfView = camera->fieldOfView * 0.5f * engine::kDeg2Rad;
    // Height on screen grows with the tangent of the angle, not the angle itself. With a 60 degree
    // field of view and KeepInViewTop 0.9 this is atan(0.8 * tan 30), about 24.8 degrees, so a
    // point 27 degrees up needs a tilt of about 2.2.
    const float limit = std::atan((2 * KeepInViewTop - 1) * std::tan(halfView)) * engine::kRad2Deg;
    if (above <= limit) return;
    const engine::Vec3 right = TFCamera->right();
    // Turn about the camera's right axis toward the point, by just the part above the limit.
    const float toward = engine::signedAngle(TFCamera->forward(), to - right * engine::dot(to, right), right);
    const float tilt = toward >= 0 ? above - limit : limit - above;
    TFCamera->setRotation(engine::angleAxis(tilt, right) * TFCamera->rotation());
}

void GameManager::SetGameEnd(bool value, EndCause cause) {
    if (!value) {
        gameEnd = false;
        return;
    }
    if (gameEnd) return;  // this ending is being (or was) handled already
    // Set before the handling, because a time-out kills the player and Player::Die calls
    // SetGameEnd again with Caught; that inner call must return above, or it would replace the
    // cause and handle the ending twice.
    gameEnd = true;
    endCause_ = cause;
    HandleGameEnd(cause);
}

void GameManager::HandleGameEnd(EndCause cause) {
    if (Detector::Instance) Detector::Instance->HandleGameEnd(cause);
}

void GameManager::StartAI(float delay) {
    for (const auto& enemy : enemiesList) {
        if (!enemy) continue;
        enemy->StartRun(delay < 0.01f ? delay : engine::Random::range(delay, delay + 1.0f));
    }
}

void GameManager::StopAI() {
    for (const auto& enemy : enemiesList)
        if (enemy) enemy->StopRun();
}

void GameManager::Alert() {
    if (enemiesList.empty()) return;
    const int n = engine::Random::range(2, 5);
    DummyList.clear();
    // Each pick is erased from the roster, so nobody is drawn twice; with one runner left and n =
    // 3, one suspect is picked and the other two passes do nothing.
    for (int k = 0; k < n; ++k) {
        if (enemiesList.empty()) continue;
        const int i = engine::Random::range(0, static_cast<int>(enemiesList.size()));
        DummyList.push_back(enemiesList[static_cast<size_t>(i)]);
        enemiesList.erase(enemiesList.begin() + i);
    }
}

void GameManager::DestroyAI() {
    if (enemiesList.empty()) return;
    for (const auto& enemy : DummyList)
        if (enemy) enemy->Die();
}

void GameManager::RegisterBotDie(Enemy& enemy, float time) {
    DicEnemyDie.emplace_back(&enemy, time + IntervalKillEnemy);
}

int GameManager::AliveRunners() const {
    return static_cast<int>(std::count_if(enemiesList.begin(), enemiesList.end(),
                                          [](const auto& e) { return e && !e->isDead && !e->reached; }));
}

void GameManager::onUpdate() {
    RemoveDueRunners();
}

// Takes at most one runner off per frame. If A and B fall due together, both are queued and A is
// destroyed; on the next frame B, still in DicEnemyDie, is queued a second time and then
// destroyed, and the spare B entry is used up a frame later.
void GameManager::RemoveDueRunners() {
    const float now = engine::Time::time();
    for (const auto& [enemy, due] : DicEnemyDie) {
        if (!enemy || !(due < now)) continue;
        std::erase(enemiesList, enemy);
        ListW8ToDie.push_back(enemy);
    }
    if (ListW8ToDie.empty()) return;
    const engine::Ref<Enemy> first = ListW8ToDie.front();
    ListW8ToDie.erase(ListW8ToDie.begin());
    // A repeat of a runner already removed reads empty here and is dropped.
    std::erase_if(DicEnemyDie, [&](const auto& entry) { return !entry.first || entry.first == first; });
    if (first) engine::destroy(first->gameObject());
}

}  // namespace Game2
