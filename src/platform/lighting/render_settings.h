#pragma once
// RenderSettings: the lighting environment of the world, what the conventional
// engine keeps in its scene render settings: the sky material, the ambient
// light colour, and the refresh of the ambient lighting computed from the sky
// (its dynamic global-illumination "update environment" call).
//
// The sky is a shared MaterialRef, so code that takes it and writes a float
// parameter ("_TransitionFactor") changes the sky itself. Headless, a refresh
// computes nothing; it is counted so that tests and the driver can see that
// it was asked for, and it remembers the sky's float parameters at that
// moment (what a real refresh would have lit the scene with).
//
// The settings belong to the world, not to a scene: a scene that wants its
// own sky sets it when it loads.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/world_system.h"
#include "platform/math/vec.h"
#include "platform/render/material.h"

namespace engine {

class RenderSettings : public WorldSystem {
public:
    explicit RenderSettings(World& world);
    static RenderSettings& Of(World& world);

    const MaterialRef& skybox() const { return skybox_; }
    void SetSkybox(MaterialRef material) { skybox_ = std::move(material); }
    // The world's shared instance of that material asset (MaterialLibrary);
    // false, with the sky unchanged, when there is none.
    bool SetSkybox(std::string_view materialPath);

    // Opaque dark grey at the start, the conventional default.
    Color ambientLight() const { return ambientLight_; }
    void SetAmbientLight(Color color) { ambientLight_ = color; }

    // Refreshes the ambient lighting from the current sky.
    void UpdateEnvironment();
    int environmentUpdateCount() const { return environmentUpdates_; }
    // The sky's float parameters at the last refresh (empty before one, or
    // when there was no sky).
    const std::map<std::string, float, std::less<>>& environmentSkyFloats() const { return environmentSky_; }

private:
    MaterialRef skybox_;
    Color ambientLight_{0.2f, 0.2f, 0.2f, 1};
    int environmentUpdates_ = 0;
    std::map<std::string, float, std::less<>> environmentSky_;
};

}  // namespace engine
