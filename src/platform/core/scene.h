#pragma once
// A loaded scene: a name and its root objects in hierarchy order. The world
// keeps the active scene, the scene of objects that survive loads, and a
// never-loaded scene that holds templates (prefabs).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    enum class Kind { Regular, Persistent, Templates };
    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    // Objects of a scene are active in the hierarchy only while it is loaded.
    bool loaded() const { return loaded_; }
    bool unloading() const { return unloading_; }
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    Kind kind_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

// Builds a scene's content into the world (objects are created into the
// scene being loaded).
using SceneBuilder = std::function<void(World&)>;

class SceneRegistry {
public:
    void Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }
    const SceneBuilder* Find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [n, b] : builders_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, SceneBuilder> builders_;
};

// Progress of a background load: `progress` rises to 0.9 while loading, then
// the scene is activated (if allowed) at the end of a frame, and it is 1.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

}  // namespace engine
