/*
 * Passes analytics events from the shop's classes to the log and the world's event record. Callers
 * use the static Report or a function made by Reporter; both look up the registered service at the
 * time of the call and end in ReportAnalytics.
 */
#include "shop/progression/data_embedding_point_manager.h"

#include <array>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/log/records.h"
#include "shop/catalogue/enum_identifier.h"

namespace shop {

namespace {
constexpr std::array<std::string_view, 5> kAnalyticTypeNames{"Guide", "Task", "Level", "Video", "Click"};
}  // namespace

std::span<const std::string_view> EnumNames(AnalyticType) {
    return kAnalyticTypeNames;
}

void DataEmbeddingPointManager::Fields(engine::FieldList& f) {
    f.Add("firstLoad", firstLoad);
    f.Add("firstLoadGameScene", firstLoadGameScene);
}

void DataEmbeddingPointManager::Awake() {
    // Only a service of the same world counts as a duplicate; one left from another world is
    // replaced as instance.
    if (DataEmbeddingPointManager* first = instance.get();
        first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void DataEmbeddingPointManager::OnDestroy() {
    // A duplicate destroyed by Awake comes through here too and must not unregister the surviving
    // service.
    if (instance.get() == this) instance.Reset();
}

void DataEmbeddingPointManager::ReportAnalytics(AnalyticType type, const engine::Json& data) {
    const std::string_view kind = IdentifierOf(type);
    // Texts stay UTF-8 in the line; a damaged text is replaced rather than thrown over.
    world().log().Infof("DataEmbeddingPointManager: {} {}", kind,
                        data.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
    engine::Records::Of(world()).Add(kEventsRecord, {{"kind", std::string(kind)}, {"data", data}});
}

void DataEmbeddingPointManager::Report(engine::World& world, AnalyticType type, const engine::Json& data) {
    DataEmbeddingPointManager* service = instance.get();
    if (!service || &service->world() != &world) return;
    service->ReportAnalytics(type, data);
}

std::function<void(const engine::Json&)> DataEmbeddingPointManager::Reporter(engine::World& world,
                                                                             AnalyticType type) {
    // The function keeps a plain pointer, so the world must outlive it. The service itself may
    // wake later, since Report looks it up on each call.
    engine::World* w = &world;
    return [w, type](const engine::Json& data) { Report(*w, type, data); };
}

}  // namespace shop
