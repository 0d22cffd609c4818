/*
 * Samples the deployed player at intervals of game time and appends one JSON line per sample.
 * endFrame first finds the aim, from the weapon or else the camera, and then measures each living
 * enemy against it, so eye position, turn, tilt and line of sight share one origin. Enemies are
 * collected in a plain list, sorted nearest first and only then written. The one state kept
 * between frames, besides the file, is the time of the next sample.
 */
#include "app/PlayerTrace.h"

#include "contracts/BattleManager.h"
#include "contracts/SideTargets.h"
#include "contracts/SoldierVictim.h"
#include "soldier/Character.h"
#include "soldier/PlayerController.h"
#include "soldier/weapons/Weapon.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kChestHeight = 1.3f; ///< Where on an enemy the crosshair is put, metres above his feet.
constexpr float kChestDepth  = 0.3f; ///< The sight line stops this short of his chest's centre, metres.

// Rounds in double, because a float widened afterwards would print digits such as
// 1.2300000190734863 for 1.23.
double round2(float v) { return std::round(double(v) * 100.0) / 100.0; }

/// Heading (degrees clockwise from +Z) and pitch (degrees, up positive) of a direction.
void headingOf(const engine::Vec3& d, float& yaw, float& pitch) {
    // x comes first so that +Z is 0 and +X is 90 degrees. Only ratios count, so the direction need
    // not have unit length.
    yaw   = std::atan2(d.x, d.z) * engine::math::kRad2Deg;
    pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * engine::math::kRad2Deg;
}

// Gives the shorter way round, -180 to 180: an enemy at yaw 170 seen from yaw -170 differs by 340,
// which becomes -20.
float wrapDegrees(float a) { return std::remainder(a, 360.0f); }

} // namespace

void PlayerTrace::endFrame(engine::World& world) {
    const double now = world.time().time;
    // The small tolerance keeps a rounding error in the summed time from delaying a sample by a
    // whole frame.
    if (!ok() || now + 1e-9 < mNextSample) return;
    // Set before the player is looked up, so a sample without a player or camera writes no line
    // and the next try comes a full interval later. Counting from `now` means that frames of 0.1 s
    // sample at 0, 0.3 and 0.6.
    mNextSample = now + kSampleSeconds;
    const contracts::BattleManager*  manager = contracts::BattleManager::Instance();
    const soldier::PlayerController* player  = soldier::deployedPlayer(manager);
    const engine::render::Camera*            camera  = engine::render::Camera::main();
    if (!player || !camera) return;

    // Shots leave from the weapon's aim, which the view's sway and recoil do not move; without
    // a weapon, the camera's look is the aim.
    const soldier::Character* character = player->character.get();
    const auto*               weapon    = character ? dynamic_cast<const soldier::Weapon*>(character->equippedWeapon()) : nullptr;
    const engine::Object*     aimObject = weapon ? weapon->playerCamera.get() : nullptr;
    const engine::Transform&  aim       = aimObject ? aimObject->transform() : camera->transform();
    const engine::Vec3        eye       = aim.position();
    float                     viewYaw, viewPitch;
    headingOf(aim.forward(), viewYaw, viewPitch);
    nlohmann::json line = {{"t", std::round(now * 100.0) / 100.0},
                           {"hp", player->MyHP},
                           {"pos", {round2(eye.x), round2(eye.y), round2(eye.z)}},
                           {"yaw", round2(viewYaw)},
                           {"pitch", round2(viewPitch)}};
    if (weapon) {
        line["weapon"] = weapon->weaponName;
        line["rounds"] = weapon->GetAmmunitionCurrent();
    }

    nlohmann::json enemies = nlohmann::json::array();
    struct Seen {
        float                 distance, turn, tilt;
        const engine::Object* who;
        bool                  clear; ///< Nothing stands between the eye and his chest.
    };
    std::vector<Seen> seen;
    const int side = manager->PlayerRelationship;
    for (const contracts::SoldierVictim* soldier : world.findAll<contracts::SoldierVictim>()) {
        const engine::Object& root = soldier->object();
        if (soldier->Relationship == side || contracts::isDead(root)) continue;
        const engine::Vec3 to       = root.transform().position() + engine::Vec3(0, kChestHeight, 0) - eye;
        const float        distance = glm::length(to);
        // Dropping a zero distance also protects the division that makes the ray's unit direction.
        if (distance > kEnemyReach || distance <= 0) continue;
        float yaw, pitch;
        headingOf(to, yaw, pitch);
        engine::RaycastHit hit;
        // Colliders may sit on child objects, so the hit is compared by its topmost object. A hit
        // on the enemy himself or on the player does not count as blocking. The collider is read
        // only after raycast reports a hit.
        const bool blocked = engine::physics::raycast(eye, to / distance, hit, distance - kChestDepth) &&
                             &hit.collider->transform().root().object() != &root &&
                             &hit.collider->transform().root().object() != &player->object();
        // Tilt needs no wrapping, since both pitches lie between -90 and 90.
        seen.push_back({distance, wrapDegrees(yaw - viewYaw), pitch - viewPitch, &root, !blocked});
    }
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    for (const Seen& s : seen)
        enemies.push_back({{"name", s.who->name()}, {"distance", round2(s.distance)}, {"turn", round2(s.turn)}, {"tilt", round2(s.tilt)},
                           {"clear", s.clear}});
    line["enemies"] = std::move(enemies);
    mOut << line.dump() << '\n';
    // Each line reaches the file at once, and a failed write makes ok() false, which stops later
    // samples.
    mOut.flush();
}

} // namespace app
