#pragma once
// ScreenSystem: the device as game code sees it: the screen resolution, the
// quality settings and the platform queries (which platform, is there a
// network). One per world, reached with ScreenSystem::Of(world).
//
// Resolution. The screen size is the world's (World::screenSize, which the
// interface scales from); SetResolution changes it at once (a device applies
// it by the next frame; nothing reads it in between) and records the request,
// so tests and the driver can see what was asked for. A size that is not
// positive is refused with an error line and changes nothing.
//
// Platform. IsAndroid() is the host's answer (false on the desktop host);
// IsWebBuild() is false unless a front end says otherwise; the network
// reachability is ViaLocalArea until set (tests set it to play offline).

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/screen/quality_settings.h"

namespace engine {

enum class FullScreenMode { FullScreen, FullScreenWindow, Windowed };
enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

std::span<const std::string_view> EnumNames(FullScreenMode);
std::span<const std::string_view> EnumNames(NetworkReachability);

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    FullScreenMode mode = FullScreenMode::FullScreen;
    int refreshRate = 0;  // preferred refresh rate in Hz; 0: whatever the device likes
    bool operator==(const ResolutionRequest&) const = default;
};

class ScreenSystem : public WorldSystem {
public:
    explicit ScreenSystem(World& world);
    static ScreenSystem& Of(World& world);

    // --- screen ---------------------------------------------------------------------
    // Pixels, rounded from the world's screen size.
    int width() const;
    int height() const;
    FullScreenMode fullScreenMode() const { return mode_; }
    int refreshRate() const { return refreshRate_; }
    void SetResolution(int width, int height, FullScreenMode mode, int preferredRefreshRate = 0);
    // Every accepted SetResolution, oldest first.
    const std::vector<ResolutionRequest>& resolutionRequests() const { return requests_; }

    // --- quality --------------------------------------------------------------------
    QualitySettings& quality() { return quality_; }
    const QualitySettings& quality() const { return quality_; }

    // --- platform -------------------------------------------------------------------
    bool IsAndroid() const;
    bool IsWebBuild() const { return webBuild_; }
    void SetWebBuild(bool web) { webBuild_ = web; }
    NetworkReachability internetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

private:
    FullScreenMode mode_ = FullScreenMode::FullScreen;
    int refreshRate_ = 60;
    std::vector<ResolutionRequest> requests_;
    QualitySettings quality_;
    bool webBuild_ = false;
    NetworkReachability reachability_ = NetworkReachability::ViaLocalArea;
};

}  // namespace engine
