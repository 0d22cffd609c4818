// The view motions' data as content gives it: curve triples, the feel preset's records read
// from JSON with errors that name the field, and the shipped preset and weapon files.

#include "soldier/motion/FeelPreset.h"
#include "soldier/motion/ItemAnimationData.h"

#include "engine/core/Asset.h"
#include "engine/render/AssetFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace soldier_motion_test {
namespace {

TEST(MotionData, ACurveTripleNeedsExactlyThreeCurves) {
    // Runs from 0 at time 0 to 2 at time 1, so each axis reads 1 at the halfway point.
    const engine::AnimationCurve rising = engine::AnimationCurve::linear(0, 0, 1, 2);
    EXPECT_EQ(soldier::evaluateCurves({rising, rising, rising}, 0.5f), engine::Vec3(1, 1, 1));
    // None, too few and too many: a wrong count gives a zero vector, not a partial result from the
    // curves that are there.
    for (size_t count : {0u, 2u, 4u}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(soldier::evaluateCurves(soldier::CurveTriple(count, rising), 0.5f), engine::Vec3(0.0f));
    }
}

TEST(MotionData, APresetReadsItsNestedFieldsAndNamesTheOneThatIsWrong) {
    engine::render::AssetFileContext ctx("feel.json");
    soldier::FeelPreset              preset;
    engine::SettingCodec<soldier::FeelPreset>::read(
        nlohmann::json::parse(R"({"itemFeel": {"aiming": {"swayData": {"springSettings": {"damping": 20},
                                  "look": {"horizontal": {"locationCurves": [[[0, 0], [1, 2]], [[0, 1]], [[0, 0]]]}}}}}})"),
        preset, ctx);
    const soldier::SwayData& sway = preset.itemFeel.aiming.swayData;
    EXPECT_EQ(sway.springSettings.damping, 20);
    EXPECT_EQ(sway.springSettings.stiffness, 150) << "fields left out keep their defaults";
    // Each inner list is one axis, made of [time, value] keys. At time 1 the first has reached 2,
    // while the single-key curves hold their 1 and 0.
    EXPECT_EQ(soldier::evaluateCurves(sway.look.horizontal.locationCurves, 1), engine::Vec3(2, 1, 0));

    struct Case {
        const char* json;
        const char* error;
    };
    // The path names the object being read when the fault was found: an unknown key is reported
    // against the object that holds it, and a zero mass against its spring. A vector with two
    // numbers is reported at the vector's own field.
    const Case cases[] = {
        {R"({"cameraFeel": {"standing": {"swayData": {"look": {"horizontal": {"locationCurve": []}}}}}})",
         "field 'cameraFeel.standing.swayData.look.horizontal': unknown field 'locationCurve'"},
        {R"({"itemFeel": {"running": {"landingCurves": {"locationSpring": {"mass": 0}}}}})",
         "field 'itemFeel.running.landingCurves.locationSpring': a spring's mass must be above 0"},
        {R"({"itemFeel": {"crouching": {"offset": {"offsetLocation": [0, 1]}}}})", "field 'itemFeel.crouching.offset.offsetLocation'"},
        {R"({"itemFeel": []})", "field 'itemFeel': expected an object of named fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        soldier::FeelPreset bad;
        try {
            engine::SettingCodec<soldier::FeelPreset>::read(nlohmann::json::parse(c.json), bad, ctx);
            // Reached when the read did not throw; without it, a bad preset that was accepted
            // would pass unnoticed.
            ADD_FAILURE() << "read without an error";
        } catch (const engine::ContentError& e) {
            // A substring search, so the message may say more after the expected text, but the
            // file name must come directly before the field.
            EXPECT_NE(std::string(e.what()).find(std::string("feel.json: ") + c.error), std::string::npos) << e.what();
        }
    }
}

TEST(MotionData, AMissingMotionFileIsAnErrorNamingIt) {
    std::string error;
    // A failed load is reported by a null result and the error text, not by an exception.
    EXPECT_EQ(engine::AssetCache<soldier::ItemAnimation>::get("item_no_such_weapon", error), nullptr);
    EXPECT_NE(error.find("motion/item_no_such_weapon.json"), std::string::npos) << error;
    // An id that climbs out of its folder is rejected as an id, with a different message from that
    // of a missing file.
    EXPECT_EQ(engine::AssetCache<soldier::FeelPreset>::get("../feel", error), nullptr);
    EXPECT_NE(error.find("not a valid motion asset id"), std::string::npos) << error;
}

} // namespace
} // namespace soldier_motion_test
