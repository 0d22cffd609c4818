/*
 * Carries the lean control to the arms animator in two steps: handlers on the action store its
 * latest value, and Update writes that value to the animator's parameters. Events arrive only when
 * the control changes, so the stored value stands for all the frames between them.
 */
#include "soldier/movement/LeaningInput.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/movement/ActionLookup.h"
#include "soldier/movement/ArmsAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/input/Action.h"

namespace soldier {

BOCAGE_REGISTER(LeaningInput, engine::Component) {
    t.setting("characterAnimator", &LeaningInput::characterAnimator);
}

void LeaningInput::Start() {
    characterAnimator = armsAnimator(*this, characterAnimator);
    engine::input::Action* action = findPlayerAction(*this, kAction);
    if (!action) return;
    // The action outlives the soldier: the handlers hold a reference that empties with him.
    auto self = ref<LeaningInput>();
    // Canceled is included so that letting go of the control also delivers its value.
    for (auto* phaseHandlers : {&action->started, &action->performed, &action->canceled})
        phaseHandlers->push_back([self](const engine::input::Action& a) {
            if (LeaningInput* input = self.get(); input && input->isActiveAndEnabled()) input->OnLean(a.value());
        });
}

void LeaningInput::OnLean(float value) {
    if (!playerCharacter)
        if (CharacterBehaviour* found = soldier::playerCharacter()) playerCharacter = found->ref<CharacterBehaviour>();
    CharacterBehaviour* character = playerCharacter.get();
    // With the cursor unlocked the event is dropped and the previous value stays in force.
    if (character && character->IsCursorLocked()) leaning = value;
}

void LeaningInput::Update() {
    engine::Animator* arms = characterAnimator.get();
    if (!references.allPresent(*this, {{"characterAnimator", arms != nullptr}})) return;
    arms->setFloat("Leaning Input", leaning);
    // A value of -0.5 sets "Leaning" as much as 1 does; only exactly 0 clears it.
    arms->setBool("Leaning", leaning != 0);
}

} // namespace soldier
