#pragma once
// A player's weapon built in code: the soldier's root "Player" with his controller, the eye the
// shots leave from, and one weapon with a magazine, a muzzle and the weapon animator. Shots are
// a test template with a projectile on the shot and another on a child, so a test sees whether
// every projectile component is armed. The random source is seeded.

#include "support/WorldFixture.h"

#include "soldier/PlayerController.h"
#include "soldier/projectiles/Projectile.h"
#include "soldier/weapons/Weapon.h"
#include "soldier/weapons/WeaponAttachments.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace soldier_test {

inline constexpr const char* kTestShot = "soldier_test_shot";

class WeaponFixture : public testing_support::WorldFixture {
protected:
    static constexpr int   kCapacity = 8;
    static constexpr int   kCarried  = 5;
    static constexpr float kSpeed    = 500;

    engine::Object*   root   = nullptr;
    engine::Object*   eye    = nullptr;
    soldier::Weapon*  weapon = nullptr;
    soldier::Magazine* magazine = nullptr;
    soldier::Muzzle*  muzzle = nullptr;

    WeaponFixture() {
        engine::random::seed(1944);
        engine::defineTemplate(kTestShot, {{"name", "Shot"},
                                           {"components", {{{"type", "Rigidbody"}, {"useGravity", false}}, {{"type", "Projectile"}}}},
                                           {"children", {{{"name", "Part"}, {"components", {{{"type", "Projectile"}}}}}}}});
        root = world.createObject("Player");
        root->setActive(false);
        eye = world.createObject("Eye", &root->transform());
        eye->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        root->addComponent<soldier::PlayerController>()->PlayerMNv = eye->ref();

        engine::Object* gun = world.createObject("Gun", &eye->transform());
        gun->addComponent<engine::Animator>()->controller = asset<engine::AnimatorController>("player_weapon");
        weapon                    = gun->addComponent<soldier::Weapon>();
        weapon->weaponName        = "M1903";
        weapon->Damage            = 55;
        weapon->projectileImpulse = kSpeed;
        weapon->spread            = 0;
        weapon->prefabProjectile  = {kTestShot, &engine::templateById(kTestShot)};
        magazine = world.createObject("Magazine", &gun->transform())->addComponent<soldier::Magazine>();
        magazine->ammunitionTotal = kCapacity;
        magazine->MagazineTotal   = kCarried;
        muzzle = world.createObject("Muzzle", &gun->transform())->addComponent<soldier::Muzzle>();
        auto* attachments     = gun->addComponent<soldier::WeaponAttachmentManager>();
        attachments->magazine = magazine->ref<soldier::Magazine>();
        attachments->muzzle   = muzzle->ref<soldier::Muzzle>();
    }

    /// Activates the soldier and runs the frame that starts his weapon.
    void ready() {
        root->setActive(true);
        frame();
    }

    std::vector<soldier::Projectile*> projectiles() const { return world.findAll<soldier::Projectile>(); }
    std::vector<engine::Object*> shots() const {
        std::vector<engine::Object*> out;
        for (soldier::Projectile* p : projectiles())
            if (p->object().name() == "Shot") out.push_back(&p->object());
        return out;
    }

    /// A short tone registered as clip `id`.
    static engine::AssetRef<engine::AudioClip> tone(const std::string& id) {
        std::vector<int16_t> samples(2205, 3000);
        auto clip = std::make_shared<engine::AudioClip>(id, 22050, 1, std::move(samples));
        engine::AssetCache<engine::AudioClip>::put(id, clip);
        return {id, clip};
    }

    template <typename T>
    static engine::AssetRef<T> asset(const std::string& id) {
        std::string error;
        auto        loaded = engine::AssetCache<T>::get(id, error);
        EXPECT_TRUE(loaded) << id << ": " << error;
        return {id, loaded};
    }
};

} // namespace soldier_test
