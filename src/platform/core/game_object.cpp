/*
 * Keeps a game object's flags and component list in step with the World, which is told of layer
 * changes, activation changes and new components. The setters return early when the value is
 * unchanged, so a repeated write costs the world nothing. Paths are built upwards, from this
 * object to its root.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : world_(&world), name_(std::move(name)), transform_(transform.get()) {
    transform->gameObject_ = this;
    // transform_ was taken before this move and stays valid: ownership passes to components_, but
    // the Transform keeps its address.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    world_->NoteLayerChange();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActivation(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    kinds_ |= c.kinds_;
    components_.push_back(std::move(component));
    ++world_->hierarchyVersion_;
    // The back pointer and list entry are set by now, so the component can reach its object when
    // it is awakened. Components in a Templates scene are not registered.
    if (scene_ && scene_->kind() != Scene::Kind::Templates) world_->Register(c);
    if (activeInHierarchy_) world_->AwakeAndEnable(c);
    return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->TypeName() == typeName) return c.get();
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        // Index among earlier siblings of the same name, so that paths are unique.
        const std::vector<GameObject*>* roots =
            t->parent() ? nullptr : (g.scene_ ? &g.scene_->roots() : nullptr);
        int index = 0;
        if (t->parent()) {
            for (Transform* s : t->parent()->children()) {
                if (s == t) break;
                if (s->gameObject().name() == g.name()) ++index;
            }
        } else if (roots) {
            for (GameObject* r : *roots) {
                if (r == &g) break;
                if (r->name() == g.name()) ++index;
            }
        }
        // The first of a name gets no suffix: three siblings called Item give Item, Item[1] and
        // Item[2].
        std::string part = index ? g.name() + "[" + std::to_string(index) + "]" : g.name();
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

}  // namespace engine
