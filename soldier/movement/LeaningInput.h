#pragma once
// The lean control: its value, -1 (left) to 1 (right), goes to the arms animator every frame as
// "Leaning Input", and "Leaning" is set while it is not 0. Leaning moves nothing else.

#include "soldier/movement/ReferenceCheck.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace soldier {

class CharacterBehaviour;

class LeaningInput : public engine::Component {
    BOCAGE_COMPONENT(LeaningInput)
public:
    /// The input action it listens to: a value from -1 to 1.
    static constexpr const char* kAction = "Player/Lean";

    engine::Ref<engine::Animator> characterAnimator; ///< The arms; the first animator below the soldier when unset.

    void Start() override;
    void Update() override;

    /// The lean action's value; kept only while the character's cursor is locked.
    void OnLean(float value);

private:
    engine::Ref<CharacterBehaviour> playerCharacter;
    float                           leaning = 0;
    ReferenceCheck                  references;
};

} // namespace soldier
