#include "MovementFixture.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

namespace soldier_movement_test {

BOCAGE_REGISTER(MovementTestCharacter, soldier::CharacterBehaviour) {}

bool MovementTestCharacter::IsCrouching() const {
    // Looked up on each call, because the character is added before the movement; until then the
    // answer is false.
    const auto* movement = object().getComponent<soldier::MovementBehaviour>();
    return movement && movement->IsCrouching();
}

MovementFixture::MovementFixture() {
    world.time().fixedDeltaTime = kFrame;
    // 1 m thick and centred half a metre down, so the surface lies at y = 0.
    box({0, -0.5f, 0}, {400, 1, 400});
}

engine::BoxCollider* MovementFixture::box(const Vec3& position, const Vec3& size, int layer) {
    engine::Object* o = world.createObject("Box");
    o->transform().setPosition(position);
    o->setLayer(layer);
    auto* collider = o->addComponent<engine::BoxCollider>();
    collider->size = size;
    return collider;
}

TestSoldier MovementFixture::soldierAt(const Vec3& feet, const std::string& name) {
    TestSoldier s;
    s.root = world.createObject(name);
    s.root->transform().setPosition(feet);
    s.capsule         = s.root->addComponent<engine::CharacterController>();
    s.capsule->height = kStandingHeight;
    s.capsule->radius = kRadius;
    // Half the height up, which puts the capsule's bottom at the root's position, the feet.
    s.capsule->center = {0, kStandingHeight / 2, 0};
    s.character       = s.root->addComponent<MovementTestCharacter>();
    s.movement        = s.root->addComponent<soldier::Movement>();
    s.movement->jumpForce          = kJumpForce;
    s.movement->jumpGravity        = kJumpGravity;
    s.movement->gravity            = kGravity;
    // Layer 0 is also the default of `box`, so boxes block standing up unless a test gives them
    // another layer.
    s.movement->crouchOverlapsMask = engine::LayerMask::of({0});
    return s;
}

TestSoldier MovementFixture::settledSoldierAt(const Vec3& feet, const std::string& name) {
    TestSoldier s = soldierAt(feet, name);
    frames(10);
    return s;
}

std::shared_ptr<engine::AnimatorController> MovementFixture::controllerWith(const std::string& id, const nlohmann::json& parameters) {
    nlohmann::json doc = {{"parameters", parameters},
                          {"layers", nlohmann::json::array({{{"name", "Base"},
                                                             {"states", nlohmann::json::array({{{"name", "Idle"}, {"length", 1}}})}}})}};
    return engine::AnimatorController::fromJson(doc, id, id + ".json");
}

} // namespace soldier_movement_test
