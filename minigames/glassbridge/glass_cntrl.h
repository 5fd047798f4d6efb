#pragma once
// glassCntrl, the bridge: rows of two glass panels side by side (child 0 of a row is the left panel, child 1
// the right), one of each pair safe (tagged "Untagged") and the other breaking (tagged "break") under
// whoever lands on it. A panel is broken once its renderer is switched off; its first child, the shattered
// glass, is shown then. Every panel has its own material, so a flash colours that panel alone.
//
// The start of play: the music, then the safe path flashed row by row (green for 0.25 s each) and then as a
// whole (0.5 s); `startGame` comes TimeShowPath seconds after the start, which may be before the display
// has ended. `startGame` never goes back to false within a scene.
#include <utility>
#include <vector>

#include "minigames/glassbridge/guard_and_wheel.h"
#include "platform/core/behaviour.h"
#include "platform/core/instance_ref.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/math/types.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Game10 {

class glassBot;

class glassCntrl : public engine::Behaviour {
  public:
    static constexpr engine::Color kPathGreen{0, 1, 0, 1};
    static constexpr float kFlashSeconds = 0.25f;      // each row's flash
    static constexpr float kWholePathSeconds = 0.5f;   // the whole path at the end of the display
    static constexpr const char* kTagBreak = "break";  // a panel that breaks
    static constexpr const char* kTagSafe = "Untagged";

    // The live bridge, set at creation when none is live.
    static engine::InstanceRef<glassCntrl> Instance;

    engine::Ref<engine::Transform> glassParent;  // the bridge's own transform; its children are the rows
    engine::Ref<engine::GameObject> TemplateGlassrow;  // the row template (made from a prefab, kept inactive)
    float z0 = 1.6f;                                   // the depth of one row along the bridge
    float L = 24.0f;                                   // from the first row to the last, along the bridge
    bool startGame = false;                            // the match runs: jumps, bots and the clock
    float TimeShowPath = 0.5f;                         // from the start of the display to startGame
    // (left, right) panels of each row, in row order.
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, engine::Ref<engine::MeshRenderer>>>
        ListMeshGlasses;
    engine::SequenceHandle ShowPathSequence;  // the path display while it runs
    std::vector<engine::Ref<glassBot>> ListBots;
    std::vector<engine::Ref<Soilder>> ListSoilders;  // the guards of the closing

    // Copies of the row template under the bridge, the first at its origin and the last at depth L. Nothing
    // for a count below 1; a single row stands at the origin.
    void GenerateGlasses(int rowsCount);
    // Registers every row's panels and makes one panel of each row, drawn with even odds, the safe one.
    void SelectRows();
    // Music, the path display, and startGame after TimeShowPath.
    void StartGame();
    void RealStartGame();
    engine::Sequence showPath();
    engine::Sequence ShowWholePath();
    // Shows the panel's shattered glass and switches its renderer off; its collider and tag stay.
    void BreakGlassByMeshRenderer(engine::MeshRenderer* m);

    int RowCount() const { return static_cast<int>(ListMeshGlasses.size()); }
    // The row's left (right = false) or right panel, or null.
    engine::MeshRenderer* Panel(int row, bool right) const;
    static bool IsBroken(const engine::MeshRenderer* panel);
    static bool IsBreaking(const engine::MeshRenderer* panel);
    // True while the path display runs.
    bool ShowingPath() const;
    // Stops the path display (its whole-path step too) where it stands.
    void StopPath();
    // The scan: every safe panel green for the rest of the match; a display still to come leaves them so.
    void ColourSafePath();
    bool PathScanned() const { return pathScanned_; }

    void onCreate() override;

  private:
    bool pathScanned_ = false;
};

}  // namespace Game10
