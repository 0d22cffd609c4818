/*
 * Sorts the colliders of one overlap query into a list of victims, one entry per object. Each
 * collider is first matched against the soldiers already listed, then classified by victimOf, then
 * matched by object again, so a repeat only lowers the stored distance. The list is built without
 * hurting anyone; the caller deals the damage through the receiver pointer each entry carries.
 */
#include "world/BlastVictims.h"

#include "world/IsTree.h"

#include "contracts/AircraftVictim.h"
#include "contracts/PlayerVictim.h"
#include "contracts/SoldierVictim.h"
#include "contracts/TankDamagePart.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <optional>
#include <string>

namespace world {

namespace {

// IsTree appends this to a tree's name when it falls, which keeps fallen trees out of later
// blasts.
constexpr const char* kDeadNamePart = "Die";

bool named(const engine::Object& o, const char* part) { return o.name().find(part) != std::string::npos; }

/// The victim `c` belongs to, by the first kind that fits; none when it belongs to no victim.
std::optional<BlastVictim> victimOf(engine::Collider& c, const BlastReach& reach) {
    engine::Object& own  = c.object();
    engine::Object& root = c.transform().root().object();
    const bool      rootDead = named(root, kDeadNamePart);
    // The layer is read from the collider's own object, but the name and the receiver from the
    // root. A collider that fails here still goes on to the tests below.
    if (own.layer() == reach.soldierLayer && !rootDead)
        if (auto* s = root.getComponent<contracts::SoldierVictim>())
            return BlastVictim{BlastVictimKind::Soldier, root.ref(), 0, s};
    if (root.compareTag("Player") && !rootDead)
        if (auto* p = root.getComponent<contracts::PlayerVictim>())
            return BlastVictim{BlastVictimKind::Player, p->object().ref(), 0, nullptr, p};
    // The receiver sits on the collider's own object here, not on the root.
    if (reach.tankParts && own.layer() == engine::layer::kTankHull && !root.compareTag("Finish"))
        if (auto* t = own.getComponent<contracts::TankDamagePart>()) {
            // Listed by the parent, so several parts under one parent give one entry, and the
            // first part met takes the damage.
            engine::Object* carrier = own.parentObject();
            return BlastVictim{BlastVictimKind::TankPart, (carrier ? *carrier : own).ref(), 0, nullptr, nullptr, t};
        }
    // Taken by the root's component alone, whatever the collider's layer or tag.
    if (auto* a = root.getComponent<contracts::AircraftVictim>())
        return BlastVictim{BlastVictimKind::Aircraft, root.ref(), 0, nullptr, nullptr, nullptr, a};
    if (own.compareTag("IsTree") && !named(own, kDeadNamePart))
        if (auto* t = own.getComponent<IsTree>())
            return BlastVictim{BlastVictimKind::Tree, own.ref(), 0, nullptr, nullptr, nullptr, nullptr, t};
    return std::nullopt;
}

} // namespace

bool isHandGrenade(const std::string& weapon) { return weapon == "F-1" || weapon == "M24"; }

std::vector<BlastVictim> blastVictims(const engine::Vec3& centre, std::span<engine::Collider* const> colliders,
                                      const BlastReach& reach) {
    std::vector<BlastVictim> victims;
    // Listed by object: two soldiers may carry the same name, one soldier many colliders.
    auto listed = [&victims](const engine::Object* key) {
        return std::find_if(victims.begin(), victims.end(), [key](const BlastVictim& v) { return v.object.get() == key; });
    };
    for (engine::Collider* c : colliders) {
        if (!c || c->object().isDestroying()) continue;
        const float distance = engine::math::distance(c->transform().position(), centre);
        // Another hit collider of a soldier already listed: only its distance can matter.
        if (c->object().layer() == reach.soldierLayer)
            if (auto seen = listed(&c->transform().root().object());
                seen != victims.end() && seen->kind == BlastVictimKind::Soldier) {
                // A soldier met at 4 m and then at 2.5 m keeps 2.5.
                seen->distance = std::min(seen->distance, distance);
                continue;
            }
        const std::string& name = c->object().name();
        if (name == "FOV" || name == "Terrain") continue;
        std::optional<BlastVictim> found = victimOf(*c, reach);
        if (!found) continue;
        // Catches repeats of the other kinds, whose key is known only after victimOf has run.
        if (auto seen = listed(found->object.get()); seen != victims.end()) {
            seen->distance = std::min(seen->distance, distance);
            continue;
        }
        // victimOf leaves the distance at 0, so it is filled in here before the entry is stored.
        found->distance = distance;
        victims.push_back(std::move(*found));
    }
    return victims;
}

} // namespace world
