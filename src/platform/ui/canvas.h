#pragma once
// The root of an interface tree.
//
// A root canvas in ScreenSpaceOverlay mode covers the screen: its rectangle
// is driven from World::screenSize() and scaled so that its local units are
// reference pixels. The scale factor matches a reference resolution (default
// 1080 x 1920) by width, by height or in between, as the conventional scaler
// does: scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match),
// with matchWidthOrHeight 0 matching the width and 1 the height. The root
// sits with its pivot at the screen centre, so that world x and y of every
// element below it are screen pixels (origin bottom-left).
//
// A root canvas in WorldSpace mode is an ordinary rectangle placed in the 3D
// scene (labels over characters); it is not driven and not hit-tested, since
// taps reach the 3D scene through the pointer picker instead.
//
// Draw order: root canvases by ascending sortingOrder, equal orders in
// hierarchy order; within a canvas, parents before children and earlier
// siblings before later ones. A nested canvas is part of its parent's order
// unless overrideSorting gives it its own sortingOrder.
//
// The canvas re-derives its rectangle when the screen size, the reference
// resolution or the match changes: at activation, before each frame's
// interface events, and before any geometry query below it.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
std::span<const std::string_view> EnumNames(CanvasRenderMode);

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Canvas() { AddKinds(component_kind::kCanvas); }

    void Fields(FieldList& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per reference pixel (1 for a world-space canvas).
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The outermost canvas above (or at) this one.
    Canvas* rootCanvas();
    // True when this canvas tree is drawn over the screen.
    bool isScreenSpace();
    // True when this canvas orders its subtree itself (a root, or nested with
    // overrideSorting).
    bool hasOwnOrder() const { return isRootCanvas() || overrideSorting_; }
    RectTransform* rectTransform() const;

    // Re-derives the root rectangle if the screen or the scaler changed.
    void Refresh();

private:
    friend class EventSystem;
    // Refresh for a canvas known to be a root.
    void RefreshRoot();

    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vec2 referenceResolution_ = kReferenceResolution;
    float matchWidthOrHeight_ = 0;

    // What the root rectangle was last derived from.
    Vec2 drivenScreen_{-1, -1};
    Vec2 drivenReference_{};
    float drivenMatch_ = -1;
    bool reportedMissingRect_ = false;
    // The outermost canvas at or above, as found at hierarchy version rootAt_ - 1 (0: not yet) by
    // the canvas rootFor_ (a copy finds its own): layout and hit testing ask for it on every frame,
    // and it changes only with the hierarchy.
    mutable Canvas* root_ = nullptr;
    mutable const Canvas* rootFor_ = nullptr;
    mutable uint64_t rootAt_ = 0;
};

// The nearest Canvas at or above `object` (GetComponentInParent<Canvas>()).
Canvas* NearestCanvas(const GameObject& object);

}  // namespace engine
