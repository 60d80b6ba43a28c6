/*
 * Typed reads and writes over one in-memory sorted map, with each change passed on to a storage
 * backend. Reads look only at the map. Writes and deletes change the map first, mark it unsaved,
 * then call the backend's hook; Save clears that mark and asks the backend to flush.
 */
#include "platform/prefs/pref_store.h"

namespace engine {

// The cases follow the order of the alternatives in PrefValue, so reordering the variant would
// mislabel values.
std::string_view PrefTypeName(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null on another type and nothing is converted: after SetFloat("a", 2),
    // GetInt("a", 5) returns 5.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}

void PrefStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void PrefStore::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    // A std::string key is built only for a new entry; the placeholder int 0 is overwritten on the
    // next line.
    if (it == values_.end()) it = values_.emplace(std::string(key), PrefValue{}).first;
    it->second = std::move(value);
    unsaved_ = true;
    Persist(it->first, it->second);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // Copied because erasing destroys the stored key, which the hook still needs.
    const std::string erased = it->first;
    values_.erase(it);
    unsaved_ = true;
    PersistDelete(erased);
}

void PrefStore::DeleteAll() {
    values_.clear();
    unsaved_ = true;
    PersistDeleteAll();
}

bool PrefStore::Save() {
    unsaved_ = false;
    return PersistFlush();
}

std::vector<PrefEntry> PrefStore::Entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace engine
