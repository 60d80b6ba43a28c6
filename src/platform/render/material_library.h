#pragma once
// The world's materials by resource path: the first load of a path makes a
// MaterialInstance from the Resources descriptor, later loads return that
// same instance (the conventional shared material asset). A missing or
// malformed descriptor yields null; Resources reports it once.
//
// As a component field (FieldList) a material reads as its name and is
// written by resource path through this library; null is no material.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/reflect.h"
#include "platform/core/world_system.h"
#include "platform/render/material.h"

namespace engine {

class MaterialLibrary : public WorldSystem {
public:
    explicit MaterialLibrary(World& world);
    static MaterialLibrary& Of(World& world);

    MaterialRef Load(std::string_view path);

private:
    std::map<std::string, MaterialRef, std::less<>> materials_;
};

template <>
struct FieldCodec<MaterialRef> {
    static const char* Kind() { return "material"; }
    static Json ToJson(const MaterialRef& m) { return m ? Json(m->name()) : Json(nullptr); }
    static bool FromJson(MaterialRef& f, const Json& v, World& w, std::string& err) {
        if (v.is_null()) return f.reset(), true;
        if (!v.is_string()) return err = "expected a material resource path or null", false;
        MaterialRef m = MaterialLibrary::Of(w).Load(v.get<std::string>());
        if (!m) return err = "no material \"" + v.get<std::string>() + "\"", false;
        f = std::move(m);
        return true;
    }
};

}  // namespace engine
