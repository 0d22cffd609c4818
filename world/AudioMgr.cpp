/*
 * Turns an occasion and a side number into one spoken clip. Say asks ListFor for the matching
 * list, which ListFor finds through a table of member pointers, then plays a random clip from it
 * on the speaker the caller passes in. Neither method changes the lists.
 */
#include "world/AudioMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Singleton.h"

#include <array>

namespace world {

BOCAGE_REGISTER(AudioMgr, engine::Component) {
    t.setting("jp_find_jet", &AudioMgr::jp_find_jet);
    t.setting("jp_find_Tank", &AudioMgr::jp_find_Tank);
    t.setting("jp_friendlyfire", &AudioMgr::jp_friendlyfire);
    t.setting("jp_say_sorry", &AudioMgr::jp_say_sorry);
    t.setting("jp_say_thx", &AudioMgr::jp_say_thx);
    t.setting("jp_say_medic", &AudioMgr::jp_say_medic);
    t.setting("jp_say_ammo", &AudioMgr::jp_say_ammo);
    t.setting("jp_say_move", &AudioMgr::jp_say_move);
    t.setting("us_find_jet", &AudioMgr::us_find_jet);
    t.setting("us_find_Tank", &AudioMgr::us_find_Tank);
    t.setting("us_friendlyfire", &AudioMgr::us_friendlyfire);
    t.setting("us_say_sorry", &AudioMgr::us_say_sorry);
    t.setting("us_say_thx", &AudioMgr::us_say_thx);
    t.setting("us_say_medic", &AudioMgr::us_say_medic);
    t.setting("us_say_ammo", &AudioMgr::us_say_ammo);
    t.setting("us_say_move", &AudioMgr::us_say_move);
}

namespace {

constexpr int kUsSide = 0;
// Side 1 reads the jp member of a row in kLists.
constexpr int kRuSide = 1;

using ListMember = AudioMgr::Clips AudioMgr::*;
// Holds pointers to members, not addresses of lists, so the table can be constexpr without any
// AudioMgr; ListFor binds them to its own object.
struct SideLists {
    ListMember us, jp;
};

/// The two lists of each occasion, in the order of VoiceLine.
constexpr std::array<SideLists, 8> kLists{{
    {&AudioMgr::us_find_jet, &AudioMgr::jp_find_jet},
    {&AudioMgr::us_find_Tank, &AudioMgr::jp_find_Tank},
    {&AudioMgr::us_friendlyfire, &AudioMgr::jp_friendlyfire},
    {&AudioMgr::us_say_sorry, &AudioMgr::jp_say_sorry},
    {&AudioMgr::us_say_thx, &AudioMgr::jp_say_thx},
    {&AudioMgr::us_say_medic, &AudioMgr::jp_say_medic},
    {&AudioMgr::us_say_ammo, &AudioMgr::jp_say_ammo},
    {&AudioMgr::us_say_move, &AudioMgr::jp_say_move},
}};

} // namespace

AudioMgr* AudioMgr::Instance() { return engine::lazyInstance<AudioMgr>(); }

const AudioMgr::Clips* AudioMgr::ListFor(VoiceLine line, int side) const {
    // The enumerator's value is the row number: Sorry is 3, so it picks us_say_sorry or
    // jp_say_sorry. Reordering VoiceLine without kLists would play the wrong lines.
    const auto index = size_t(line);
    // A value without a row gives null instead of reading past the table; a negative one turns
    // huge in size_t and stops here too.
    if (index >= kLists.size()) return nullptr;
    if (side == kUsSide) return &(this->*kLists[index].us);
    if (side == kRuSide) return &(this->*kLists[index].jp);
    return nullptr;
}

bool AudioMgr::Say(VoiceLine line, int side, engine::AudioSource* speaker) const {
    const Clips* list = ListFor(line, side);
    if (!speaker || !list) return false;
    auto clip = engine::randomClip(*list);
    if (!clip) return false;
    speaker->playOneShot(clip);
    return true;
}

} // namespace world
