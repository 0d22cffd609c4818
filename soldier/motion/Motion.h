#pragma once
// One procedural motion of the camera or of the weapon held in view. Every frame its applier
// ticks it (it computes target offsets and pushes them into its springs) and sums its location
// and rotation, weighted by `alpha`, into the holder's pose. A motion reads the soldier it
// belongs to: his character, movement, arms animator, equipped weapon and feel preset.

#include "soldier/motion/MotionType.h"
#include "soldier/motion/Spring.h"
#include "soldier/movement/ReferenceCheck.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <memory>

namespace engine {
class Animator;
}

namespace soldier {

class CharacterBehaviour;
class MovementBehaviour;
class MotionApplier;
class WeaponBehaviour;
class Scope;
class ItemAnimationData;
class FeelManager;
struct FeelState;
struct FeelPreset;

class Motion : public engine::Component {
    BOCAGE_COMPONENT(Motion)
public:
    float                         alpha      = 1; ///< Weight of this motion in the applier's sum.
    MotionType                    motionType = MotionType::Camera;
    engine::Ref<MotionApplier>    motionApplier;     ///< The applier on this object when unset.
    engine::Ref<engine::Animator> characterAnimator; ///< The arms; the animator nearest below the soldier's root when unset.

    /// Finds the applier and subscribes to it.
    void Awake() override;
    void OnDestroy() override;

    /// Computes this frame's targets and advances the springs.
    virtual void         Tick() = 0;
    virtual engine::Vec3 GetLocation() const { return springLocation.currentValue; }
    virtual engine::Vec3 GetEulerAngles() const { return springRotation.currentValue; }

protected:
    CharacterBehaviour* character();
    MovementBehaviour*  movement();
    engine::Animator*   arms();
    WeaponBehaviour*    equippedWeapon();
    ItemAnimationData*  itemAnimation();
    /// The equipped weapon's scope; null when it has none.
    Scope*              scope();
    /// The preset of the FeelManager above this motion; null without one.
    std::shared_ptr<const FeelPreset> preset();
    /// The feel state of this motion's type in the arms' stance; null without a preset or arms.
    const FeelState*    feelState();
    /// False, reported once, for a motion type that is neither Camera nor Item: such a motion
    /// leaves its springs as they are.
    bool                typeIsValid();
    float               deltaTime() const;
    double              now() const;
    /// Pushes both targets and advances both springs with their settings.
    void drive(const engine::Vec3& location, const SpringSettings& locationSettings, const engine::Vec3& rotation,
               const SpringSettings& rotationSettings);

    Spring         springLocation, springRotation;
    ReferenceCheck references;

private:
    FeelManager* feelManager();

    engine::Ref<CharacterBehaviour> mCharacter;
    engine::Ref<MovementBehaviour>  mMovement;
    engine::Ref<FeelManager>        mFeelManager;
    bool                            mReportedType = false;
};

} // namespace soldier
