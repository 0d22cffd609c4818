/*
 * Passes a shake request on to an animator as one trigger; with no animator at hand the call does
 * nothing.
 */
#include "world/CameraShake.h"

#include "engine/anim/Animator.h"

namespace world {

BOCAGE_REGISTER(CameraShake, engine::Component) {
    t.setting("CamerShakeAnimator", &CameraShake::CamerShakeAnimator);
    t.method("ShakeCamera", &CameraShake::ShakeCamera);
}

void CameraShake::ShakeCamera() {
    if (engine::Animator* a = CamerShakeAnimator.get()) a->setTrigger("CameraShakeTrigger");
}

} // namespace world
