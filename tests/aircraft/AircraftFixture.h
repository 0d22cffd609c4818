#pragma once
// A battle manager and settings store built in code, the events of the run recorded, and
// aircraft made as a scene makes them: body, pilot, damage receiver, smoke, fire and wreck.

#include "support/EventRecorder.h"
#include "support/WorldFixture.h"

#include "aircraft/AIController.h"
#include "aircraft/DamageManager.h"
#include "battle/manager/CombatAssetHolder.h"
#include "battle/store/UserDataLib.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/ProcessStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace aircraft_test {

/// The parts of one aircraft a test looks at.
struct Plane {
    engine::Object*                 root  = nullptr;
    aircraft::DamageManager*        dm    = nullptr;
    aircraft::AIController*         pilot = nullptr;
    engine::Object*                 smoke = nullptr;
    engine::Object*                 wreck = nullptr;
    engine::render::ParticleSystem* fire  = nullptr;
};

class AircraftFixture : public testing_support::WorldFixture, protected testing_support::EventRecorder {
protected:
    battle::CombatAssetHolder*  holder = nullptr;
    battle::UserDataLib*        store  = nullptr;
    AircraftFixture() {
        engine::store::instance().openInMemory();
        engine::random::seed(1944);
        holder    = spawn<battle::CombatAssetHolder>("BattleManager");
        store     = spawn<battle::UserDataLib>("UserDataLib");
    }

    /// An aircraft of `side` at `position` with `hp` hit points; `body` gives it a box and a rigid body.
    Plane plane(const std::string& name, int side, engine::Vec3 position, int hp = 100, bool body = false) {
        Plane p;
        p.root = world.createObject(name);
        p.root->setActive(false);
        p.root->setTag(side == 1 ? "RUAirVehicles" : "USAirVehicles");
        p.root->transform().setPosition(position);
        if (body) {
            p.root->addComponent<engine::BoxCollider>()->size = {2.0f, 1.0f, 2.0f};
            auto* rb       = p.root->addComponent<engine::Rigidbody>();
            rb->mass       = 2500.0f;
            rb->useGravity = false;
        }
        p.pilot               = p.root->addComponent<aircraft::AIController>();
        p.pilot->Relationship = side;
        p.smoke               = world.createObject("Smoke", &p.root->transform());
        p.smoke->setActive(false);
        p.wreck = world.createObject("Wreck", &p.root->transform());
        p.wreck->setActive(false);
        p.fire       = world.createObject("Fire", &p.root->transform())->addComponent<engine::render::ParticleSystem>();
        p.dm         = p.root->addComponent<aircraft::DamageManager>();
        p.dm->HP     = hp;
        p.dm->WEffect        = p.smoke->ref();
        p.dm->DieEffect      = p.wreck->ref();
        p.dm->OnFireParticle = p.fire->ref<engine::render::ParticleSystem>();
        p.root->setActive(true);
        return p;
    }
};

} // namespace aircraft_test
