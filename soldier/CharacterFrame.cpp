// The character's frame step: aim and run states, automatic fire, the arms animator's
// parameters, the camera's field of view and the look and movement input of the frame.

#include "soldier/Character.h"

#include "soldier/movement/MovementBehaviour.h"
#include "soldier/weapons/WeaponAttachments.h"
#include "soldier/weapons/WeaponBehaviour.h"
#include "touch/input/JoystickTool.h"
#include "touch/input/qx_TouchPad.h"

#include "contracts/BattleManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace soldier {

namespace {

constexpr float kCrouchInterpolationSpeed = 12.0f;
constexpr float kLeaningDampTime          = 0.5f;
constexpr float kPlayRateDampTime         = 0.2f;
constexpr float kLookFactorAimingBonus    = 0.3f; ///< Added to the scope's look factor while aiming.
constexpr float kLookFactorScopeIdle      = 0.8f; ///< Look factor with a scope, not aiming.

// Gives a zero vector when the input system or the action is missing, so callers can add the
// result without a test.
engine::Vec2 actionVector(engine::World& world, const char* path) {
    auto* input = world.findSystem<engine::input::InputSystem>();
    const engine::input::Action* action = input ? input->action(path) : nullptr;
    return action ? action->vector() : engine::Vec2(0.0f);
}

} // namespace

// The rate is in shots a minute: 600 gives 60 / 600 = 0.1 s between shots. A missing weapon or a
// rate of 0 or less answers false, which also avoids dividing by zero. The initial lastShotTime
// lies so far back that the first shot passes.
bool Character::shotIntervalPassed() const {
    const WeaponBehaviour* weapon = equippedWeapon();
    const int              rate   = weapon ? weapon->GetRateOfFire() : 0;
    if (rate <= 0) return false;
    // Frame times add up with rounding: a shot due on this very frame must not slip to the next.
    constexpr double kRounding = 1e-6;
    return world().time().time - lastShotTime + kRounding > 60.0 / rate;
}

// Aim and run states are settled first because firing, the animator and the camera use them. Input
// is gathered last, so the look value written to the animator is the one touchLookStep left a
// frame earlier.
void Character::Update() {
    const float dt = world().time().deltaTime;
    // Tested anew each frame: an action that forbids aiming interrupts it, and aiming resumes by
    // itself if the button is still held.
    aiming         = holdingButtonAim && CanAim();
    running        = holdingButtonRun && CanRun();
    // The scope is told only when the state changes, not on each frame of aiming.
    if (aiming != wasAiming)
        if (Scope* s = scope()) aiming ? s->OnAim() : s->OnAimStop();

    // Holding the button repeats fire for automatic weapons only. Waiting out the interval keeps
    // shotsFired; being blocked, empty or not automatic resets it to 0.
    if (holdingButtonFire) {
        const WeaponBehaviour* weapon = equippedWeapon();
        if (CanPlayAnimationFire() && weapon && weapon->HasAmmunition() && weapon->IsAutomatic()) {
            if (shotIntervalPassed()) Fire();
        } else {
            shotsFired = 0;
        }
    }

    writeAnimatorParameters(dt);
    // The damped value is read back so that the field of view moves in step with the arms. Without
    // an animator aimingAlpha keeps its value.
    if (engine::Animator* arms = animator()) aimingAlpha = arms->getFloat("Aiming");
    // Closes a share of the remaining gap each frame: at 60 frames a second 12 / 60 = 0.2, so the
    // value goes 0, 0.2, 0.36 and so on towards 1.
    crouchingAlpha = engine::math::lerp(crouchingAlpha, IsCrouching() ? 1.0f : 0.0f, dt * kCrouchInterpolationSpeed);
    runningAlpha   = engine::math::lerp(runningAlpha, running ? 1.0f : 0.0f, dt * runningInterpolationSpeed);

    if (engine::render::Camera* camera = cameraWorld.get()) {
        const WeaponBehaviour* weapon    = equippedWeapon();
        const float            aimFactor = weapon ? weapon->GetFieldOfViewMultiplierAim() : 1.0f;
        // With a field of view of 100, an aim factor of 0.6 and aimingAlpha at 0.5, the second
        // term is 80; at a full run the multiplier 1.05 makes it 84.
        camera->fieldOfView = engine::math::lerp(1.0f, fieldOfViewRunningMultiplier, runningAlpha) *
                              engine::math::lerp(fieldOfView, fieldOfView * aimFactor, aimingAlpha);
    }
    wasAiming = aiming;
    touchLookStep();
}

void Character::writeAnimatorParameters(float dt) {
    engine::Animator* arms = animator();
    if (!arms) return;
    WeaponBehaviour* weapon = equippedWeapon();
    // A full weapon ends the inserts: with 8 of 8 rounds the difference is 0, and the bool is
    // cleared on the arms and on the weapon's own animator so that both leave the reload.
    if (arms->getBool("Reloading") && weapon && weapon->GetAmmunitionTotal() - weapon->GetAmmunitionCurrent() <= 0) {
        arms->setBool("Reloading", false);
        if (engine::Animator* own = weapon->GetAnimator()) own->setBool("Reloading", false);
    }
    const engine::Vec2 move = axisMovement;
    // Only forward movement leans: a backward input of -1 is clamped to 0.
    arms->setFloat("Leaning Forward", engine::math::clamp01(move.y), kLeaningDampTime, dt);
    // Both axes are summed and capped, so a diagonal of 0.7 and 0.7 gives 1 rather than 1.4.
    arms->setFloat("Movement", engine::math::clamp01(std::fabs(move.x) + std::fabs(move.y)), dampTimeLocomotion, dt);
    arms->setFloat("Aiming Speed Multiplier", aimingSpeedMultiplier);
    arms->setFloat("Turning", std::fabs(axisLook.x), dampTimeTurning, dt);
    arms->setFloat("Horizontal", move.x, dampTimeLocomotion, dt);
    arms->setFloat("Vertical", move.y, dampTimeLocomotion, dt);
    // Eases towards its target and feeds aimingAlpha, while the bool "Aim" below switches at once.
    arms->setFloat("Aiming", aiming ? 1.0f : 0.0f, dampTimeAiming, dt);
    const MovementBehaviour* movement = mMovement.get();
    // Drops towards 0 in the air, and also when there is no movement component.
    arms->setFloat("Play Rate Locomotion", movement && movement->IsGrounded() ? 1.0f : 0.0f, kPlayRateDampTime, dt);
    if (movement) {
        arms->setFloat("Play Rate Locomotion Forward", movement->GetMultiplierForward(), kPlayRateDampTime, dt);
        arms->setFloat("Play Rate Locomotion Sideways", movement->GetMultiplierSideways(), kPlayRateDampTime, dt);
        arms->setFloat("Play Rate Locomotion Backwards", movement->GetMultiplierBackwards(), kPlayRateDampTime, dt);
    }
    arms->setBool("Aim", aiming);
    arms->setBool("Running", running);
    arms->setBool("Crouching", IsCrouching());
}

void Character::findTouchControls() {
    constexpr double kLookupInterval = 1.0;
    const double     now             = world().time().time;
    if ((mStick && mPad) || now < mNextTouchLookup) return;
    // Set before the search, so a failed one also waits: after a try at 5 s the next comes no
    // earlier than 6 s.
    mNextTouchLookup = now + kLookupInterval;
    if (touch::JoystickTool* stick = touch::JoystickTool::Instance()) mStick = stick->ref<touch::JoystickTool>();
    if (touch::qx_TouchPad* pad = touch::qx_TouchPad::Instance()) mPad = pad->ref<touch::qx_TouchPad>();
}

void Character::touchLookStep() {
    findTouchControls();
    // While the run button is held, axisMovement is left alone so that the run's own movement
    // input is not overwritten.
    if (!holdingButtonRun) {
        const touch::JoystickTool* stick = mStick.get();
        axisMovement                     = stick ? stick->inputVector : engine::Vec2(0.0f);
        // Keys and a gamepad move the soldier on a desktop while the on-screen stick is idle.
        if (axisMovement == engine::Vec2(0.0f)) axisMovement = actionVector(world(), "Player/Move");
    }
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const touch::qx_TouchPad*       pad    = mPad.get();
    // Assigned rather than added, which discards the previous frame's look. Without a battle
    // manager the sensitivity is 2.
    axisLook = pad ? pad->GetInput(holder ? holder->Sensitivity : 2.0f) : engine::Vec2(0.0f);
    // Mouse motion is already a distance per frame, so it takes no frame time: 30 pixels at 0.1
    // turn 3 degrees.
    axisLook += actionVector(world(), "Player/Look") * mouseLookSensitivity;
    // A stick holds a deflection rather than moving a distance: it turns the view at a rate.
    axisLook += actionVector(world(), "Player/StickLook") * stickLookSpeed * world().time().deltaTime;
    // Scales the sum of pad, mouse and stick. With a scope multiplier of 0.2, a look of 3 degrees
    // becomes 1.5 while aiming (0.2 + 0.3) and 2.4 otherwise; without a scope it stays 3.
    if (axisLook != engine::Vec2(0.0f) && equippedWeapon())
        if (const Scope* s = scope())
            axisLook *= aiming ? s->multiplierMouseSensitivity + kLookFactorAimingBonus : kLookFactorScopeIdle;
}

} // namespace soldier
