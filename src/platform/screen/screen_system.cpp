/*
 * Answers device queries mostly from the world: the size and the platform are read through it on
 * each call, while the display mode, refresh rate and request history are kept here.
 */
#include "platform/screen/screen_system.h"

#include <array>
#include <cmath>

#include "platform/core/world.h"

namespace engine {

std::span<const std::string_view> EnumNames(FullScreenMode) {
    static constexpr std::array<std::string_view, 3> kNames{"FullScreen", "FullScreenWindow", "Windowed"};
    return kNames;
}

std::span<const std::string_view> EnumNames(NetworkReachability) {
    static constexpr std::array<std::string_view, 3> kNames{"NotReachable", "ViaCarrier", "ViaLocalArea"};
    return kNames;
}

// The device state does no frame work, so its order does not matter.
ScreenSystem::ScreenSystem(World& world) : WorldSystem(world, 0) {}

ScreenSystem& ScreenSystem::Of(World& world) {
    return world.GetSystem<ScreenSystem>();
}

int ScreenSystem::width() const {
    // Rounds halves away from zero, so 1279.5 reads as 1280.
    return int(std::lround(world().screenSize().x));
}

int ScreenSystem::height() const {
    return int(std::lround(world().screenSize().y));
}

void ScreenSystem::SetResolution(int width, int height, FullScreenMode mode, int preferredRefreshRate) {
    // Checked before anything is written, so a refused size leaves the world, the mode and the
    // history unchanged.
    if (width <= 0 || height <= 0) {
        world().log().Errorf("Screen.SetResolution: {} x {} is not a screen size", width, height);
        return;
    }
    world().SetScreenSize(Vec2(float(width), float(height)));
    mode_ = mode;
    // A rate of 0 or less keeps the current one and is recorded as 0: after a first call with -1,
    // refreshRate_ is still 60.
    if (preferredRefreshRate > 0) refreshRate_ = preferredRefreshRate;
    requests_.push_back({width, height, mode, preferredRefreshRate > 0 ? preferredRefreshRate : 0});
}

bool ScreenSystem::IsAndroid() const {
    return world().host().IsAndroid();
}

}  // namespace engine
