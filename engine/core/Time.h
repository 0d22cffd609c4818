#pragma once
// Game time as the components read it.

#include <cstdint>

namespace engine {

struct Time {
    double   time                 = 0;     ///< Scaled seconds since the world began.
    float    deltaTime            = 0;     ///< Scaled frame time; the fixed step inside FixedUpdate.
    double   unscaledTime         = 0;     ///< Seconds since the world began, ignoring the time scale.
    float    unscaledDeltaTime    = 0;
    double   realtimeSinceStartup = 0;     ///< Unscaled; the headless clock makes it deterministic.
    double   fixedTime            = 0;     ///< Scaled time of the last physics step.
    float    fixedDeltaTime       = 0.02f; ///< Physics step in seconds.
    float    timeScale            = 1;     ///< 0 freezes scaled time and physics steps.
    float    maximumDeltaTime     = 0.3333f; ///< Cap on the scaled time one frame may advance.
    uint64_t frameCount           = 0;
    bool     inFixedStep          = false;
};

} // namespace engine
