#pragma once
// Counts the file syncs SQLite asks for (its xSync, which is fsync or
// fdatasync on disk), for benchmarks and tests that hold the preference store
// to a budget of disk syncs. Installing it makes a counting layer the default
// file layer of the process, around the one there was; every database opened
// after that is counted. Nothing else changes: every call goes on to the
// layer underneath.

#include <cstdint>

namespace engine {

class SqliteSyncCounter {
public:
    // Installs the layer once (later calls do nothing); false if SQLite has
    // no default layer to wrap or refused the new one.
    static bool Install();
    // Syncs since the layer was installed.
    static uint64_t syncs();
};

}  // namespace engine
