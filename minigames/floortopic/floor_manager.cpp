/*
 * Builds the grid of cells from a template and maps ground positions to cell indexes. InitFloor
 * replaces the whole grid, while ReactivateOldFloor restores the existing cells between rounds.
 * The order of ListFloorGameCells is the index that the dealing, the selected-cell list and CellAt
 * share, so entries must not be reordered during a round. Lookups use the stored layout centres,
 * so a shaking cell still covers its original square.
 */
#include "minigames/floortopic/floor_manager.h"

#include "minigames/floortopic/game_cell.h"
#include "minigames/floortopic/utils.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace Game1 {

engine::InstanceRef<FloorManager> FloorManager::Instance;

void FloorManager::onCreate() {
    Instance = this;
}

float FloorManager::GroundHeight() const {
    return TemplateGameCell ? TemplateGameCell->Height() : 0.0f;
}

void FloorManager::InitFloor(int size) {
    // Deactivation marks the cells for DestroyOldGameCells, which removes just inactive or
    // vanished ones; skipping it would leave the old grid in the list ahead of the new one.
    DeactivateAllOldCells();
    DestroyOldGameCells();
    CreateNewFloor(size);
}

void FloorManager::DeactivateAllOldCells() {
    for (const FloorGameCell& entry : ListFloorGameCells)
        if (entry.GameCell) entry.GameCell->gameObject()->setActive(false);
}

void FloorManager::DestroyOldGameCells() {
    for (size_t i = 0; i < ListFloorGameCells.size();) {
        GameCell* cell = ListFloorGameCells[i].GameCell.get();
        // An entry whose cell is already gone is dropped too: left in the list it would shift every index.
        if (!cell || !cell->gameObject()->activeSelf()) {
            if (cell) engine::destroy(cell->gameObject());
            ListFloorGameCells.erase(ListFloorGameCells.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

void FloorManager::CreateNewFloor(int size) {
    GameCell* cellTemplate = TemplateGameCell.get();
    if (!cellTemplate) {
        engine::log::error("[Dorn-Game1]: the floor has no cell template; every character will fall");
        return;
    }
    const float h = cellTemplate->Height();
    Size = size;
    FloorCellY = h * 0.5f;
    // The middle of the grid in index units: with size 4 and cell size 2, c is 1.5, so the columns
    // lie at x = 3, 1, -1 and -3, and Boundary becomes 4.
    const float c = static_cast<float>(size - 1) * 0.5f;
    const float s = cellTemplate->Size();
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            engine::GameObject* copy = engine::instantiate(*cellTemplate->gameObject(), TFContainer.get());
            GameCell* cell = copy ? copy->getComponent<GameCell>() : nullptr;
            if (!cell) continue;
            copy->setActive(true);
            const float x = (c - static_cast<float>(i)) * s;
            const float z = (c - static_cast<float>(j)) * s;
            copy->setName("GameCell_" + std::to_string(i * size + j));
            copy->transform()->setPosition({x, FloorCellY, z});
            ListFloorGameCells.push_back({cell, x, z});
        }
    }
    Boundary = static_cast<float>(size) * 0.5f * s;
}

void FloorManager::ReactivateOldFloor() {
    for (const FloorGameCell& entry : ListFloorGameCells)
        if (entry.GameCell) entry.GameCell->ResetData();
}

int FloorManager::FindCellIndexByPosition(engine::Vec3 position) const {
    if (!TemplateGameCell) return -1;
    const float half = TemplateGameCell->Size() * 0.5f;
    for (size_t i = 0; i < ListFloorGameCells.size(); ++i) {
        const FloorGameCell& entry = ListFloorGameCells[i];
        const GameCell* cell = entry.GameCell.get();
        if (!cell || !cell->gameObject()->activeSelf()) continue;
        // Both edges count, so on a shared edge the lower index wins. A broken cell ends the
        // search with -1, the same result as off the floor.
        if (position.x >= entry.X - half && position.x <= entry.X + half && position.z >= entry.Z - half &&
            position.z <= entry.Z + half)
            return cell->HasBroken ? -1 : static_cast<int>(i);
    }
    return -1;
}

engine::Vec3 FloorManager::FindRandomPosOnFloor() const {
    // The term (u - 0.5) * 2 turns 0..1 into -1..1: with Boundary 4, g = 1 and u1 = 0.75, x is 2.
    // The one sign g applies to both axes.
    const float g = Utils::FindRandomSign();
    const float u1 = engine::Random::value();
    const float u2 = engine::Random::value();
    return {Boundary * g * (u1 - 0.5f) * 2.0f, GroundHeight(), Boundary * g * (u2 - 0.5f) * 2.0f};
}

GameCell* FloorManager::CellAt(int index) const {
    if (index < 0 || index >= static_cast<int>(ListFloorGameCells.size())) return nullptr;
    return ListFloorGameCells[static_cast<size_t>(index)].GameCell.get();
}

}  // namespace Game1
