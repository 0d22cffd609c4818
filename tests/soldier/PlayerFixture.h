#pragma once
// The player's soldier built in code beside a battle manager: the manager's health bar, panels
// and default camera (ManagerFixture), its hit source with the shipped death and pain cries, the
// loadout screen, the voice library with the shipped team lines, and a soldier with its capsule,
// camera and body.

#include "ScriptedLegs.h"
#include "battle/ManagerFixture.h"

#include "soldier/PlayerController.h"
#include "world/AudioMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace soldier_test {

/// A committed clip, loaded as the scenes load it.
inline engine::AssetRef<engine::AudioClip> clip(const std::string& id) {
    std::string error;
    auto        loaded = engine::AssetCache<engine::AudioClip>::get(id, error);
    EXPECT_TRUE(loaded) << error;
    return {id, loaded};
}

/// The shipped clips `prefix`_1 .. `prefix`_3.
inline engine::ClipList threeClips(const std::string& prefix) {
    return {clip(prefix + "_1"), clip(prefix + "_2"), clip(prefix + "_3")};
}


/// A soldier at `at` with its capsule, legs, camera, body and rain, enabled as the loadout enables it.
inline soldier::PlayerController* makeSoldier(engine::World& world, engine::Vec3 at = {0.0f, 0.0f, 0.0f}) {
    engine::Object* root = world.createObject("Soldier");
    root->setActive(false);
    root->transform().setPosition(at);
    root->addComponent<engine::CharacterController>();
    root->addComponent<soldier_test_support::ScriptedLegs>(); // only whether it is switched on matters here
    auto*           player = root->addComponent<soldier::PlayerController>();
    engine::Object* view   = world.createObject("PlayerCamera", &root->transform());
    engine::Object* body   = world.createObject("Arms", &view->transform());
    engine::Object* rain   = world.createObject("Rain", &root->transform());
    rain->setActive(false);
    player->PlayerMNv = view->ref();
    player->RootNode  = body->ref();
    player->RainObj   = rain->ref();
    root->setActive(true);
    return player;
}

class PlayerFixture : public battle_test::ManagerFixture {
protected:
    engine::Object*    hitSounds = world.createObject("HitSounds");
    engine::Object*    loadout   = world.createObject("PlayerInventoryUI", &canvas->transform());
    world::AudioMgr*   voices    = world.createObject("AudioMgr")->addComponent<world::AudioMgr>();

    PlayerFixture() {
        auto* source        = hitSounds->addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        holder->hitEf       = source->ref<engine::AudioSource>();
        holder->DeathSounds = threeClips("soldier/death");
        holder->DgSounds    = threeClips("soldier/hurt");
        holder->PlayerInventoryUI = loadout->ref();
        loadout->setActive(false);
        voices->us_friendlyfire = threeClips("voice/us_friendlyfire");
        voices->jp_friendlyfire = threeClips("voice/jp_friendlyfire");
        voices->us_say_sorry    = threeClips("voice/us_say_sorry");
        voices->jp_say_sorry    = threeClips("voice/jp_say_sorry");
        wake();
    }

    /// A soldier deployed on `side`'s behalf: the overhead camera hides, as a deploy hides it.
    soldier::PlayerController* deploySoldier(int side = 0) {
        holder->PlayerRelationship = side;
        holder->SetDefCam(0, 0);
        return makeSoldier(world, {0.0f, 0.0f, 0.0f});
    }

    engine::AudioSystem& audio() { return world.system<engine::AudioSystem>(); }
    /// The clips the manager's hit source played since `from` records, oldest first.
    std::vector<std::string> heardSince(size_t from) {
        std::vector<std::string> out;
        const auto& played = audio().played();
        for (size_t i = from; i < played.size(); ++i)
            if (played[i].object == "HitSounds") out.push_back(played[i].clip);
        return out;
    }
    /// How many of `clips` begin with `prefix`.
    static size_t countOf(const std::vector<std::string>& clips, const std::string& prefix) {
        size_t n = 0;
        for (const auto& c : clips) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

} // namespace soldier_test
