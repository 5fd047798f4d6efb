#pragma once
// The outside-service managers of the main scene: `AdsManager`, `AnalyticsManager` and
// `AttributionManager`, each on its own object, each kept alive across scene loads once created.
namespace engine {
class Scene;
}

// Adds the managers' objects as roots of `scene` (the main-scene builder calls it after the progress store).
void addServiceObjects(engine::Scene& scene);
