#pragma once
// Records: named lists of what a game showed or did, for tests and the driver to read back, the way the
// log keeps lines ("popups": each message shown, in order). Game code adds an entry with one call, under a
// name of its choosing; readers drain a record by that name. Each record keeps its newest kCapacity
// entries (a ring: adding costs the same whatever it holds) and counts what it had to drop since its last
// drain, so a run that nobody reads stays bounded.

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ring_record.h"
#include "platform/core/world_system.h"

namespace engine {

class Records final : public WorldSystem {
public:
    static constexpr std::size_t kCapacity = 1024;

    explicit Records(World& world) : WorldSystem(world, 0) {}
    static Records& Of(World& world);

    void Add(std::string_view record, nlohmann::json entry);
    // The entries of that record since its last drain, oldest first (none for a record never added to).
    std::vector<nlohmann::json> Drain(std::string_view record);
    std::size_t dropped(std::string_view record) const;
    // The names of every record added to so far.
    std::vector<std::string> names() const;

private:
    std::map<std::string, RingRecord<nlohmann::json>, std::less<>> records_;
};

}  // namespace engine
