#include "world/AudioMgr.h"

#include "engine/core/Singleton.h"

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

AudioMgr* AudioMgr::Instance() { return engine::lazyInstance<AudioMgr>(); }

} // namespace world
