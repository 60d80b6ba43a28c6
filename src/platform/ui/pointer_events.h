#pragma once
// The pointer events that the EventSystem routes to interface components,
// and the handler interfaces a component implements to receive them.
//
// A component receives an event by deriving from the handler interface (as
// well as from Component). The EventSystem finds the receiver by walking up
// from the hit graphic's object to the first object with an active and
// enabled component implementing the interface, and calls every such
// component on that object.
//
// One press, in order: PointerDown (on the press handler), then for a drag
// BeginDrag once the finger moved far enough, Drag on every later movement
// and EndDrag on release; on release PointerUp (press handler), then
// PointerClick if the finger is released over the same click handler that
// got the press and no drag took the press away.

#include "platform/math/vec.h"

namespace engine {

class GameObject;

struct PointerEvent {
    int pointerId = 0;              // finger id; the driver's taps use kVirtualPointer
    Vec2 position;                  // screen pixels, origin bottom-left
    Vec2 delta;                     // movement since the previous event of this pointer
    Vec2 pressPosition;             // where the finger went down
    GameObject* pressed = nullptr;  // the object that received the press, if any
    GameObject* hit = nullptr;      // the topmost interface object under the pointer, if any
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

// Implementing DragHandler is what makes an object a drag target.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
    // False to start dragging on the first movement instead of after the
    // EventSystem's drag threshold (sliders follow the finger at once).
    virtual bool UsesDragThreshold() const { return true; }
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace engine
