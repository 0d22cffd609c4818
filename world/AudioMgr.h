#pragma once
// The voice library of the two sides: lists of clips filled on the scene object, "us_" lists
// for side 0 and "jp_" lists for side 1. Callers pick a random clip of the speaker's list.

#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"

namespace world {

class AudioMgr : public engine::Component {
    BOCAGE_COMPONENT(AudioMgr)
public:
    using Clips = engine::ClipList;

    /// The scene's voice library, found on first use and cached.
    static AudioMgr* Instance();

    Clips jp_find_jet, jp_find_Tank, jp_friendlyfire, jp_say_sorry, jp_say_thx, jp_say_medic, jp_say_ammo, jp_say_move;
    Clips us_find_jet, us_find_Tank, us_friendlyfire, us_say_sorry, us_say_thx, us_say_medic, us_say_ammo, us_say_move;
};

} // namespace world
