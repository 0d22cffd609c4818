#pragma once
// A state behaviour of the arms animator: entering its state plays one sound of the player's
// character or of the weapon in hand, `delay` seconds later, at volume 1, heard the same
// everywhere. Controllers name it "PlaySoundCharacterBehaviour:<sound type>", for example
// "PlaySoundCharacterBehaviour:Reload".

#include "engine/anim/StateBehaviour.h"
#include "engine/audio/AudioClip.h"

#include <array>
#include <memory>

namespace soldier {

class Character;

enum class SoundType : uint8_t {
    GrenadeThrow, Melee, Holster, Unholster, Reload, ReloadEmpty, ReloadOpen, ReloadInsert, ReloadClose,
    Fire, FireEmpty, BoltAction
};
constexpr std::array<const char*, 12> kSoundTypeNames = {"GrenadeThrow", "Melee",       "Holster",      "Unholster",
                                                         "Reload",       "ReloadEmpty", "ReloadOpen",   "ReloadInsert",
                                                         "ReloadClose",  "Fire",        "FireEmpty",    "BoltAction"};

class PlaySoundCharacterBehaviour : public engine::StateBehaviour {
public:
    explicit PlaySoundCharacterBehaviour(SoundType type, float delay = 0) : soundType(type), delay(delay) {}

    SoundType soundType;
    float     delay; ///< Seconds after entering the state.

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    /// The clip this behaviour plays for `character`; null when there is none.
    std::shared_ptr<engine::AudioClip> clipFor(const Character& character) const;
};

} // namespace soldier
