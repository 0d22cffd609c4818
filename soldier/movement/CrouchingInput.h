#pragma once
// The crouch control: in hold mode the soldier crouches while the button is held and stands up
// once there is room after it is released; in toggle mode each press crouches or stands.

#include "soldier/movement/ReferenceCheck.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine::input {
enum class ActionPhase : uint8_t;
}

namespace soldier {

class CharacterBehaviour;
class MovementBehaviour;

class CrouchingInput : public engine::Component {
    BOCAGE_COMPONENT(CrouchingInput)
public:
    /// The input action it listens to.
    static constexpr const char* kAction = "Player/Crouch";

    bool holdToCrouch = false; ///< Held (true) or toggled by each press (false).

    void Awake() override;
    void Start() override;
    void Update() override;

    /// One phase of the crouch action; only while the character's cursor is locked.
    void OnCrouch(engine::input::ActionPhase phase);

private:
    engine::Ref<MovementBehaviour>  movement;
    engine::Ref<CharacterBehaviour> playerCharacter;
    bool                            holding = false;
    ReferenceCheck                  references;
};

} // namespace soldier
