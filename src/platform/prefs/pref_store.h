#pragma once
// The key-value preference store: what persists between runs (money, levels,
// settings, snapshots). The conventional API of a component engine: typed
// values under text keys, with defaults for missing keys.
//
// Keys are compared byte for byte (case-sensitive UTF-8, no normalisation).
// Each key holds one value of one type: a 32-bit signed integer, a 32-bit float
// or a text. Writing a key replaces its value and type. Reading a key with
// another type than it holds returns the default, as if it were missing.
//
// Every backend keeps the values of the current run in memory, so reads never
// touch storage; backends differ only in how writes are kept (see
// MemoryPrefStore and SqlitePrefStore). Not thread-safe: the game runs on one
// thread.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value; the alternative is its type (int, float, text).
using PrefValue = std::variant<std::int32_t, float, std::string>;

// "int", "float" or "string", the names the scripted driver lists types by.
std::string_view PrefTypeName(const PrefValue& value);

struct PrefEntry {
    std::string key;
    PrefValue value;
    bool operator==(const PrefEntry&) const = default;
};

class PrefStore {
public:
    virtual ~PrefStore() = default;

    bool HasKey(std::string_view key) const;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Keeps every write since the last Save, all of them or none (see the
    // backend for when writes reach storage). False if storage reported an
    // error or keeps nothing.
    bool Save();

    // Saves when anything was written since the last Save. The world calls it at
    // the end of every frame, so a write persists without an explicit Save (as
    // games that never call Save expect), while writes of one frame still reach
    // storage together.
    bool SaveIfWritten() { return !unsaved_ || Save(); }

    // Every key with its value, in ascending byte order of the keys.
    std::vector<PrefEntry> Entries() const;

    // Why values are not being kept for the next run (the store could not be
    // opened or written), or empty while they are. A store kept in memory by
    // design (MemoryPrefStore) reports nothing. Set at the first problem.
    const std::string& savingProblem() const { return savingProblem_; }

protected:
    // Storage hooks, called after the in-memory view has changed. Failures are
    // the backend's to report; the in-memory view keeps the new values so the
    // run goes on consistently.
    virtual void Persist(const std::string& key, const PrefValue& value) = 0;
    virtual void PersistDelete(const std::string& key) = 0;
    virtual void PersistDeleteAll() = 0;
    virtual bool PersistFlush() = 0;

    // The first reason that nothing is being saved; later ones are dropped.
    void ReportNotSaving(std::string reason) {
        if (savingProblem_.empty()) savingProblem_ = std::move(reason);
    }

    // For backends that load existing values when they open.
    void Preload(std::map<std::string, PrefValue, std::less<>> values) { values_ = std::move(values); }

private:
    void Put(std::string_view key, PrefValue value);

    std::map<std::string, PrefValue, std::less<>> values_;
    std::string savingProblem_;
    bool unsaved_ = false;  // written since the last Save
};

}  // namespace engine
