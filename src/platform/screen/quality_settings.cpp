/*
 * Gives the quality settings their text form: EnumNames supplies the enumerator names, and Fields
 * registers the members under their own names with a FieldList.
 */
#include "platform/screen/quality_settings.h"

#include <array>

#include "platform/core/reflect.h"

namespace engine {

std::span<const std::string_view> EnumNames(AnisotropicFiltering) {
    // Names stand in enumerator order, so an enumerator's value is its index: ForceEnable is 2.
    // The array is static because the returned span points into it.
    static constexpr std::array<std::string_view, 3> kNames{"Disable", "Enable", "ForceEnable"};
    return kNames;
}

std::span<const std::string_view> EnumNames(ShadowQuality) {
    static constexpr std::array<std::string_view, 3> kNames{"Disable", "HardOnly", "All"};
    return kNames;
}

void QualitySettings::Fields(FieldList& f) {
    f.Add("antiAliasing", antiAliasing);
    f.Add("vSyncCount", vSyncCount);
    f.Add("softParticles", softParticles);
    f.Add("anisotropicFiltering", anisotropicFiltering);
    f.Add("shadows", shadows);
    f.Add("pixelLightCount", pixelLightCount);
    f.Add("shadowDistance", shadowDistance);
    f.Add("shadowCascades", shadowCascades);
    f.Add("asyncUploadPersistentBuffer", asyncUploadPersistentBuffer);
    f.Add("resolutionScalingFixedDPIFactor", resolutionScalingFixedDPIFactor);
    f.Add("streamingMipmapsMaxFileIORequests", streamingMipmapsMaxFileIORequests);
    f.Add("maxQueuedFrames", maxQueuedFrames);
}

}  // namespace engine
