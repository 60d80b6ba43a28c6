#include "platform/tween/tween_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

// [SECTION] value tweeners
// [SECTION] nodes
// [SECTION] making tweens
// [SECTION] advancing
// [SECTION] sequences
// [SECTION] ending and killing
// [SECTION] handles

namespace {

// Tolerance of every time comparison: float frame lengths that add up to a
// duration must land on it, whatever the rounding of the sum.
constexpr double kEps = 1e-6;
constexpr uint32_t kNoSlot = UINT32_MAX;

}  // namespace

// --- [SECTION] value tweeners --------------------------------------------------

namespace detail {

class Tweener {
public:
    virtual ~Tweener() = default;
    // Reads the start value; a relative tween turns its amount into an end.
    virtual void Capture(bool relative) = 0;
    // Writes the value at eased progress `e`; 0 and 1 write the start and
    // end exactly, other values (overshoots included) interpolate.
    virtual void Apply(float e) = 0;
};

}  // namespace detail

namespace {

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    // Unlike Quat::Slerp this extrapolates beyond [0, 1], so that an
    // overshooting ease overshoots the rotation as well.
    float d = Quat::Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Interp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Interp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
Vec3 Interp(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
Color Interp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
Quat Interp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, t);
}

float Offset(float a, float by) {
    return a + by;
}
Vec2 Offset(Vec2 a, Vec2 by) {
    return a + by;
}
Vec3 Offset(Vec3 a, Vec3 by) {
    return a + by;
}
Color Offset(Color a, Color by) {
    return {a.r + by.r, a.g + by.g, a.b + by.b, a.a + by.a};
}
Quat Offset(Quat a, Quat by) {
    return (a * by).Normalized();
}

template <class T>
class LerpTweener final : public detail::Tweener {
public:
    LerpTweener(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), input_(end) {}
    void Capture(bool relative) override {
        start_ = get_();
        end_ = relative ? Offset(start_, input_) : input_;
    }
    void Apply(float e) override { set_(e == 0 ? start_ : e == 1 ? end_ : Interp(start_, end_, e)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T input_;
    T start_{};
    T end_{};
};

// Euler angles in degrees, interpolated angle by angle.
class EulerTweener final : public detail::Tweener {
public:
    EulerTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, RotateMode mode)
        : get_(std::move(get)), set_(std::move(set)), input_(end), mode_(mode) {}
    void Capture(bool relative) override {
        start_ = get_();
        if (relative || mode_ == RotateMode::FastBeyond360) {
            end_ = relative ? start_ + input_ : input_;
            return;
        }
        end_ = {start_.x + Shortest(input_.x - start_.x), start_.y + Shortest(input_.y - start_.y),
                start_.z + Shortest(input_.z - start_.z)};
    }
    void Apply(float e) override { set_(e == 0 ? start_ : e == 1 ? end_ : Vec3::Lerp(start_, end_, e)); }

private:
    // The same angle difference in [-180, 180].
    static float Shortest(float d) {
        d = std::fmod(d, 360.0f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    }
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 input_, start_, end_;
    RotateMode mode_;
};

// A damped swing around the start: half swings of alternating sign under a
// linearly shrinking envelope; a whole number of half swings brings it back
// to the start exactly at the end.
class PunchTweener final : public detail::Tweener {
public:
    PunchTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int halfSwings,
                 float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          halfSwings_(halfSwings),
          elasticity_(elasticity) {}
    void Capture(bool) override { start_ = get_(); }
    void Apply(float e) override {
        if (e <= 0 || e >= 1) return set_(start_);
        float s = std::sin(std::numbers::pi_v<float> * float(halfSwings_) * e);
        if (s < 0) s *= elasticity_;
        set_(start_ + punch_ * ((1 - e) * s));
    }

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 punch_, start_;
    int halfSwings_;
    float elasticity_;
};

template <class T>
std::unique_ptr<detail::Tweener> LerpOf(std::function<T()>& get, std::function<void(T)>& set, T end) {
    if (!get || !set) return nullptr;
    return std::make_unique<LerpTweener<T>>(std::move(get), std::move(set), end);
}

}  // namespace

std::span<const std::string_view> EnumNames(LoopType) {
    static constexpr std::array<std::string_view, 2> kNames = {"Restart", "Yoyo"};
    return kNames;
}

std::span<const std::string_view> EnumNames(RotateMode) {
    static constexpr std::array<std::string_view, 2> kNames = {"Fast", "FastBeyond360"};
    return kNames;
}

// --- [SECTION] nodes -------------------------------------------------------------

// One entry of a sequence's timeline: a nested tween or a callback.
struct TweenSystem::Item {
    double position = 0;       // start, seconds on the sequence's clock
    double length = 0;         // the tween's delay plus all its loops; 0 for callbacks
    uint32_t child = kNoSlot;  // the nested tween, or kNoSlot for a callback
    OwnedCallback<> callback;
    bool done = false;  // reached in the current loop (forward: its end; backward: its start)
};

// A tween or a sequence. Nodes live in slots and are recycled; a handle's
// generation tells whether its node is still the one it named.
struct TweenSystem::Node {
    uint32_t generation = 1;
    bool inUse = false;
    bool sequence = false;
    bool ended = false;
    bool paused = false;
    bool unscaled = false;
    bool nested = false;    // owned by the sequence in `parent`
    bool advanced = false;  // has had a frame on its own clock; sequences are then laid out for good
    bool captured = false;  // start value read (sequences: first loop begun)
    bool relative = false;
    bool completing = false;  // inside Complete(): guards against re-entry from its callbacks
    bool hasTarget = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // negative: endless
    float delay = 0;
    float timeScale = 1;
    double duration = 0;  // one loop
    double elapsed = 0;   // own clock, delay included
    int64_t createdFrame = 0;
    uint64_t order = 0;  // creation order among top-level nodes (unique, never reused)
    uint32_t parent = kNoSlot;
    RefBase target;
    const Object* key = nullptr;  // the target as given, its entry in bound_
    const GameObject* targetObject = nullptr;  // compared, never dereferenced
    OwnedCallback<> onComplete, onUpdate, onKill;
    std::unique_ptr<detail::Tweener> tweener;
    // Sequences.
    std::vector<Item> items;  // by position, then insertion
    double lastPlaced = 0;    // where Join puts the next tween
    int64_t passIndex = 0;    // current loop
};

namespace {

const GameObject* ObjectOf(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return &c->gameObject();
    return nullptr;
}

// Index of the loop that `active` seconds fall in. A time on a boundary
// (within the tolerance) belongs to the loop that just finished, so that a
// frame landing there shows that loop's end, as the last loop's does.
double PassOf(double active, double loopLength) {
    return std::max(std::ceil((active - kEps) / loopLength) - 1, 0.0);
}

// Eased progress of the final state: a yoyo with an even number of plays
// ends where it began.
float FinalEase(LoopType type, int loops) {
    return type == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0 : 1;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : WorldSystem(world, system_order::kTweens) {}

TweenSystem::~TweenSystem() = default;

TweenSystem& Tweens(World& world) {
    return world.GetSystem<TweenSystem>();
}

uint32_t TweenSystem::Allocate(bool sequence, Object* target) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(nodes_.size());
        nodes_.push_back(std::make_unique<Node>());
        // Recycling then never grows the free list on the update path; the
        // pool's own growth is geometric, so this is too.
        freeSlots_.reserve(nodes_.capacity());
    }
    Node& n = *nodes_[slot];
    n.inUse = true;
    n.sequence = sequence;
    n.createdFrame = world().time().frameCount;
    n.order = nextOrder_++;
    if (target) {
        n.target.Reset(target);
        n.hasTarget = true;
        n.targetObject = ObjectOf(target);
        n.key = target;
        Index(target, n.order, slot);
    }
    roots_.push_back(slot);
    return slot;
}

void TweenSystem::Index(const Object* target, uint64_t order, uint32_t slot) {
    std::vector<Bound>& list = bound_[target];
    // Creation order: new nodes go last; a sequence taking in a tween may be older than others.
    auto at = std::lower_bound(list.begin(), list.end(), order,
                               [](const Bound& b, uint64_t o) { return b.order < o; });
    if (at != list.end() && at->order == order) return;
    list.insert(at, Bound{order, slot});
}

void TweenSystem::Unindex(const Object* target, uint64_t order) {
    auto found = bound_.find(target);
    if (found == bound_.end()) return;
    std::erase_if(found->second, [&](const Bound& b) { return b.order == order; });
    if (found->second.empty()) bound_.erase(found);
}

void TweenSystem::Recycle(uint32_t slot) {
    Node& n = *nodes_[slot];
    if (n.key) Unindex(n.key, n.order);
    for (const Item& it : n.items)
        if (it.child != kNoSlot) {
            if (const Object* key = nodes_[it.child]->key) Unindex(key, n.order);
            Recycle(it.child);
        }
    uint32_t generation = n.generation;
    std::vector<Item> items = std::move(n.items);
    items.clear();  // keeps its storage for the next sequence in this slot
    n = Node{};
    n.generation = generation;
    n.items = std::move(items);
    freeSlots_.push_back(slot);
}

void TweenSystem::Compact() {
    size_t w = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        uint32_t slot = roots_[i];
        Node& n = *nodes_[slot];
        // A nested tween leaves the top level; it is recycled with its sequence.
        if (!n.inUse || n.nested) continue;
        if (n.ended) {
            Recycle(slot);
            continue;
        }
        roots_[w++] = slot;
    }
    roots_.resize(w);
}

TweenSystem::Node* TweenSystem::Resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= nodes_.size()) return nullptr;
    Node* n = nodes_[slot].get();
    return n->inUse && !n->ended && n->generation == generation ? n : nullptr;
}

// --- [SECTION] making tweens -----------------------------------------------------

TweenHandle TweenSystem::Make(Object* target, std::unique_ptr<detail::Tweener> tweener, float duration) {
    if (!tweener) {
        world().log().Error("Tween: a value tween needs both a getter and a setter");
        return {};
    }
    uint32_t slot = Allocate(false, target);
    Node& n = *nodes_[slot];
    n.tweener = std::move(tweener);
    n.duration = duration > 0 && std::isfinite(duration) ? duration : 0;
    return TweenHandle(this, slot, n.generation);
}

TweenHandle TweenSystem::To(Object* target, std::function<float()> get, std::function<void(float)> set,
                            float end, float duration) {
    return Make(target, LerpOf(get, set, end), duration);
}

TweenHandle TweenSystem::To(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                            Vec2 end, float duration) {
    return Make(target, LerpOf(get, set, end), duration);
}

TweenHandle TweenSystem::To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                            Vec3 end, float duration) {
    return Make(target, LerpOf(get, set, end), duration);
}

TweenHandle TweenSystem::To(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                            Color end, float duration) {
    return Make(target, LerpOf(get, set, end), duration);
}

TweenHandle TweenSystem::To(Object* target, std::function<Quat()> get, std::function<void(Quat)> set,
                            Quat end, float duration) {
    return Make(target, LerpOf(get, set, end), duration);
}

TweenHandle TweenSystem::ToEuler(Object* target, std::function<Vec3()> getDegrees,
                                 std::function<void(Vec3)> setDegrees, Vec3 endDegrees, float duration,
                                 RotateMode mode) {
    std::unique_ptr<detail::Tweener> t;
    if (getDegrees && setDegrees)
        t = std::make_unique<EulerTweener>(std::move(getDegrees), std::move(setDegrees), endDegrees, mode);
    return Make(target, std::move(t), duration);
}

TweenHandle TweenSystem::Punch(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                               Vec3 punch, float duration, int vibrato, float elasticity) {
    std::unique_ptr<detail::Tweener> t;
    if (get && set) {
        float d = duration > 0 && std::isfinite(duration) ? duration : 0;
        int halfSwings = std::max(1, int(std::lround(float(std::max(vibrato, 0)) * d)));
        float e = std::isfinite(elasticity) ? Clamp01(elasticity) : 1;
        t = std::make_unique<PunchTweener>(std::move(get), std::move(set), punch, halfSwings, e);
    }
    return Make(target, std::move(t), duration);
}

SequenceHandle TweenSystem::Sequence(Object* target) {
    uint32_t slot = Allocate(true, target);
    return SequenceHandle(this, slot, nodes_[slot]->generation);
}

// --- [SECTION] advancing -------------------------------------------------------

void TweenSystem::OnUpdate() {
    const Time& time = world().time();
    // Tweens made during this walk (by callbacks) are appended behind it and
    // wait for the next frame.
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        Node& n = *nodes_[roots_[i]];
        if (!n.inUse || n.ended || n.nested) continue;
        if (n.createdFrame >= time.frameCount) continue;  // made during this frame
        if (!TargetsAlive(n)) {
            Finish(n, false);
            continue;
        }
        if (n.paused) continue;
        double dt = double(n.unscaled ? time.unscaledDeltaTime : time.deltaTime) * n.timeScale;
        Advance(n, dt);
    }
    if (needsCompaction_) {
        needsCompaction_ = false;
        Compact();
    }
}

bool TweenSystem::TargetsAlive(const Node& n) const {
    if (n.hasTarget && !n.target.Get()) return false;
    for (const Item& it : n.items) {
        if (it.child == kNoSlot) continue;
        const Node& c = *nodes_[it.child];
        if (c.hasTarget && !c.target.Get()) return false;
    }
    return true;
}

void TweenSystem::Advance(Node& n, double dt) {
    n.advanced = true;
    n.elapsed += dt;
    if (n.sequence) return GotoSequence(n, n.elapsed, false);
    bool reached = RenderTweener(n, n.elapsed);
    if (!n.captured || n.ended) return;  // still waiting out its delay, or killed by its setter
    n.onUpdate();
    if (!n.ended && reached) Finish(n, true);
}

// Sets the value of tweener `n` at `t` seconds after its start (its delay
// included); true once `t` is at or past its end.
bool TweenSystem::RenderTweener(Node& n, double t) {
    double active = t - n.delay;
    if (active + kEps < 0) {
        // Before its start: only a rewound (already started) tween shows its start.
        if (n.captured) n.tweener->Apply(0);
        return false;
    }
    if (!n.captured) {
        n.captured = true;
        n.tweener->Capture(n.relative);
    }
    active = std::max(active, 0.0);
    const double d = n.duration;
    if (d <= kEps || (n.loops > 0 && active + kEps >= d * n.loops)) {
        n.tweener->Apply(FinalEase(n.loopType, n.loops));
        return true;
    }
    double pass = PassOf(active, d);
    float p = float(std::min((active - pass * d) / d, 1.0));
    bool backward = n.loopType == LoopType::Yoyo && (int64_t(pass) & 1);
    n.tweener->Apply(Evaluate(n.ease, backward ? 1 - p : p));
    return false;
}

// --- [SECTION] sequences ---------------------------------------------------------
//
// A sequence plays loop after loop over its timeline. Each frame it renders
// the items of the current loop up to its new position: forwards, callbacks
// whose time has come fire (once per loop, flagged, so that a frame spanning
// several fires each in order) and tweens are set to their local time;
// backwards (the return leg of a yoyo) tweens are set in reverse order and
// callbacks stay silent. A restarting loop first rewinds every started tween
// to its start, latest first.

void TweenSystem::GotoSequence(Node& s, double elapsed, bool toEnd) {
    const double active = elapsed - s.delay;
    if (!toEnd && active + kEps < 0) return;
    if (!s.captured) {
        s.captured = true;
        s.passIndex = 0;
        StartPass(s);
    }
    const double length = s.duration;
    int64_t targetPass = s.passIndex;
    double targetPos = length;
    bool final = true;
    if (toEnd) {
        if (s.loops > 0) targetPass = s.loops - 1;
    } else if (length <= kEps) {
        // An empty or instantaneous sequence plays once, on its first frame.
    } else if (s.loops > 0 && active + kEps >= length * s.loops) {
        targetPass = s.loops - 1;
    } else {
        final = false;
        targetPass = int64_t(PassOf(active, length));
        targetPos = std::clamp(active - double(targetPass) * length, 0.0, length);
    }
    while (s.passIndex < targetPass) {
        if (!RenderPass(s, length)) return;
        ++s.passIndex;
        StartPass(s);
    }
    if (!RenderPass(s, targetPos)) return;
    s.onUpdate();
    if (!s.ended && final) Finish(s, true);
}

void TweenSystem::StartPass(Node& s) {
    for (Item& it : s.items) it.done = false;
    const bool forward = !(s.loopType == LoopType::Yoyo && (s.passIndex & 1));
    if (!forward || s.passIndex == 0 || s.loopType != LoopType::Restart) return;
    for (size_t i = s.items.size(); i-- > 0;) {
        const Item& it = s.items[i];
        if (it.child == kNoSlot) continue;
        Node& c = *nodes_[it.child];
        if (c.captured && (!c.hasTarget || c.target.Get())) c.tweener->Apply(0);
    }
}

// Sets nested tween `it` at sequence time `at` (forward) and fires its
// callbacks; false if the sequence ended meanwhile.
bool TweenSystem::RenderItem(Node& s, Item& it, double at) {
    Node& c = *nodes_[it.child];
    // A callback earlier in this frame may have destroyed a target.
    if (c.hasTarget && !c.target.Get()) {
        Finish(s, false);
        return false;
    }
    bool reached = RenderTweener(c, std::clamp(at - it.position, 0.0, it.length));
    if (reached) it.done = true;
    if (s.ended) return false;
    if (c.captured) c.onUpdate();  // not while it waits out its own delay
    if (s.ended) return false;
    if (reached) c.onComplete();
    return !s.ended;
}

// Renders the current loop up to position `to` (seconds into the loop).
// False if the sequence ended meanwhile (a callback killed it, or a target
// died); the caller must then stop touching it.
bool TweenSystem::RenderPass(Node& s, double to) {
    const bool forward = !(s.loopType == LoopType::Yoyo && (s.passIndex & 1));
    if (forward) {
        // Event by event: the timeline is first rendered up to the next due
        // callback, which then sees it exactly at its own time; tweens that
        // end before it complete before it.
        while (true) {
            size_t callback = s.items.size();
            for (size_t i = 0; i < s.items.size() && s.items[i].position <= to + kEps; ++i)
                if (s.items[i].child == kNoSlot && !s.items[i].done) {
                    callback = i;
                    break;
                }
            const bool last = callback == s.items.size();
            const double at = last ? to : s.items[callback].position;
            // Items after the callback at the same time come after it.
            for (size_t i = 0; i < callback && s.items[i].position <= at + kEps; ++i)
                if (s.items[i].child != kNoSlot && !s.items[i].done && !RenderItem(s, s.items[i], at))
                    return false;
            if (last) return true;
            s.items[callback].done = true;
            s.items[callback].callback();
            if (s.ended) return false;
        }
    }
    const double at = s.duration - to;  // the sequence's own time runs backwards
    for (size_t i = s.items.size(); i-- > 0;) {
        Item& it = s.items[i];
        if (it.done || it.child == kNoSlot) continue;
        if (it.position + it.length < at - kEps) continue;  // not reached yet on the way back
        Node& c = *nodes_[it.child];
        if (c.hasTarget && !c.target.Get()) {
            Finish(s, false);
            return false;
        }
        double lt = std::clamp(at - it.position, 0.0, it.length);
        RenderTweener(c, lt);
        if (lt <= kEps) it.done = true;
        if (s.ended) return false;
        c.onUpdate();
        if (s.ended) return false;
    }
    return true;
}

TweenSystem::Node* TweenSystem::BuildableSequence(const SequenceHandle& seq, const char* what) {
    Node* s = Resolve(seq);
    if (!s) return nullptr;
    if (s->advanced) {
        world().log().Warningf("Tween: {} on a sequence that already started is ignored", what);
        return nullptr;
    }
    return s;
}

void TweenSystem::Arrange(const SequenceHandle& seq, const TweenHandle& tween, Placement placement,
                          double time) {
    static constexpr const char* kNames[] = {"Append", "Join", "Insert", "Prepend"};
    const char* what = kNames[size_t(placement)];
    Node* s = BuildableSequence(seq, what);
    if (!s) return;
    Node* c = Resolve(tween);
    if (!c) {
        world().log().Warningf("Tween: {} of a tween that has ended is ignored", what);
        return;
    }
    if (c->nested || c->advanced) {
        world().log().Warningf("Tween: {} refused: a tween joins one sequence, before it starts", what);
        return;
    }
    if (c->loops < 0) {
        world().log().Warning("Tween: endless loops inside a sequence play once");
        c->loops = 1;
    }
    c->nested = true;
    c->parent = seq.slot_;
    needsCompaction_ = true;  // it leaves the top level
    if (c->key) Index(c->key, s->order, seq.slot_);

    Item item;
    item.child = tween.slot_;
    item.length = c->delay + c->duration * c->loops;
    auto at = s->items.end();
    switch (placement) {
        case Placement::Append:
            item.position = s->duration;
            s->lastPlaced = item.position;
            break;
        case Placement::Join:
            item.position = s->lastPlaced;
            break;
        case Placement::Insert:
            item.position = std::max(time, 0.0);
            break;
        case Placement::Prepend:
            for (Item& it : s->items) it.position += item.length;
            s->lastPlaced += item.length;
            s->duration += item.length;
            item.position = 0;
            at = s->items.begin();
            break;
    }
    if (placement != Placement::Prepend)
        at = std::upper_bound(s->items.begin(), s->items.end(), item.position,
                              [](double p, const Item& it) { return p < it.position; });
    s->duration = std::max(s->duration, item.position + item.length);
    s->items.insert(at, std::move(item));
}

void TweenSystem::PlaceCallback(const SequenceHandle& seq, std::function<void()> fn, Object* owner,
                                double time) {
    Node* s = BuildableSequence(seq, time < 0 ? "AppendCallback" : "InsertCallback");
    if (!s || !fn) return;
    Item item;
    item.position = time < 0 ? s->duration : time;
    item.callback = OwnedCallback<>(std::move(fn), owner);
    s->duration = std::max(s->duration, item.position);
    auto at = std::upper_bound(s->items.begin(), s->items.end(), item.position,
                               [](double p, const Item& it) { return p < it.position; });
    s->items.insert(at, std::move(item));
}

void TweenSystem::AddInterval(const SequenceHandle& seq, double seconds, bool prepend) {
    Node* s = BuildableSequence(seq, prepend ? "PrependInterval" : "AppendInterval");
    if (!s) return;
    seconds = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
    if (prepend) {
        for (Item& it : s->items) it.position += seconds;
        s->lastPlaced += seconds;
    } else {
        s->lastPlaced = s->duration;
    }
    s->duration += seconds;
}

// --- [SECTION] ending and killing ----------------------------------------------

void TweenSystem::Finish(Node& n, bool completed) {
    if (n.ended) return;
    // Stale before any callback runs: handles seen from the callbacks no
    // longer name this tween, so nothing there can end it twice.
    n.ended = true;
    ++n.generation;
    needsCompaction_ = true;
    for (const Item& it : n.items) {
        if (it.child == kNoSlot) continue;
        Node& c = *nodes_[it.child];
        c.ended = true;
        ++c.generation;
    }
    if (completed) n.onComplete();
    for (size_t i = 0; i < n.items.size(); ++i)
        if (n.items[i].child != kNoSlot) nodes_[n.items[i].child]->onKill();
    n.onKill();
}

void TweenSystem::CompleteNow(Node& n) {
    if (n.completing || n.ended) return;
    n.completing = true;
    n.advanced = true;
    if (!TargetsAlive(n)) return Finish(n, false);
    if (n.sequence) return GotoSequence(n, n.elapsed, true);
    if (!n.captured) {
        n.captured = true;
        n.tweener->Capture(n.relative);
    }
    float e = FinalEase(n.loopType, n.loops);
    if (n.loops < 0 && n.loopType == LoopType::Yoyo && n.duration > kEps) {
        // Endless: the end of the current loop, which a yoyo's way back ends at the start.
        double pass = PassOf(n.elapsed - n.delay, n.duration);
        e = (int64_t(pass) & 1) ? 0.0f : 1.0f;
    }
    n.tweener->Apply(e);
    if (n.ended) return;
    n.onUpdate();
    if (!n.ended) Finish(n, true);
}

bool TweenSystem::BoundTo(const Node& n, const Object* target) const {
    if (n.hasTarget && n.target.Get() == target) return true;
    for (const Item& it : n.items) {
        if (it.child == kNoSlot) continue;
        const Node& c = *nodes_[it.child];
        if (c.hasTarget && c.target.Get() == target) return true;
    }
    return false;
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // In creation order, as the top level holds them. Tweens that callbacks make meanwhile are new and
    // stay; a sequence that a callback gives a tween of `target` is killed when it comes later in that
    // order, as in a walk of the top level. Callbacks may change the list, so it is looked up each step.
    const uint64_t limit = nextOrder_;
    uint64_t after = 0;
    for (;;) {
        auto found = bound_.find(target);
        if (found == bound_.end()) break;
        const std::vector<Bound>& list = found->second;
        auto next = std::upper_bound(list.begin(), list.end(), after,
                                     [](uint64_t o, const Bound& b) { return o < b.order; });
        if (next == list.end() || next->order >= limit) break;
        after = next->order;
        Node& n = *nodes_[next->slot];
        if (!n.inUse || n.order != after || n.ended || n.nested || !BoundTo(n, target)) continue;
        ++killed;
        if (complete)
            CompleteNow(n);
        else
            Finish(n, false);
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        Node& n = *nodes_[roots_[i]];
        if (!n.inUse || n.ended || n.nested) continue;
        ++killed;
        if (complete)
            CompleteNow(n);
        else
            Finish(n, false);
    }
    return killed;
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    auto found = bound_.find(target);
    if (found == bound_.end()) return false;
    for (const Bound& b : found->second) {
        const Node& n = *nodes_[b.slot];
        if (n.inUse && n.order == b.order && !n.ended && !n.nested && BoundTo(n, target)) return true;
    }
    return false;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (uint32_t slot : roots_) {
        const Node& n = *nodes_[slot];
        count += n.inUse && !n.ended && !n.nested ? 1 : 0;
    }
    return count;
}

void TweenSystem::OnObjectFreed(GameObject& object) {
    // The object is still in memory but about to go: end its tweens now so
    // that their OnKill runs while its neighbours are in place.
    for (size_t i = 0; i < roots_.size(); ++i) {
        Node& n = *nodes_[roots_[i]];
        if (!n.inUse || n.ended || n.nested) continue;
        bool bound = n.targetObject == &object;
        for (size_t k = 0; k < n.items.size() && !bound; ++k)
            if (n.items[k].child != kNoSlot) bound = nodes_[n.items[k].child]->targetObject == &object;
        if (bound) Finish(n, false);
    }
}

// --- [SECTION] handles -------------------------------------------------------------

bool TweenSystem::TimingMutable(const Node& n, const char* what) {
    if (n.nested) {
        world().log().Warningf("Tween: {} on a tween inside a sequence is ignored", what);
        return false;
    }
    if (n.advanced) {
        world().log().Warningf("Tween: {} on a tween that already started is ignored", what);
        return false;
    }
    return true;
}

bool TweenSystem::Controllable(const Node& n, const char* what) {
    if (!n.nested) return true;
    world().log().Warningf("Tween: {} on a tween inside a sequence is ignored; control the sequence", what);
    return false;
}

bool TweenRef::IsActive() const {
    return system_ && system_->Resolve(*this);
}

bool TweenRef::IsPlaying() const {
    const TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (n && n->nested) n = system_->nodes_[n->parent].get();
    return n && !n->paused;
}

double TweenRef::Elapsed() const {
    const TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    return n ? n->elapsed : 0;
}

double TweenRef::Duration(bool includeLoops) const {
    const TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (!n) return 0;
    if (!includeLoops) return n->duration;
    return n->loops < 0 ? std::numeric_limits<double>::infinity() : n->duration * n->loops;
}

void TweenRef::Kill(bool complete) const {
    TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (!n || !system_->Controllable(*n, complete ? "Kill(complete)" : "Kill")) return;
    if (complete)
        system_->CompleteNow(*n);
    else
        system_->Finish(*n, false);
}

void TweenRef::Complete() const {
    Kill(true);
}

void TweenRef::Pause() const {
    TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (n && system_->Controllable(*n, "Pause")) n->paused = true;
}

void TweenRef::Play() const {
    TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (n && system_->Controllable(*n, "Play")) n->paused = false;
}

void TweenRef::DoSetDelay(float seconds) const {
    TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (n && system_->TimingMutable(*n, "SetDelay"))
        n->delay = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
}

void TweenRef::DoSetLoops(int loops, LoopType type) const {
    TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (!n || !system_->TimingMutable(*n, "SetLoops")) return;
    n->loops = loops < 0 ? -1 : std::max(loops, 1);
    n->loopType = type;
    if (n->loops < 0 && n->duration <= kEps && !n->sequence) {
        // An endless loop of nothing would never end nor move.
        system_->world().log().Warning("Tween: endless loops of a zero-length tween play once");
        n->loops = 1;
    }
}

void TweenRef::DoSetUpdate(bool unscaled) const {
    TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (n && system_->Controllable(*n, "SetUpdate")) n->unscaled = unscaled;
}

void TweenRef::DoSetTimeScale(float factor) const {
    TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (!n || !system_->Controllable(*n, "SetTimeScale")) return;
    if (!(factor > 0) || !std::isfinite(factor)) {
        system_->world().log().Warningf("Tween: SetTimeScale({}) ignored: the factor must be positive",
                                        factor);
        return;
    }
    n->timeScale = factor;
}

void TweenRef::DoOnComplete(std::function<void()> fn, Object* owner) const {
    if (TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr)
        n->onComplete = OwnedCallback<>(std::move(fn), owner);
}

void TweenRef::DoOnUpdate(std::function<void()> fn, Object* owner) const {
    if (TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr)
        n->onUpdate = OwnedCallback<>(std::move(fn), owner);
}

void TweenRef::DoOnKill(std::function<void()> fn, Object* owner) const {
    if (TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr)
        n->onKill = OwnedCallback<>(std::move(fn), owner);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr) n->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    TweenSystem::Node* n = system_ ? system_->Resolve(*this) : nullptr;
    if (!n) return *this;
    if (n->captured)
        system_->world().log().Warning("Tween: SetRelative on a tween that already started is ignored");
    else
        n->relative = relative;
    return *this;
}

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
    if (system_) system_->Arrange(*this, tween, TweenSystem::Placement::Append, 0);
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
    if (system_) system_->Arrange(*this, tween, TweenSystem::Placement::Join, 0);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float time, const TweenHandle& tween) const {
    if (system_) system_->Arrange(*this, tween, TweenSystem::Placement::Insert, time);
    return *this;
}

SequenceHandle SequenceHandle::Prepend(const TweenHandle& tween) const {
    if (system_) system_->Arrange(*this, tween, TweenSystem::Placement::Prepend, 0);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (system_) system_->AddInterval(*this, seconds, false);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    if (system_) system_->AddInterval(*this, seconds, true);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> fn, Object* owner) const {
    if (system_) system_->PlaceCallback(*this, std::move(fn), owner, -1);
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, std::function<void()> fn, Object* owner) const {
    if (system_) system_->PlaceCallback(*this, std::move(fn), owner, std::max(double(time), 0.0));
    return *this;
}

}  // namespace engine
