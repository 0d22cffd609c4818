/*
 * Builds the curves and the soldier that the view-motion tests run on. The constructor makes a
 * player with a scripted character and legs, hangs arms, inventory and one rifle below it, and
 * adds a separate holder with the applier on which tests put their motions. The feel preset and
 * the item animation are the fixture's own objects, handed to the components, so a test shapes a
 * motion by filling them in. setStance then switches the state under which the motions are
 * evaluated.
 */
#include "MotionFixture.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

namespace soldier_motion_test {

BOCAGE_REGISTER(MotionTestCharacter, soldier_movement_test::MovementTestCharacter) {}

engine::AnimationCurve constantCurve(float value, std::initializer_list<float> times) {
    engine::AnimationCurve curve;
    for (float t : times) curve.addKey(t, value);
    return curve;
}

soldier::CurveTriple constantTriple(const Vec3& value) { return {constantCurve(value.x), constantCurve(value.y), constantCurve(value.z)}; }

// Key k sits at time k with the value perKey x k: a y of 2 with three keys gives 0, 2 and 4 at
// times 0, 1 and 2.
soldier::CurveTriple rampTriple(const Vec3& perKey, int keys) {
    soldier::CurveTriple triple(3);
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < keys; ++k) triple[size_t(axis)].addKey(float(k), perKey[axis] * float(k));
    // Done after all the keys are in, because a key's tangent depends on its neighbours.
    for (auto& curve : triple) curve.smoothTangents();
    return triple;
}

MotionFixture::MotionFixture() {
    root      = world.createObject("Player");
    character = root->addComponent<MotionTestCharacter>();
    legs      = root->addComponent<ScriptedLegs>();
    root->addComponent<soldier::FeelManager>()->preset = {"test feel", feel};

    engine::Object* armsObject = world.createObject("Arms", &root->transform());
    arms                       = armsObject->addComponent<engine::Animator>();
    // Declares the three bools that setStance writes, plus a float; the arms need no real
    // animation for these tests.
    arms->setController(controllerWith("motion arms", nlohmann::json::array({{{"name", "Running"}, {"type", "bool"}},
                                                                            {{"name", "Aim"}, {"type", "bool"}},
                                                                            {{"name", "Crouching"}, {"type", "bool"}},
                                                                            {{"name", "Alpha Action Offset"}, {"type", "float"}}})));
    engine::Object* inventoryObject = world.createObject("Inventory", &armsObject->transform());
    auto*           inventory       = inventoryObject->addComponent<soldier::Inventory>();
    engine::Object* rifle           = world.createObject("Rifle", &inventoryObject->transform());
    weapon = rifle->addComponent<soldier::Weapon>();
    rifle->addComponent<soldier::ItemAnimationData>()->animation = {"test animation", animation};
    attachments        = rifle->addComponent<soldier::WeaponAttachmentManager>();
    scope              = rifle->addComponent<soldier::Scope>();
    attachments->scope = scope->ref<soldier::Scope>();
    // Comes after the rifle has its weapon component, so the inventory has a weapon at index 0 to
    // start with.
    inventory->Init(0);
    character->inventory = inventory;

    holder  = world.createObject("Holder", &root->transform());
    applier = holder->addComponent<soldier::MotionApplier>();
}

void MotionFixture::setStance(bool running, bool aim, bool crouching) {
    arms->setBool("Running", running);
    arms->setBool("Aim", aim);
    arms->setBool("Crouching", crouching);
    // Aiming is held both in the arms' animator and on the character, so both are set together to
    // keep them from disagreeing.
    character->aiming = aim;
}

} // namespace soldier_motion_test
