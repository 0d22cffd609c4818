/*
 * Relays the arms animator's events to the soldier's character. The registration ties each event
 * name to a handler, and the handler asks character() for the target and calls the matching method
 * on it, passing on the event's integer where there is one. When no character is found the event
 * is dropped. The handlers share only the cached reference mCharacter.
 */
#include "soldier/animation/CharacterAnimationEventHandler.h"

#include "soldier/CharacterBehaviour.h"

#include "engine/core/Object.h"

namespace soldier {

// The method names are the event names of the arms animator controllers.
BOCAGE_REGISTER(CharacterAnimationEventHandler, engine::Component) {
    using H = CharacterAnimationEventHandler;
    // The strings are what the animator looks up, and some differ from the method names:
    // "FillAmmunition" reaches OnAmmunitionFill and "SetSlideBack" reaches OnSlideBack. A method
    // can be renamed freely, but changing a string cuts off the events that use it.
    t.method("EjectCasing", &H::OnEjectCasing).method("FillAmmunition", &H::OnAmmunitionFill);
    t.method("SetActiveKnife", &H::OnSetActiveKnife).method("Grenade", &H::OnGrenade);
    t.method("SetActiveMagazine", &H::OnSetActiveMagazine).method("SetSlideBack", &H::OnSlideBack);
    t.method("AnimationEndedBolt", &H::OnAnimationEndedBolt).method("AnimationEndedReload", &H::OnAnimationEndedReload);
    t.method("AnimationEndedGrenadeThrow", &H::OnAnimationEndedGrenadeThrow);
    t.method("AnimationEndedMelee", &H::OnAnimationEndedMelee);
    t.method("AnimationEndedInspect", &H::OnAnimationEndedInspect);
    t.method("AnimationEndedHolster", &H::OnAnimationEndedHolster);
}

// The result is dropped on purpose: the call only fills the cache before the first event. If
// nothing is found yet, later events search again.
void CharacterAnimationEventHandler::Awake() { character(); }

CharacterBehaviour* CharacterAnimationEventHandler::character() {
    if (CharacterBehaviour* known = mCharacter.get()) return known;
    // The hierarchy is searched first, so arms placed under a character report to that one even if
    // the scene's player character is another.
    CharacterBehaviour* found = object().getComponentInParent<CharacterBehaviour>(true);
    if (!found) found = playerCharacter();
    // Storing an empty reference when the search fails makes the next call search again instead of
    // remembering the failure.
    mCharacter = found ? found->ref<CharacterBehaviour>() : engine::Ref<CharacterBehaviour>();
    return found;
}

void CharacterAnimationEventHandler::OnEjectCasing() {
    if (CharacterBehaviour* c = character()) c->EjectCasing();
}
void CharacterAnimationEventHandler::OnAmmunitionFill(int amount) {
    if (CharacterBehaviour* c = character()) c->FillAmmunition(amount);
}
void CharacterAnimationEventHandler::OnSetActiveKnife(int active) {
    if (CharacterBehaviour* c = character()) c->SetActiveKnife(active);
}
void CharacterAnimationEventHandler::OnGrenade() {
    if (CharacterBehaviour* c = character()) c->Grenade();
}
void CharacterAnimationEventHandler::OnSetActiveMagazine(int active) {
    if (CharacterBehaviour* c = character()) c->SetActiveMagazine(active);
}
// The handlers keep no record of past events, so an end event that fires twice reaches the
// character twice.
void CharacterAnimationEventHandler::OnAnimationEndedBolt() {
    if (CharacterBehaviour* c = character()) c->AnimationEndedBolt();
}
void CharacterAnimationEventHandler::OnAnimationEndedReload() {
    if (CharacterBehaviour* c = character()) c->AnimationEndedReload();
}
void CharacterAnimationEventHandler::OnAnimationEndedGrenadeThrow() {
    if (CharacterBehaviour* c = character()) c->AnimationEndedGrenadeThrow();
}
void CharacterAnimationEventHandler::OnAnimationEndedMelee() {
    if (CharacterBehaviour* c = character()) c->AnimationEndedMelee();
}
void CharacterAnimationEventHandler::OnAnimationEndedInspect() {
    if (CharacterBehaviour* c = character()) c->AnimationEndedInspect();
}
void CharacterAnimationEventHandler::OnAnimationEndedHolster() {
    if (CharacterBehaviour* c = character()) c->AnimationEndedHolster();
}
void CharacterAnimationEventHandler::OnSlideBack(int back) {
    if (CharacterBehaviour* c = character()) c->SetSlideBack(back);
}

} // namespace soldier
