/*
 * Reads and writes component fields as JSON by name. A component fills a FieldList with entries,
 * each pairing a field's address with a table of functions for its type, and Get, Set and Remap
 * call through that table. Computed properties share one table, which forwards to their stored
 * getter and setter. A failed write returns false with a message in the error string.
 */
#include "platform/core/reflect.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/world.h"
#include "platform/text/number_format.h"

namespace engine {

GameObject* ResolveObjectPath(World& world, std::string_view path) {
    return world.FindByPath(path);
}

Json FloatJson(float v) {
    if (!std::isfinite(v)) return nullptr;  // JSON has no infinities
    std::string text = FormatShortest(v);
    // Starts as the plain conversion, which from_chars leaves in place if it cannot parse the
    // text.
    double d = v;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

bool ReadFloat(const Json& v, float& out, std::string& err) {
    if (!v.is_number()) return err = "expected a number", false;
    const double d = v.get<double>();
    // The negated form also rejects NaN, for which the comparison is false. A finite 1e39 fails
    // too, since the float maximum is about 3.4e38.
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
        return err = "number out of range", false;
    out = float(d);
    return true;
}

// On failure, elements before the bad one are already written to out, so the codecs pass a scratch
// array and copy it only on success.
bool ReadFloats(const Json& v, float* out, size_t n, std::string& err) {
    if (!v.is_array() || v.size() != n)
        return err = "expected a list of " + std::to_string(n) + " numbers", false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return err = "expected a list of " + std::to_string(n) + " numbers", false;
        if (!ReadFloat(v[i], out[i], err)) return false;
    }
    return true;
}

void FieldList::AddProperty(std::string_view name, const char* kind, std::function<Json()> get,
                            std::function<bool(const Json&, std::string&)> set) {
    static const FieldOps ops{"property",  // the real kind is on the Property; see KindOf
                              [](const void* f) { return static_cast<const Property*>(f)->get(); },
                              [](void* f, const Json& v, World&, std::string& err) {
                                  auto* p = static_cast<Property*>(f);
                                  if (!p->set) return err = "field is read-only", false;
                                  return p->set(v, err);
                              },
                              [](void*, const RemapTable&) {}};
    // Each Property is allocated separately, so the address kept in its entry survives growth of
    // properties_.
    properties_.push_back(std::make_unique<Property>(Property{std::move(get), std::move(set), kind}));
    entries_.push_back({name, properties_.back().get(), &ops});
}

const FieldList::Entry* FieldList::Find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const char* FieldList::KindOf(const Entry& e) const {
    // A property's entry points at its Property, so an address match finds the real kind.
    for (auto& p : properties_)
        if (p.get() == e.field) return p->kind;
    return e.ops->kind;
}

std::vector<std::string_view> FieldList::Names() const {
    std::vector<std::string_view> out;
    for (auto& e : entries_) out.push_back(e.name);
    return out;
}

bool FieldList::Get(std::string_view name, Json& out) const {
    const Entry* e = Find(name);
    if (!e) return false;
    out = e->ops->get(e->field);
    return true;
}

bool FieldList::Set(std::string_view name, const Json& value, World& world, std::string& error) {
    const Entry* e = Find(name);
    if (!e) return error = "no field \"" + std::string(name) + "\"", false;
    return e->ops->set(e->field, value, world, error);
}

void FieldList::Remap(const RemapTable& table) {
    for (auto& e : entries_) e.ops->remap(e.field, table);
}

// The entries hold addresses, not copies, so the list must not be used after the component is
// destroyed.
FieldList FieldsOf(Component& c) {
    FieldList f;
    c.Fields(f);
    return f;
}

}  // namespace engine
