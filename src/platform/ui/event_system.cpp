/*
 * Turns touches into pointer events for interface objects, and into taps on 3D objects when the
 * interface was missed. Each frame Layout refreshes the root canvases, then Route finds the
 * PointerState of each touch by finger id and passes it to Press, Move or Release. Targets come
 * from HitObject, whose search rebuilds sorted_ and hits_ on each query. The press and drag
 * objects are kept as Ref between calls, because handlers may destroy them. TapAt sends a
 * temporary state through the same Press and Release.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <array>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/pointer_picker.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"

namespace engine {

namespace {

// The first object from `go` upwards with an active, enabled H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

// Calls `f` on every active, enabled H of `go`. Handlers may add or destroy
// components and objects, so the receivers are gathered first and each is
// checked again before its call.
template <class H, class F>
void Execute(GameObject* go, F&& f) {
    // A null target is allowed: Move and Release pass whatever their Ref still holds, which may be
    // nothing.
    if (!go || !go->activeInHierarchy()) return;
    std::vector<Ref<Component>> receivers;
    for (auto& c : go->components())
        if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) f(*ComponentCast<H>(c));
}

// Sibling-index path from the scene root, the scene's rank first (the active
// scene draws before the persistent one). Canvases sit near the roots; one
// nested deeper than the array is ordered by its nearest 31 levels.
struct HierarchyPath {
    std::array<size_t, 32> index{};
    size_t depth = 0;
};

HierarchyPath PathOf(const Transform& t, const World& world) {
    std::array<const Transform*, 32> chain{};
    size_t n = 0;
    // Collects from the object upwards and stops storing at 31 entries, which leaves one slot for
    // the scene's rank. The loop below reverses the order: sibling index 2 under a root with index
    // 1 in the active scene becomes {0, 1, 2}.
    for (const Transform* p = &t; p; p = p->parent())
        if (n < chain.size() - 1) chain[n++] = p;
    HierarchyPath path;
    const Scene* scene = t.gameObject().scene();
    path.index[path.depth++] = scene == world.activeScene() ? 0 : 1;
    for (size_t i = n; i-- > 0;) path.index[path.depth++] = chain[i]->GetSiblingIndex();
    return path;
}

// A path that is a prefix of another compares as smaller, so a parent {0, 1} draws before its
// child {0, 1, 2}.
bool DrawsBefore(const HierarchyPath& a, const HierarchyPath& b) {
    return std::lexicographical_compare(a.index.begin(), a.index.begin() + ptrdiff_t(a.depth),
                                        b.index.begin(), b.index.begin() + ptrdiff_t(b.depth));
}

}  // namespace

EventSystem::EventSystem(World& world)
    : WorldSystem(world, system_order::kInterface), input_(world.GetSystem<Input>()) {
    pointers_.reserve(10);
}

EventSystem::~EventSystem() = default;

void EventSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    // Layout compares only the hierarchy version, so a change to canvases_ has to void the stamp
    // itself.
    rootsAt_ = 0;
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // sorted_ is handed out by LayOutForDrawing and must not keep the pointer. roots_ needs no
    // erase, since the zero stamp makes Layout rebuild it before use.
    std::erase(sorted_, &canvas);
    rootsAt_ = 0;
}

// --- layout and hit testing -------------------------------------------------------

void EventSystem::Layout() {
    // Which canvases are roots changes only with the hierarchy; they are laid out on every frame.
    const uint64_t version = world().hierarchyVersion() + 1;
    if (rootsAt_ != version) {
        rootsAt_ = version;
        roots_.clear();
        for (Canvas* c : canvases_)
            if (c->isRootCanvas()) roots_.push_back(c);
    }
    for (Canvas* c : roots_) {
        // The root's rectangle comes first, because the subtree is laid out inside it.
        c->RefreshRoot();
        if (RectTransform* rt = c->rectTransform()) rt->SyncLayoutSubtree();
    }
}

void EventSystem::SortCanvases() {
    sorted_.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->hasOwnOrder() && c->isScreenSpace()) sorted_.push_back(c);
    if (sorted_.size() < 2) return;
    // Topmost first: higher order, then later in the hierarchy.
    const World& w = world();
    std::sort(sorted_.begin(), sorted_.end(), [&](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        // The arguments are swapped on purpose: the canvas that draws later must come first in a
        // topmost-first list.
        return DrawsBefore(PathOf(b->transform(), w), PathOf(a->transform(), w));
    });
}

const std::vector<Canvas*>& EventSystem::LayOutForDrawing() {
    Layout();
    SortCanvases();
    return sorted_;
}

// Walks from the graphic up to the canvas that orders it; a single refusal on the way rejects the
// hit. Filters above that canvas are not asked.
bool EventSystem::PassesFilters(Graphic& g, Vec2 p) {
    bool ignoreGroups = false;
    for (Transform* t = &g.transform(); t; t = t->parent()) {
        bool lastLevel = false;
        for (auto& owned : t->gameObject().components()) {
            Component* c = owned.get();
            // A flag instead of a break, so that the remaining components on the canvas object are
            // still asked.
            if ((c->kinds() & component_kind::kCanvas) && static_cast<Canvas*>(c)->hasOwnOrder())
                lastLevel = true;
            auto* filter = ComponentCast<RaycastFilter>(c);
            if (!filter || !c->isActiveAndEnabled()) continue;
            if (c->kinds() & component_kind::kCanvasGroup) {
                auto* group = static_cast<CanvasGroup*>(c);
                if (ignoreGroups) continue;
                // Set before the group's own check below: the group that ignores its parents still
                // counts, and only groups met after it are skipped. Masks and other filters
                // further up still apply.
                ignoreGroups = group->ignoreParentGroups();
            }
            if (!filter->IsRaycastLocationValid(p)) return false;
        }
        if (lastLevel) break;
    }
    return true;
}

// Searches depth first against the draw order: children from last to first, then the object's own
// graphics, so hits_ fills topmost first. True means stop searching and is returned only with
// firstOnly. canvasRoot marks an entry of sorted_, which would otherwise be skipped for its own
// overrideSorting.
bool EventSystem::Visit(GameObject& go, Vec2 p, bool firstOnly, bool canvasRoot) {
    if (!go.activeInHierarchy()) return false;
    if (!canvasRoot)
        if (Canvas* c = go.GetComponentOfKind<Canvas>(component_kind::kCanvas); c && c->overrideSorting())
            return false;  // its own entry
    // Nothing below an enabled mask can be hit outside it.
    if (Mask* m = go.GetComponentOfKind<Mask>(component_kind::kMask); m && !m->IsRaycastLocationValid(p))
        return false;
    const auto& children = go.transform().children();
    for (size_t i = children.size(); i-- > 0;)
        if (Visit(children[i]->gameObject(), p, firstOnly, false)) return true;
    // Must stay below the loop over the children: an object without a graphic can still have
    // children that are hit.
    if (!go.MayHaveKind(component_kind::kGraphic)) return false;
    for (auto& owned : go.components()) {
        if (!(owned->kinds() & component_kind::kGraphic)) continue;
        auto* g = static_cast<Graphic*>(owned.get());
        if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        RectTransform* rt = g->rectTransform();
        // The rectangle test runs before the walk through the ancestors' filters. A parent's
        // rectangle does not limit its children here; only a mask or another filter does.
        if (!rt || !ContainsScreenPoint(*rt, p) || !PassesFilters(*g, p)) continue;
        hits_.push_back(g);
        if (firstOnly) return true;
    }
    return false;
}

void EventSystem::Collect(Vec2 p, bool firstOnly) {
    hits_.clear();
    SortCanvases();
    for (Canvas* c : sorted_)
        if (Visit(c->gameObject(), p, firstOnly, true)) return;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) {
    Collect(screenPoint, false);
    // Returned as a copy, because the next query clears hits_.
    return hits_;
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
    Collect(screenPoint, true);
    return hits_.empty() ? nullptr : hits_.front();
}

GameObject* EventSystem::HitObject(Vec2 p) {
    Graphic* g = Raycast(p);
    return g ? &g->gameObject() : nullptr;
}

// --- routing ---------------------------------------------------------------------

PointerEvent EventSystem::MakeEvent(const PointerState& s, Vec2 delta, GameObject* hit) const {
    PointerEvent e;
    e.pointerId = s.id;
    e.position = s.position;
    e.delta = delta;
    e.pressPosition = s.pressPosition;
    e.pressed = s.press.get();
    e.hit = hit;
    e.dragging = s.dragging;
    return e;
}

void EventSystem::Press(PointerState& s, GameObject* hit) {
    s.pressedUi = hit != nullptr;
    s.eligibleForClick = true;
    if (!hit) return;
    GameObject* press = FindHandler<PointerDownHandler>(hit);
    if (press) {
        PointerEvent e = MakeEvent(s, {}, hit);
        // s.press is assigned only after the handlers have run, so the event has to be given the
        // press object here.
        e.pressed = press;
        Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    } else {
        // The click handler stands in as press object only when no down handler was found. If a
        // child handles the down and its parent the click, press is the child, and Release finds
        // no match and sends no click.
        press = FindHandler<PointerClickHandler>(hit);
    }
    s.press = press;
    s.drag = FindHandler<DragHandler>(hit);
}

void EventSystem::Move(PointerState& s, Vec2 delta, GameObject* hit) {
    GameObject* drag = s.drag.get();
    if (delta == Vec2{} || !drag) return;
    if (!s.dragging) {
        bool threshold = true;
        for (auto& c : drag->components())
            if (auto* h = ComponentCast<DragHandler>(c.get()); h && c->isActiveAndEnabled()) {
                // The first active, enabled drag handler on the object decides for all of them.
                threshold = h->UsesDragThreshold();
                break;
            }
        // Measures the straight line from the press, not the path. With a threshold of 10, moving
        // from (100, 100) to (106, 108) is exactly 10 and starts the drag.
        if (threshold && Vec2::Distance(s.position, s.pressPosition) < dragThreshold_) return;
        s.dragging = true;
        PointerEvent begin = MakeEvent(s, delta, hit);
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
        // The drag takes the finger over from another press object, which gets its PointerUp now;
        // clearing press keeps Release from sending a second one. If both are the same object, the
        // press stays and a click may still follow.
        if (GameObject* press = s.press.get(); press != drag) {
            PointerEvent up = MakeEvent(s, delta, hit);
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(up); });
            s.eligibleForClick = false;
            s.press.Reset();
        }
    }
    PointerEvent e = MakeEvent(s, delta, hit);
    // Read from the Ref again, since OnBeginDrag may have destroyed the object. The movement that
    // begins a drag also delivers its first OnDrag.
    Execute<DragHandler>(s.drag.get(), [&](DragHandler& h) { h.OnDrag(e); });
}

GameObject* EventSystem::Release(PointerState& s, GameObject* hit, bool cancelled) {
    PointerEvent e = MakeEvent(s, {}, hit);
    GameObject* press = s.press.get();
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // Looks up the handler from what is under the finger now, so releasing over another child of
    // the same button still clicks, while a null hit finds no handler.
    if (!cancelled && press && s.eligibleForClick && FindHandler<PointerClickHandler>(hit) == press)
        Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (s.dragging) {
        s.dragging = false;
        // The event was built while the drag was still on; PointerUp and the click see dragging as
        // true, OnEndDrag as false.
        e.dragging = false;
        Execute<EndDragHandler>(s.drag.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    }
    // maxTravel is the farthest distance reached, so a finger that strayed 40 pixels and came back
    // does not tap the 3D scene.
    if (cancelled || s.pressedUi || hit || s.maxTravel >= dragThreshold_ || !picker_) return nullptr;
    GameObject* picked = picker_->Pick(s.position);
    return picked && DeliverTap(*picked) ? picked : nullptr;
}

void EventSystem::Route(const Touch& t) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const PointerState& s) { return s.id == t.fingerId; });
    switch (t.phase) {
        case TouchPhase::Began: {
            if (it != pointers_.end()) {
                // The same id began again without an end: the old press is closed as cancelled, so
                // its handlers get PointerUp and EndDrag but no click.
                Release(*it, nullptr, true);
                pointers_.erase(it);
            }
            PointerState s;
            s.id = t.fingerId;
            s.pressPosition = s.position = t.position;
            pointers_.push_back(s);
            Press(pointers_.back(), HitObject(t.position));
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // A finger already down when the interface came up is not ours.
            if (it == pointers_.end()) return;
            it->position = t.position;
            it->maxTravel = std::max(it->maxTravel, Vec2::Distance(t.position, it->pressPosition));
            // The position and travel above are updated even without a drag object, because
            // Release needs them; only the hit test is saved.
            if (t.deltaPosition == Vec2{} || !it->drag) return;
            Move(*it, t.deltaPosition, HitObject(t.position));
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (it == pointers_.end()) return;
            // Copied and erased before any handler runs, so Release does not depend on an element
            // of pointers_.
            PointerState s = *it;
            pointers_.erase(it);
            s.position = t.position;
            s.maxTravel = std::max(s.maxTravel, Vec2::Distance(t.position, s.pressPosition));
            Release(s, HitObject(t.position), t.phase == TouchPhase::Canceled);
            break;
        }
    }
}

void EventSystem::OnEarlyUpdate() {
    // Layout comes before routing so that hit tests use this frame's rectangles.
    Layout();
    for (const Touch& t : input_.touches()) Route(t);
}

// --- the driver ----------------------------------------------------------------

GameObject* EventSystem::TapAt(Vec2 screenPoint) {
    PointerState s;
    s.id = kVirtualPointer;
    s.pressPosition = s.position = screenPoint;
    GameObject* hit = HitObject(screenPoint);
    Press(s, hit);
    // Held as a Ref because the release handlers may destroy the receiver, in which case the
    // result is null.
    Ref<GameObject> receiver(s.press ? s.press.get() : hit);
    // The press may have changed what lies under the point; release looks again.
    GameObject* tapped = Release(s, HitObject(screenPoint), false);
    return hit ? receiver.get() : tapped;
}

Vec2 EventSystem::ScreenCenter(GameObject& object) const {
    return engine::ScreenCenter(object);
}

GameObject* EventSystem::Click(GameObject& target) {
    RectTransform* rt = AsRect(target);
    if (!target.activeInHierarchy() || !rt || !IsOnScreen(*rt)) return nullptr;
    // The tap goes through normal hit testing, so an element covering the centre receives it and
    // is returned instead of target.
    return TapAt(ScreenCenter(target));
}

bool EventSystem::DeliverTap(GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    std::vector<Ref<Component>> receivers;
    for (auto& c : object.components())
        if (c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnTap();
    // True says that the object was active, not that a component reacted to the tap.
    return true;
}

// Skips interface hit testing, so an overlay in front of the object does not block this tap.
TapResult EventSystem::TapObject(GameObject& object) {
    if (!object.activeInHierarchy())
        return {false, "\"" + object.Path() + "\" is not active in the hierarchy"};
    if (!picker_ || !picker_->IsTappable(object))
        return {false, "\"" + object.Path() + "\" cannot be tapped: it has no enabled collider"};
    DeliverTap(object);
    return {true, {}};
}

}  // namespace engine
