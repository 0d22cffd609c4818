#pragma once
// The farmland battlefield instantiated once per test process, with the names its users rely on.

#include "BattlefieldWorld.h"

#include <array>
#include <stdexcept>
#include <string>

namespace farmland_test {

using battlefield_test::kDown;
using battlefield_test::kOnGround;
using engine::Vec3;

inline constexpr const char* kTemplate = "farmland_world";
inline constexpr const char* kRoot     = "Farmland";
/// Every capture point under Farmland/CapturePoints.
inline const std::array<std::string, 5> kCapturePoints = {"US_Base", "RU_Base", "Point_A", "Point_B", "Point_C"};

/// A world holding the farmland, its navmesh cache in a temporary folder of this test.
class FarmlandWorld : public battlefield_test::BattlefieldWorld {
protected:
    FarmlandWorld() : BattlefieldWorld(kTemplate, "farmland-nav") {}

    /// The capture point `point`, or its child `child` ("SpawnNode_S", "SpawnNode_Tank").
    engine::Object& node(const std::string& point, const std::string& child = "") {
        const std::string path = "CapturePoints/" + point + (child.empty() ? "" : "/" + child);
        engine::Object*   o    = root->findChild(path);
        if (!o) throw std::runtime_error("no object Farmland/" + path);
        return *o;
    }
};

} // namespace farmland_test
