#pragma once
// Two components that lower the rendering cost on large screens.
//
// Lowering the resolution to a target height H: with w x h the screen in pixels, when h > H the
// resolution becomes ceil(w x H / h) x H (computed exactly in integers, so 2160 x 1080 gives 1280 x 640),
// keeping the aspect ratio; otherwise it is left alone.
//
// PerformanceSet (phones): acts once, before its first frame: H = 640, full screen; then, only when h was
// above 640, the quality settings go to the low-cost profile (LowQuality()). Screens 640 pixels high or
// smaller keep their resolution and quality.
//
// OptimizeSet (the web-browser build): before its first frame on the web build only, and on any platform
// through Change() (bound to a control in the scene): H = 360, full-screen window, preferred refresh
// rate 1. On a screen 360 pixels high or smaller nothing changes (the mode and rate are part of the same
// resolution request).

#include "platform/core/component.h"
#include "platform/screen/quality_settings.h"
#include "platform/screen/screen_system.h"

namespace shell {

// The width that keeps the aspect ratio of `width` x `height` at `targetHeight`, rounded up.
int ScaledWidth(int width, int height, int targetHeight);
// Applies the rule above; true when the resolution was changed.
bool LowerResolution(engine::ScreenSystem& screen, int targetHeight, engine::FullScreenMode mode,
                     int preferredRefreshRate = 0);

class PerformanceSet : public engine::Component {
    ENGINE_COMPONENT(PerformanceSet)
public:
    static constexpr int kTargetHeight = 640;
    // Anti-aliasing, vertical sync and soft particles off, no anisotropic filtering and no shadows, one
    // per-pixel light, shadow distance 1 and no cascades, no persistent upload buffer, fixed DPI factor
    // 0.5, one mip-streaming file request and one queued frame.
    static engine::QualitySettings LowQuality(engine::QualitySettings from);

    void Start() override;
};

class OptimizeSet : public engine::Component {
    ENGINE_COMPONENT(OptimizeSet)
public:
    static constexpr int kTargetHeight = 360;
    static constexpr int kRefreshRate = 1;

    void Start() override;
    void Change();
};

}  // namespace shell
