// Placing one new soldier of a squad: a random point round the spawn point, brought down to the
// terrain and onto the navmesh.

#include "infantry/SquadController.h"

#include "infantry/SoldierBehavior.h"
#include "infantry/SoldierHealth.h"

#include "contracts/BattleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

namespace infantry {

namespace {

constexpr float kTerrainProbeHeight = 500.0f; ///< The terrain is looked for from this far above a point (m).

// Each coordinate is cut toward zero for the message, so (12.9, -0.7, 3.2) reads as (12, 0, 3).
std::string describe(const engine::Vec3& p) {
    return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ", " + std::to_string(int(p.z)) + ")";
}

} // namespace

// An empty result means no main ground within `radius`. It is an ordinary outcome, not an error:
// both the spawn loop below and the objective routine answer it by asking again with a wider
// radius.
std::optional<engine::Vec3> nearestNavPoint(engine::World& world, const engine::Vec3& point, float radius) {
    const auto hit = world.system<engine::nav::NavigationSystem>().sampleMainGround(point, radius);
    if (!hit) return std::nullopt;
    return hit->position;
}

// Returns null for an empty template, for a point with no navmesh in reach, or for a template that
// is not a soldier. A caller must expect fewer soldiers than it asked for.
engine::Object* SquadController::ISNewAI(const engine::TemplateRef& tmpl, engine::Vec3 spawnPosition,
                                         engine::Quat targetRotation, std::string sname) {
    if (!tmpl) return nullptr;
    engine::Vec3 candidate = spawnPosition + engine::axis::kForward * engine::random::range(-leadRadius, leadRadius) +
                             engine::axis::kRight * engine::random::range(-leadRadius, leadRadius);
    // The length is taken from the world origin, height included, not from the spawn point. A
    // point too far out is pulled back along its own direction.
    if (glm::length(candidate) > kSpawnMaxRange) candidate = glm::normalize(candidate) * kSpawnMaxRange;

    const contracts::BattleManager* holder  = contracts::BattleManager::Instance();
    const engine::LayerMask          terrain = holder ? holder->TerrainMask : engine::LayerMask::of({0});
    // Casting from high above finds the surface even when the drawn point lies inside a hill.
    const engine::Vec3               raised  = candidate + engine::axis::kUp * kTerrainProbeHeight;
    engine::RaycastHit               ground;
    if (engine::physics::raycast(raised, -engine::axis::kUp, ground, engine::PhysicsSystem::kUnlimited, terrain)) {
        candidate = ground.point;
    } else {
        candidate = raised;
        engine::log::info("squad '" + object().name() + "': no terrain below " + describe(candidate) +
                          "; the navmesh search starts from there");
    }

    std::optional<engine::Vec3> onMesh;
    // The radius grows by one step per try, so the third try searches 3 * kSpawnSnapStep. Starting
    // small keeps the soldier near the drawn point. All tries run within this call, whereas the
    // objective search waits a frame between its own.
    for (int attempt = 1; attempt <= kSpawnSnapTries && !onMesh; ++attempt) {
        onMesh = nearestNavPoint(world(), candidate, kSpawnSnapStep * float(attempt));
        if (!onMesh && attempt == kSpawnSnapSlowTries)
            engine::log::info("squad '" + object().name() + "': still no navmesh near " + describe(candidate) + " after " +
                              std::to_string(attempt) + " tries");
    }
    if (!onMesh) {
        engine::log::warning("squad '" + object().name() + "': no navmesh within " +
                             std::to_string(int(kSpawnSnapStep * kSpawnSnapTries)) + " m of " + describe(candidate) +
                             "; a soldier of '" + tmpl.id + "' is not spawned");
        return nullptr;
    }

    engine::Object* soldier  = world().instantiate(*tmpl.target, *onMesh, targetRotation);
    SoldierHealth*  health   = soldier->getComponent<SoldierHealth>();
    SoldierBehavior* behavior = soldier->getComponent<SoldierBehavior>();
    if (!health || !behavior) {
        engine::log::error("squad '" + object().name() + "': template '" + tmpl.id +
                           "' is not a soldier (it needs a SoldierHealth and a SoldierBehavior on its root)");
        // The object is already in the world by now, so it has to be removed before giving up.
        world().destroy(*soldier);
        return nullptr;
    }
    health->squad        = ref<SquadController>();
    health->Relationship = Relationship;
    behavior->SetName(std::move(sname));
    // Joining comes last, so a failed spawn leaves no entry behind for the formation and movement
    // steps to walk over.
    Members.push_back(behavior->ref<SoldierBehavior>());
    return soldier;
}

} // namespace infantry
