#pragma once
// The floor: a square grid of cells around the world origin, built for a level from the cell template. The
// cell at index i × size + j lies at column i along x (from +x to -x) and row j along z (from +z to -z).
// It answers which intact cell lies under a ground position and where a random place on the floor is.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class Transform;
}

namespace Game1 {

class GameCell;

class FloorManager : public engine::Behaviour {
  public:
    struct FloorGameCell {
        engine::Ref<Game1::GameCell> GameCell;
        float X = 0;  // layout centre on the ground plane
        float Z = 0;
    };

    // The last floor manager created.
    static engine::InstanceRef<FloorManager> Instance;

    engine::Ref<GameCell> TemplateGameCell;  // the cell template (inactive in the scene)
    engine::Ref<engine::Transform> TFContainer;
    std::vector<FloorGameCell> ListFloorGameCells;
    int Size = 0;          // cells per side
    float FloorCellY = 0;  // half the template's height
    float Boundary = 0;    // half the floor's side length

    // The template's height, or 0 without a template: the height of spawn and knock-back positions.
    float GroundHeight() const;

    // Discards the current cells and builds size × size new ones.
    void InitFloor(int size);
    // Every cell intact, idle, with the default picture.
    void ReactivateOldFloor();
    // The index of the intact cell under the position (its height ignored), or -1.
    int FindCellIndexByPosition(engine::Vec3 position) const;
    // A random position over the floor square at GroundHeight.
    engine::Vec3 FindRandomPosOnFloor() const;
    // The live cell at `index`, or null.
    GameCell* CellAt(int index) const;

    void onCreate() override;

  private:
    void DeactivateAllOldCells();
    void DestroyOldGameCells();
    void CreateNewFloor(int size);
};

}  // namespace Game1
