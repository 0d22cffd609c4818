/*
 * Starts one routine with the scene, which waits a random time, plays a single clip with slight
 * variation and ends.
 */
#include "world/EnvironmentAudioController.h"

#include "engine/core/Random.h"

namespace world {

BOCAGE_REGISTER(EnvironmentAudioController, engine::Component) {
    t.setting("sorsa", &EnvironmentAudioController::sorsa);
    t.setting("crows", &EnvironmentAudioController::crows);
}

namespace {

constexpr float kLowestPitch  = 0.9f;
constexpr float kHighestPitch = 1.1f;
constexpr float kQuietest     = 0.2f;
constexpr float kLoudest      = 1.0f;

} // namespace

void EnvironmentAudioController::Start() { startRoutine(CallOnce(), "CallOnce"); }

engine::Routine EnvironmentAudioController::CallOnce() {
    co_await engine::WaitSeconds(engine::random::range(kCrowsEarliest, kCrowsLatest));
    engine::AudioSource* source = sorsa.get();
    // Checked after the wait, because the source may have gone in the meantime.
    if (!source || !crows) co_return;
    // The pitch stays on the source afterwards, while the volume belongs to this one shot.
    source->pitch = engine::random::range(kLowestPitch, kHighestPitch);
    source->playOneShot(crows, engine::random::range(kQuietest, kLoudest));
}

} // namespace world
