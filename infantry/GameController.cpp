#include "infantry/GameController.h"

#include "infantry/Commander.h"
#include "infantry/SquadController.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace infantry {

BOCAGE_REGISTER(GameController, engine::Component) { t.method("RefreshSpawns", &GameController::RefreshSpawns); }

namespace {

constexpr float kCentreRange     = 500.0f; ///< The areas' centre lies within this of the origin on x and z (m).
constexpr float kAreaOffset      = 250.0f; ///< Each area lies this far behind or ahead of the centre (m).
constexpr float kBackAreaZMax    = 400.0f; ///< The rear area stays south of this z (m).
constexpr float kFrontAreaZMin   = -400.0f; ///< The front area stays north of this z (m).
constexpr float kTargetSpread    = 250.0f; ///< Squad orders scatter this far either side of an area (m).
constexpr const char* kFrontTeam = "GER";  ///< The team whose squads head for the front area.

bool isNone(const engine::Vec3& p) { return p == engine::Vec3(0.0f); }

} // namespace

GameController* GameController::Instance() { return engine::lazyInstance<GameController>(); }

void GameController::Start() {
    commanders.clear();
    for (infantry::Commander* c : world().findAll<infantry::Commander>()) commanders.push_back(c->ref<infantry::Commander>());
    RefreshSpawns(true);
}

void GameController::RefreshSpawns(bool firstTime) {
    const engine::Vec3 centre(engine::random::range(-kCentreRange, kCentreRange), kGroundTestHeight,
                              engine::random::range(-kCentreRange, kCentreRange));
    gerSpawn = TestPosition(centre - engine::axis::kForward * kAreaOffset, -kMapHalfExtent, kBackAreaZMax);
    sovSpawn = TestPosition(centre + engine::axis::kForward * kAreaOffset, kFrontAreaZMin, kMapHalfExtent);
    if (isNone(gerSpawn) || isNone(sovSpawn)) engine::log::error("Something went wrong when creating spawns!");
    if (!firstTime) return;
    for (const auto& c : commanders)
        if (infantry::Commander* commander = c.get()) commander->Init(this);
}

engine::Vec3 GameController::TestPosition(engine::Vec3 start, float zMin, float zMax) {
    const engine::Vec3 top(engine::math::clamp(start.x, -kMapHalfExtent, kMapHalfExtent), kGroundTestHeight,
                           engine::math::clamp(start.z, zMin, zMax));
    engine::RaycastHit hit;
    if (!engine::physics::raycast(top, -engine::axis::kUp, hit)) return engine::Vec3(0.0f);
    return hit.point;
}

engine::Vec3 GameController::GetTarget(std::string team) {
    const engine::Vec3 base = team == kFrontTeam ? sovSpawn : gerSpawn;
    for (int attempt = 0; attempt < kTargetTries; ++attempt) {
        const float        r      = engine::random::range(-kTargetSpread, kTargetSpread);
        const engine::Vec3 target = TestPosition(base + engine::axis::kRight * r, -kMapHalfExtent, kMapHalfExtent);
        if (!isNone(target)) return target;
    }
    engine::log::warning("GetTarget: no ground found near the target area of team " + team + " in " +
                         std::to_string(kTargetTries) + " tries; the order goes to the area itself");
    return base;
}

void GameController::ForgetSquad(const infantry::SquadController* squad) {
    std::erase_if(Squads, [squad](const engine::Ref<infantry::SquadController>& s) { return !s || s.get() == squad; });
}

} // namespace infantry
