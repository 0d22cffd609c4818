#pragma once
// A flat field stepped at 60 frames per second with the player soldier's capsule on it, moved
// by `Movement`, and a stand-in character whose input the tests set.

#include "support/WorldFixture.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/movement/Movement.h"

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {
class Animator;
class AnimatorController;
} // namespace engine

namespace soldier_movement_test {

using engine::Vec2;
using engine::Vec3;

/// The character as the movement components read it: input and flags set by the test; the
/// crouch state is the movement's, as the real character reports it.
class MovementTestCharacter : public soldier::CharacterBehaviour {
    BOCAGE_COMPONENT(MovementTestCharacter)
public:
    Vec2 move{0.0f};
    Vec2 look{0.0f};
    bool running = false, aiming = false, cursorLocked = true;

    bool IsRunning() const override { return running; }
    bool IsAiming() const override { return aiming; }
    bool IsCursorLocked() const override { return cursorLocked; }
    bool IsCrouching() const override;
    Vec2 GetInputMovement() const override { return move; }
    Vec2 GetInputLook() const override { return look; }

    int                     GetShotsFired() const override { return 0; }
    engine::render::Camera* GetCameraWorld() const override { return nullptr; }
    engine::render::Camera* GetCameraDepth() const override { return nullptr; }
    soldier::Inventory*     GetInventory() const override { return nullptr; }
    int                     GetGrenadesCurrent() const override { return 0; }
    int                     GetGrenadesTotal() const override { return 0; }
    bool                    IsHolstered() const override { return false; }
    bool                    IsReloading() const override { return false; }
    bool                    IsThrowingGrenade() const override { return false; }
    bool                    IsMeleeing() const override { return false; }
    bool                    IsTutorialTextVisible() const override { return false; }
    const engine::ClipList& GetAudioClipsGrenadeThrow() const override { return mNoClips; }
    const engine::ClipList& GetAudioClipsMelee() const override { return mNoClips; }
    bool                    IsInspecting() const override { return false; }
    bool                    IsHoldingButtonFire() const override { return false; }
    void EjectCasing() override {}
    void FillAmmunition(int) override {}
    void Grenade() override {}
    void SetActiveMagazine(int) override {}
    void AnimationEndedBolt() override {}
    void AnimationEndedReload() override {}
    void AnimationEndedGrenadeThrow() override {}
    void AnimationEndedMelee() override {}
    void AnimationEndedInspect() override {}
    void AnimationEndedHolster() override {}
    void SetSlideBack(int) override {}
    void SetActiveKnife(int) override {}

private:
    engine::ClipList mNoClips;
};

/// One soldier of the field: his root object's parts.
struct TestSoldier {
    engine::Object*              root = nullptr;
    engine::CharacterController* capsule = nullptr;
    MovementTestCharacter*       character = nullptr;
    soldier::Movement*           movement = nullptr;

    float feet() const { return capsule->transform().position().y; }
    /// The capsule's speed over the ground, m/s.
    float groundSpeed() const {
        Vec3 v = movement->GetVelocity();
        return glm::length(Vec2(v.x, v.z));
    }
};

class MovementFixture : public testing_support::WorldFixture {
protected:
    // The soldier's game values: a jump of 0.7 m that rises under 12 m/s² and falls under 14.
    static constexpr float kJumpForce   = 0.7f;
    static constexpr float kJumpGravity = 12.0f;
    static constexpr float kGravity     = 14.0f;
    static constexpr float kStandingHeight = 1.8f;
    static constexpr float kRadius         = 0.35f;

    MovementFixture();

    /// A static box of `size` centred at `position`.
    engine::BoxCollider* box(const Vec3& position, const Vec3& size, int layer = 0);
    /// A soldier standing with his feet at `feet`, before his first frame.
    TestSoldier soldierAt(const Vec3& feet, const std::string& name = "Player");
    /// A soldier at `feet` who has stood there long enough to be on the ground.
    TestSoldier settledSoldierAt(const Vec3& feet, const std::string& name = "Player");
    /// A controller document with `parameters` ({"name", "type"} objects) and one idle layer.
    std::shared_ptr<engine::AnimatorController> controllerWith(const std::string& id, const nlohmann::json& parameters);
};

} // namespace soldier_movement_test
