/*
 * Keeps one bounded ring of JSON entries per name; Add creates the ring on first use, while Drain
 * and dropped treat an unknown name as empty.
 */
#include "platform/log/records.h"

#include "platform/core/world.h"

namespace engine {

Records& Records::Of(World& world) {
    return world.GetSystem<Records>();
}

void Records::Add(std::string_view record, nlohmann::json entry) {
    // Looking up by view first means a string is built only for a new name.
    auto it = records_.find(record);
    if (it == records_.end()) it = records_.emplace(std::string(record), RingRecord<nlohmann::json>(kCapacity)).first;
    it->second.Push(std::move(entry));
}

std::vector<nlohmann::json> Records::Drain(std::string_view record) {
    auto it = records_.find(record);
    return it == records_.end() ? std::vector<nlohmann::json>{} : it->second.Drain();
}

std::size_t Records::dropped(std::string_view record) const {
    auto it = records_.find(record);
    return it == records_.end() ? 0 : it->second.dropped();
}

std::vector<std::string> Records::names() const {
    std::vector<std::string> out;
    // Names come out in the map's sorted order, not the order of adding.
    for (const auto& [name, record] : records_) out.push_back(name);
    return out;
}

}  // namespace engine
