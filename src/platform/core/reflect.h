#pragma once
// Field reflection: each component lists its fields once, by name,
//
//   void Fields(FieldList& f) override {
//       Base::Fields(f);
//       f.Add("speed", speed);
//       f.Add("target", target);        // Ref<Transform>: an object path
//       f.Add("state", state);          // enum with EnumNames(): identifier text
//   }
//
// and the driver reads and writes them as JSON, scene content can set them,
// and Instantiate uses the same list to point references inside a copied
// subtree at the copies. Supported: bool, int, float, double, text, enums
// with identifier names, Vec2, Vec3, Quat (as Euler degrees), Color,
// references to objects and components (as paths), and vectors of these.
// A type is made reflectable by specialising FieldCodec<T>.

#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/tracked.h"
#include "platform/math/vec.h"

namespace engine {

using Json = nlohmann::json;
class World;

// Maps original objects to their copies during Instantiate.
using RemapTable = std::unordered_map<const Object*, Object*>;

// Resolves an object path (see World::FindByPath) for reference fields.
GameObject* ResolveObjectPath(World& world, std::string_view path);

template <class T, class = void>
struct FieldCodec;  // specialise: Kind, ToJson, FromJson (+ optional Remap)

struct FieldOps {
    const char* kind;
    Json (*get)(const void* field);
    bool (*set)(void* field, const Json& value, World& world, std::string& error);
    void (*remap)(void* field, const RemapTable& table);
};

template <class T>
const FieldOps& FieldOpsFor() {
    static const FieldOps ops{FieldCodec<T>::Kind(),
                              [](const void* f) { return FieldCodec<T>::ToJson(*static_cast<const T*>(f)); },
                              [](void* f, const Json& v, World& w, std::string& err) {
                                  return FieldCodec<T>::FromJson(*static_cast<T*>(f), v, w, err);
                              },
                              [](void* f, const RemapTable& t) {
                                  if constexpr (requires(T & x) { FieldCodec<T>::Remap(x, t); })
                                      FieldCodec<T>::Remap(*static_cast<T*>(f), t);
                              }};
    return ops;
}

class FieldList {
public:
    struct Entry {
        std::string_view name;
        void* field;
        const FieldOps* ops;
    };
    template <class T>
    void Add(std::string_view name, T& field) {
        entries_.push_back({name, &field, &FieldOpsFor<T>()});
    }
    // A computed field: get and set through functions (e.g. a property).
    void AddProperty(std::string_view name, const char* kind, std::function<Json()> get,
                     std::function<bool(const Json&, std::string&)> set);
    // A property of a basic type (bool, int, float) behind a getter and a setter, read and written as a
    // field of that type is (floats in their shortest form, integers range-checked).
    template <class T>
    void AddProperty(std::string_view name, std::function<T()> get, std::function<void(T)> set) {
        AddProperty(
            name, FieldCodec<T>::Kind(), [get = std::move(get)] { return FieldCodec<T>::ToJson(get()); },
            [set = std::move(set)](const Json& v, std::string& err) {
                T value{};
                if (!FieldCodec<T>::Decode(value, v, err)) return false;
                set(value);
                return true;
            });
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(std::string_view name) const;
    // The value kind of an entry ("int", "text", "reference", ...).
    const char* KindOf(const Entry& e) const;
    std::vector<std::string_view> Names() const;

    // Value of one field; null JSON and false if there is no such field.
    bool Get(std::string_view name, Json& out) const;
    bool Set(std::string_view name, const Json& value, World& world, std::string& error);
    void Remap(const RemapTable& table);

private:
    struct Property {
        std::function<Json()> get;
        std::function<bool(const Json&, std::string&)> set;
        const char* kind;
    };
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Property>> properties_;
};

// Convenience: the field list of one component.
FieldList FieldsOf(Component& c);

// --- codecs of the basic types -------------------------------------------------

template <>
struct FieldCodec<bool> {
    static const char* Kind() { return "bool"; }
    static Json ToJson(bool v) { return v; }
    static bool Decode(bool& f, const Json& v, std::string& err) {
        if (!v.is_boolean()) return err = "expected a boolean", false;
        f = v.get<bool>();
        return true;
    }
    static bool FromJson(bool& f, const Json& v, World&, std::string& err) { return Decode(f, v, err); }
};

template <>
struct FieldCodec<int> {
    static const char* Kind() { return "int"; }
    static Json ToJson(int v) { return v; }
    static bool Decode(int& f, const Json& v, std::string& err) {
        if (!v.is_number_integer()) return err = "expected an integer", false;
        // An unsigned JSON number above INT64_MAX would wrap when read signed.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX))
            return err = "integer out of range", false;
        auto x = v.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) return err = "integer out of range", false;
        f = int(x);
        return true;
    }
    static bool FromJson(int& f, const Json& v, World&, std::string& err) { return Decode(f, v, err); }
};

// A JSON number as a 32-bit float; false for one beyond the float range (which
// would be undefined to convert).
bool ReadFloat(const Json& v, float& out, std::string& err);

// A 32-bit float as the JSON number of its shortest text (0.3f reads 0.3,
// not 0.30000001192092896), so that reports stay readable and stable.
Json FloatJson(float v);

template <class F>
requires std::is_floating_point_v<F>
struct FieldCodec<F> {
    static const char* Kind() { return "float"; }
    static Json ToJson(F v) {
        if constexpr (std::is_same_v<F, float>)
            return FloatJson(v);
        else
            return v;
    }
    static bool Decode(F& f, const Json& v, std::string& err) {
        if (!v.is_number()) return err = "expected a number", false;
        if constexpr (std::is_same_v<F, float>) return ReadFloat(v, f, err);
        f = v.get<F>();
        return true;
    }
    static bool FromJson(F& f, const Json& v, World&, std::string& err) { return Decode(f, v, err); }
};

template <>
struct FieldCodec<std::string> {
    static const char* Kind() { return "text"; }
    static Json ToJson(const std::string& v) { return v; }
    static bool FromJson(std::string& f, const Json& v, World&, std::string& err) {
        if (!v.is_string()) return err = "expected a string", false;
        f = v.get<std::string>();
        return true;
    }
};

bool ReadFloats(const Json& v, float* out, size_t n, std::string& err);

template <>
struct FieldCodec<Vec2> {
    static const char* Kind() { return "vector2"; }
    static Json ToJson(Vec2 v) { return Json::array({FloatJson(v.x), FloatJson(v.y)}); }
    static bool FromJson(Vec2& f, const Json& v, World&, std::string& err) {
        float a[2];
        if (!ReadFloats(v, a, 2, err)) return false;
        f = {a[0], a[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static const char* Kind() { return "vector3"; }
    static Json ToJson(Vec3 v) { return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }
    static bool FromJson(Vec3& f, const Json& v, World&, std::string& err) {
        float a[3];
        if (!ReadFloats(v, a, 3, err)) return false;
        f = {a[0], a[1], a[2]};
        return true;
    }
};

template <>
struct FieldCodec<Quat> {
    static const char* Kind() { return "rotation"; }
    static Json ToJson(Quat q) {
        Vec3 e = q.EulerAngles();
        return Json::array({FloatJson(e.x), FloatJson(e.y), FloatJson(e.z)});
    }
    static bool FromJson(Quat& f, const Json& v, World&, std::string& err) {
        float a[3];
        if (!ReadFloats(v, a, 3, err)) return false;
        f = Quat::Euler(a[0], a[1], a[2]);
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static const char* Kind() { return "color"; }
    static Json ToJson(Color c) {
        return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
    }
    static bool FromJson(Color& f, const Json& v, World&, std::string& err) {
        float a[4] = {0, 0, 0, 1};
        if (v.is_array() && v.size() == 3) {
            if (!ReadFloats(v, a, 3, err)) return false;
        } else if (!ReadFloats(v, a, 4, err)) {
            return false;
        }
        f = {a[0], a[1], a[2], a[3]};
        return true;
    }
};

// Enums: declare `std::span<const std::string_view> EnumNames(E)` next to the
// enum (found by argument-dependent lookup); value k has name k.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <NamedEnum E>
struct FieldCodec<E> {
    static const char* Kind() { return "enum"; }
    static Json ToJson(E v) {
        auto names = EnumNames(E{});
        auto i = size_t(v);
        return i < names.size() ? Json(std::string(names[i])) : Json(int64_t(i));
    }
    static bool FromJson(E& f, const Json& v, World&, std::string& err) {
        if (!v.is_string()) return err = "expected an enum identifier", false;
        auto names = EnumNames(E{});
        auto s = v.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return f = E(i), true;
        return err = "unknown identifier \"" + s + "\"", false;
    }
};

// References: an object path, or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static const char* Kind() { return "reference"; }
    static Json ToJson(const Ref<T>& r) {
        T* p = r.get();
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>)
            return p->Path();
        else
            return p->gameObject().Path();
    }
    static bool FromJson(Ref<T>& f, const Json& v, World& w, std::string& err) {
        if (v.is_null()) return f.Reset(), true;
        if (!v.is_string()) return err = "expected an object path or null", false;
        GameObject* go = ResolveObjectPath(w, v.get<std::string>());
        if (!go) return err = "no object at path \"" + v.get<std::string>() + "\"", false;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            f = go;
        } else {
            T* c = go->GetComponent<T>();
            if (!c) return err = "object has no component of the field's type", false;
            f = c;
        }
        return true;
    }
    static void Remap(Ref<T>& f, const RemapTable& table) {
        T* p = f.get();
        if (!p) return;
        auto it = table.find(static_cast<const Object*>(p));
        if (it != table.end()) f = static_cast<T*>(it->second);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* Kind() { return "list"; }
    static Json ToJson(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldCodec<T>::ToJson(x));
        return a;
    }
    static bool FromJson(std::vector<T>& f, const Json& v, World& w, std::string& err) {
        if (!v.is_array()) return err = "expected a list", false;
        std::vector<T> out(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (!FieldCodec<T>::FromJson(out[i], v[i], w, err))
                return err = "item " + std::to_string(i) + ": " + err, false;
        f = std::move(out);
        return true;
    }
    static void Remap(std::vector<T>& f, const RemapTable& table) {
        if constexpr (requires(T & x) { FieldCodec<T>::Remap(x, table); })
            for (auto& x : f) FieldCodec<T>::Remap(x, table);
    }
};

// A tracked field reads and writes as its value does; a write through the
// reflection (the driver's "set", scene content) is counted like any other.
template <class T>
struct FieldCodec<Tracked<T>> {
    static const char* Kind() { return FieldCodec<T>::Kind(); }
    static Json ToJson(const Tracked<T>& v) { return FieldCodec<T>::ToJson(v.get()); }
    static bool FromJson(Tracked<T>& f, const Json& v, World& w, std::string& err) {
        T value = f.get();
        if (!FieldCodec<T>::FromJson(value, v, w, err)) return false;
        f = value;
        return true;
    }
};

}  // namespace engine
