#pragma once
// DataEmbeddingPointManager: the shop's analytics service. Every shop class that records what the player
// does builds its event (a kind and a map with the keys "id", "statu" and "name") and hands it over with
// ReportAnalytics. The service keeps nothing itself: each event goes to the world's record "events"
// (engine::Records, as {"kind", "data"}; the driver's "events" command drains it) and to the debug log as
// the line
//   DataEmbeddingPointManager: <kind> <data as compact JSON>
// e.g. `DataEmbeddingPointManager: Video {"id":30001,"statu":"点击"}`.
//
// The kinds of the events the shop sends:
//   Video  30000 cashier, 30001 money, 30002 legend pack / pack unlock, 30003 doubled sign-in
//          ("statu" "点击" when the button is pressed, "成功" when the video was watched)
//   Click  40001 a sign-in reward claimed
//   Task   {"name": "任务:<task>", "statu": "开始" | "阶段:<progress>/<target>" | "完成"}
//   Guide  10000 the title screen's first start, 10001 its start button's first press (a new player's
//          way into the shop)
//   Level  20001 the store level rose, "statu" the new level
//
// One per run: the first to wake registers as `instance` and survives scene changes; a later one (the
// next scene's copy) destroys its own object. `firstLoad` and `firstLoadGameScene` belong to the
// surviving object, so each of the two start events is built at most once while it exists.
//
// Callers reach the service through Report(), which does nothing while there is none: a scene without
// the service loses its events and nothing else.

#include <functional>
#include <span>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace shop {

enum class AnalyticType : int { Guide, Task, Level, Video, Click };
std::span<const std::string_view> EnumNames(AnalyticType);

class DataEmbeddingPointManager : public engine::Component {
    ENGINE_COMPONENT(DataEmbeddingPointManager)
public:
    static constexpr int kTitleShownId = 10000;
    static constexpr int kTitleStartId = 10001;
    // The record the events are kept in.
    static constexpr std::string_view kEventsRecord = "events";

    inline static engine::Ref<DataEmbeddingPointManager> instance;

    // Set once the title screen's start event (10000), and its start button's (10001), were built.
    bool firstLoad = false;
    bool firstLoadGameScene = false;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    void ReportAnalytics(AnalyticType type, const engine::Json& data);

    // Hands the event to the registered service of `world`; nothing without one.
    static void Report(engine::World& world, AnalyticType type, const engine::Json& data);
    // A reporter of one kind for the hooks that shop classes take ("reportXEvent" fields).
    static std::function<void(const engine::Json&)> Reporter(engine::World& world, AnalyticType type);
};

}  // namespace shop
