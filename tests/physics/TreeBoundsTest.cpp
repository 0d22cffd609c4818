// Colliders given poses or sizes that are not finite, or far beyond the world, at run time stay
// out of Bullet's broadphase and the query trees (whose rebuild after many arrivals would split
// on such bounds and free nodes twice): at most one error names each, and the rest keep working.

#include "PhysicsFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace physics_test {
namespace {

using engine::Object;

class TreeBounds : public PhysicsFixture {
protected:
    /// Enough fixed boxes in one layer's tree that the next sync rebuilds it from the top.
    void fillTree() {
        for (int i = 0; i < 72; ++i) box({float(i % 9) * 3.0f, 0.5f, float(i / 9) * 3.0f}, Vec3(1.0f), 0, nullptr, "Crate");
    }
};

struct BadPose {
    const char*                  what;
    std::function<void(Object&)> spoil;
    bool                         asBody; ///< The spoiled collider rides a dynamic body.
};

TEST_F(TreeBounds, SpoiledCollidersStayOutAndTheRestStillWork) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BadPose cases[] = {
        {"far box", [](Object& o) { o.transform().setPosition({3.4e38f, 0, 0}); }, false},
        {"box at NaN", [nan](Object& o) { o.transform().setPosition({nan, 0, 0}); }, false},
        {"box scaled up", [](Object& o) { o.transform().setLocalScale(Vec3(1e15f)); }, false},
        {"box scaled by NaN", [nan](Object& o) { o.transform().setLocalScale({1, nan, 1}); }, false},
        {"body flung far", [](Object& o) { o.transform().setPosition({0, 1e30f, 0}); }, true},
        {"body at NaN", [nan](Object& o) { o.transform().setPosition({0, nan, 0}); }, true},
        {"body scaled up", [](Object& o) { o.transform().setLocalScale(Vec3(1e20f)); }, true},
    };
    // Spoiled as it arrives, among enough others that the tree is rebuilt from the top, or once settled.
    for (bool onArrival : {true, false})
        for (const auto& c : cases) {
            const std::string name = std::string(c.what) + (onArrival ? " on arrival" : " once settled");
            testing_support::LogCapture log;
            fillTree();
            Object* spoiled = object("Spoiled", {5, 5, 5});
            spoiled->addComponent<engine::BoxCollider>();
            if (c.asBody) body(spoiled);
            if (onArrival) c.spoil(*spoiled);
            steps(1);
            if (!onArrival) c.spoil(*spoiled);
            for (int i = 0; i < 3; ++i) {
                steps(1);
                engine::RaycastHit hit;
                ASSERT_TRUE(physics().raycast({0.2f, 10, 0.2f}, {0, -1, 0}, hit, 20.0f)) << name;
                EXPECT_EQ(hit.collider->object().name(), "Crate") << name;
                EXPECT_EQ(physics().overlapSphere({3, 0.5f, 3}, 0.2f).size(), 1u) << name;
            }
            // One error for each component of the spoiled object that has to be left out.
            int colliderErrors = 0, bodyErrors = 0;
            for (const auto& line : log.lines()) {
                if (line.level != engine::log::Level::Error) continue;
                colliderErrors += line.text.find("BoxCollider on '/Spoiled'") != std::string::npos;
                bodyErrors += line.text.find("Rigidbody on '/Spoiled'") != std::string::npos;
            }
            EXPECT_GE(colliderErrors + bodyErrors, 1) << name << ": an error names the object";
            EXPECT_LE(colliderErrors, 1) << name;
            EXPECT_LE(bodyErrors, 1) << name;
            const std::vector<Object*> roots = world.roots();
            for (Object* o : roots) world.destroy(*o);
            steps(2);
        }
}

} // namespace
} // namespace physics_test
