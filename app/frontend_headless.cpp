#include "app/frontend.h"

#include "platform/core/log.h"

namespace app {

// Until the window backend exists every run is headless.
std::unique_ptr<Frontend> makeFrontend(const Options& options, engine::Engine&) {
    if (!options.headless) engine::log::info("no window backend in this build: running headless");
    return nullptr;
}

}  // namespace app
