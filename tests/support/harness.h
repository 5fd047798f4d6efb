#pragma once
// Test harness: a fresh engine per test with null backends, a fixed frame time, a seeded random generator
// and a temporary data folder; helpers to step frames and to press like a player would.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace test {

// A folder removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct HarnessOptions {
    double frameTime = 1.0 / 60.0;
    uint64_t seed = 1;
    std::string autoplay;
    bool offline = false;
    // Register the game's real build list (else the test registers its own scenes).
    bool buildList = false;
    // Use this data folder instead of a fresh temporary one (to reopen a run's data).
    std::filesystem::path dataDir;

    // The options of a test that plays the game's real scenes.
    static HarnessOptions withBuildList() {
        HarnessOptions o;
        o.buildList = true;
        return o;
    }
};

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void step(int frames = 1);
    void stepSeconds(double seconds);
    // Steps until `predicate` holds; false when `maxSeconds` of the run pass first (game time, and any time
    // in the background).
    bool stepUntil(const std::function<bool()>& predicate, double maxSeconds = 30);

    // Presses (down, then up on the next frame) at a point in canvas units (1080 x 1920, origin bottom-left).
    void tap(engine::Vec2 canvas);
    // Presses the named object (a path or a name), found on screen like --input does. A name that finds
    // nothing on screen fails the test: a renamed or hidden control must not pass silently.
    void tap(const std::string& objectName);
    // A tap the test means to miss: it fails the test when the named object is on screen after all.
    void tapMissing(const std::string& objectName);
    void hold(engine::Vec2 canvas, double seconds);
    void joystick(float h, float v);
    // A finger pressed at `from` and dragged to `to` over `frames` frames (canvas units), then held there
    // until release().
    void drag(engine::Vec2 from, engine::Vec2 to, int frames);
    void release(engine::Vec2 at);

    // The first live component of type T in any loaded scene (kept-alive objects included).
    template <class T>
    T* find(bool includeInactive = true) const {
        for (engine::GameObject* root : roots())
            if (T* t = root->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // An object by '/'-path from a root, or by name anywhere, in any loaded scene.
    engine::GameObject* findObject(const std::string& pathOrName) const;

  private:
    std::vector<engine::GameObject*> roots() const;
    // Taps the named object; returns how many of the taps found nothing on screen (0 or 1).
    int tapObject(const std::string& objectName);

    std::unique_ptr<TempDir> temp_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

// Runs the real game executable with `args`; captures its output.
struct ExeResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};
ExeResult runGameExe(const std::vector<std::string>& args, int timeoutSeconds = 120);
// Runs any program (found on PATH when `program` has no '/') with `args`, in `workingDir` when given.
ExeResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     int timeoutSeconds = 120, const std::filesystem::path& workingDir = {});

std::string readFile(const std::filesystem::path& path);

// How many of a long multi-seed run's `seeds` this build plays (seeds 1 to the result): all of them normally,
// the first few under the sanitizers, which look for memory errors and undefined behaviour on the same paths.
int SeedsToPlay(int seeds);

}  // namespace test
