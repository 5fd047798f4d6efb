/*
 * Gives each outside-service manager a root object of its own, which matters because
 * AttributionManager keeps its whole root alive across scene loads.
 */
#include "services/service_objects.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/attribution/attribution_manager.h"

void addServiceObjects(engine::Scene& scene) {
    engine::GameObject::create("AdsManager", scene)->addComponent<AdsManager>();
    engine::GameObject::create("AnalyticsManager", scene)->addComponent<AnalyticsManager>();
    engine::GameObject::create("AttributionManager", scene)->addComponent<AttributionManager>();
}
