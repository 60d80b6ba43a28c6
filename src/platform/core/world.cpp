/*
 * Runs a game world frame by frame and owns its scenes, objects and systems. Step drives the
 * frame: pending starts, fixed steps, updates, destruction, then scene loads. Objects enter
 * through CreateObject or Instantiate, become active when RefreshActivation finds their scene
 * loaded and their parents active, and leave in two stages, teardown hooks first and memory after.
 * Components sit in flat lists that Register fills and Unregister only nulls, so a running pass
 * meets gaps instead of shifted entries until FlushDestroyed compacts them. The queries near the
 * end walk the hierarchy or use caches that Register and Unregister make stale.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <unordered_map>

#include "platform/clock/wall_clock.h"
#include "platform/core/reflect.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"

namespace engine {

// The unnamed active scene starts out loaded, so objects created before any LoadSceneNow can
// become active at once. The template scene is not marked loaded here, and RefreshActivation
// rejects its kind anyway.
World::World() : scheduler_(time_) {
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Persistent);
    persistentScene_->loaded_ = true;
    templateScene_ = std::make_unique<Scene>("Templates", Scene::Kind::Templates);
    activeScene_ = std::make_unique<Scene>("", Scene::Kind::Regular);
    activeScene_->loaded_ = true;
}

World::~World() {
    // Tear down as a scene unload would, so that OnDestroy runs with every
    // object alive; the systems go last since components talk to them.
    if (activeScene_) UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    UnloadScene(*templateScene_);
    objects_.clear();
    // systemOrder_ holds raw pointers into systems_, so it is emptied before the systems it points
    // at are destroyed.
    systemOrder_.clear();
    systems_.clear();
}

// --- time ----------------------------------------------------------------------

void World::Step(float seconds) {
    // Written as a negated test so that NaN, which fails every comparison, becomes 0 along with
    // negative values.
    if (!(seconds >= 0)) seconds = 0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = seconds;
    time_.unscaledTime += seconds;
    // The cap applies before the scale: 0.5 s with a maximum of 0.1 and a time scale of 2 gives a
    // deltaTime of 0.2, while unscaledTime still advances by the full 0.5.
    time_.deltaTime = std::min(seconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    clock().AdvanceSeconds(seconds);

    // Start runs before a component's first FixedUpdate as well as its first Update.
    RunPendingStarts();
    // Fixed steps: the accumulator catches up with game time.
    time_.fixedAccumulator += time_.deltaTime;
    const double fixed = time_.fixedDeltaTime;
    // With a fixed step of 0.02 and a deltaTime of 0.05, two steps run and about 0.01 stays for
    // the next frame. The 1e-9 keeps rounding from postponing a step that is due, and a fixed step
    // of 0 or less runs none instead of looping forever.
    while (fixed > 0 && time_.fixedAccumulator + 1e-9 >= fixed) {
        time_.fixedAccumulator -= fixed;
        time_.inFixedStep = true;
        ++time_.fixedStepCount;
        time_.fixedTime += fixed;
        float frameDelta = time_.deltaTime;
        // Hooks that read deltaTime inside a fixed step must see the fixed length; the frame's own
        // value is put back once the step is over.
        time_.deltaTime = time_.fixedDeltaTime;
        RunPhase(0, &Component::FixedUpdate);
        ForEachSystem([](WorldSystem& sys) { sys.OnFixedStep(); });
        scheduler_.RunFixedStep();
        time_.deltaTime = frameDelta;
        time_.inFixedStep = false;
    }

    ForEachSystem([](WorldSystem& sys) { sys.OnEarlyUpdate(); });
    // Components enabled during the fixed steps or by a system's early update get their Start
    // here, ahead of the Update pass, which skips whatever has not started.
    RunPendingStarts();
    RunPhase(1, &Component::Update);
    scheduler_.RunInvokes();
    scheduler_.RunRoutines();
    ForEachSystem([](WorldSystem& sys) { sys.OnUpdate(); });
    RunPhase(2, &Component::LateUpdate);
    ForEachSystem([](WorldSystem& sys) { sys.OnLateUpdate(); });
    // Queued destruction and scene changes wait until the phase passes are over, so that the lists
    // those passes index are not compacted under them. Destruction goes first, so a scene load
    // begins with dry queues.
    FlushDestroyed();
    ApplySceneLoads();
    // What this frame wrote to the preference store is kept now, whether or not
    // the game asked for a Save: a run killed later keeps it.
    if (prefs_) prefs_->SaveIfWritten();
}

// Calls one hook on every component that implements it. Unregister leaves null where a component
// went away, hence the test of c, and a component enabled during the pass is skipped because its
// Start has not run.
void World::RunPhase(int index, void (Component::*hook)()) {
    std::vector<Component*>& list = phaseLists_[index];
    // The list may grow (and move) while hooks run; the pass stops at its length on entry.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_)
            (c->*hook)();
    }
}

void World::Frames(int n) {
    for (int i = 0; i < n; ++i) Step(frameLength_);
}

void World::RunFor(float seconds) {
    // Only whole frames run, so the end may be overshot: 0.1 s at a frame length of 0.04 takes
    // three frames, 0.12 s. The 1e-9 stops a sum that rounds just below the target from costing
    // one more frame.
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) Step(frameLength_);
}

// --- objects -------------------------------------------------------------------

Scene& World::SceneForNewObjects() {
    // buildingScene_ is set only while a scene builder runs, a prefab is created or a copy is
    // staged; at other times new objects go to the active scene.
    return buildingScene_ ? *buildingScene_ : *activeScene_;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    return CreateObject(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& World::CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), std::move(transform));
    GameObject& go = *owned;
    // The slot in objects_ is remembered so that FreeObject can remove the object without a
    // search.
    go.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    // A parent decides the scene, even while another scene is being built, so a subtree never
    // spans two scenes.
    Scene& scene = parent ? *parent->gameObject().scene() : SceneForNewObjects();
    go.scene_ = &scene;
    // Template objects stay out of the component lists, so neither phase passes nor anything else
    // that reads those lists meets them.
    if (scene.kind() != Scene::Kind::Templates) Register(go.transform());
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        go.transform_->ParentChanged();
    } else {
        scene.roots_.push_back(&go);
    }
    // Must come last: it can run hooks at once, and they need the object already linked to its
    // parent and scene.
    RefreshActivation(go);
    return go;
}

GameObject& World::CreatePrefab(std::string name) {
    Scene* saved = buildingScene_;
    // Redirects CreateObject to the template scene for this one call. The previous value is
    // restored because prefabs are often made inside a scene builder, whose later objects must
    // land in the scene being built.
    buildingScene_ = templateScene_.get();
    GameObject& go = CreateObject(std::move(name));
    buildingScene_ = saved;
    // Ties the template to the scene under construction, so that unloading that scene can free it.
    // One made while nothing is being built has no such entry and stays in the template scene.
    if (saved && saved->kind() == Scene::Kind::Regular) sceneTemplates_.emplace_back(saved, &go);
    return go;
}

namespace {
// The counter is shared by all worlds in the process, so no two component sets get the same stamp.
// It hands out 1 first, which leaves 0 free to mean a list not gathered yet. Relaxed order is
// enough, since only distinct numbers are needed.
uint64_t NextComponentSetStamp() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

// Adds the component to the flat list and to one phase list per bit of its mask. Bit k matches the
// index given to RunPhase, 0 for FixedUpdate, 1 for Update and 2 for LateUpdate, so a mask of 5
// joins the first and last.
void World::Register(Component& c) {
    componentSetStamp_ = NextComponentSetStamp();
    ++hierarchyVersion_;
    c.worldIndex_ = components_.size();
    components_.push_back(&c);
    const uint8_t phases = c.ImplementedPhases();
    for (int k = 0; k < phase::kCount; ++k)
        if (phases & (1u << k)) {
            c.phaseIndex_[k] = uint32_t(phaseLists_[k].size());
            phaseLists_[k].push_back(&c);
        }
}

// Slots are nulled, not erased, because a pass may be walking these lists; FlushDestroyed closes
// the gaps later. The indices are reset, so a second call, as for a template copy that is freed
// later, finds nothing to clear.
void World::Unregister(Component& c) {
    componentSetStamp_ = NextComponentSetStamp();
    ++hierarchyVersion_;
    // Otherwise the cache behind RememberedFirst would keep a pointer to a component about to be
    // freed.
    if (c.rememberedFirst_) ForgetFirst(c);
    if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c) {
        components_[c.worldIndex_] = nullptr;
        componentsDirty_ = true;
    }
    c.worldIndex_ = SIZE_MAX;
    for (int k = 0; k < phase::kCount; ++k) {
        uint32_t& at = c.phaseIndex_[k];
        if (at < phaseLists_[k].size() && phaseLists_[k][at] == &c) phaseLists_[k][at] = nullptr;
        at = UINT32_MAX;
    }
}

// Copies a whole subtree in four stages: clone every object into a staging scene, redirect
// references through the table, move the copy to its real scene and parent, then activate it. The
// order matters, since hooks must not run before references and placement are settled.
GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    RemapTable table;
    std::vector<Component*> copies;
    Scene& scene = parent ? *parent->gameObject().scene() : SceneForNewObjects();
    Scene* saved = buildingScene_;
    // Build the copy unloaded so that no hook runs before every reference is
    // pointed into the copy; then activate it in one go.
    auto staging = std::make_unique<Scene>("", Scene::Kind::Regular);
    buildingScene_ = staging.get();

    std::function<GameObject&(const GameObject&, Transform*)> copy = [&](const GameObject& src,
                                                                         Transform* into) -> GameObject& {
        // Clone returns the copy as a Component; going through it keeps the concrete kind of
        // transform, such as a RectTransform, which make_unique<Transform> would lose.
        auto t = std::unique_ptr<Transform>(static_cast<Transform*>(src.transform().Clone().release()));
        GameObject& dst = CreateObject(src.name(), into, std::move(t));
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        table[&src] = &dst;
        table[&src.transform()] = &dst.transform();
        // Starts at 1 because component 0 is the transform, already cloned and handed to
        // CreateObject.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& sc = *src.components_[i];
            if (sc.destroyed_) continue;
            auto cc = sc.Clone();
            if (!cc) {
                log_.Errorf("Instantiate: component {} of \"{}\" cannot be copied", sc.TypeName(),
                            src.name());
                continue;
            }
            Component& added = dst.AddComponent(std::move(cc));
            table[&sc] = &added;
            copies.push_back(&added);
        }
        // Children are appended in source order, so the copy has the same sibling order as the
        // original.
        for (Transform* child : src.transform().children()) copy(child->gameObject(), &dst.transform());
        return dst;
    };
    GameObject& root = copy(original, nullptr);
    // Only the root is renamed: \"Enemy\" becomes \"Enemy(Clone)\", so a search for the original
    // name does not match it, while its children keep theirs.
    root.name_ += "(Clone)";
    // Waits for the whole subtree, because a component may refer to an object that is copied after
    // it and only then has an entry in the table.
    for (Component* c : copies) {
        FieldList f;
        c->Fields(f);
        f.Remap(table);
    }
    buildingScene_ = saved;

    // Move the copy into its scene and place it.
    std::erase(staging->roots_, &root);
    // The staging scene dies when this function returns, so every object in the copy must point at
    // its final scene before that.
    SetScene(root, &scene);
    if (scene.kind() == Scene::Kind::Templates) {
        // Copies made into the template scene stay inert: unregister them.
        std::function<void(GameObject&)> unreg = [&](GameObject& g) {
            // The copy was built in a regular staging scene, so its components could be registered
            // there, unlike those created directly in the template scene.
            for (auto& c : g.components_) Unregister(*c);
            for (Transform* ch : g.transform().children()) unreg(ch->gameObject());
        };
        unreg(root);
    }
    Transform& rt = root.transform();
    if (parent) {
        rt.parent_ = parent;
        parent->children_.push_back(&rt);
        rt.ParentChanged();
        if (worldPositionStays) {
            // World pose setters work through the parents, so they can only be used once the
            // parent link is in place.
            rt.SetPosition(original.transform().position());
            rt.SetRotation(original.transform().rotation());
        }
    } else {
        scene.roots_.push_back(&root);
        // Without a parent, local and world pose are the same, so the original's world pose is
        // stored directly and worldPositionStays plays no part. The scale is the original's local
        // scale, carried over by the clone.
        rt.localPosition_ = original.transform().position();
        rt.localRotation_ = original.transform().rotation();
        rt.LocalPositionWritten();
    }
    RefreshActivation(root);
    return root;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    GameObject& go = Instantiate(original, parent, false);
    // Passing false skips keeping the original's world pose, which the world setters below would
    // replace anyway.
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    return go;
}

// Swaps the pending list with the caller's cleared vector, so both buffers keep their capacity
// between calls. Clearing mirrorQueued_ lets a transform join the new list at its next change.
void World::TakeMirroredChanges(std::vector<Transform*>& out) {
    out.clear();
    std::swap(out, mirroredChanges_);
    for (Transform* t : out) t->mirrorQueued_ = false;
}

// Changes only the scene pointers of the subtree. Moving the root between the scenes' roots_ lists
// is left to the caller.
void World::SetScene(GameObject& go, Scene* scene) {
    go.scene_ = scene;
    for (Transform* c : go.transform().children()) SetScene(c->gameObject(), scene);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Scenes list only root objects, so the whole tree moves even when a child is passed.
    Transform& root = object.transform().root();
    GameObject& go = root.gameObject();
    if (go.scene_ == persistentScene_.get() || go.scene_->kind() == Scene::Kind::Templates) return;
    std::erase(go.scene_->roots_, &go);
    SetScene(go, persistentScene_.get());
    persistentScene_->roots_.push_back(&go);
    // The persistent scene is always loaded, so an object moved here by a scene builder can become
    // active now, before the scene under construction is loaded.
    RefreshActivation(go);
}

// --- activation ----------------------------------------------------------------

void World::RefreshActivation(GameObject& go) {
    // Compares what the state should be with what it is, and acts only on a difference, so
    // repeated calls run no hook twice. While a scene is being built its loaded_ is false, which
    // keeps its objects inactive until LoadSceneNow activates them together.
    Transform* parent = go.transform().parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    bool should = go.activeSelf_ && parentActive && go.scene_ && go.scene_->loaded_ &&
                  !go.scene_->unloading_ && go.scene_->kind() != Scene::Kind::Templates;
    if (should == go.activeInHierarchy_) return;
    if (should)
        Activate(go);
    else
        Deactivate(go);
}

void World::Activate(GameObject& go) {
    ActivateAll({&go});
}

void World::ActivateAll(const std::vector<GameObject*>& roots) {
    // Mark the whole set active first, so that a creation hook can find every
    // object that becomes active with it (by tag, name or type), then run the
    // hooks in hierarchy order.
    std::vector<Ref<GameObject>> woken;
    // Descends only through children that are active themselves; below an inactive one, nothing
    // can be active in the hierarchy.
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.activeInHierarchy_ = true;
        woken.emplace_back(&g);
        for (Transform* c : g.transform().children())
            if (c->gameObject().activeSelf_ && !c->gameObject().activeInHierarchy_) mark(c->gameObject());
    };
    for (GameObject* r : roots)
        if (!r->activeInHierarchy_) mark(*r);
    for (const Ref<GameObject>& ref : woken) {
        // A hook may have deactivated or destroyed what follows.
        GameObject* g = ref.get();
        if (!g) continue;
        // The count is fixed on entry, so components that a hook adds to this object are not
        // visited by this loop. The loop also stops as soon as a hook deactivates the object.
        size_t n = g->components_.size();
        for (size_t i = 0; i < n && g->activeInHierarchy_; ++i) {
            Component& c = *g->components_[i];
            if (!c.destroyed_) AwakeAndEnable(c);
        }
    }
}

// The flag drops before any hook, so OnDisable sees the object inactive. Children keep their
// activeSelf_, which lets a later activation restore the same set. The loops go by index because
// hooks may add components or children.
void World::Deactivate(GameObject& go) {
    go.activeInHierarchy_ = false;
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.enabledCalled_) DisableComponent(c);
        scheduler_.StopOwnedBy(&c);
        scheduler_.CancelInvokes(&c);
    }
    for (size_t i = 0; i < go.transform().children().size(); ++i) {
        GameObject& child = go.transform().children()[i]->gameObject();
        if (child.activeInHierarchy_) Deactivate(child);
    }
}

// Awake runs once in a component's life, while enabling can recur. The conditions are tested after
// Awake because that hook may itself disable, destroy or deactivate the component.
void World::AwakeAndEnable(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_)
        EnableComponent(c);
}

// enabledCalled_ pairs the hooks: OnDisable runs only after an OnEnable, and neither runs twice in
// a row.
void World::EnableComponent(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    QueueStart(c);
}

void World::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

// Start happens once in a component's life, so disabling and enabling again queues nothing after
// it has run.
void World::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void World::RunPendingStarts() {
    // Starts queued by other Starts run in the same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        // The pointer is taken out of the list before Start runs, since a Start that queues
        // another may reallocate pendingStarts_.
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        // Cleared even when the component is skipped as inactive, so that its next OnEnable can
        // queue it again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

// --- destruction ---------------------------------------------------------------

void World::Destroy(GameObject* object) {
    // Only marks and queues; the object lives until FlushDestroyed. The mark hides it from name
    // and tag searches at once and makes repeated calls harmless.
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (component == component->gameObject_->transform_) {
        log_.Error("Destroy: a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    // A component may be queued more than once; FlushDestroyed skips the repeats, because the
    // reference is empty once the first one has freed it.
    componentDestroyQueue_.emplace_back(component);
}

void World::DestroySubtreeCallbacks(GameObject& go) {
    // OnDisable for the whole subtree first, then OnDestroy, parents first,
    // so that every teardown hook sees its neighbours still in place.
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        subtree.push_back(&g);
        for (Transform* c : g.transform().children()) collect(c->gameObject());
    };
    collect(go);
    for (GameObject* g : subtree) {
        // Set on the whole subtree, so that a Destroy call from a hook on any of these objects
        // does nothing.
        g->destroyRequested_ = true;
        // As on deactivation, OnDisable already sees the object inactive.
        bool wasActive = g->activeInHierarchy_;
        g->activeInHierarchy_ = false;
        if (!wasActive) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.enabledCalled_) DisableComponent(c);
            scheduler_.StopOwnedBy(&c);
            scheduler_.CancelInvokes(&c);
        }
    }
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            // Repeated from the first pass because an OnDisable hook may have started routines or
            // invokes in the meantime.
            scheduler_.StopOwnedBy(&c);
            scheduler_.CancelInvokes(&c);
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            ++hierarchyVersion_;
            // A component that never became active had no Awake, so it gets no OnDestroy either.
            if (c.awoken_) c.OnDestroy();
        }
    }
}

// Releases an object whose teardown hooks have already run. The loop over children relies on each
// freed child removing itself from this list through DetachFromParent.
void World::FreeObject(GameObject& go) {
    // Children first; each object is announced to the systems before it goes.
    while (!go.transform().children().empty()) FreeObject(go.transform().children().back()->gameObject());
    ForEachSystem([&](WorldSystem& sys) { sys.OnObjectFreed(go); });
    for (auto& c : go.components_) {
        scheduler_.StopOwnedBy(c.get());
        scheduler_.CancelInvokes(c.get());
        Unregister(*c);
    }
    go.transform().DetachFromParent();
    // Done after detaching, since a change of parent can put the transform in the list. An entry
    // left behind would reach the mirror as a dangling pointer through TakeMirroredChanges.
    if (go.transform().mirrorQueued_) std::erase(mirroredChanges_, &go.transform());
    size_t idx = go.worldIndex_;
    if (idx < objects_.size() && objects_[idx].get() == &go) {
        // Swap and pop: with five objects, freeing slot 1 moves the object from slot 4 there and
        // sets its worldIndex_ to 1. The freed object is destroyed last, when objects_ is
        // consistent again. The order of objects_ therefore carries no meaning.
        std::swap(objects_[idx], objects_.back());
        objects_[idx]->worldIndex_ = idx;
        std::unique_ptr<GameObject> owned = std::move(objects_.back());
        objects_.pop_back();
        owned.reset();
    }
}

// Does in one call what Destroy leaves to the end of the frame; pointers to the object and its
// descendants are invalid on return.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    DestroySubtreeCallbacks(*object);
    FreeObject(*object);
}

void World::FlushDestroyed() {
    // Destroying can queue more destruction; loop until the queues are dry.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out first, so hooks that destroy more things add to a fresh queue,
        // which the outer loop then picks up.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            c->destroyed_ = true;  // OnDisable sees it no longer active and enabled
            ++hierarchyVersion_;
            if (c->enabledCalled_) DisableComponent(*c);
            scheduler_.StopOwnedBy(c);
            scheduler_.CancelInvokes(c);
            if (c->awoken_) c->OnDestroy();
            Unregister(*c);
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            // Erasing the owning pointer frees the component, so this comes after its last hook
            // and after Unregister.
            if (it != list.end()) list.erase(it);
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objs)
            if (GameObject* g = ref.get()) DestroySubtreeCallbacks(*g);
        // A second pass, so that every queued object's hooks run before any is freed. The
        // references are read again because freeing a parent also frees a queued child.
        for (auto& ref : objs)
            if (GameObject* g = ref.get()) FreeObject(*g);
    }
    if (componentsDirty_) {
        // Closes the gaps in place and keeps the order: [A, null, B] becomes [A, B], and B's index
        // goes from 2 to 1. The stored indices must follow, or Unregister would no longer find its
        // slots.
        size_t w = 0;
        for (size_t i = 0; i < components_.size(); ++i)
            if (Component* c = components_[i]) {
                c->worldIndex_ = w;
                components_[w++] = c;
            }
        components_.resize(w);
        for (int k = 0; k < phase::kCount; ++k) {
            std::vector<Component*>& list = phaseLists_[k];
            size_t kept = 0;
            for (Component* c : list)
                if (c) {
                    c->phaseIndex_[k] = uint32_t(kept);
                    list[kept++] = c;
                }
            list.resize(kept);
        }
        componentsDirty_ = false;
    }
}

// --- scenes --------------------------------------------------------------------

void World::UnloadScene(Scene& scene) {
    if (scene.roots_.empty()) return;
    // While this is set, RefreshActivation keeps objects that teardown hooks create in this scene
    // inactive.
    scene.unloading_ = true;
    ForEachSystem([&](WorldSystem& sys) { sys.OnSceneUnloading(scene); });
    // Teardown phase: every hook runs while all objects of the scene are alive.
    std::vector<GameObject*> roots = scene.roots_;
    for (GameObject* r : roots) DestroySubtreeCallbacks(*r);
    // Objects created by the teardown hooks themselves go too.
    while (!scene.roots_.empty()) {
        roots = scene.roots_;
        for (GameObject* r : roots) {
            if (!r->destroyRequested_) DestroySubtreeCallbacks(*r);
            FreeObject(*r);
        }
    }
    destroyQueue_.clear();
    FlushDestroyed();
    // The scene's own templates go with it.
    std::vector<Ref<GameObject>> templates;
    std::erase_if(sceneTemplates_, [&](auto& entry) {
        if (entry.first != &scene) return false;
        templates.push_back(entry.second);
        return true;
    });
    for (Ref<GameObject>& t : templates)
        if (GameObject* g = t.get()) {
            DestroySubtreeCallbacks(*g);
            FreeObject(*g);
        }
    scene.unloading_ = false;
}

void World::LoadScene(std::string name) {
    // Only a request, applied at the end of the frame by ApplySceneLoads. A later call in the same
    // frame replaces an earlier one, and an unknown name is reported only then.
    pendingLoad_ = std::move(name);
}

bool World::LoadSceneNow(const std::string& name) {
    // Looked up before anything is torn down, so an unregistered name leaves the current scene
    // running.
    const SceneBuilder* builder = registry_.Find(name);
    if (!builder) {
        log_.Errorf("Scene \"{}\" is not registered", name);
        return false;
    }
    FlushDestroyed();
    UnloadScene(*activeScene_);
    activeScene_ = std::make_unique<Scene>(name, Scene::Kind::Regular);
    Scene& scene = *activeScene_;
    // Routes everything the builder creates into the new scene. As it is not loaded yet, no hook
    // runs until the whole scene stands.
    buildingScene_ = &scene;
    (*builder)(*this);
    buildingScene_ = nullptr;
    // Systems see the finished scene before the first Awake, so what they prepare is ready for the
    // hooks.
    ForEachSystem([&](WorldSystem& sys) { sys.OnSceneBuilt(scene); });
    scene.loaded_ = true;
    std::vector<GameObject*> roots;
    for (GameObject* r : scene.roots_)
        if (r->activeSelf_) roots.push_back(r);
    ActivateAll(roots);
    if (sceneLoadCount_++ == 0) {
        // The count is up already, so a hook that adds another runs it at once.
        std::vector<std::function<void()>> hooks = std::move(afterFirstLoad_);
        afterFirstLoad_.clear();
        for (std::function<void()>& fn : hooks) fn();
    }
    // Start runs before this returns, so callers find the scene started without stepping a frame.
    RunPendingStarts();
    return true;
}

void World::AfterFirstSceneLoad(std::function<void()> fn) {
    // An empty function is ignored. Once a scene has been loaded the function runs at once; before
    // that it waits for the first load.
    if (!fn) return;
    if (sceneLoadCount_ > 0)
        fn();
    else
        afterFirstLoad_.push_back(std::move(fn));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!registry_.Find(name)) {
        log_.Errorf("Scene \"{}\" is not registered", name);
        // The operation is returned already done, so a caller waiting on it does not wait forever
        // for a load that will not come.
        op->isDone = true;
        return op;
    }
    asyncLoads_.push_back({std::move(name), op, 0});
    return op;
}

void World::ApplySceneLoads() {
    for (size_t i = 0; i < asyncLoads_.size();) {
        AsyncLoad& l = asyncLoads_[i];
        l.frames = std::min(l.frames + 1, asyncLoadFrames_);
        // With asyncLoadFrames_ at 3, progress reads 0.3, 0.6, 0.9. It stays at 0.9 while
        // activation is held back and reaches 1 only once the scene is in place.
        l.op->progress = 0.9f * float(l.frames) / float(asyncLoadFrames_);
        if (l.frames >= asyncLoadFrames_ && l.op->allowSceneActivation) {
            // Taken out of the list before loading, because hooks of the new scene may queue more
            // loads and move the entries, leaving l dangling. The index does not advance, since
            // the next entry has slid into this place.
            AsyncLoad done = std::move(l);
            asyncLoads_.erase(asyncLoads_.begin() + ptrdiff_t(i));
            LoadSceneNow(done.scene);
            done.op->progress = 1;
            done.op->isDone = true;
            continue;
        }
        ++i;
    }
    if (!pendingLoad_.empty()) {
        // Cleared before the load, so a LoadScene call made by the new scene's hooks is kept for
        // the next frame.
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        LoadSceneNow(name);
    }
}

// --- queries -------------------------------------------------------------------

void* World::RememberedFirst(const std::type_info& type) const {
    // Returns the cached component of a type, or null when the caller has to search. Returning
    // right after ForgetFirst matters, as that erases from the vector being walked.
    for (size_t i = 0; i < firstOfType_.size(); ++i) {
        const FirstOfType& f = firstOfType_[i];
        if (f.type != &type) continue;
        if (Visible(*f.component, true)) return f.cast;
        ForgetFirst(*f.component);  // destroyed: the next one is looked for
        return nullptr;
    }
    return nullptr;
}

World::TypeList& World::TypeListFor(const std::type_info& type) const {
    for (const auto& list : typeLists_)
        if (list->type == &type) return *list;
    // Stamp 0 is never a set's stamp: the list is gathered at its first read.
    typeLists_.push_back(std::make_unique<TypeList>(TypeList{&type, 0, {}}));
    return *typeLists_.back();
}

void World::RememberFirst(const std::type_info& type, Component& c, void* cast) const {
    // The flag lets Unregister skip the cache for components that were never remembered.
    c.rememberedFirst_ = true;
    firstOfType_.push_back({&type, &c, cast});
}

void World::ForgetFirst(const Component& c) const {
    // One component can be remembered under several types, so every entry that points to it goes.
    std::erase_if(firstOfType_, [&](const FirstOfType& f) { return f.component == &c; });
    const_cast<Component&>(c).rememberedFirst_ = false;
}

void World::VisitHierarchy(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    std::function<void(GameObject&)> visit = [&](GameObject& g) {
        // An inactive object hides its whole subtree, since nothing below it can be active.
        if (!includeInactive && !g.activeInHierarchy_) return;
        fn(g);
        for (Transform* c : g.transform().children()) visit(c->gameObject());
    };
    for (Scene* s : {activeScene_.get(), persistentScene_.get()})
        for (GameObject* r : std::vector<GameObject*>(s->roots_)) visit(*r);
}

GameObject* World::Find(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    // Returning false ends the walk, so the search stops at the first match.
    Walk(includeInactive, [&](GameObject& g) {
        if (g.name() == name && !g.destroyRequested_) found = &g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindAllByName(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> out;
    Walk(includeInactive, [&](GameObject& g) {
        if (g.name() == name && !g.destroyRequested_) out.push_back(&g);
        return true;
    });
    return out;
}

std::vector<GameObject*> World::FindEach(const std::vector<std::string_view>& names, bool includeInactive) const {
    std::unordered_map<std::string_view, GameObject*> found;
    // Repeated names share one entry: for A, B, A the walk stops after two finds, and the result
    // still has three slots, with the same object in the first and third. Names without a match
    // give null.
    for (std::string_view name : names) found.emplace(name, nullptr);
    size_t left = found.size();
    if (left > 0)
        Walk(includeInactive, [&](GameObject& g) {
            if (g.destroyRequested_) return true;
            auto it = found.find(std::string_view(g.name()));
            if (it != found.end() && !it->second) {
                it->second = &g;
                --left;
            }
            return left > 0;
        });
    std::vector<GameObject*> out;
    out.reserve(names.size());
    for (std::string_view name : names) out.push_back(found[name]);
    return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // The first that FindGameObjectsWithTag lists, without visiting the rest of the hierarchy (game code
    // looks up its sound player at every click).
    GameObject* found = nullptr;
    Walk(false, [&](GameObject& g) {
        if (g.tag() == tag && !g.destroyRequested_) found = &g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    Walk(false, [&](GameObject& g) {
        if (g.tag() == tag && !g.destroyRequested_) out.push_back(&g);
        return true;
    });
    return out;
}

namespace {

// Splits "name[2]" into ("name", 2); a plain name is index 0.
std::pair<std::string_view, int> ParsePart(std::string_view part) {
    // For \"Door[2]\" the bracket is at 4 and the digits are \"2\". Anything that is not a name
    // followed by a whole non-negative number, such as \"[2]\", \"Door[]\" or \"Door[x]\", is kept
    // whole as a plain name with index 0.
    if (part.size() >= 3 && part.back() == ']') {
        size_t open = part.rfind('[');
        if (open != std::string_view::npos && open > 0) {
            int index = 0;
            auto digits = part.substr(open + 1, part.size() - open - 2);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (ec == std::errc() && p == digits.data() + digits.size() && index >= 0)
                return {part.substr(0, open), index};
        }
    }
    return {part, 0};
}

template <class List, class NameOf>
GameObject* PickNth(const List& list, std::string_view name, int index, NameOf nameOf) {
    // An object whose destruction is under way (a duplicate singleton that removes itself, say) is no
    // longer there: it neither matches nor counts.
    int seen = 0;
    for (auto* item : list) {
        GameObject* g = nameOf(item);
        // The counter moves only when name and state match, so index 1 means the second matching
        // object, whatever lies between them.
        if (g->name() == name && !g->destroyRequested() && seen++ == index) return g;
    }
    return nullptr;
}

}  // namespace

GameObject* World::FindByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    // Without a slash, find gives npos and substr takes the whole path, so a single name needs no
    // special case.
    auto [rootName, rootIndex] = ParsePart(path.substr(0, slash));
    GameObject* cur = PickNth(activeScene_->roots_, rootName, rootIndex, [](GameObject* g) { return g; });
    if (!cur) {
        // Index counts across both scenes' roots would be surprising; the
        // persistent scene is searched on its own.
        cur = PickNth(persistentScene_->roots_, rootName, rootIndex, [](GameObject* g) { return g; });
    }
    // Each turn drops the part already matched and looks only among direct children: \"A/B[1]\"
    // finds root A, then its second child named B. Active state is not tested, so inactive objects
    // are found too.
    while (cur && slash != std::string_view::npos) {
        path = path.substr(slash + 1);
        slash = path.find('/');
        auto [name, index] = ParsePart(path.substr(0, slash));
        cur =
            PickNth(cur->transform().children(), name, index, [](Transform* t) { return &t->gameObject(); });
    }
    return cur && !cur->destroyRequested_ ? cur : nullptr;
}

// --- systems -------------------------------------------------------------------

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    systems_.emplace_back(type, std::move(system));
    // While a system pass is running, the order it walks must not change, so the list is only
    // marked stale; otherwise it is rebuilt at once.
    if (systemPhaseDepth_ > 0)
        systemOrderDirty_ = true;
    else
        RebuildSystemOrder();
}

void World::RebuildSystemOrder() {
    systemOrder_.clear();
    for (auto& [type, sys] : systems_) systemOrder_.push_back(sys.get());
    // Stable: systems of equal order keep their creation order.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](const WorldSystem* a, const WorldSystem* b) { return a->order() < b->order(); });
    systemOrderDirty_ = false;
}

}  // namespace engine
