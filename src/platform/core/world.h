#pragma once
// The world: owner of every object, the clock, the scheduler, the systems,
// the scenes and the services (log, random, wall clock, preference store,
// resources, host). Tests and the driver step it explicitly.
//
// One frame, World::Step(seconds):
//   1. clock: unscaled time += seconds; game time += min(seconds, max) x scale
//   2. pending Start calls, then fixed steps while the accumulator holds one: FixedUpdate, systems'
//      OnFixedStep (physics), routines waiting for a fixed step
//   3. systems' OnEarlyUpdate (input and interface events)
//   4. pending Start calls
//   5. Update
//   6. deferred calls (Invoke, InvokeRepeating)
//   7. routines
//   8. systems' OnUpdate (navigation, animation, tweens)
//   9. LateUpdate, systems' OnLateUpdate
//  10. objects destroyed during the frame are freed
//  11. a requested scene load takes effect (a background load that is ready first, then one by name;
//      of several loads by name asked in one frame the last wins, so a frame changes scene once)
// Components added during a phase join from the next frame.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/core/world_system.h"
#include "platform/host/host.h"
#include "platform/log/log.h"

namespace engine {

class PrefStore;
class Resources;
class Random;
class SteppedClock;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- time ---------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // Runs one frame of `seconds` real time.
    void Step(float seconds);
    // Runs `n` frames of the default frame length.
    void Frames(int n);
    // Runs frames of the default length until `seconds` of real time passed.
    void RunFor(float seconds);
    float frameLength() const { return frameLength_; }
    void SetFrameLength(float seconds) { frameLength_ = seconds; }

    // --- objects ------------------------------------------------------------
    // A new active object in the scene being built or the active scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    template <class T>
    requires std::is_base_of_v<Transform, T> GameObject& CreateObjectWith(std::string name,
                                                                          Transform* parent = nullptr) {
        return CreateObject(std::move(name), parent, std::make_unique<T>());
    }
    GameObject& CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    // A template object that is never live; only copies of it act. One made while a scene is being built
    // belongs to that scene and is freed when it unloads (entering the scene again builds it anew).
    GameObject& CreatePrefab(std::string name);

    // A copy of `original` and its subtree, named "<name>(Clone)", with
    // references between objects of the subtree pointing into the copy. The
    // copy's creation hooks run before this returns if it is active.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // Destroys at the end of the frame (children with it).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject& object);

    // --- queries ------------------------------------------------------------
    // The first object by exact name in hierarchy order, active ones only unless `includeInactive`
    // (null if none).
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Resolves "Root/child[1]/leaf" in the loaded scenes, roots included.
    GameObject* FindByPath(std::string_view path) const;
    // Every active object of that name in the loaded scenes, hierarchy order.
    std::vector<GameObject*> FindAllByName(std::string_view name, bool includeInactive = false) const;
    // What Find answers for each of `names` (same order), in one walk of the hierarchy rather than a
    // walk per name: for code that looks up many objects by name at once.
    std::vector<GameObject*> FindEach(const std::vector<std::string_view>& names,
                                      bool includeInactive = false) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        // Inactive objects included, the first of a type stays the first until
        // it goes: components only join at the end, and a destroyed one never
        // comes back. So that answer is remembered per type (game code looks up
        // its managers from the Start of every object it spawns).
        if (includeInactive)
            if (void* known = RememberedFirst(typeid(T))) return static_cast<T*>(known);
        for (const TypedComponent& k : OfType<T>())
            if (Visible(*k.component, includeInactive)) {
                if (includeInactive) RememberFirst(typeid(T), *k.component, k.cast);
                return static_cast<T*>(k.cast);
            }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedComponent& k : OfType<T>())
            if (Visible(*k.component, includeInactive)) out.push_back(static_cast<T*>(k.cast));
        return out;
    }
    // Visits every object of the loaded scenes in hierarchy order.
    void VisitHierarchy(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

    // --- scenes -------------------------------------------------------------
    SceneRegistry& sceneRegistry() { return registry_; }
    Scene* activeScene() const { return activeScene_.get(); }
    Scene& persistentScene() { return *persistentScene_; }
    // Loads at the end of the current frame (code after the call still runs).
    void LoadScene(std::string name);
    // Loads now: tears down the active scene, builds and activates the new
    // one, runs its Start calls. Returns false (and logs) for an unknown name.
    bool LoadSceneNow(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    // Frames a background load spends before reaching 0.9.
    void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }
    // True while a load by name waits for the end of the frame.
    bool sceneLoadPending() const { return !pendingLoad_.empty(); }
    // Scenes loaded so far (every scene change counts one).
    uint64_t sceneLoadCount() const { return sceneLoadCount_; }
    // Runs `fn` once, right after the first scene of this world has loaded: its objects are built and
    // woken (Awake, OnEnable), their Start calls follow. Code that must run once per run after start-up
    // hooks in here; a load it asks for takes effect at the end of the next frame. Added after the first
    // load, `fn` runs at once.
    void AfterFirstSceneLoad(std::function<void()> fn);

    // --- systems ------------------------------------------------------------
    template <class S>
    S& GetSystem() {
        for (auto& [type, sys] : systems_)
            if (type == std::type_index(typeid(S))) return static_cast<S&>(*sys);
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        AddSystem(std::type_index(typeid(S)), std::move(owned));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        for (auto& [type, sys] : systems_)
            if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
        return nullptr;
    }

    // --- services -----------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    Log& log() { return log_; }
    // Each service has a default (seed 1, clock at 2026-01-01T09:00:00Z,
    // in-memory store, assets/ of the source tree, desktop host and offline
    // services), created on first use and replaceable for tests and boots.
    Random& random();
    SteppedClock& clock();
    PrefStore& prefs();
    Resources& resources();
    Host& host();
    GamesService& gamesService();
    StoreLinks& storeLinks();
    // Calls that reached the host and the platform services.
    HostCallLog& hostCalls() { return hostCalls_; }
    void SetRandom(std::unique_ptr<Random> random);
    void SetClock(std::unique_ptr<SteppedClock> clock);
    void SetPrefs(std::unique_ptr<PrefStore> prefs);
    void SetResources(std::unique_ptr<Resources> resources);
    void SetHost(std::unique_ptr<Host> host);
    void SetGamesService(std::unique_ptr<GamesService> service);
    void SetStoreLinks(std::unique_ptr<StoreLinks> links);
    // Counts changes of local poses and parents of transforms; each change
    // stamps its transform with the new count (see Transform::ChangedSince).
    uint64_t transformClock() const { return transformClock_; }
    // The mirrored transforms whose local pose or parent changed since the
    // mirror last took them, each once, in the order of their first change.
    // The mirror swaps them out (`out` is cleared first), so that it visits
    // only what moved instead of everything it mirrors.
    void TakeMirroredChanges(std::vector<Transform*>& out);
    // How many times an object's layer changed (GameObject::SetLayer).
    uint64_t layerChanges() const { return layerChanges_; }
    void NoteLayerChange() { ++layerChanges_; }
    // Counts changes of the hierarchy's shape: a parent set or left, a component added, marked
    // destroyed or removed, on any object (templates included). An answer derived from the
    // parents and their components alone (is there a canvas above?) stands while it stays.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Stamped anew whenever a component is added to or removed from the world,
    // from one count shared by every world of the process (so no two worlds
    // ever show the same stamp): a list of components gathered under this
    // stamp still holds every one of its type, and nothing freed (drawing
    // keeps its lists by it).
    uint64_t componentSetStamp() const { return componentSetStamp_; }

    // A folder for files the world can always make again (remembered
    // navigation bakes), next to its store; empty (the default): none are kept.
    const std::string& cacheFolder() const { return cacheFolder_; }
    void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }

    // Screen size in pixels (the interface scales from it).
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    bool Visible(const Component& c, bool includeInactive) const {
        if (c.destroyed_ || !c.gameObject_) return false;
        return includeInactive || c.gameObject_->activeInHierarchy_;
    }
    // The loaded scenes' objects in hierarchy order (active ones only unless
    // `includeInactive`) while `fn` returns true; for the world's own lookups,
    // whose `fn` changes nothing (VisitHierarchy takes any caller's).
    template <class F>
    void Walk(bool includeInactive, F&& fn) const {
        for (Scene* s : {activeScene_.get(), persistentScene_.get()})
            for (GameObject* r : s->roots_)
                if (!WalkSubtree(*r, includeInactive, fn)) return;
    }
    template <class F>
    static bool WalkSubtree(GameObject& g, bool includeInactive, F& fn) {
        if (!includeInactive && !g.activeInHierarchy_) return true;
        if (!fn(g)) return false;
        for (Transform* c : g.transform().children())
            if (!WalkSubtree(c->gameObject(), includeInactive, fn)) return false;
        return true;
    }
    // The registered components that are a T, in creation order, as a T. Kept per type and gathered
    // again only after the set of components changed (componentSetStamp): the bot and game code ask
    // for the same types frame after frame while thousands of components stand still, and a look
    // over every component costs a cast each. Whether one is active is asked on every read.
    struct TypedComponent {
        Component* component;
        void* cast;  // the component as the type asked for
    };
    struct TypeList {
        const std::type_info* type;
        uint64_t stamp;
        std::vector<TypedComponent> components;
    };
    template <class T>
    const std::vector<TypedComponent>& OfType() const {
        TypeList& list = TypeListFor(typeid(T));
        if (list.stamp != componentSetStamp_) {
            list.stamp = componentSetStamp_;
            list.components.clear();
            for (Component* c : components_)
                if (c)
                    if (T* t = ComponentCast<T>(c)) list.components.push_back({c, t});
        }
        return list.components;
    }
    TypeList& TypeListFor(const std::type_info& type) const;
    // FindObjectOfType's remembered answers (inactive objects included).
    void* RememberedFirst(const std::type_info& type) const;
    void RememberFirst(const std::type_info& type, Component& c, void* cast) const;
    void ForgetFirst(const Component& c) const;
    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    // Runs `fn` on every system in phase order. A system created meanwhile
    // joins from the next phase, so no system runs twice in one phase.
    template <class F>
    void ForEachSystem(F&& fn) {
        ++systemPhaseDepth_;
        for (size_t i = 0; i < systemOrder_.size(); ++i) fn(*systemOrder_[i]);
        if (--systemPhaseDepth_ == 0 && systemOrderDirty_) RebuildSystemOrder();
    }
    void RebuildSystemOrder();
    Scene& SceneForNewObjects();
    void Register(Component& c);
    void Unregister(Component& c);
    // Calls `hook` on every started, active and enabled component of pass
    // `index`; components registered meanwhile join from the next pass.
    void RunPhase(int index, void (Component::*hook)());

    // Activation.
    void RefreshActivation(GameObject& go);
    void Activate(GameObject& go);
    void ActivateAll(const std::vector<GameObject*>& roots);
    void Deactivate(GameObject& go);
    void AwakeAndEnable(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();

    // Destruction.
    void FreeObject(GameObject& go);
    void FlushDestroyed();
    void DestroySubtreeCallbacks(GameObject& go);
    void UnloadScene(Scene& scene);
    void ApplySceneLoads();
    void SetScene(GameObject& go, Scene* scene);

    Time time_;
    float frameLength_ = 1.0f / 60.0f;
    Log log_;
    HostCallLog hostCalls_;
    Scheduler scheduler_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<SteppedClock> clock_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<GamesService> gamesService_;
    std::unique_ptr<StoreLinks> storeLinks_;
    Vec2 screenSize_{1080, 1920};
    std::string cacheFolder_;
    uint64_t transformClock_ = 0;
    uint64_t layerChanges_ = 0;
    uint64_t hierarchyVersion_ = 0;
    std::vector<Transform*> mirroredChanges_;  // see TakeMirroredChanges
    struct FirstOfType {
        const std::type_info* type;
        Component* component;
        void* cast;  // the component as that type
    };
    mutable std::vector<FirstOfType> firstOfType_;
    mutable std::vector<std::unique_ptr<TypeList>> typeLists_;  // see OfType
    uint64_t componentSetStamp_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; nulls compacted per frame
    // Per pass (FixedUpdate, Update, LateUpdate): the registered components
    // whose type overrides that hook, in creation order; nulls compacted with
    // components_.
    std::vector<Component*> phaseLists_[phase::kCount];
    bool componentsDirty_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;  // creation order
    std::vector<WorldSystem*> systemOrder_;                                          // phase order
    int systemPhaseDepth_ = 0;
    bool systemOrderDirty_ = false;

    SceneRegistry registry_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> templateScene_;
    Scene* buildingScene_ = nullptr;
    std::string pendingLoad_;
    struct AsyncLoad {
        std::string scene;
        std::shared_ptr<AsyncOperation> op;
        int frames = 0;
    };
    std::vector<AsyncLoad> asyncLoads_;
    int asyncLoadFrames_ = 5;
    uint64_t sceneLoadCount_ = 0;
    std::vector<std::function<void()>> afterFirstLoad_;
    // Templates made by a scene's builder, with the scene they go with.
    std::vector<std::pair<const Scene*, Ref<GameObject>>> sceneTemplates_;
};

}  // namespace engine
