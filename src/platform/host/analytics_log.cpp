/*
 * Keeps analytics events in one bounded queue per world, created by the first Of call and emptied
 * by Drain.
 */
#include "platform/host/analytics_log.h"

#include <iterator>

#include "platform/core/world.h"

namespace engine {

AnalyticsLog& AnalyticsLog::Of(World& world) {
    return world.GetSystem<AnalyticsLog>();
}

void AnalyticsLog::Record(std::string kind, nlohmann::json data) {
    // Making room before the push keeps the size from ever passing kCapacity, even briefly.
    if (events_.size() >= kCapacity) {
        events_.pop_front();
        ++dropped_;
    }
    events_.push_back({std::move(kind), std::move(data)});
}

std::vector<AnalyticsEvent> AnalyticsLog::Drain() {
    std::vector<AnalyticsEvent> out(std::make_move_iterator(events_.begin()),
                                    std::make_move_iterator(events_.end()));
    events_.clear();
    dropped_ = 0;
    return out;
}

}  // namespace engine
