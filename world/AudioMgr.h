#pragma once
// The voice library of the two sides: lists of clips filled on the scene object, "us_" lists
// for side 0 and "jp_" lists for side 1. Callers pick a random clip of the speaker's list.

#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"

namespace engine {
class AudioSource;
}

namespace world {

/// The occasions a soldier speaks on; each has one list per side.
enum class VoiceLine { FindJet, FindTank, FriendlyFire, Sorry, Thanks, Medic, Ammo, Move };

class AudioMgr : public engine::Component {
    BOCAGE_COMPONENT(AudioMgr)
public:
    using Clips = engine::ClipList;

    /// The scene's voice library, found on first use and cached.
    static AudioMgr* Instance();

    Clips jp_find_jet, jp_find_Tank, jp_friendlyfire, jp_say_sorry, jp_say_thx, jp_say_medic, jp_say_ammo, jp_say_move;
    Clips us_find_jet, us_find_Tank, us_friendlyfire, us_say_sorry, us_say_thx, us_say_medic, us_say_ammo, us_say_move;

    /// The list of `line` for a speaker of `side`: the "us_" one for 0, the "jp_" one for 1, null otherwise.
    const Clips* ListFor(VoiceLine line, int side) const;
    /// Plays a random clip of that list once on `speaker`; false when nothing played (no source,
    /// a side without voices, an empty list).
    bool Say(VoiceLine line, int side, engine::AudioSource* speaker) const;
};

} // namespace world
