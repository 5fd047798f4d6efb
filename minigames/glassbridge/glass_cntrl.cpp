/*
 * Builds the bridge, draws its safe panels and plays the path display that precedes the match.
 * GenerateGlasses has to run before SelectRows, which fills ListMeshGlasses; Panel, RowCount and
 * the scan see only what is registered there. StartGame then launches the display and,
 * independently of it, the timer that sets startGame. A panel's state lives in the scene itself:
 * its tag says whether it breaks, its renderer whether it is broken.
 */
#include "minigames/glassbridge/glass_cntrl.h"

#include <string>

#include "minigames/glassbridge/path_light.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "shell/sound/sound_manager.h"

namespace Game10 {

engine::InstanceRef<glassCntrl> glassCntrl::Instance;

namespace {

// Null for a row with too few children, so callers have to check the result.
engine::MeshRenderer* PanelOf(const engine::Transform& row, int side) {
    if (row.childCount() <= side) return nullptr;
    return row.child(side)->gameObject()->getComponent<engine::MeshRenderer>();
}

// The safe panel of a row: child 0 when it is tagged safe, else child 1.
engine::MeshRenderer* SafePanelOf(const engine::Transform& row) {
    // The right panel is returned without a look at its tag, so the answer holds only once
    // SelectRows has made one panel of the row safe.
    engine::MeshRenderer* left = PanelOf(row, 0);
    if (left && left->gameObject()->compareTag(glassCntrl::kTagSafe)) return left;
    return PanelOf(row, 1);
}

}  // namespace

void glassCntrl::onCreate() {
    if (!Instance) Instance = this;
}

void glassCntrl::GenerateGlasses(int rowsCount) {
    if (rowsCount <= 0) return;
    if (!glassParent || !TemplateGlassrow) {
        engine::log::error("glassCntrl: no bridge transform or no row template; no rows are made");
        return;
    }
    // The gap between rows plus a row's depth; a single row has no gap to spread over.
    const float pitch = rowsCount > 1 ? L / static_cast<float>(rowsCount - 1) : 0.0f;
    // With L = 24 and 13 rows the pitch is 24 / 12 = 2, so row 12 stands at 24. Rows are added to
    // whatever the parent already holds.
    for (int i = 0; i < rowsCount; ++i) {
        engine::GameObject* row = engine::instantiate(*TemplateGlassrow, glassParent.get());
        if (!row) return;
        row->setName("GlassRow_" + std::to_string(i));
        // The template is kept inactive, so each copy is switched on here.
        row->setActive(true);
        row->transform()->setLocalPosition({0, 0, static_cast<float>(i) * pitch});
        // Unique names, so a finger (or a script) can name the panel it taps.
        for (int side = 0; side < row->childCount() && side < 2; ++side)
            row->child(side)->setName("Glass_" + std::to_string(i) + (side == 0 ? "_Left" : "_Right"));
    }
}

void glassCntrl::SelectRows() {
    if (!glassParent) return;
    for (int i = 0; i < glassParent->childCount(); ++i) {
        const engine::Transform& row = *glassParent->child(i);
        // A row that lacks a panel still gets an entry, with null in it, so an index here matches
        // the row's child index. Entries are appended, so a second call would double RowCount.
        ListMeshGlasses.emplace_back(PanelOf(row, 0), PanelOf(row, 1));
    }
    for (int i = 0; i < glassParent->childCount(); ++i) {
        const engine::Transform& row = *glassParent->child(i);
        // The upper bound is exclusive: 0 is left, 1 is right. Only the chosen panel is retagged;
        // the other keeps the template's tag, which must be kTagBreak for it to break.
        const int side = engine::Random::range(0, 2);
        if (row.childCount() > side) row.child(side)->gameObject()->setTag(kTagSafe);
    }
}

void glassCntrl::StartGame() {
    engine::log::debug("Calling!");
    SoundManager::PlayMusic(MusicID::Glass_Brigde, true);
    ShowPathSequence = startSequence(showPath());
    // Runs beside the display, not after it: at 0.5 s and 0.25 s a row, play opens after about two
    // flashes.
    invoke("RealStartGame", TimeShowPath, [this] { RealStartGame(); });
}

void glassCntrl::RealStartGame() {
    startGame = true;
}

engine::Sequence glassCntrl::showPath() {
    if (!glassParent) co_return;
    engine::Ref<engine::Transform> bridge = glassParent;
    for (int i = 0; bridge && i < bridge->childCount(); ++i) {
        engine::MeshRenderer* safe = SafePanelOf(*bridge->child(i));
        if (!safe) continue;
        // Held as a Ref because the panel may be destroyed during the wait, and the loop checks
        // the bridge again for the same reason.
        engine::Ref<engine::MeshRenderer> panel = safe;
        // Read before lighting, so the flash can be undone. On a scanned path this colour is
        // already green, and dimming leaves it green.
        const engine::Color remembered = safe->material()->color;
        LightPathPanel(*safe);
        co_await engine::WaitSeconds(kFlashSeconds);
        if (panel) DimPathPanel(*panel, remembered);
    }
    co_await ShowWholePath();
}

engine::Sequence glassCntrl::ShowWholePath() {
    // A scanned path is green already and stays so.
    if (!glassParent || glassParent->childCount() == 0 || pathScanned_) co_return;
    engine::MeshRenderer* first = PanelOf(*glassParent->child(0), 0);
    // One colour serves for every panel, which assumes that all share the resting colour of the
    // first row's left panel.
    const engine::Color normal = first ? first->material()->color : engine::Color::white();
    std::vector<engine::Ref<engine::MeshRenderer>> lit;
    for (int i = 0; i < glassParent->childCount(); ++i) {
        engine::MeshRenderer* safe = SafePanelOf(*glassParent->child(i));
        if (!safe) continue;
        LightPathPanel(*safe);
        lit.emplace_back(safe);
    }
    co_await engine::WaitSeconds(kWholePathSeconds);
    for (const auto& panel : lit)
        if (panel) DimPathPanel(*panel, normal);
}

// The handle stays set after the display has ended by itself, so the scheduler is asked as well.
bool glassCntrl::ShowingPath() const {
    return ShowPathSequence && engine::Engine::current().scheduler().running(ShowPathSequence);
}

void glassCntrl::StopPath() {
    if (ShowingPath()) stopSequence(ShowPathSequence);
    ShowPathSequence = {};
}

void glassCntrl::ColourSafePath() {
    // Stopped before colouring; otherwise a dim step still waiting would take the green off a
    // panel again.
    StopPath();
    pathScanned_ = true;
    for (const auto& [left, right] : ListMeshGlasses)
        for (engine::MeshRenderer* panel : {left.get(), right.get()})
            if (panel && !panel->gameObject()->compareTag(kTagBreak)) LightPathPanel(*panel);
}

// Null is accepted because HandleBreakingGlass passes on its component lookup unchecked. The
// disabled renderer is what IsBroken reads later.
void glassCntrl::BreakGlassByMeshRenderer(engine::MeshRenderer* m) {
    if (!m) return;
    if (m->transform()->childCount() > 0) m->transform()->child(0)->gameObject()->setActive(true);
    m->setEnabled(false);
}

engine::MeshRenderer* glassCntrl::Panel(int row, bool right) const {
    // Movement relies on null past the last row: it then refuses the jump.
    if (row < 0 || row >= RowCount()) return nullptr;
    const auto& pair = ListMeshGlasses[static_cast<size_t>(row)];
    return right ? pair.second.get() : pair.first.get();
}

bool glassCntrl::IsBroken(const engine::MeshRenderer* panel) {
    return panel && !panel->enabled();
}

bool glassCntrl::IsBreaking(const engine::MeshRenderer* panel) {
    return panel && panel->gameObject()->compareTag(kTagBreak);
}

}  // namespace Game10
