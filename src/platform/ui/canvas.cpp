/*
 * Keeps the rectangle of an outermost overlay canvas matched to the screen and tells nested
 * canvases which canvas is their root. Awake and the setters call Refresh, which passes only a
 * root on to RefreshRoot; that compares the screen and scaler inputs with the last ones used and
 * drives the RectTransform when they differ. Enabling registers the canvas with the EventSystem,
 * whose layout pass refreshes the roots again.
 */
#include "platform/ui/canvas.h"

#include <array>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 2> kModeNames{"ScreenSpaceOverlay", "WorldSpace"};
}

std::span<const std::string_view> EnumNames(CanvasRenderMode) {
    return kModeNames;
}

void Canvas::Fields(FieldList& f) {
    Component::Fields(f);
    f.Add("renderMode", renderMode_);
    f.Add("sortingOrder", sortingOrder_);
    f.Add("overrideSorting", overrideSorting_);
    f.Add("referenceResolution", referenceResolution_);
    f.Add("matchWidthOrHeight", matchWidthOrHeight_);
}

Canvas* NearestCanvas(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponentOfKind<Canvas>(component_kind::kCanvas)) return c;
    return nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return AsRect(transform());
}

void Canvas::Awake() {
    if (!rectTransform() && !reportedMissingRect_) {
        reportedMissingRect_ = true;
        world().log().Errorf(
            "Canvas on \"{}\": the object has no RectTransform; create it with "
            "CreateObjectWith<RectTransform>",
            gameObject().name());
    }
    Refresh();
}

void Canvas::OnEnable() {
    world().GetSystem<EventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // FindSystem with a null check, so that disabling a canvas does not depend on an event system
    // being there.
    if (auto* es = world().FindSystem<EventSystem>()) es->RemoveCanvas(*this);
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    renderMode_ = mode;
    Refresh();
}

void Canvas::SetReferenceResolution(Vec2 r) {
    referenceResolution_ = r;
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = match;
    Refresh();
}

bool Canvas::isRootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() {
    const uint64_t version = world().hierarchyVersion() + 1;
    if (rootAt_ == version && rootFor_ == this) return root_;
    // The walk goes on past the first canvas found: each one higher up overwrites root, so the
    // outermost wins.
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponentOfKind<Canvas>(component_kind::kCanvas)) root = c;
    root_ = root;
    rootFor_ = this;
    rootAt_ = version;
    return root;
}

bool Canvas::isScreenSpace() {
    // The root's mode decides for the whole tree; a nested canvas's own renderMode_ has no effect
    // here.
    return rootCanvas()->renderMode_ == CanvasRenderMode::ScreenSpaceOverlay;
}

float Canvas::scaleFactor() const {
    if (renderMode_ != CanvasRenderMode::ScreenSpaceOverlay || !isRootCanvas()) return 1;
    Vec2 screen = gameObject().world().screenSize();
    Vec2 ref = referenceResolution_;
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
    float match = Clamp01(matchWidthOrHeight_);
    // Blending logarithms treats doubling and halving as equal and opposite: a 2160 x 960 screen
    // against 1080 x 1920 gives 1 and -1, so match 0.5 yields scale 1, where averaging 2 and 0.5
    // would yield 1.25.
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    return std::exp2(Lerp(logW, logH, match));
}

void Canvas::Refresh() {
    if (!isRootCanvas()) {
        drivenScreen_ = {-1, -1};  // derive afresh once it covers the screen again
        return;
    }
    RefreshRoot();
}

void Canvas::RefreshRoot() {
    if (renderMode_ != CanvasRenderMode::ScreenSpaceOverlay) {
        // Forgets the last screen, so that a switch back to ScreenSpaceOverlay gets past the
        // comparison below.
        drivenScreen_ = {-1, -1};
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vec2 screen = world().screenSize();
    if (screen == drivenScreen_ && referenceResolution_ == drivenReference_ &&
        matchWidthOrHeight_ == drivenMatch_)
        return;
    drivenScreen_ = screen;
    drivenReference_ = referenceResolution_;
    drivenMatch_ = matchWidthOrHeight_;
    float s = scaleFactor();
    rt->SetLocalRotation(Quat::Identity());
    rt->SetLocalScale({s, s, 1});
    // With match 0, a 1620 x 2880 screen gives s = 1.5: the rectangle is 1080 x 1920 local units,
    // centred at (810, 1440).
    rt->Drive({0, 0}, {0, 0}, {0.5f, 0.5f}, screen * 0.5f, screen / s);
}

}  // namespace engine
