#pragma once
// Routes touches to the interface, and taps that miss it to the 3D scene.
//
// Every frame, in OnEarlyUpdate (after Input delivered the frame's touches,
// before any Update), the interface's layout is brought up to date and each
// touch is routed:
//
// Hit testing. The screen-space canvases are searched from the top down:
// higher sortingOrder first (equal orders: later in the hierarchy first),
// and within a canvas in reverse draw order (later siblings and children
// before earlier ones). The hit is the first Graphic that is active and
// enabled, has raycastTarget set, contains the point, and is accepted by the
// raycast filters on its object and its ancestors (its own filter, masks,
// canvas groups that do not block raycasts; see RaycastFilter). An element
// that is hit keeps the tap from everything below it, whether or not it
// handles the tap: that is how an overlay blocks what lies under it.
//
// Dispatch. From the hit object up through its parents to the first handler
// (see pointer_events.h): PointerDown on press; BeginDrag once the finger
// moved `dragThreshold` pixels from where it went down (or at the first
// movement for handlers that do not use the threshold), Drag on each later
// movement, EndDrag on release; PointerUp on release; PointerClick when the
// finger is released over the same click handler that got the press. A drag
// that starts on another object than the press cancels the click (a button
// inside a scroll view). A cancelled touch gets PointerUp and EndDrag but no
// click and no 3D tap.
//
// 3D taps. A touch that went down and came up without hitting the interface
// and moved less than `dragThreshold` pixels asks the pointer picker for the
// object under its release point and calls OnTap() on that object's active
// and enabled components. Without a picker nothing in 3D can be tapped.
//
// The driver's taps (Click, TapAt) are delivered at once, not queued: down
// and up in the same call, through the same hit testing and dispatch.
//
// The system comes into being with the first enabled Canvas (or the first
// GetSystem<EventSystem>() call); it creates the Input system it reads.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world_system.h"
#include "platform/math/vec.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class Input;
class PointerPicker;
struct PointerEvent;
struct Touch;

struct TapResult {
    bool ok = false;
    std::string error;  // why the tap could not be delivered
};

class EventSystem : public WorldSystem {
public:
    // Pointer id of the driver's taps, never a finger's.
    static constexpr int kVirtualPointer = -1;
    // Conventional: ten pixels before a press becomes a drag.
    static constexpr float kDefaultDragThreshold = 10;

    explicit EventSystem(World& world);
    ~EventSystem() override;

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Not owned; whoever provides the picker clears it before it goes.
    void SetPicker(PointerPicker* picker) { picker_ = picker; }
    PointerPicker* picker() const { return picker_; }

    // --- hit testing ---------------------------------------------------------
    // Every graphic hit at the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
    // The topmost graphic hit at the point, or null.
    Graphic* Raycast(Vec2 screenPoint);
    bool IsPointerOverUi(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // --- the driver ----------------------------------------------------------
    // Where Click taps: the centre of the element's rectangle (see screen_space.h).
    Vec2 ScreenCenter(GameObject& object) const;
    // A full tap at the centre of `target`'s rectangle. Returns the object
    // that received it: the press handler's object, else the topmost
    // interface object hit, else (nothing of the interface there) the 3D
    // object whose tap handlers ran; null if nothing received it or `target`
    // is inactive or not on a screen-space canvas.
    GameObject* Click(GameObject& target);
    // The same tap at a screen point.
    GameObject* TapAt(Vec2 screenPoint);
    // A finger on a 3D object: its tap handlers run if it is active in the
    // hierarchy and the picker says it can be tapped.
    TapResult TapObject(GameObject& object);

    // --- drawing ----------------------------------------------------------------
    // Lays out every screen-space canvas and returns those that order their
    // subtree themselves (roots, and nested canvases with overrideSorting),
    // topmost first: a renderer draws them in reverse, the same order that hit
    // testing searches. Valid until the next call or canvas change.
    const std::vector<Canvas*>& LayOutForDrawing();

    // --- canvases (called by Canvas) -------------------------------------------
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void OnEarlyUpdate() override;

private:
    struct PointerState {
        int id = 0;
        Vec2 pressPosition;
        Vec2 position;
        float maxTravel = 0;  // farthest distance from the press position
        Ref<GameObject> press;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
        bool pressedUi = false;
    };

    void Layout();
    void SortCanvases();
    // Fills hits_ (topmost first); stops at the first hit if `firstOnly`.
    void Collect(Vec2 p, bool firstOnly);
    bool Visit(GameObject& go, Vec2 p, bool firstOnly, bool canvasRoot);
    static bool PassesFilters(Graphic& g, Vec2 p);
    GameObject* HitObject(Vec2 p);

    void Route(const Touch& touch);
    void Press(PointerState& s, GameObject* hit);
    void Move(PointerState& s, Vec2 delta, GameObject* hit);
    // Returns the 3D object tapped, if the release became a 3D tap.
    GameObject* Release(PointerState& s, GameObject* hit, bool cancelled);
    PointerEvent MakeEvent(const PointerState& s, Vec2 delta, GameObject* hit) const;
    bool DeliverTap(GameObject& object);

    Input& input_;
    PointerPicker* picker_ = nullptr;
    float dragThreshold_ = kDefaultDragThreshold;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> roots_;  // the root canvases of canvases_, in its order, at hierarchy version rootsAt_ - 1
    uint64_t rootsAt_ = 0;        // 0: to be found again
    std::vector<Canvas*> sorted_;
    std::vector<Graphic*> hits_;
    std::vector<PointerState> pointers_;
};

}  // namespace engine
