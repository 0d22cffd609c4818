#pragma once
// A soldier for the view motions, built in code: a character whose shots, aim and input the
// test sets, legs whose ground and jump state it sets, arms with the stance bools, one weapon
// with its view animation and a scope, a feel preset made in the test, and a holder with an
// applier for the motion under test.

#include "MovementFixture.h"
#include "ScriptedLegs.h"

#include "soldier/Inventory.h"
#include "soldier/motion/FeelManager.h"
#include "soldier/motion/ItemAnimationData.h"
#include "soldier/motion/Motion.h"
#include "soldier/motion/MotionApplier.h"
#include "soldier/movement/MovementBehaviour.h"
#include "soldier/weapons/Weapon.h"
#include "soldier/weapons/WeaponAttachments.h"

#include "engine/anim/Animator.h"

#include <memory>

namespace soldier_motion_test {

using engine::Vec3;

class MotionTestCharacter : public soldier_movement_test::MovementTestCharacter {
    BOCAGE_COMPONENT(MotionTestCharacter)
public:
    int                 shots     = 0;
    soldier::Inventory* inventory = nullptr;

    int                 GetShotsFired() const override { return shots; }
    soldier::Inventory* GetInventory() const override { return inventory; }
};

using soldier_test_support::ScriptedLegs;

/// A curve holding `value` at every key time in `times`.
engine::AnimationCurve constantCurve(float value, std::initializer_list<float> times = {0.0f});
/// Three curves, each constant: (x, y, z).
soldier::CurveTriple constantTriple(const Vec3& value);
/// Three curves keyed at 0, 1, 2...: `perKey` times the key's number on each axis.
soldier::CurveTriple rampTriple(const Vec3& perKey, int keys);

class MotionFixture : public soldier_movement_test::MovementFixture {
protected:
    MotionFixture();

    /// The motion of type M on the holder, of `type`, subscribed and woken.
    template <typename M>
    M* addMotion(soldier::MotionType type) {
        auto* m       = holder->addComponent<M>();
        m->motionType = type;
        return m;
    }
    /// Runs frames until the springs have settled on their targets.
    void settle() { frames(120); }
    void setStance(bool running, bool aim, bool crouching);

    std::shared_ptr<soldier::FeelPreset>    feel      = std::make_shared<soldier::FeelPreset>();
    std::shared_ptr<soldier::ItemAnimation> animation = std::make_shared<soldier::ItemAnimation>();
    engine::Object*                         root      = nullptr;
    MotionTestCharacter*                    character = nullptr;
    ScriptedLegs*                           legs      = nullptr;
    engine::Animator*                       arms      = nullptr;
    soldier::Weapon*                        weapon      = nullptr;
    soldier::WeaponAttachmentManager*       attachments = nullptr;
    soldier::Scope*                         scope     = nullptr;
    engine::Object*                         holder    = nullptr;
    soldier::MotionApplier*                 applier   = nullptr;
};

} // namespace soldier_motion_test
