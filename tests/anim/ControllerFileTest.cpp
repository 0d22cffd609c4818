// Controller and clip files: the shipped ones load, and every kind of mistake is reported
// with the file and the place in it.

#include "AnimatorTestSupport.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

using nlohmann::json;

// Tests start from one controller that loads and break a single thing in it, so an error can come
// only from that change.
class ControllerFileTest : public testing::AnimationContentTest {
protected:
    /// A small valid controller whose parts the cases break.
    json valid() const {
        // The cases reach into this by position, so the order matters: parameters[0] is the float
        // Speed, states[0] is Idle with the one transition, and states[1] is Shoot, which uses a
        // clip. Moving an entry would make them break something else.
        return {{"parameters", json::array({{{"name", "Speed"}, {"type", "float"}}, {{"name", "Fire"}, {"type", "trigger"}}})},
                {"layers", json::array({{{"name", "Base"},
                                         {"states", json::array({{{"name", "Idle"},
                                                                  {"length", 1},
                                                                  {"transitions", json::array({{{"to", "Shoot"},
                                                                                                {"conditions", json::array({{{"parameter", "Fire"}, {"mode", "if"}}})}}})}},
                                                                 {{"name", "Shoot"}, {"clip", clipId}}})}}})}};
    }
    void SetUp() override {
        // Must come first: it creates the folder and the name prefix that writeClip uses.
        AnimationContentTest::SetUp();
        // The clip has to exist before valid() is called, since Shoot refers to it by id.
        clipId = writeClip("kick", {{"length", 0.5}, {"bones", {{"Hips", {{"rotation", json::array({json::array({0, {10, 0, 0}})})}}}}}});
    }
    // The id as written to disk, with the test's prefix, and not plain "kick".
    std::string clipId;
};

TEST_F(ControllerFileTest, MistakesNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        // A plain function pointer, which works as long as the lambdas capture nothing.
        void (*breakIt)(json&);
        const char* message;
    };
    // Messages give the path down to the broken entry, such as layers[0].states[0].sped. Some
    // cases check only its tail or only the explanation.
    const Case cases[] = {
        {"unknown key", [](json& j) { j["layers"][0]["states"][0]["sped"] = 2; }, "layers[0].states[0].sped: unknown key"},
        {"unknown state", [](json& j) { j["layers"][0]["states"][0]["transitions"][0]["to"] = "Jump"; },
         "layers[0].states[0].transitions[0].to: no state named 'Jump' in this layer"},
        {"unknown parameter", [](json& j) { j["layers"][0]["states"][0]["transitions"][0]["conditions"][0]["parameter"] = "Fier"; },
         "conditions[0].parameter: no parameter named 'Fier'"},
        {"mode for another type", [](json& j) { j["layers"][0]["states"][0]["transitions"][0]["conditions"][0]["mode"] = "greater"; },
         "'greater' does not apply to parameter 'Fire'"},
        {"no way out", [](json& j) { j["layers"][0]["states"][0]["transitions"][0].erase("conditions"); },
         "transitions[0]: a transition needs conditions or an exit time"},
        {"missing clip", [](json& j) { j["layers"][0]["states"][1]["clip"] = "nothing"; }, "nothing.json: cannot be opened"},
        {"length with a clip", [](json& j) { j["layers"][0]["states"][1]["length"] = 3; }, "takes its length and loop from the clip"},
        {"unknown behaviour", [](json& j) { j["layers"][0]["states"][0]["behaviours"] = {"Nobody"}; },
         "behaviours[0]: no state behaviour is registered as 'Nobody'"},
        {"bad parameter type", [](json& j) { j["parameters"][0]["type"] = "double"; }, "parameters[0].type: 'double' is not"},
        {"twice the same state", [](json& j) { j["layers"][0]["states"][1]["name"] = "Idle"; }, "a second state named 'Idle'"},
        {"no layers", [](json& j) { j["layers"] = json::array(); }, "layers: a controller needs at least one layer"},
        {"unknown mask bone", [](json& j) { j["layers"][0]["mask"] = {"Tail"}; }, "mask[0]: 'Tail' is not a bone"},
    };
    for (const Case& c : cases) {
        // A new document for each round, so that one case's damage does not carry over into the
        // next.
        json doc = valid();
        c.breakIt(doc);
        // Every round overwrites the same file, so each load has to read it anew; a result cached
        // under the id would hide the change.
        std::string id = writeController("broken", doc), error;
        EXPECT_FALSE(AssetLoader<AnimatorController>::load(id, error)) << c.what;
        // Also holds for the missing clip: its message names the clip's file, yet the controller
        // that asked for it must be named too.
        EXPECT_NE(error.find(contentPath("animators/" + id + ".json")), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    std::string error, id = writeController("fine", valid());
    // The unbroken document must load. Without this, a mistake in valid() itself could make the
    // cases above fail for the wrong reason.
    EXPECT_TRUE(AssetLoader<AnimatorController>::load(id, error)) << error;
}

// The clip cases cover values as well as structure: a key at time 2 in a clip of length 1, an
// offset with two numbers instead of three, and a looping clip whose first key is at 0.5.
TEST_F(ControllerFileTest, BrokenClipsAndMissingFiles) {
    struct Case {
        json        doc;
        const char* message;
    };
    const Case cases[] = {
        {json{{"length", 0}}, "length: a clip needs a length"},
        {json{{"length", 1}, {"bones", {{"Tail", json::object()}}}}, "bones.Tail: not a bone of the humanoid skeleton"},
        {json{{"length", 1}, {"bones", {{"Head", {{"rotation", json::array({json::array({2, {0, 0, 0}})})}}}}}}, "rotation[0]: time 2"},
        {json{{"length", 1}, {"bones", {{"Head", {{"offset", json::array({json::array({0, {0, 0}})})}}}}}}, "offset[0]: expected [time, [x, y, z]]"},
        {json{{"length", 1}, {"loop", true}, {"bones", {{"Head", {{"rotation", json::array({json::array({0.5, {0, 0, 0}})})}}}}}},
         "first key must be at time 0"},
        {json{{"length", 1}, {"fps", 30}}, "fps: unknown key"},
    };
    for (const Case& c : cases) {
        // Rewrites one file per round, and `error` starts out empty each time, so no text from an
        // earlier case can satisfy the check.
        std::string id = writeClip("bad", c.doc), error;
        EXPECT_FALSE(AssetLoader<AnimationClip>::load(id, error)) << c.doc.dump();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(AssetLoader<AnimatorController>::load("absent", error));
    // Compared as a whole, so the message must hold the path and the reason and nothing else.
    EXPECT_EQ(error, contentPath("animators/absent.json") + ": cannot be opened");
}

// Uses no fixture, so the ids are looked up in the content folder in use.
TEST(ShippedAnimators, SoldierControllerAndItsClipsLoad) {
    std::string error;
    auto        soldier = AssetCache<AnimatorController>::get("soldier", error);
    ASSERT_TRUE(soldier) << error;
    // An ASSERT, because the lookups below use layers 0 and 1.
    ASSERT_EQ(soldier->layers().size(), 2u);
    // findState gives an index, so 0 is a valid answer and only a negative one means the state is
    // missing.
    for (const char* state : {"Idle", "Walk", "Run", "Crouch", "Death"}) EXPECT_GE(soldier->findState(0, state), 0) << state;
    for (const char* state : {"Aim", "Fire", "Reload"}) EXPECT_GE(soldier->findState(1, state), 0) << state;
    // Loads each clip by its own id, so a failure names the clip even if no state uses it.
    for (const char* clip : {"idle", "walk", "run", "crouch", "aim", "fire", "reload", "death"})
        EXPECT_TRUE(AssetCache<AnimationClip>::get(clip, error)) << error;
}

} // namespace
} // namespace engine
