// The engine's stored settings live with the storage module: the core only knows it has them.
#include "platform/core/engine.h"
#include "platform/storage/settings.h"

namespace engine {
namespace {

// The settings file of one engine, opened on first use and flushed with the engine's durable state.
struct EngineSettings {
    std::unique_ptr<Settings> settings;
};

}  // namespace

Settings& Engine::settings() {
    EngineSettings& held = local<EngineSettings>();
    if (!held.settings) {
        const auto path = config_.dataDir.empty() ? std::filesystem::path(":memory:")
                                                  : config_.dataDir / "settings.sqlite3";
        held.settings = Settings::open(path);
        Settings* opened = held.settings.get();
        addFlushHook([opened] { return !opened->dirty() || opened->flush(); });
    }
    return *held.settings;
}

}  // namespace engine
