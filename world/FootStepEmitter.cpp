/*
 * Plays one step sound per OnFootStep call, varying both the clip and its volume so that steps
 * differ.
 */
#include "world/FootStepEmitter.h"

#include "engine/core/Random.h"

namespace world {

BOCAGE_REGISTER(FootStepEmitter, engine::Component) {
    t.setting("stepSounds", &FootStepEmitter::stepSounds);
    t.setting("AdS", &FootStepEmitter::AdS);
    // Registers the handler under this string, so callers that look it up by name depend on the
    // spelling.
    t.method("OnFootStep", &FootStepEmitter::OnFootStep);
}

namespace {

constexpr float kQuietestStep = 0.75f;
constexpr float kLoudestStep  = 1.0f;

} // namespace

void FootStepEmitter::OnFootStep() {
    engine::AudioSource* source = AdS.get();
    if (!source) return;
    if (auto clip = engine::randomClip(stepSounds)) source->playOneShot(clip, engine::random::range(kQuietestStep, kLoudestStep));
}

} // namespace world
