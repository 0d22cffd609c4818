/*
 * Translates the crouch action into calls on the MovementBehaviour beside it. Handlers registered
 * in Start pass each phase to OnCrouch, which toggles at once in toggle mode; in hold mode Update
 * passes on the stored `holding` state every frame. Whether the stance may change is decided by
 * the movement, not here.
 */
#include "soldier/movement/CrouchingInput.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/movement/ActionLookup.h"
#include "soldier/movement/MovementBehaviour.h"

#include "engine/core/Object.h"
#include "engine/input/Action.h"

namespace soldier {

BOCAGE_REGISTER(CrouchingInput, engine::Component) {
    t.setting("holdToCrouch", &CrouchingInput::holdToCrouch);
}

void CrouchingInput::Awake() {
    if (auto* own = object().getComponent<MovementBehaviour>()) movement = own->ref<MovementBehaviour>();
}

void CrouchingInput::Start() {
    engine::input::Action* action = findPlayerAction(*this, kAction);
    if (!action) return;
    // The action outlives the soldier: the handlers hold a reference that empties with him.
    auto self = ref<CrouchingInput>();
    // All three phases are needed: started and canceled bracket the hold, performed drives the
    // toggle. A disabled component ignores them.
    for (auto* phaseHandlers : {&action->started, &action->performed, &action->canceled})
        phaseHandlers->push_back([self](const engine::input::Action& a) {
            if (CrouchingInput* input = self.get(); input && input->isActiveAndEnabled()) input->OnCrouch(a.phase());
        });
}

void CrouchingInput::OnCrouch(engine::input::ActionPhase phase) {
    // Looked up when an event arrives, so the character need not exist yet when this component
    // starts.
    if (!playerCharacter)
        if (CharacterBehaviour* found = soldier::playerCharacter()) playerCharacter = found->ref<CharacterBehaviour>();
    CharacterBehaviour* character = playerCharacter.get();
    MovementBehaviour*  mover     = movement.get();
    if (!references.allPresent(*this, {{"movement", mover != nullptr}, {"playerCharacter", character != nullptr}})) return;
    if (!character->IsCursorLocked()) return;
    switch (phase) {
    // `holding` is tracked in both modes, but only hold mode reads it.
    case engine::input::ActionPhase::Started: holding = true; break;
    case engine::input::ActionPhase::Canceled: holding = false; break;
    case engine::input::ActionPhase::Performed:
        if (!holdToCrouch) mover->TryToggleCrouch();
        break;
    default: break;
    }
}

void CrouchingInput::Update() {
    if (!holdToCrouch) return;
    // Repeating the request each frame means that a crouch refused in mid-air still happens on
    // landing if the button is held. In toggle mode a refused press is simply gone.
    if (MovementBehaviour* mover = movement.get()) mover->TryCrouch(holding);
}

} // namespace soldier
