/*
 * Moves the soldier's capsule from the character's input. Each Update works out a wanted velocity,
 * eases toward it on the ground or adds to the current one in the air, and makes a single move of
 * the capsule. Jump and the crouch methods are called from outside and only change state that the
 * next Update uses: `jumping` and `velocity`, or `crouching` and the capsule's size. Awake has to
 * find the capsule before Start records its standing height, which standing up later restores.
 */
#include "soldier/movement/Movement.h"

#include "soldier/CharacterBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

#include <array>
#include <cmath>

namespace soldier {

BOCAGE_REGISTER(Movement, MovementBehaviour) {
    t.setting("acceleration", &Movement::acceleration);
    t.setting("accelerationInAir", &Movement::accelerationInAir);
    t.setting("deceleration", &Movement::deceleration);
    t.setting("speedWalking", &Movement::speedWalking);
    t.setting("speedAiming", &Movement::speedAiming);
    t.setting("speedCrouching", &Movement::speedCrouching);
    t.setting("speedRunning", &Movement::speedRunning);
    t.setting("walkingMultiplierForward", &Movement::walkingMultiplierForward);
    t.setting("walkingMultiplierSideways", &Movement::walkingMultiplierSideways);
    t.setting("walkingMultiplierBackwards", &Movement::walkingMultiplierBackwards);
    t.setting("airControl", &Movement::airControl);
    t.setting("gravity", &Movement::gravity);
    t.setting("jumpGravity", &Movement::jumpGravity);
    t.setting("jumpForce", &Movement::jumpForce, engine::SettingRange{0, 1e4});
    t.setting("stickToGroundForce", &Movement::stickToGroundForce);
    t.setting("canCrouch", &Movement::canCrouch);
    t.setting("canCrouchWhileFalling", &Movement::canCrouchWhileFalling);
    t.setting("canJumpWhileCrouching", &Movement::canJumpWhileCrouching);
    t.setting("crouchHeight", &Movement::crouchHeight, engine::range::kLength);
    t.setting("crouchOverlapsMask", &Movement::crouchOverlapsMask);
    t.method("Jump", &Movement::Jump);
    t.method("Crouch", &Movement::Crouch);
    t.method("TryCrouch", &Movement::TryCrouch);
    t.method("TryToggleCrouch", &Movement::TryToggleCrouch);
}

namespace {

/// The crouch factor applied on top of the crouched speed when the character reports crouching.
constexpr float kCrouchedSpeedFactor = 0.2f;
/// Colliders the stand-up test looks at: the soldier's own may be among them, another is enough.
constexpr size_t kRoomTestColliders = 4;
/// Below this horizontal speed a stopping soldier stands still, m/s.
constexpr float kStoppedSpeed = 0.01f;

} // namespace

void Movement::Awake() {
    if (auto* own = object().getComponent<engine::CharacterController>()) controller = own->ref<engine::CharacterController>();
    else engine::log::error("Movement on '" + engine::objectPathOf(&object()) + "': no CharacterController to move");
    character();
}

void Movement::Start() {
    // Read before any crouch: a height taken from a crouched capsule would become the height he
    // stands up to.
    if (engine::CharacterController* capsule = controller.get()) standingHeight = capsule->height;
}

// Prefers the character on this object and falls back to the player's. Update calls it every
// frame, so a character that was absent in Awake is picked up later.
CharacterBehaviour* Movement::character() {
    if (!playerCharacter) {
        CharacterBehaviour* found = object().getComponent<CharacterBehaviour>();
        if (!found) found = soldier::playerCharacter();
        if (found) playerCharacter = found->ref<CharacterBehaviour>();
    }
    return playerCharacter.get();
}

// Reports the capsule's own velocity, not the `velocity` member, whose vertical part can keep a
// stale fall speed while he stands on the ground.
engine::Vec3 Movement::GetVelocity() const {
    const engine::CharacterController* capsule = controller.get();
    return capsule ? capsule->velocity() : engine::Vec3(0.0f);
}

bool Movement::IsGrounded() const {
    const engine::CharacterController* capsule = controller.get();
    return capsule && capsule->isGrounded();
}

engine::Vec3 Movement::targetVelocity(CharacterBehaviour& input) const {
    engine::Vec2 move = input.GetInputMovement();
    // Diagonal input (1, 1) is shortened to about (0.71, 0.71), so walking diagonally gains no
    // speed; a half-pushed stick keeps its smaller length.
    if (float length = glm::length(move); length > 1) move /= length;
    engine::Vec3 local(move.x, 0, move.y);
    // The first match wins: running beats crouching, and crouching beats aiming. The directional
    // multipliers apply to plain walking only.
    if (input.IsRunning()) local *= speedRunning;
    else if (crouching) local *= speedCrouching;
    else if (input.IsAiming()) local *= speedAiming;
    else {
        local.x *= speedWalking * walkingMultiplierSideways;
        local.z *= speedWalking * (move.y > 0 ? walkingMultiplierForward : walkingMultiplierBackwards);
    }
    engine::Vec3 target = transform().transformDirection(local);
    // This asks the character, whereas `crouching` above is this component's own state, so both
    // can apply: a crouching speed of 4 m/s then comes out as 0.8 m/s.
    if (input.IsCrouching()) target *= kCrouchedSpeedFactor;
    return target;
}

void Movement::Update() {
    engine::CharacterController* capsule = controller.get();
    CharacterBehaviour*          input   = character();
    if (!capsule || !input) return;
    const float  dt  = world().time().deltaTime;
    const double now = world().time().time;

    // The last frame's state is saved before it is overwritten; the difference between the two
    // marks the frames of landing and of leaving the ground.
    wasGrounded = isGrounded;
    isGrounded  = capsule->isGrounded();
    if (isGrounded && !wasGrounded) {
        jumping      = false;
        lastJumpTime = 0;
    } else if (!isGrounded && wasGrounded) {
        // Set for every departure from the ground, including a walk off an edge.
        lastJumpTime = float(now);
    }

    const engine::Vec3 target = targetVelocity(*input);
    if (isGrounded) {
        // Between the jump and the frame he leaves the ground the horizontal velocity is left
        // alone, so he takes off with his full running speed.
        if (!jumping) {
            const bool  stopping = target == engine::Vec3(0.0f);
            // The share of the gap closed this frame: an acceleration of 10 at 0.02 s gives 0.2,
            // so from 0 toward 5 m/s the speed goes to 1 and then 1.8. The clamp stops a long
            // frame from overshooting the target.
            const float t        = engine::math::clamp01(dt * (stopping ? deceleration : acceleration));
            velocity.x += (target.x - velocity.x) * t;
            velocity.z += (target.z - velocity.z) * t;
            // The easing only nears rest; a stop is made exact so the capsule may rest.
            if (stopping && velocity.x * velocity.x + velocity.z * velocity.z < kStoppedSpeed * kStoppedSpeed)
                velocity.x = velocity.z = 0;
        }
    } else {
        // Walking off an edge starts the fall from rest, whatever the last landing left behind.
        if (wasGrounded && !jumping) velocity.y = 0;
        // Adds to the velocity instead of easing toward the target, so without input he keeps the
        // speed he left the ground with.
        velocity += target * accelerationInAir * airControl * dt;
        // Rising and falling have separate gravities; Jump relies on jumpGravity governing the
        // whole rise.
        velocity.y -= (velocity.y >= 0 ? jumpGravity : gravity) * dt;
    }

    // On the ground a fixed downward distance, not scaled by the frame time, presses the capsule
    // down so that it keeps contact on slopes and steps. A jump has to switch this off, or its
    // upward speed would never reach the capsule.
    const float step = capsule->isGrounded() && !jumping ? -stickToGroundForce : velocity.y * dt;
    capsule->move(engine::Vec3(velocity.x * dt, step, velocity.z * dt));
}

void Movement::Jump() {
    if (crouching && !canJumpWhileCrouching) return;
    if (!IsGrounded()) return;
    jumping      = true;
    // The take-off speed that rises jumpForce metres under jumpGravity: with 1.25 and 10 it is
    // sqrt(25) = 5 m/s, and 5² / (2 * 10) gives 1.25 m again.
    velocity.y   = std::sqrt(2 * jumpForce * jumpGravity);
    lastJumpTime = float(world().time().time);
}

bool Movement::roomToStand() const {
    const engine::CharacterController* capsule = controller.get();
    if (!capsule) return false;
    // The sphere sits at the top of the standing capsule, where the head would go, and reaches one
    // radius above and below it. Colliders under the soldier's own transform do not count as
    // obstacles.
    const engine::Vec3 centre = transform().position() + engine::axis::kUp * standingHeight;
    std::array<engine::Collider*, kRoomTestColliders> found{};
    const int count = engine::physics::overlapSphere(centre, capsule->radius, found, crouchOverlapsMask);
    for (int i = 0; i < count; ++i)
        if (!found[size_t(i)]->transform().isChildOf(transform())) return false;
    return true;
}

// Asks whether the stance may change in either direction. Crouching needs no room, standing up
// does, and the rule for being in the air holds for both.
bool Movement::CanCrouch(bool newCrouching) const {
    if (!canCrouch) return false;
    if (!IsGrounded() && !canCrouchWhileFalling) return false;
    return newCrouching || roomToStand();
}

void Movement::Crouch(bool newCrouching) {
    crouching = newCrouching;
    if (engine::CharacterController* capsule = controller.get()) {
        capsule->height = crouching ? crouchHeight : standingHeight;
        // Half the height keeps the capsule's bottom at the soldier's origin, so a change of
        // stance neither lifts him nor sinks him into the ground.
        capsule->center = engine::axis::kUp * (capsule->height / 2);
    }
}

void Movement::TryCrouch(bool value) {
    if (value) {
        // A new crouch request cancels a stand-up still waiting for room, which would otherwise
        // raise him later against the request.
        stopRoutine(standUp);
        if (CanCrouch(true)) Crouch(true);
        return;
    }
    // Callers may repeat the request every frame: a standing soldier ignores it, and a pending
    // stand-up is not started twice.
    if (crouching && !standUpPending()) standUp = startRoutine(StandUp(), "StandUp");
}

// He still counts as crouching while a stand-up waits, so without the second test another press
// would ask to stand again. With it, that press calls the stand-up off.
void Movement::TryToggleCrouch() { TryCrouch(!crouching || standUpPending()); }

engine::Routine Movement::StandUp() {
    // Besides room overhead this waits for all of CanCrouch: in the air, without
    // canCrouchWhileFalling, he stays crouched until he lands.
    co_await engine::WaitUntil([this] { return CanCrouch(false); });
    Crouch(false);
}

} // namespace soldier
