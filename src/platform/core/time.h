#pragma once
// The world's clock. It is advanced only by World::Step, never read from the
// wall: game time follows `timeScale` (0 halts it), unscaled time follows the
// frame length, and the fixed step runs from a catch-up accumulator fed by
// game time.

#include <cstdint>

namespace engine {

struct Time {
    // Length of the current frame in game seconds (frame length x timeScale).
    float deltaTime = 0;
    // Length of the current frame in real seconds.
    float unscaledDeltaTime = 0;
    // Game seconds since the world was created.
    double time = 0;
    // Real seconds since the world was created.
    double unscaledTime = 0;
    // Game time at the start of the fixed step being run (or last run).
    double fixedTime = 0;
    // Multiplier of game time; 0 pauses game time, waits and the fixed step.
    float timeScale = 1;
    // Fixed step length in game seconds.
    float fixedDeltaTime = 0.02f;
    // Upper bound of one frame's game time, so that a long hitch does not run
    // an avalanche of fixed steps (the conventional 1/3 s).
    float maximumDeltaTime = 1.0f / 3.0f;
    // Frames run so far; the first frame stepped is frame 1.
    int64_t frameCount = 0;
    // Fixed steps run so far.
    int64_t fixedStepCount = 0;
    // True while FixedUpdate and physics run, so that code reading deltaTime
    // there sees the fixed step, as the conventional engine does.
    bool inFixedStep = false;
    // Game time not yet consumed by fixed steps.
    double fixedAccumulator = 0;
};

}  // namespace engine
