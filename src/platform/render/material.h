#pragma once
// MaterialInstance: a material as the running game sees it, with a colour, a
// main texture name and named float parameters, all writable. Resources only
// hands out immutable descriptors (Material); a MaterialInstance is made from
// one, or in code, and is shared by pointer (MaterialRef) between whoever
// uses it: the sky of RenderSettings, the slots of Renderers.
//
// Sharing follows the conventional engine: the world's MaterialLibrary hands
// out one instance per resource path, so a write through it shows wherever
// that material is used; a renderer's material() is a copy owned by that
// renderer, for changes that must stay local.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace engine {

struct Material;

class MaterialInstance {
public:
    explicit MaterialInstance(std::string name = {});
    // Name, colour, texture and floats of the descriptor.
    explicit MaterialInstance(const Material& descriptor);

    static std::shared_ptr<MaterialInstance> Create(std::string name);
    // An independent copy, named "<name> (Instance)".
    std::shared_ptr<MaterialInstance> Instantiate() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Texture name; empty for none.
    const std::string& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }

    // 0 for a parameter the material does not have, as the conventional engine answers.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::string name_;
    Color color_ = Color::White();
    std::string mainTexture_;
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialRef = std::shared_ptr<MaterialInstance>;

}  // namespace engine
