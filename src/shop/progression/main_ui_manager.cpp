/*
 * Reports the title screen and the start button to the host and to analytics, with the once-only
 * flags kept on the analytics service rather than here, so that a new title screen does not report
 * again.
 */
#include "shop/progression/main_ui_manager.h"

#include "platform/core/world.h"
#include "shop/progression/data_embedding_point_manager.h"

namespace shop {

namespace {
// The service of this world, if there is one.
DataEmbeddingPointManager* Analytics(engine::World& world) {
    // A service that belongs to another world is treated as absent, and the callers then skip
    // their report.
    DataEmbeddingPointManager* service = DataEmbeddingPointManager::instance.get();
    return service && &service->world() == &world ? service : nullptr;
}
}  // namespace

void MainUIManager::Start() {
    if (changeState) changeState(kTitleStateCode);
    if (DataEmbeddingPointManager* service = Analytics(world()); service && !service->firstLoad) {
        service->firstLoad = true;
        service->ReportAnalytics(AnalyticType::Guide, {{"id", DataEmbeddingPointManager::kTitleShownId}});
    }
}

void MainUIManager::GameStart() {
    if (DataEmbeddingPointManager* service = Analytics(world()); service && !service->firstLoadGameScene) {
        service->firstLoadGameScene = true;
        service->ReportAnalytics(AnalyticType::Guide, {{"id", DataEmbeddingPointManager::kTitleStartId}});
    }
    if (loadScene)
        loadScene(kGameScene);
    else
        world().LoadScene(kGameScene);
    // The host is told after the load has been requested, whichever way it was made.
    if (changeState) changeState(kGameStateCode);
}

}  // namespace shop
