#pragma once
// On the arms animator's object: the animator calls its events by name here, and they go on to
// the soldier's character.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace soldier {

class CharacterBehaviour;

class CharacterAnimationEventHandler : public engine::Component {
    BOCAGE_COMPONENT(CharacterAnimationEventHandler)
public:
    void Awake() override;

    void OnEjectCasing();
    void OnAmmunitionFill(int amount);
    void OnSetActiveKnife(int active);
    void OnGrenade();
    void OnSetActiveMagazine(int active);
    void OnAnimationEndedBolt();
    void OnAnimationEndedReload();
    void OnAnimationEndedGrenadeThrow();
    void OnAnimationEndedMelee();
    void OnAnimationEndedInspect();
    void OnAnimationEndedHolster();
    void OnSlideBack(int back);

private:
    /// The character above this object, else the scene's player character.
    CharacterBehaviour* character();

    engine::Ref<CharacterBehaviour> mCharacter;
};

} // namespace soldier
