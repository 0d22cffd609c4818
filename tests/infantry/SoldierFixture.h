#pragma once
// A small battlefield for soldier tests: a flat 200 m ground on layer 0 with a baked navmesh,
// the battle manager with the battle's layer masks, kill icons and sounds, the settings store,
// and the voice library of both sides. Soldiers come from the real templates; the random
// source is seeded and the battle's events are recorded.

#include "support/CaseName.h"
#include "support/EventRecorder.h"
#include "support/WorldFixture.h"

#include "infantry/SoldierBehavior.h"
#include "infantry/SoldierHealth.h"
#include "world/AudioMgr.h"

#include "battle/manager/CombatAssetHolder.h"
#include "battle/store/UserDataLib.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/store/ProcessStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace infantry_test {

using testing_support::CaseName;

/// Clip ids of the fixture's sounds: one per list, so a play record tells which list it came from.
inline constexpr const char* kDeathClip   = "infantry_test_death";
inline constexpr const char* kHurtClip    = "infantry_test_hurt";
inline constexpr const char* kShotClips[] = {"infantry_test_shot_us", "infantry_test_shot_ru"};
/// Voice clips: "infantry_test_<side>_<list>" for side "us" and "jp".
inline std::string voiceClip(const std::string& side, const std::string& list) { return "infantry_test_" + side + "_" + list; }

class SoldierFixture : public testing_support::WorldFixture, protected testing_support::EventRecorder {
protected:
    static constexpr uint64_t kSeed        = 1944;
    static constexpr float    kGroundSize  = 200; ///< Metres on each side, centred on the origin.
    static constexpr const char* kBattlefield = "infantry_test_battlefield";

    SoldierFixture() {
        engine::store::instance().openInMemory();
        engine::random::seed(kSeed);
        registerClips();
        world.instantiate(battlefield());
        frame(); // Starts the battle manager and bakes the navmesh.
    }

    battle::CombatAssetHolder* holder() { return battle::CombatAssetHolder::Instance(); }
    battle::UserDataLib*       settings() { return battle::UserDataLib::Instance(); }
    world::AudioMgr*           voices() { return world::AudioMgr::Instance(); }

    /// A soldier of the template at `position`, named as his squad would name him (an empty
    /// name takes a free one from the name pool) and started by one frame.
    engine::Object* spawnSoldier(const std::string& templateId, const engine::Vec3& position, const std::string& name = {}) {
        engine::Object* soldier = world.instantiate(engine::templateById(templateId), position, engine::kIdentityRotation);
        if (auto* brain = soldier->getComponent<infantry::SoldierBehavior>()) brain->SetName(name);
        else if (!name.empty()) soldier->setName(name);
        frame();
        return soldier;
    }
    static infantry::SoldierHealth* healthOf(engine::Object* soldier) { return soldier->getComponent<infantry::SoldierHealth>(); }

    /// How often the clip `clipId` has started playing.
    int plays(const std::string& clipId) {
        int n = 0;
        for (const engine::PlayRecord& r : world.system<engine::AudioSystem>().played()) n += r.clip == clipId;
        return n;
    }

private:
    static void registerClip(const std::string& id) {
        constexpr int kRate = 22050;
        std::vector<int16_t> samples(kRate / 4); // A quarter-second tone.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i / 25) % 2 ? 4000 : -4000);
        engine::AssetCache<engine::AudioClip>::put(id, std::make_shared<engine::AudioClip>(id, kRate, 1, std::move(samples)));
    }
    static inline const char* kVoiceLists[] = {"find_jet", "find_Tank", "friendlyfire", "say_sorry",
                                               "say_thx",  "say_medic", "say_ammo",     "say_move"};

    static void registerClips() {
        for (const char* id : {kDeathClip, kHurtClip, kShotClips[0], kShotClips[1]}) registerClip(id);
        for (const char* side : {"us", "jp"})
            for (const char* list : kVoiceLists) registerClip(voiceClip(side, list));
    }

    static const engine::Template& battlefield() {
        nlohmann::json voiceLibrary = {{"type", "AudioMgr"}};
        for (const char* side : {"us", "jp"})
            for (const char* list : kVoiceLists)
                voiceLibrary[std::string(side) + "_" + list] = nlohmann::json::array({voiceClip(side, list)});
        return engine::defineTemplate(
            kBattlefield,
            {{"name", "Battlefield"},
             {"children",
              {{{"name", "Navigation"},
                {"components", {{{"type", "NavMeshSurface"}, {"useCache", false}, {"layers", {0}}, {"agentRadius", 0.35}}}}},
               {{"name", "Ground"},
                {"position", {0, -0.5, 0}},
                {"components", {{{"type", "BoxCollider"}, {"size", {kGroundSize, 1, kGroundSize}}}}}},
               {{"name", "UserDataLib"}, {"components", {{{"type", "UserDataLib"}, {"GameModel", 1}}}}},
               {{"name", "BattleManager"},
                {"components",
                 {{{"type", "CombatAssetHolder"},
                   {"SpottingMask", {0, 24}},
                   {"ShootingMask", {0, 11, 13, 14, 21}},
                   {"MoraleMask", {21}},
                   {"HearingSpottingMask", {24}},
                   {"TerrainMask", {0}},
                   {"DeathSounds", {kDeathClip}},
                   {"DgSounds", {kHurtClip}},
                   {"T0_Gun", {kShotClips[0]}},
                   {"T1_Gun", {kShotClips[1]}},
                   {"extIcons",
                    {"hud_kill_headshot", "hud_kill_knife", "hud_kill_bomb", "hud_kill_aircraft_gun", "hud_kill_tank_gun"}},
                   {"DefTM", "hud_kill_default"}}}}},
               {{"name", "VoiceLibrary"}, {"components", {voiceLibrary}}}}}});
    }

};

} // namespace infantry_test
