/*
 * Gives the arms animator one state behaviour per sound type. A static initialiser registers the
 * factories before any controller can ask for them by name. On entering a state, OnStateEnter
 * finds the character, clipFor picks the clip from the character or its equipped weapon, and
 * PlaySound receives it with the delay.
 */
#include "soldier/animation/PlaySoundCharacterBehaviour.h"

#include "soldier/Character.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace soldier {

namespace {

// Registers one behaviour per sound type, named after it.
const bool kPlaySoundBehavioursRegistered = [] {
    // The index serves as both enum value and name position, so SoundType and kSoundTypeNames must
    // keep the same order: 4 is Reload in both.
    for (size_t i = 0; i < kSoundTypeNames.size(); ++i) {
        const SoundType type = SoundType(i);
        // The type is captured by value because the factory is called after the loop variable is
        // gone.
        engine::registerStateBehaviour(std::string("PlaySoundCharacterBehaviour:") + kSoundTypeNames[i],
                                       [type] { return std::make_unique<PlaySoundCharacterBehaviour>(type); });
    }
    return true;
}();

} // namespace

std::shared_ptr<engine::AudioClip> PlaySoundCharacterBehaviour::clipFor(const Character& character) const {
    const WeaponBehaviour* weapon = character.equippedWeapon();
    // Without an equipped weapon there is no clip for any type, including the grenade and melee
    // sounds that come from the character.
    if (!weapon) return nullptr;
    switch (soundType) {
    case SoundType::GrenadeThrow: return engine::randomClip(character.GetAudioClipsGrenadeThrow());
    case SoundType::Melee: return engine::randomClip(character.GetAudioClipsMelee());
    case SoundType::Holster: return weapon->GetAudioClipHolster();
    case SoundType::Unholster: return weapon->GetAudioClipUnholster();
    case SoundType::Reload: return weapon->GetAudioClipReload();
    case SoundType::ReloadEmpty: return weapon->GetAudioClipReloadEmpty();
    case SoundType::ReloadOpen: return weapon->GetAudioClipReloadOpen();
    case SoundType::ReloadInsert: return weapon->GetAudioClipReloadInsert();
    case SoundType::ReloadClose: return weapon->GetAudioClipReloadClose();
    case SoundType::Fire: return weapon->GetAudioClipFire();
    case SoundType::FireEmpty: return weapon->GetAudioClipFireEmpty();
    case SoundType::BoltAction: return weapon->GetAudioClipBoltAction();
    }
    // Reached only by a value outside the enum. Leaving out a default case lets compilers warn
    // when a new type is not handled.
    return nullptr;
}

void PlaySoundCharacterBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    Character* character = animator.object().getComponentInParent<Character>(true);
    // The cast gives null if the player character is of another class, and then no sound is
    // requested.
    if (!character) character = dynamic_cast<Character*>(playerCharacter());
    if (character) character->PlaySound(clipFor(*character), delay);
}

} // namespace soldier
