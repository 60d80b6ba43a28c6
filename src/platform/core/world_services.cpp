// The world's services and their defaults, kept apart from the object model.

#include "platform/clock/date_text.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"

namespace engine {

// The default is built on the first call and the same object is returned afterwards. The reference
// points into random_, so it must not be kept across a SetRandom call, which frees that object;
// the other getters here work alike.
Random& World::random() {
    if (!random_) random_ = std::make_unique<Random>(1);
    return *random_;
}

SteppedClock& World::clock() {
    // The parse result is dereferenced unchecked, so the literal must stay in a form ParseIsoUtc
    // accepts.
    if (!clock_) clock_ = std::make_unique<SteppedClock>(*ParseIsoUtc("2026-01-01T09:00:00Z"));
    return *clock_;
}

PrefStore& World::prefs() {
    if (!prefs_) prefs_ = std::make_unique<MemoryPrefStore>();
    return *prefs_;
}

Resources& World::resources() {
    if (!resources_) resources_ = std::make_unique<Resources>(log_);
    return *resources_;
}

Host& World::host() {
    // The default host, games service and store links all write to hostCalls_, so their calls land
    // in one record in the order made.
    if (!host_) host_ = std::make_unique<DesktopHost>(hostCalls_);
    return *host_;
}

GamesService& World::gamesService() {
    if (!gamesService_) gamesService_ = std::make_unique<OfflineGamesService>(hostCalls_);
    return *gamesService_;
}

StoreLinks& World::storeLinks() {
    if (!storeLinks_) storeLinks_ = std::make_unique<DesktopStoreLinks>(hostCalls_);
    return *storeLinks_;
}

// Passing null drops the current service, and the next getter call builds the default again: after
// SetRandom(nullptr), random() starts over from seed 1.
void World::SetRandom(std::unique_ptr<Random> random) {
    random_ = std::move(random);
}
void World::SetClock(std::unique_ptr<SteppedClock> clock) {
    clock_ = std::move(clock);
}
void World::SetPrefs(std::unique_ptr<PrefStore> prefs) {
    prefs_ = std::move(prefs);
}
void World::SetResources(std::unique_ptr<Resources> resources) {
    resources_ = std::move(resources);
}
void World::SetHost(std::unique_ptr<Host> host) {
    host_ = std::move(host);
}
void World::SetGamesService(std::unique_ptr<GamesService> service) {
    gamesService_ = std::move(service);
}
void World::SetStoreLinks(std::unique_ptr<StoreLinks> links) {
    storeLinks_ = std::move(links);
}

}  // namespace engine
