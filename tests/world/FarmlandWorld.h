#pragma once
// The farmland battlefield instantiated once per test process, with the names its users rely on.

#include "support/TempDir.h"

#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace farmland_test {

using engine::Vec3;

inline constexpr const char* kTemplate = "farmland_world";
inline constexpr const char* kRoot     = "Farmland";
/// Every capture point under Farmland/CapturePoints.
inline const std::array<std::string, 5> kCapturePoints = {"US_Base", "RU_Base", "Point_A", "Point_B", "Point_C"};
inline constexpr float kPlayHalfExtent = 900.0f; ///< Squad targets lie within ±900 m on X and Z.
inline constexpr float kProbeHeight    = 500.0f; ///< Ground tests cast down from this height.
inline constexpr float kOnGround       = 0.05f;  ///< Metres a point may sit off the terrain surface.

/// A world holding the farmland, its navmesh cache in a temporary folder of this test.
class FarmlandWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.system<engine::nav::NavigationSystem>().setCacheDirectory(testing_support::freshTempDir("farmland-nav"));
        root = world.instantiate(engine::templateById(kTemplate));
        ASSERT_NE(root, nullptr);
        engine::Object* ground = root->findChild("Terrain");
        ASSERT_NE(ground, nullptr);
        terrain = ground->getComponent<engine::TerrainCollider>();
        ASSERT_NE(terrain, nullptr);
    }

    engine::PhysicsSystem& physics() { return world.system<engine::PhysicsSystem>(); }
    /// The capture point `point`, or its child `child` ("SpawnNode_S", "SpawnNode_Tank").
    engine::Object& node(const std::string& point, const std::string& child = "") {
        const std::string path = "CapturePoints/" + point + (child.empty() ? "" : "/" + child);
        engine::Object*   o    = root->findChild(path);
        if (!o) throw std::runtime_error("no object Farmland/" + path);
        return *o;
    }
    /// Terrain surface height below a world point, metres.
    float groundAt(const Vec3& p) const { return terrain->heightAt(p); }

    engine::World            world;
    engine::Object*          root    = nullptr;
    engine::TerrainCollider* terrain = nullptr;
};

} // namespace farmland_test
