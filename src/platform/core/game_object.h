#pragma once
// A named object in a scene: tag, layer, active flag, one Transform and any
// number of components. Objects are created and destroyed through the World,
// which owns them; everything else holds Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer, 0..31.
    int layer() const { return layer_; }
    // A change is counted in World::layerChanges (the physics world compares
    // layers only after one).
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself, all its parents active, and its scene loaded.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    // True once Destroy was called, until the object is freed at frame end.
    bool destroyRequested() const { return destroyRequested_; }

    template <ComponentType T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        AddComponent(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // GetComponent<T>() for a family T whose constructors set `kind` (see
    // component_kind): no dynamic_cast, and nothing to look at on an object
    // that never had one.
    template <class T>
    T* GetComponentOfKind(uint32_t kind) const {
        if (!(kinds_ & kind)) return nullptr;
        for (auto& c : components_)
            if ((c->kinds_ & kind) && !c->destroyed_) return static_cast<T*>(c.get());
        return nullptr;
    }
    // True if a component of one of these families may be on the object
    // (false: certainly none).
    bool MayHaveKind(uint32_t kinds) const { return (kinds_ & kinds) != 0; }

    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // A component by its type name ("Button"), or null.
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // "Root/child/leaf", with "name[k]" where earlier siblings share the name.
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    template <class F>
    void VisitSubtree(bool includeInactive, F&& f) const;
    template <class F>
    bool VisitSubtreeImpl(bool includeInactive, F& f) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    Transform* transform_;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t kinds_ = 0;  // union of the components' kinds (may keep bits of removed ones)
    size_t worldIndex_ = 0;
};

template <class F>
void GameObject::VisitSubtree(bool includeInactive, F&& f) const {
    VisitSubtreeImpl(includeInactive, f);
}

template <class F>
bool GameObject::VisitSubtreeImpl(bool includeInactive, F& f) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    for (Transform* c : transform_->children())
        if (!c->gameObject().VisitSubtreeImpl(includeInactive, f)) return false;
    return true;
}

}  // namespace engine
