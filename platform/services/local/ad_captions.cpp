/*
 * Fetches the captions an engine keeps, by reference for a given engine and as a copy for the
 * current one.
 */
#include "platform/services/local/ad_captions.h"

#include "platform/core/engine.h"

namespace engine {

AdCaptions& AdCaptionsOf(Engine& engine) {
    return engine.local<AdCaptions>();
}

AdCaptions CurrentAdCaptions() {
    Engine* engine = Engine::currentOrNull();
    return engine ? AdCaptionsOf(*engine) : AdCaptions{};
}

}  // namespace engine
