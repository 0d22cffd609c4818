#pragma once
// A battlefield template instantiated into a real world for a test, with its terrain, and the
// ground check every battlefield must pass: a ray cast down anywhere squads are sent finds the
// terrain at its height.

#include "support/TempDir.h"

#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace battlefield_test {

using engine::Vec3;

inline constexpr float kPlayHalfExtent = 900.0f; ///< Squad targets lie within ±900 m on X and Z.
inline constexpr float kProbeHeight    = 500.0f; ///< Ground tests cast down from this height.
inline constexpr float kGridStep       = 20.0f;  ///< Metres between ground tests, corners included.
inline constexpr float kOnGround       = 0.05f;  ///< Metres a point may sit off the surface it stands on.
inline constexpr int   kObjectBudget   = 4000;   ///< Objects a whole battlefield may take, for load and frame time.
inline constexpr float kSnap           = 1.0f;   ///< Metres a spawn node may lie from the navmesh.
inline constexpr float kArrival        = 1.0f;   ///< Metres a path may end short of its goal.

/// Calls `visit` for `o` and every object below it.
inline void forEachObject(engine::Object& o, const std::function<void(engine::Object&)>& visit) {
    visit(o);
    for (engine::Transform* child : o.transform().children()) forEachObject(child->object(), visit);
}
inline const Vec3      kDown(0, -1, 0);

/// A world holding the battlefield template `templateId`, its navmesh cache in a temporary
/// folder of this test.
class BattlefieldWorld : public ::testing::Test {
protected:
    BattlefieldWorld(std::string templateId, std::string cacheName)
        : mTemplate(std::move(templateId)), mCacheName(std::move(cacheName)) {}

    void SetUp() override {
        world.system<engine::nav::NavigationSystem>().setCacheDirectory(testing_support::freshTempDir(mCacheName));
        root = world.instantiate(engine::templateById(mTemplate));
        ASSERT_NE(root, nullptr);
        engine::Object* ground = root->findChild("Terrain");
        ASSERT_NE(ground, nullptr);
        terrain = ground->getComponent<engine::TerrainCollider>();
        ASSERT_NE(terrain, nullptr);
    }

    engine::PhysicsSystem& physics() { return world.system<engine::PhysicsSystem>(); }
    /// Terrain surface height below a world point, metres.
    float groundAt(const Vec3& p) const { return terrain->heightAt(p); }

    /// Casts down from probe height on a grid over the play area: something is hit, nothing
    /// below the ground, and the terrain itself is on the ray at its height (scenery, or a
    /// bridge, may be hit first).
    void expectGroundEverywhereSquadsAreSent() {
        const int steps  = int(std::lround(2 * kPlayHalfExtent / kGridStep));
        int       missed = 0;
        for (int i = 0; i <= steps; ++i)
            for (int k = 0; k <= steps; ++k) {
                const Vec3 start(-kPlayHalfExtent + float(i) * kGridStep, kProbeHeight, -kPlayHalfExtent + float(k) * kGridStep);
                engine::RaycastHit first;
                if (!physics().raycast(start, kDown, first)) {
                    ADD_FAILURE() << "nothing below " << start.x << ", " << start.z;
                    if (++missed > 10) return;
                    continue;
                }
                const float ground = groundAt(start);
                ASSERT_LT(ground, kProbeHeight);
                ASSERT_GE(first.point.y, ground - kOnGround) << "hit below the ground at " << start.x << ", " << start.z;
                bool terrainHit = false;
                for (const engine::RaycastHit& h : physics().raycastAll(start, kDown))
                    terrainHit = terrainHit || (h.collider == terrain && std::abs(h.point.y - ground) < kOnGround);
                ASSERT_TRUE(terrainHit) << "no terrain at " << start.x << ", " << start.z;
            }
    }

    engine::World            world;
    engine::Object*          root    = nullptr;
    engine::TerrainCollider* terrain = nullptr;

private:
    std::string mTemplate, mCacheName;
};

} // namespace battlefield_test
