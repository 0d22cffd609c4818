/*
 * Feeds the body's motion to its animator and plays the short stop after a hit. Each frame Update
 * turns the step since lastPosition into speeds along the body's own axes, so Start has to seed
 * that position first. TriggerDamage halts the root's agent and books OnExitAnm, which lets it go
 * again; both reach the agent through activeAgent.
 */
#include "infantry/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace infantry {

namespace {
constexpr float kHurtSeconds = 1.0f; ///< How long a hurt soldier stands still.

const int kHorizontal = engine::Animator::stringToHash("Horizontal");
const int kForward    = engine::Animator::stringToHash("Forward");
const int kHited      = engine::Animator::stringToHash("Hited");
} // namespace

BOCAGE_REGISTER(AnimationController, engine::Component) {
    t.setting("MovementSpeedToAnimationMultiplier", &AnimationController::MovementSpeedToAnimationMultiplier);
    t.setting("aminaattori", &AnimationController::aminaattori);
    t.setting("agentti", &AnimationController::agentti);
    t.method("TriggerDamage", &AnimationController::TriggerDamage);
    t.method("OnExitAnm", &AnimationController::OnExitAnm);
}

// An animator set on the template wins; otherwise the one on this object is taken. Seeding
// lastPosition keeps the first frame from reading the distance to the world origin as a step.
void AnimationController::Start() {
    if (!aminaattori) {
        if (auto* a = object().getComponent<engine::Animator>()) aminaattori = a->ref<engine::Animator>();
    }
    lastPosition = transform().position();
}

void AnimationController::Update() {
    const engine::Vec3 position = transform().position();
    const float        dt       = engine::time().deltaTime;
    // While time stands still nothing walks; dividing by the zero frame time would fill the
    // animator with NaN, so the parameters keep their values.
    if (dt > 0 && aminaattori) {
        // With a multiplier of 1, a step of 0.05 m straight ahead in a 0.02 s frame gives Forward
        // 2.5 and Horizontal 0, whichever way the body faces in the world.
        const engine::Vec3 d = transform().inverseTransformDirection(position - lastPosition) * MovementSpeedToAnimationMultiplier;
        aminaattori->setFloat(kHorizontal, d.x / dt);
        aminaattori->setFloat(kForward, d.z / dt);
    }
    // Taken over in paused frames too, so a move made while time stands still does not show up as
    // a burst of speed afterwards.
    lastPosition = position;
}

engine::nav::NavMeshAgent* AnimationController::activeAgent() {
    if (!agentti) {
        if (auto* a = transform().root().object().getComponent<engine::nav::NavMeshAgent>()) agentti = a->ref<engine::nav::NavMeshAgent>();
    }
    engine::nav::NavMeshAgent* agent = agentti.get();
    return agent && agent->enabled() ? agent : nullptr;
}

void AnimationController::TriggerDamage(int r) {
    if (auto* agent = activeAgent()) agent->setStopped(true);
    if (aminaattori) aminaattori->setFloat(kHited, float(r));
    invoke("OnExitAnm", kHurtSeconds);
}

// Asks for the agent afresh, since it may have gone or been disabled during the delay.
void AnimationController::OnExitAnm() {
    if (auto* agent = activeAgent()) agent->setStopped(false);
    if (aminaattori) aminaattori->setFloat(kHited, 0);
}

} // namespace infantry
