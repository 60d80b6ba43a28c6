#pragma once
// Analytics events that a game hands to the platform: a kind (its identifier text) and a map of values.
// On the desktop nothing leaves the process: the events are kept in order for the scripted driver
// ("events") and tests, as the host's calls are. A device build would forward them to its analytics
// service instead.
//
// The record keeps at most kCapacity undrained events: a long run that nobody drains (a bot's days)
// drops its oldest events and counts them, rather than growing without end.

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/world_system.h"

namespace engine {

struct AnalyticsEvent {
    std::string kind;
    nlohmann::json data = nlohmann::json::object();
};

class AnalyticsLog final : public WorldSystem {
public:
    static constexpr std::size_t kCapacity = 4096;

    explicit AnalyticsLog(World& world) : WorldSystem(world, 0) {}
    static AnalyticsLog& Of(World& world);

    void Record(std::string kind, nlohmann::json data);
    // Every event recorded since the last drain, oldest first; resets the dropped count.
    std::vector<AnalyticsEvent> Drain();
    const std::deque<AnalyticsEvent>& Pending() const { return events_; }
    // Events dropped since the last drain because the record was full.
    std::size_t dropped() const { return dropped_; }

private:
    std::deque<AnalyticsEvent> events_;
    std::size_t dropped_ = 0;
};

}  // namespace engine
