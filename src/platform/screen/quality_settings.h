#pragma once
// QualitySettings: the rendering quality knobs that game code lowers on
// weak or very large screens. Headless nothing renders, so they are plain
// stored values, kept exactly as written (no clamping) for tests, the driver
// and a front end to read. Defaults are those of a mid-range desktop profile.

#include <span>
#include <string_view>

namespace engine {

class FieldList;

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
enum class ShadowQuality { Disable, HardOnly, All };

std::span<const std::string_view> EnumNames(AnisotropicFiltering);
std::span<const std::string_view> EnumNames(ShadowQuality);

struct QualitySettings {
    int antiAliasing = 2;  // multisample count: 0 (off), 2, 4 or 8
    int vSyncCount = 1;    // 0: no vertical sync; n: every n-th blank
    bool softParticles = true;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    ShadowQuality shadows = ShadowQuality::All;
    int pixelLightCount = 4;
    float shadowDistance = 150;
    int shadowCascades = 4;
    bool asyncUploadPersistentBuffer = true;
    float resolutionScalingFixedDPIFactor = 1;
    int streamingMipmapsMaxFileIORequests = 1024;
    int maxQueuedFrames = 2;

    // The fields by name, for the driver.
    void Fields(FieldList& f);
    bool operator==(const QualitySettings&) const = default;
};

}  // namespace engine
