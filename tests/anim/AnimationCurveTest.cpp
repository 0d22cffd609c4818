// Animation curves against values worked out from the cubic Hermite formula, the wrap modes
// outside the keys, and the editing of keys.

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/CurveSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

/// p(s) = (2s^3 - 3s^2 + 1) p0 + (s^3 - 2s^2 + s) h m0 + (-2s^3 + 3s^2) p1 + (s^3 - s^2) h m1,
/// with h = t1 - t0 and s = (t - t0) / h: the segment between two keys.
double hermiteReference(double t0, double p0, double m0, double t1, double p1, double m1, double t) {
    const double h = t1 - t0, s = (t - t0) / h;
    return (2 * s * s * s - 3 * s * s + 1) * p0 + (s * s * s - 2 * s * s + s) * h * m0 + (-2 * s * s * s + 3 * s * s) * p1 +
           (s * s * s - s * s) * h * m1;
}

TEST(AnimationCurve, SegmentsFollowTheHermiteFormula) {
    // Worked by hand: flat ends from 0 to 1 give 3s^2 - 2s^3, so 0.15625 at s = 1/4.
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 0.5f);
    // Slope 2 out of (0, 0) and slope -1 into (2, 1): at t = 1, s = 1/2:
    // 0 + (1/8 - 1/2 + 1/2) * 2 * 2 + (1/2) * 1 + (1/8 - 1/4) * 2 * -1 = 0.5 + 0.5 + 0.25 = 1.25.
    const AnimationCurve hump({{0, 0, 0, 2}, {2, 1, -1, 0}});
    EXPECT_FLOAT_EQ(hump.evaluate(1.0f), 1.25f);

    const AnimationCurve three({{-1, 2, 0, -3}, {0.5f, -1, 4, 0.5f}, {3, 5, 1, 0}});
    struct Sample {
        float t;
        int   segment;
    };
    for (Sample s : {Sample{-1, 0}, Sample{-0.6f, 0}, Sample{0.1f, 0}, Sample{0.5f, 1}, Sample{1.2f, 1}, Sample{2.9f, 1}}) {
        const Keyframe& a = three.key(s.segment);
        const Keyframe& b = three.key(s.segment + 1);
        EXPECT_NEAR(three.evaluate(s.t), hermiteReference(a.time, a.value, a.outTangent, b.time, b.value, b.inTangent, s.t), 1e-5)
            << "t = " << s.t;
    }
    EXPECT_FLOAT_EQ(three.evaluate(3), 5);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve c({{1, 0, 0, 1}, {3, 2, 0.5f, 0}});
    auto inside = [&](double t) { return hermiteReference(1, 0, 1, 3, 2, 0.5, t); };
    struct Case {
        WrapMode mode;
        float    before;
        float    after;
        double   expectBefore; ///< Where the time lands inside the keys.
        double   expectAfter;
    };
    const Case cases[] = {
        {WrapMode::Clamp, -4.0f, 9.5f, 0.0, 2.0},
        {WrapMode::Loop, 0.5f, 3.5f, inside(2.5), inside(1.5)},    // 0.5 -> 2.5 and 3.5 -> 1.5 on a 2 s loop
        {WrapMode::PingPong, 0.5f, 3.5f, inside(1.5), inside(2.5)}, // bounces back off each end
        {WrapMode::Loop, -5.5f, 12.25f, inside(2.5), inside(2.25)},
        {WrapMode::PingPong, -5.5f, 12.25f, inside(2.5), inside(1.75)},
    };
    for (const Case& k : cases) {
        c.preWrapMode = c.postWrapMode = k.mode;
        EXPECT_NEAR(c.evaluate(k.before), k.expectBefore, 1e-5) << int(k.mode) << " at " << k.before;
        EXPECT_NEAR(c.evaluate(k.after), k.expectAfter, 1e-5) << int(k.mode) << " at " << k.after;
    }
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueAsAStep) {
    const float          inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({{0, 1, 0, inf}, {1, 4, 0, 0}});
    EXPECT_EQ(step.evaluate(0.99f), 1);
    EXPECT_EQ(step.evaluate(1), 4);
}

TEST(AnimationCurve, KeysStayInTimeOrderWhileEdited) {
    AnimationCurve c;
    EXPECT_EQ(c.evaluate(3), 0) << "no keys";
    EXPECT_EQ(c.addKey(2, 20), 0);
    EXPECT_EQ(c.evaluate(-1), 20) << "one key is a constant";
    EXPECT_EQ(c.addKey(0, 0), 0);
    EXPECT_EQ(c.addKey(1, 10), 1);
    EXPECT_EQ(c.addKey(1, 99), -1) << "a second key at the same time is refused";
    EXPECT_EQ(c.keyCount(), 3);
    EXPECT_EQ(c.moveKey(0, {5, 50, 0, 0}), 2);
    EXPECT_EQ(c.key(0).time, 1);
    c.removeKey(1);
    c.removeKey(7); // out of range: ignored
    ASSERT_EQ(c.keyCount(), 2);
    EXPECT_EQ(c.key(1).value, 50);

    AnimationCurve smooth({{0, 0, 0, 0}, {1, 3, 0, 0}, {3, 1, 0, 0}});
    smooth.smoothTangents();
    EXPECT_FLOAT_EQ(smooth.key(1).inTangent, (1.0f - 0.0f) / 3.0f) << "slope between the neighbours";
    EXPECT_EQ(smooth.key(0).outTangent, 0) << "flat ends on a clamped curve";
}

TEST(CurveSetting, ReadsKeysAndWrapsAndNamesMistakes) {
    using nlohmann::json;
    AnimationCurve c = readCurve(json{{"keys", {{0, 0}, {1, 2, 0.5, 0.5}, {2, 0}}}, {"postWrap", "pingPong"}});
    EXPECT_EQ(c.keyCount(), 3);
    EXPECT_EQ(c.postWrapMode, WrapMode::PingPong);
    EXPECT_FLOAT_EQ(c.key(1).outTangent, 0.5f) << "given tangents are kept";
    EXPECT_FLOAT_EQ(c.key(0).outTangent, 0.0f);
    EXPECT_FLOAT_EQ(readCurve(writeCurve(c)).evaluate(2.7f), c.evaluate(2.7f)) << "written curves read back";

    struct Bad {
        json        j;
        const char* message;
    };
    const Bad bad[] = {
        {json(3), "expected a curve"},
        {json{{"keys", {{0, 0}}}, {"wrap", "loop"}}, "unknown curve field 'wrap'"},
        {json{{"keys", {{0, 0}}}, {"preWrap", "bounce"}}, "preWrap: expected"},
        {json{{0, 0}, {0, 1}}, "key 1: times must increase"},
        {json{{0, 0, 1}}, "key 0: expected [time, value]"},
    };
    for (const Bad& b : bad) {
        try {
            readCurve(b.j);
            ADD_FAILURE() << b.j.dump() << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine
