/*
 * Turns look and movement input into a location and a rotation offset for the holder. Each Tick
 * samples the curves of the current feel state once per input axis, sums the four results and
 * scales the sum by the scope. The total goes to `drive` as a target together with the spring
 * settings, so nothing is kept here between frames.
 */
#include "soldier/motion/SwayMotion.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/motion/FeelPreset.h"
#include "soldier/weapons/WeaponAttachments.h"

#include <glm/geometric.hpp>

namespace soldier {

BOCAGE_REGISTER(SwayMotion, Motion) {}

namespace {

// Shortens only vectors longer than 1, so (3, 4) becomes (0.6, 0.8) while (0.3, 0.4) stays as it
// is. A zero vector takes the second branch and is never divided by its length.
engine::Vec2 clampedToLengthOne(engine::Vec2 v) {
    const float length = glm::length(v);
    return length > 1 ? v / length : v;
}

engine::Vec3 swayLocation(const SwayDirection& d, float input) { return evaluateCurves(d.locationCurves, input) * d.locationMultiplier; }
engine::Vec3 swayRotation(const SwayDirection& d, float input) { return evaluateCurves(d.rotationCurves, input) * d.rotationMultiplier; }

} // namespace

void SwayMotion::Tick() {
    if (!typeIsValid()) return;
    CharacterBehaviour* c     = character();
    const FeelState*    state = feelState();
    // Everything below dereferences `c` and `state`, so the check has to come first.
    if (!references.allPresent(*this, {{"character", c != nullptr},
                                       {"inventory", c && c->GetInventory()},
                                       {"arms animator and FeelManager preset", state != nullptr}}))
        return;
    const engine::Vec2 look = clampedToLengthOne(c->GetInputLook());
    const engine::Vec2 move = clampedToLengthOne(c->GetInputMovement());
    const SwayData&    sway = state->swayData;
    const Scope*       sight = scope();
    const float        scale = sight ? sight->swayMultiplier : 1.0f;

    // Look and movement add up rather than replace each other. An axis at rest still contributes
    // its curves' value at 0.
    const engine::Vec3 location = (swayLocation(sway.look.horizontal, look.x) + swayLocation(sway.movement.horizontal, move.x) +
                                   swayLocation(sway.look.vertical, look.y) + swayLocation(sway.movement.vertical, move.y)) *
                                  scale;
    const engine::Vec3 rotation = (swayRotation(sway.look.horizontal, look.x) + swayRotation(sway.movement.horizontal, move.x) +
                                   swayRotation(sway.look.vertical, look.y) + swayRotation(sway.movement.vertical, move.y)) *
                                  scale;
    drive(location, sway.springSettings, rotation, sway.springSettings);
}

} // namespace soldier
