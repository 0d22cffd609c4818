// Numbers in scenes that no collider, body or transform can use are refused when the scene
// loads, with the file, object and field; those a scene may really hold still load.

#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using nlohmann::json;

namespace {

// Writes small scenes to a temporary file, loads them with buildSceneFile and checks how the
// loader treats extreme numbers. Each scene nests the object under test inside a root named
// 'Holder', which is where the path 'Holder/Thing' in the messages comes from. One test walks a
// table of values that must raise ContentError and leave the world empty; the other loads values
// at or near the limits and reads two of them back. All rows of the table share one scene file and
// one world, so each row must be loaded before the next is written.
class SettingBounds : public testing_support::WorldFixture {
protected:
    std::filesystem::path dir = testing_support::freshTempDir("bocage_setting_bounds");
    // The temporary stream closes at the end of its statement, so the text is complete on disk
    // before the path is returned. The braces around `object` make a one-element array of
    // children.
    std::string writeScene(const json& object) {
        auto path = dir / "scene.json";
        std::ofstream(path) << json{{"objects", {{{"name", "Holder"}, {"children", {object}}}}}}.dump(2);
        return path.string();
    }
};

// nlohmann turns a brace list of string-keyed pairs into an object and other lists into arrays, so
// the inner braces give a component list with one entry.
json withComponent(json component) { return {{"name", "Thing"}, {"components", {std::move(component)}}}; }

struct BadNumber {
    // Tells the rows apart in failure output, since they all use the same file name.
    const char* what;
    json        object;
    const char* expected; ///< Part of the message after the file name.
};

TEST_F(SettingBounds, UnusableNumbersNameFileObjectAndField) {
    // 3.4e38 still fits a float, so it is reported as out of range, while 1e39 is beyond the
    // largest float and is reported as not finite. The wrapping rows would look harmless once cut
    // to 32 bits: 4294967297 is 2^32 + 1 and would become layer 1, 4294967302 would become 6
    // iterations and -4294967295 would become 1. They are refused only if the check sees the wide
    // value before it is narrowed.
    const BadNumber cases[] = {
        {"huge box", withComponent({{"type", "BoxCollider"}, {"size", {1, 1e15, 1}}}),
         "object 'Holder/Thing': field 'BoxCollider.size': value 1e+15 is out of range: expected 0 to 100000"},
        {"negative box", withComponent({{"type", "BoxCollider"}, {"size", {-2147483648.0, 1, 1}}}),
         "field 'BoxCollider.size': value -2.1474836e+09 is out of range"},
        {"box centre beyond floats", withComponent({{"type", "BoxCollider"}, {"center", {0, 1e39, 0}}}),
         "field 'BoxCollider.center': value 1e+39 is not a finite number a float can hold"},
        {"huge sphere", withComponent({{"type", "SphereCollider"}, {"radius", 1e15}}),
         "field 'SphereCollider.radius': value 1e+15 is out of range"},
        {"infinite sphere", withComponent({{"type", "SphereCollider"}, {"radius", "inf"}}),
         "field 'SphereCollider.radius': value inf is out of range"},
        {"negative sphere", withComponent({{"type", "SphereCollider"}, {"radius", -1}}),
         "field 'SphereCollider.radius': value -1 is out of range"},
        {"huge capsule", withComponent({{"type", "CapsuleCollider"}, {"radius", 1e15}}),
         "field 'CapsuleCollider.radius': value 1e+15 is out of range"},
        {"capsule below zero", withComponent({{"type", "CapsuleCollider"}, {"height", -1e20}}),
         "field 'CapsuleCollider.height': value -1e+20 is out of range"},
        {"capsule axis", withComponent({{"type", "CapsuleCollider"}, {"direction", 3}}),
         "field 'CapsuleCollider.direction': value 3 is out of range: expected 0 to 2"},
        {"far position", {{"name", "Thing"}, {"position", {3.4e38, 0, 0}}}, "object 'Holder/Thing': field 'position': value 3.4e+38 is out of range"},
        {"position beyond floats", {{"name", "Thing"}, {"position", {0, 0, 1e300}}}, "field 'position': value 1e+300 is not a finite number"},
        {"huge scale", {{"name", "Thing"}, {"scale", {1e15, 1, 1}}}, "field 'scale': value 1e+15 is out of range"},
        {"endless rotation", {{"name", "Thing"}, {"rotation", {0, 1e20, 0}}}, "field 'rotation': value 1e+20 is out of range"},
        {"wrapping layer", {{"name", "Thing"}, {"layer", 4294967297}}, "field 'layer': value 4294967297 is out of range"},
        {"wrapping int", withComponent({{"type", "Rigidbody"}, {"solverIterations", 4294967302}}),
         "field 'Rigidbody.solverIterations': value 4294967302 is out of range: expected a whole number from -2147483648 to 2147483647"},
        {"wrapping enum number", withComponent({{"type", "Rigidbody"}, {"collisionDetection", -4294967295}}),
         "field 'Rigidbody.collisionDetection': value -4294967295 is out of range"},
        {"mass beyond floats", withComponent({{"type", "Rigidbody"}, {"mass", 1e39}}),
         "field 'Rigidbody.mass': value 1e+39 is not a finite number"},
        {"far centre of mass", withComponent({{"type", "Rigidbody"}, {"centerOfMass", {0, 0, 1e9}}}),
         "field 'Rigidbody.centerOfMass': value 1e+09 is out of range"},
        {"joint limit beyond floats", withComponent({{"type", "HingeJoint"}, {"limits", {{"min", -1e39}}}}),
         "field 'HingeJoint.limits': value -1e+39 is not a finite number"},
        {"huge character", withComponent({{"type", "CharacterController"}, {"radius", 1e15}}),
         "field 'CharacterController.radius': value 1e+15 is out of range"},
    };
    for (const auto& c : cases) {
        const std::string file = writeScene(c.object);
        try {
            // Must throw ContentError: another exception type would escape the loop and end the
            // test, while a normal return is recorded below and the remaining rows still run.
            engine::buildSceneFile(world, file);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const engine::ContentError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find(file), std::string::npos) << c.what << ": " << msg;
            // A substring match, so a row may leave out the object path or the allowed range.
            EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
        }
        // Objects left by one row would stay in the shared world and make later rows fail here
        // too.
        EXPECT_TRUE(world.roots().empty()) << c.what << ": a failed load left objects behind";
    }
}

TEST_F(SettingBounds, LargeButUsableNumbersLoad) {
    // Size 1e5 and 0 are the two ends of the box range, and 2147483647 is the largest 32-bit int.
    // A negative scale loads although a negative box size does not. JSON has no literal for
    // infinity, so drag uses the text "inf", which is refused as a sphere radius.
    const json object = {{"name", "Thing"},
                         {"position", {9.9e5, -1e5, 0}},
                         {"rotation", {720, -90, 0}},
                         {"scale", {-1, 2, 0.5}},
                         {"layer", 31},
                         {"components",
                          {{{"type", "BoxCollider"}, {"size", {1e5, 0, 3}}, {"center", {-1e5, 0, 0}}},
                           {{"type", "Rigidbody"}, {"drag", "inf"}, {"solverIterations", 2147483647}}}}};
    auto roots = engine::buildSceneFile(world, writeScene(object));
    // Thing is a child of Holder, so the scene has a single root.
    ASSERT_EQ(roots.size(), 1u);
    world.adoptLoaded(roots);
    engine::Object* thing = world.find("Holder")->findChild("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->layer(), 31);
    EXPECT_FLOAT_EQ(thing->transform().localPosition().x, 9.9e5f);
}

} // namespace
