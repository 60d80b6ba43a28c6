// The shop's analytics service and the event hooks of the classes that report to it.

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "scenes/game/game_parts.h"
#include "shop/floor/level_manager.h"
#include "shop/progression/data_embedding_point_manager.h"
#include "shop/progression/task_manager.h"
#include "shop/stock/pc_bank_panel.h"

namespace scenes::game {

using shop::AnalyticType;
using shop::DataEmbeddingPointManager;

// Creates the service on an object of its own; WireAnalytics connects the reporting classes to it
// separately.
void BuildAnalyticsService(engine::World& w) {
    w.CreateObject("DataEmbeddingPointManager").AddComponent<DataEmbeddingPointManager>();
}

// Sets hooks only on objects that exist at the time of the call, so the task manager, level
// manager and bank panel must be built first. The three hooks differ only in the AnalyticType
// their reporter is made with.
void WireAnalytics(engine::World& w) {
    for (shop::TaskManager* tasks : w.FindObjectsOfType<shop::TaskManager>(true))
        tasks->reportTaskEvent = DataEmbeddingPointManager::Reporter(w, AnalyticType::Task);
    for (shop::LevelManager* levels : w.FindObjectsOfType<shop::LevelManager>(true))
        levels->reportLevelEvent = DataEmbeddingPointManager::Reporter(w, AnalyticType::Level);
    for (shop::PCBankPanel* bank : w.FindObjectsOfType<shop::PCBankPanel>(true))
        bank->reportVideoEvent = DataEmbeddingPointManager::Reporter(w, AnalyticType::Video);
}

}  // namespace scenes::game
