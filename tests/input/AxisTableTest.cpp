// Named axes: smoothing, dead zones, the strongest input winning, button edges, and clear
// errors for a broken table.

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/input/AxisTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::input::AxisTable;
using engine::input::DeviceState;
using engine::input::GamepadAxis;
using engine::input::GamepadButton;
using engine::input::KeyCode;
using nlohmann::json;

namespace {

// A fixed step keeps the sums simple: a sensitivity of 3 raises an axis by 0.3 an update, and a
// gravity of 2 lowers it by 0.2.
constexpr float kDt = 0.1f;

// Returns a new table on each call, so smoothed values do not leak from one test to the next.
// Horizontal and Vertical share their rates, but only Horizontal has snap, which lets one test
// compare the two ways of reversing.
AxisTable table() {
    return AxisTable::parse(json::parse(R"({"axes": [
        {"name": "Horizontal", "negative": ["a"], "positive": ["d"], "gamepadAxis": "leftx",
         "gravity": 2, "sensitivity": 3, "deadZone": 0.2, "snap": true},
        {"name": "Vertical", "negative": ["s"], "positive": ["w"], "gravity": 2, "sensitivity": 3},
        {"name": "Trigger L", "gamepadAxis": "lefttrigger"},
        {"name": "Fire1", "positive": ["left ctrl", "mouse 0", "gamepad a"]},
        {"name": "Mouse X", "mouseAxis": "x", "sensitivity": 0.1}]})"),
                            "axes.json");
}

TEST(AxisTable, KeysRiseBySensitivityFallByGravityAndSnapOnReversal) {
    AxisTable   axes = table();
    DeviceState s;
    // Frame events are cleared after each update, so a press or release counts as new in one
    // update only, while a held key stays held.
    auto frame = [&](int n = 1) {
        for (int i = 0; i < n; ++i) {
            axes.update(s, kDt);
            s.clearFrameEvents();
        }
    };
    s.pressKey(KeyCode::D);
    frame();
    // One update from rest gives 3 * 0.1 = 0.3. The raw value skips the smoothing and is 1 at
    // once.
    EXPECT_NEAR(axes.axis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(axes.axisRaw("Horizontal"), 1.0f);
    // Five more updates would reach 0.3 + 5 * 0.3 = 1.8, so this also shows the cap.
    frame(5);
    EXPECT_EQ(axes.axis("Horizontal"), 1.0f) << "capped at full";

    s.releaseKey(KeyCode::D);
    frame();
    // The smoothed value falls by 2 * 0.1 to 0.8, while the raw value drops to 0 straight away.
    EXPECT_NEAR(axes.axis("Horizontal"), 0.8f, 1e-5f);
    EXPECT_EQ(axes.axisRaw("Horizontal"), 0.0f);

    s.pressKey(KeyCode::A);
    frame();
    // Without snap this would be 0.8 - 0.3 = 0.5.
    EXPECT_NEAR(axes.axis("Horizontal"), -0.3f, 1e-5f) << "snap: a reversal starts from 0";

    // Vertical has no snap: a reversal first works off the value it has.
    s.pressKey(KeyCode::W);
    // Four updates would add up to 1.2, so the axis is at its cap of 1 before the reversal. The
    // reversal then moves at the sensitivity rate, 1 - 0.3 = 0.7, where gravity would have left
    // 0.8.
    frame(4);
    s.releaseKey(KeyCode::W);
    s.pressKey(KeyCode::S);
    frame();
    EXPECT_NEAR(axes.axis("Vertical"), 0.7f, 1e-5f);
}

TEST(AxisTable, PadValuesAreDeadZonedAndTheStrongestInputWins) {
    AxisTable   axes = table();
    DeviceState s;
    struct Case {
        float stick;
        float expected;
    };
    // Values are rescaled past the dead zone of 0.2, so 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5
    // and a full stick still gives 1. Exactly 0.2 counts as inside.
    const Case cases[] = {{0.1f, 0.0f}, {-0.19f, 0.0f}, {0.6f, 0.5f}, {-1.0f, -1.0f}, {0.2f, 0.0f}};
    for (const auto& c : cases) {
        s.pad(0).axes[size_t(GamepadAxis::LeftX)] = c.stick;
        // One update per case is enough, because stick values are not smoothed; the jump from 0.6
        // to -1 shows at once.
        axes.update(s, kDt);
        EXPECT_NEAR(axes.axis("Horizontal"), c.expected, 1e-5f) << "stick " << c.stick;
    }
    // A key at 0.3 after one frame beats a stick inside its dead zone, and a full stick beats it.
    s.pad(0).axes[size_t(GamepadAxis::LeftX)] = 0.1f;
    s.pressKey(KeyCode::D);
    axes.update(s, kDt);
    EXPECT_NEAR(axes.axis("Horizontal"), 0.3f, 1e-5f);
    s.pad(0).axes[size_t(GamepadAxis::LeftX)] = -1.0f;
    axes.update(s, kDt);
    // D is still held and its smoothed value has climbed to 0.6. The stick wins by size, 1 against
    // 0.6, and keeps its own sign.
    EXPECT_NEAR(axes.axis("Horizontal"), -1.0f, 1e-5f);

    // Mouse movement is scaled by sensitivity alone, 25 * 0.1 = 2.5. It is not multiplied by the
    // time step, nor capped at 1.
    s.mouseDelta = {25, 0};
    axes.update(s, kDt);
    EXPECT_NEAR(axes.axis("Mouse X"), 2.5f, 1e-5f);
}

TEST(AxisTable, ButtonsReportDownHeldAndUpOnceEach) {
    AxisTable   axes = table();
    DeviceState s;
    // The old frame's events are cleared before the change is made. Clearing after it would wipe
    // out a click that begins and ends within the step. The result reads down, held, up.
    auto step = [&](auto&& change) {
        s.clearFrameEvents();
        change();
        axes.update(s, kDt);
        return std::tuple(axes.buttonDown("Fire1"), axes.button("Fire1"), axes.buttonUp("Fire1"));
    };
    using T = std::tuple<bool, bool, bool>;
    EXPECT_EQ(step([&] { s.pad(0).buttons[size_t(GamepadButton::A)] = true; }), T(true, true, false));
    EXPECT_EQ(step([] {}), T(false, true, false));
    EXPECT_EQ(step([&] { s.pad(0).buttons[size_t(GamepadButton::A)] = false; }), T(false, false, true));
    EXPECT_EQ(step([] {}), T(false, false, false));
    // A click inside one frame is seen: down and held this frame, up the next.
    EXPECT_EQ(step([&] { s.pressMouse(0); s.releaseMouse(0); }), T(true, true, false));
    EXPECT_EQ(step([] {}), T(false, false, true));

    // An analogue trigger counts as a button past half way.
    s.pad(0).axes[size_t(GamepadAxis::LeftTrigger)] = 0.4f;
    axes.update(s, kDt);
    EXPECT_FALSE(axes.button("Trigger L"));
    // The trigger was up in the update before, so crossing the half-way mark also gives the
    // button-down edge.
    s.pad(0).axes[size_t(GamepadAxis::LeftTrigger)] = 0.7f;
    axes.update(s, kDt);
    EXPECT_TRUE(axes.buttonDown("Trigger L"));
}

TEST(AxisTable, UnknownNamesReadZeroAndAreReportedOnce) {
    AxisTable axes = table();
    std::vector<std::string> lines;
    // The sink writes to a local vector, so it has to be taken off before that vector goes out of
    // scope.
    engine::log::setSink([&](engine::log::Level, std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(axes.axis("Horizonal"), 0.0f);
    EXPECT_FALSE(axes.button("Horizonal"));
    EXPECT_FALSE(axes.has("Horizonal"));
    engine::log::setSink(nullptr);
    // Three lookups of the same wrong name leave one line. Stopping here also protects lines[0]
    // below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no axis or button named 'Horizonal' in axes.json"), std::string::npos) << lines[0];
}

// An axis without a name is reported by its place, counted from 1, as '#1'. A dead zone of 1 is
// refused because the rescaling divides by 1 minus the dead zone.
TEST(AxisTable, BrokenTablesNameTheFileTheAxisAndTheField) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"axis": []})", "t.json: expected {\"axes\": [...]}"},
        {R"({"axes": [{"positive": ["a"]}]})", "t.json: axis '#1': missing \"name\""},
        {R"({"axes": [{"name": "H", "positive": ["ctrl"]}]})", "t.json: axis 'H': unknown key 'ctrl'"},
        {R"({"axes": [{"name": "H", "positive": ["gamepad z"]}]})", "axis 'H': unknown gamepad button 'gamepad z'"},
        {R"({"axes": [{"name": "H", "gamepadAxis": "left"}]})", "axis 'H': unknown \"gamepadAxis\""},
        {R"({"axes": [{"name": "H", "mouseAxis": "z"}]})", "axis 'H': \"mouseAxis\" must be x, y or scroll"},
        {R"({"axes": [{"name": "H", "gravity": -1}]})", "axis 'H': \"gravity\" must be a number >= 0"},
        {R"({"axes": [{"name": "H", "deadZone": 1}]})", "axis 'H': \"deadZone\" must be below 1"},
        {R"({"axes": [{"name": "H", "sensitivty": 1}]})", "axis 'H': unknown field 'sensitivty'"},
        {R"({"axes": [{"name": "H"}, {"name": "H"}]})", "axis 'H': defined twice"},
    };
    for (const auto& c : cases) {
        try {
            AxisTable::parse(json::parse(c.doc), "t.json");
            // Reached only if the broken table was accepted. The loop goes on, so one run shows
            // every case that fails.
            ADD_FAILURE() << c.doc << " parsed";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// An unknown axis only reads 0 and logs a line, so a control missing from the shipped table would
// not stop anything by itself. This test makes it fail by name.
TEST(AxisTable, ShippedTableHasTheTankControls) {
    AxisTable axes = AxisTable::load(engine::contentPath("input/axes.json"));
    for (const char* name : {"Horizontal", "Vertical", "Horizontal2", "Vertical2", "Trigger L", "Trigger R",
                             "Bumper L", "Bumper R", "Fire1", "Submit", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        EXPECT_TRUE(axes.has(name)) << name;
}

} // namespace
