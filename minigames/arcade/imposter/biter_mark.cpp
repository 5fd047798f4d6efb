/*
 * Marks the figures that threaten the player, or the one that caught him, using a fixed pool of
 * ring-and-badge objects. BuildBiterMarks creates the whole pool once, switched off. After that
 * each late update picks the figures, then walks the slots and either shows one on its figure or
 * hides it, so play itself creates no objects. The same update advances the clocks from which the
 * pulse and the landing flash are computed.
 */
#include "minigames/arcade/imposter/biter_mark.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/arcade/common/scene_parts.h"
#include "minigames/arcade/imposter/controller.h"
#include "minigames/arcade/imposter/enemy.h"
#include "minigames/arcade/imposter/pictures.h"
#include "minigames/arcade/imposter/player.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace {

using engine::Color;

const Color kThreat{1.0f, 0.14f, 0.10f, 0.8f};
const Color kFlash{1.0f, 1.0f, 1.0f, 0.95f};
constexpr float kRingSize = 1.8f;     // across, under a figure of the crowd
constexpr float kBadgeSize = 0.75f;   // the warning badge's side
constexpr float kBadgeAbove = 0.75f;  // over the head

// An Immortal player is not threatened, so no mark appears during the protection after a revive,
// even with a biting figure right in front.
bool ComesForThePlayer(const Imposter_Enemy& figure, const Imposter_Player& player) {
    return figure.MyStateVal == Imposter_Character::MyState::Attack &&
           player.MyStateVal != Imposter_Character::MyState::Immortal && figure.CheckAttack(player);
}

}  // namespace

void Imposter_BiterMark::onLateUpdate() {
    time_ += engine::Time::deltaTime();
    std::array<engine::Ref<Imposter_Enemy>, kMarks> marked;
    const Imposter_Controller* game = Imposter_Controller::MyInstance.get();
    const Imposter_Player* player = game ? game->Player.get() : nullptr;
    // Both are needed: a dead player without a recorded biter leaves no figure to mark.
    const bool caught = player && player->IsDead && player->Biter;
    int count = 0;
    if (caught) {
        // This branch does not ask IsPlaying(), so the ring stays on the biter after the
        // controller has left play.
        marked[count++] = player->Biter;
    } else if (player && !player->IsDead && game->IsPlaying()) {
        // Figures are taken in the crowd's order, not by distance. Once the slots are full, the
        // count test comes first and spares the rest the area check.
        for (Imposter_Enemy* figure : game->LiveEnemies())
            if (count < kMarks && ComesForThePlayer(*figure, *player)) marked[count++] = figure;
    }
    // caught_ still holds the last frame's answer here, so it must be updated after this line: the
    // first caught frame starts at 0, later ones add the frame time, and a frame without a catch
    // resets it.
    caughtFor_ = caught ? (caught_ ? caughtFor_ + engine::Time::deltaTime() : 0) : 0;
    caught_ = caught;
    marked_ = marked;
    for (int i = 0; i < kMarks; ++i) {
        if (i < count)
            Show(i, *marked[static_cast<size_t>(i)], caught);
        else
            Hide(i);
    }
}

void Imposter_BiterMark::Show(int index, const Imposter_Enemy& figure, bool caught) {
    Mark& mark = Marks[static_cast<size_t>(index)];
    if (!mark.root) return;
    mark.root->setActive(true);
    mark.root->transform()->setPosition(figure.transform()->position());
    // Swings between 1.62 and 1.98 across, a little over two beats a second.
    float size = kRingSize * (1 + 0.1f * std::sin(time_ * 14.0f));  // a quick pulse: a bite is coming
    Color colour = kThreat;
    if (caught) {
        // The bite landed: a white flash that swells, settling to a steady red ring on the biter.
        const float settled = std::clamp(caughtFor_ / kFlashSeconds, 0.0f, 1.0f);
        // Starts at 2.88 across, passes 2.43 after 0.15 seconds and stays at 1.98 from 0.3 seconds
        // on, because settled is clamped at 1.
        size = kRingSize * (1.1f + 0.5f * (1 - settled));
        colour = engine::lerp(kFlash, kThreat, settled);
    }
    if (mark.ring) mark.ring->setLocalScale({size, 0.02f, size});
    if (mark.look) mark.look->color = colour;
    if (mark.badge) {
        // The root takes over only the figure's position, not its turn or scale, so the badge's
        // height does not follow a figure's size.
        mark.badge->setLocalPosition({0, FigureHeight + kBadgeAbove + 0.08f * std::sin(time_ * 9.0f), 0});
        if (const engine::Camera* camera = engine::Camera::main())
            mark.badge->setRotation(camera->transform()->rotation());  // faces the screen
    }
}

void Imposter_BiterMark::Hide(int index) {
    Mark& mark = Marks[static_cast<size_t>(index)];
    if (mark.root && mark.root->activeSelf()) mark.root->setActive(false);
}

Imposter_BiterMark* BuildBiterMarks(engine::Transform* parent, float figureHeight) {
    auto* holder = engine::GameObject::create("BiterMarks", parent);
    auto* marks = holder->addComponent<Imposter_BiterMark>();
    marks->FigureHeight = figureHeight;
    // One material serves all the badges, which look alike; each ring gets its own below, because
    // Show() recolours it.
    auto badgeLook = engine::Material::make(Color::white(), "Imposter Biter Badge");
    badgeLook->texture = ImposterWarningPicture();
    badgeLook->transparent = true;
    badgeLook->unlit = true;
    badgeLook->twoSided = true;
    for (int i = 0; i < Imposter_BiterMark::kMarks; ++i) {
        Imposter_BiterMark::Mark& mark = marks->Marks[static_cast<size_t>(i)];
        auto* root = engine::GameObject::create("BiterMark_" + std::to_string(i), holder->transform());
        mark.root = root;
        mark.look = engine::Material::make(kThreat, "Imposter Biter Ring " + std::to_string(i));
        mark.look->transparent = true;
        mark.look->unlit = true;
        mark.ring = arcade::Shape("Ring", root->transform(), engine::PrimitiveType::Cylinder, {0, 0.1f, 0},
                                  {kRingSize, 0.02f, kRingSize}, mark.look)
                        ->transform();
        mark.badge = arcade::Shape("Badge", root->transform(), engine::PrimitiveType::Quad,
                                   {0, figureHeight + kBadgeAbove, 0}, {kBadgeSize, kBadgeSize, 1}, badgeLook)
                         ->transform();
        root->setActive(false);
    }
    return marks;
}
