#pragma once
// The soldier battlefield with what sight and behaviour tests add to it: walls, a player soldier
// built as the loadout builds him (capsule named "Player", aim point tagged with his side),
// soldiers held still so that a test decides when they look and shoot, and the shot log.

#include "SoldierFixture.h"

#include "infantry/ClassSetup.h"
#include "infantry/LineOfSight.h"
#include "infantry/SoldierBehavior.h"
#include "infantry/WeaponSoundEmitter.h"
#include "soldier/PlayerController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace infantry_test {

inline constexpr const char* kUsRifleman = "infantry_us_rifleman";
inline constexpr const char* kRuRifleman = "infantry_ru_rifleman";

class BehaviorFixture : public SoldierFixture {
protected:
    static constexpr float kListRefresh  = 1.1f; ///< Seconds within which the battle manager's target lists catch up.
    static constexpr int   kPlentyOfAmmo = 100000;

    /// A static box on layer 0, as walls and hedgerows are.
    engine::Object* wall(const engine::Vec3& centre, const engine::Vec3& size) {
        engine::Object* o = world.createObject("Wall");
        o->transform().setPosition(centre);
        o->addComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    /// The player's soldier with `hp` health at `position`, tagged for the player's side `side`.
    engine::Object* player(const engine::Vec3& position, int side, int hp = 100) {
        holder()->PlayerRelationship = side;
        engine::Object* root = world.createObject("Player");
        root->setActive(false);
        root->setTag("Player");
        root->transform().setPosition(position);
        auto* capsule   = root->addComponent<engine::CharacterController>();
        capsule->height = 1.8f;
        capsule->radius = 0.35f;
        capsule->center = {0.0f, 0.9f, 0.0f};
        engine::Object* aim = world.createObject("PlayerAim", &root->transform());
        aim->transform().setLocalPosition({0.0f, 1.3f, 0.0f});
        auto* controller      = root->addComponent<soldier::PlayerController>();
        controller->PlayerAim = aim->ref();
        controller->MyHP = controller->MyMaxHP = hp;
        root->setActive(true);
        return root;
    }

    static infantry::SoldierBehavior* brainOf(engine::Object* soldier) { return soldier->getComponent<infantry::SoldierBehavior>(); }
    static infantry::ClassSetup*      classOf(engine::Object* soldier) { return soldier->getComponent<infantry::ClassSetup>(); }
    static infantry::LineOfSight*     eyeOf(engine::Object* soldier) { return soldier->getComponentInChildren<infantry::LineOfSight>(); }
    static engine::Object*            targetOf(engine::Object* soldier) { return soldier->findChild("Target"); }

    /// A soldier whose own sight and behaviour stand still: he neither looks, moves nor fires.
    engine::Object* bystander(const std::string& templateId, const engine::Vec3& position, const std::string& name) {
        engine::Object* soldier = spawnSoldier(templateId, position, name);
        brainOf(soldier)->setEnabled(false);
        eyeOf(soldier)->setEnabled(false);
        return soldier;
    }

    /// A soldier that fires only at the targets a test gives him, from a bottomless magazine.
    engine::Object* marksman(const std::string& templateId, const engine::Vec3& position, const std::string& name) {
        engine::Object* soldier = spawnSoldier(templateId, position, name);
        eyeOf(soldier)->setEnabled(false);
        infantry::ClassSetup* cls = classOf(soldier);
        cls->MaxAmmo = cls->currentAmmo = kPlentyOfAmmo;
        return soldier;
    }

    /// Shots the soldier aims dead on: no random spread.
    static void steadyAim(engine::Object* soldier) {
        infantry::SoldierBehavior* brain                 = brainOf(soldier);
        brain->additionalEnemyAccuracyErrorMultiplierMin = 0;
        brain->additionalEnemyAccuracyErrorMultiplierMax = 0;
    }

    /// Runs the eye's refresh on the next frame.
    void refreshSight(engine::Object* soldier) {
        eyeOf(soldier)->_currentWaitTime = 0;
        frame();
    }

    /// Game times of the logged shots of `shooter`.
    std::vector<double> shotTimes(const std::string& shooter) const {
        std::vector<double> times;
        for (const auto& e : eventsOf("shot"))
            if (e["shooter"] == shooter) times.push_back(e["t"].get<double>());
        return times;
    }
    static bool holds(const infantry::SoldierBehavior::TargetList& list, const engine::Object* o) {
        return std::any_of(list.begin(), list.end(), [o](const engine::Ref<engine::Object>& r) { return r.get() == o; });
    }
};

} // namespace infantry_test
