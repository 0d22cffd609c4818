#pragma once
// The victims above world/ that blasts and charges meet, as tests stand them in: a tank's damage
// part (hit points every hit takes from, the hits it took, whether it answers a hit as taken),
// built on a body on a tank layer, and an aircraft that records its hits.

#include "contracts/AircraftVictim.h"
#include "contracts/TankDamagePart.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace infantry_test {

class TankPartStandIn : public contracts::TankDamagePart {
    BOCAGE_COMPONENT(TankPartStandIn)
public:
    struct Hit {
        float       damage;
        int         bulletType;
        std::string user;
        int         side;
        std::string weapon;
    };
    float            hitPoints = 1000;
    bool             takesHits = true;
    std::vector<Hit> hits;

    bool Get_Damage(float damage, int bulletType, std::string user, int side, std::string weapon, std::string) override {
        hitPoints -= damage;
        hits.push_back({damage, bulletType, std::move(user), side, std::move(weapon)});
        return takesHits;
    }
};

class AircraftStandIn : public contracts::AircraftVictim {
    BOCAGE_COMPONENT(AircraftStandIn)
public:
    std::vector<float> hits;
    void ApplyDamage(float dg, std::string, int, std::string, std::string) override { hits.push_back(dg); }
};

/// A tank named `name` at `at`: a root body with one 3 x 2 x 5 m collider child on `layer`,
/// carrying a damage part unless `withPart` is false. Returns the collider's object.
inline engine::Object* makeTank(engine::World& world, const std::string& name, engine::Vec3 at, int layer, bool withPart = true) {
    engine::Object* root = world.createObject(name);
    root->transform().setPosition(at);
    auto* body        = root->addComponent<engine::Rigidbody>();
    body->isKinematic = true;
    engine::Object* hull = world.createObject("MainBody", &root->transform());
    hull->setLayer(layer);
    hull->transform().setLocalPosition({0, 1, 0});
    hull->addComponent<engine::BoxCollider>()->size = {3, 2, 5};
    if (withPart) hull->addComponent<TankPartStandIn>();
    return hull;
}

} // namespace infantry_test
