#pragma once
// A preference store that keeps values for the life of the object only: for
// tests, the driver's "memory" store, and as the fallback when no file can be
// written.

#include "platform/prefs/pref_store.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
protected:
    void Persist(const std::string&, const PrefValue&) override {}
    void PersistDelete(const std::string&) override {}
    void PersistDeleteAll() override {}
    bool PersistFlush() override { return true; }
};

}  // namespace engine
