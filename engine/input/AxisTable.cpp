/*
 * Loads named axes from JSON and turns device state into a smoothed value, a raw value and a held
 * flag for each. Parsing checks the definitions and creates one state per axis at the same index.
 * update combines keys, buttons, pad and mouse into those states once per frame, and the query
 * methods just look up a name and read what was stored. Queries made before update therefore see
 * the previous frame.
 */
#include "engine/input/AxisTable.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine::input {

namespace {

using nlohmann::json;

/// Analogue values past this count as a held button.
constexpr float kButtonThreshold = 0.5f;
// The trailing space is part of the prefix, so the rest of the string is the bare button name:
// "gamepad a" leaves "a".
constexpr const char* kPadPrefix = "gamepad ";

[[noreturn]] void fail(const std::string& file, const std::string& axis, const std::string& what) {
    throw ContentError(file + ": axis '" + axis + "': " + what);
}

DigitalSource parseSource(const json& j, const std::string& file, const std::string& axis) {
    if (!j.is_string()) fail(file, axis, "inputs must be names such as \"a\", \"mouse 0\" or \"gamepad a\"");
    std::string   name = j.get<std::string>();
    DigitalSource s;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. Gamepad names are tried first, then mouse buttons, and whatever remains must be a key.
    if (name.rfind(kPadPrefix, 0) == 0) {
        s.kind      = DigitalSource::Kind::Pad;
        s.padButton = gamepadButtonFromName(std::string_view(name).substr(std::string_view(kPadPrefix).size()));
        if (s.padButton == GamepadButton::Count) fail(file, axis, "unknown gamepad button '" + name + "'");
    } else if (int b = mouseButtonFromName(name); b >= 0) {
        s.kind        = DigitalSource::Kind::Mouse;
        s.mouseButton = b;
    } else {
        s.key = keyFromName(name);
        if (s.key == KeyCode::None) fail(file, axis, "unknown key '" + name + "'");
    }
    return s;
}

// Returns the fallback when the field is absent; parseAxis passes the AxisDef default for it. A
// field that is present must be a number of at least 0.
float readFloat(const json& j, const char* field, float fallback, const std::string& file, const std::string& axis) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    if (!it->is_number() || it->get<float>() < 0) fail(file, axis, std::string("\"") + field + "\" must be a number >= 0");
    return it->get<float>();
}

bool readBool(const json& j, const char* field, const std::string& file, const std::string& axis) {
    auto it = j.find(field);
    if (it == j.end()) return false;
    if (!it->is_boolean()) fail(file, axis, std::string("\"") + field + "\" must be true or false");
    return it->get<bool>();
}

AxisDef parseAxis(const json& j, size_t index, const std::string& file) {
    // Errors found before the name is known identify the axis by its place in the list, counted
    // from 1: "#1" is the first.
    std::string label = "#";
    label += std::to_string(index + 1);
    if (!j.is_object()) fail(file, label, "each axis must be an object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        fail(file, label, "missing \"name\"");
    AxisDef d;
    d.name = j["name"].get<std::string>();
    static const char* kFields[] = {"name", "positive", "negative", "gamepadAxis", "mouseAxis",
                                    "gravity", "sensitivity", "deadZone", "snap", "invert"};
    // Unknown fields are refused, so a misspelt "sensitivty" stops the load instead of leaving the
    // default in force. A new field must also be added to kFields.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(kFields), std::end(kFields), [&](const char* f) { return it.key() == f; }) == std::end(kFields))
            fail(file, d.name, "unknown field '" + it.key() + "'");
    // Pairs each field name with the list it fills, so both directions go through the same checks.
    // Either may be absent.
    for (auto [field, list] : {std::pair{"positive", &d.positive}, std::pair{"negative", &d.negative}}) {
        if (!j.contains(field)) continue;
        if (!j[field].is_array()) fail(file, d.name, std::string("\"") + field + "\" must be a list of inputs");
        for (const json& s : j[field]) list->push_back(parseSource(s, file, d.name));
    }
    if (j.contains("gamepadAxis")) {
        // A value that is not a string is turned into Count, so the one check below rejects it
        // along with unknown names.
        d.padAxis = j["gamepadAxis"].is_string() ? gamepadAxisFromName(j["gamepadAxis"].get<std::string>()) : GamepadAxis::Count;
        if (d.padAxis == GamepadAxis::Count) fail(file, d.name, "unknown \"gamepadAxis\" (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
    }
    if (j.contains("mouseAxis")) {
        const json& m = j["mouseAxis"];
        if (m == "x") d.mouseAxis = AxisDef::Mouse::X;
        else if (m == "y") d.mouseAxis = AxisDef::Mouse::Y;
        else if (m == "scroll") d.mouseAxis = AxisDef::Mouse::Scroll;
        else fail(file, d.name, "\"mouseAxis\" must be x, y or scroll");
    }
    d.gravity     = readFloat(j, "gravity", d.gravity, file, d.name);
    d.sensitivity = readFloat(j, "sensitivity", d.sensitivity, file, d.name);
    d.deadZone    = readFloat(j, "deadZone", d.deadZone, file, d.name);
    // applyDeadZone divides by 1 - deadZone, which must stay above 0.
    if (d.deadZone >= 1) fail(file, d.name, "\"deadZone\" must be below 1");
    d.snap   = readBool(j, "snap", file, d.name);
    d.invert = readBool(j, "invert", file, d.name);
    return d;
}

bool anyHeld(const std::vector<DigitalSource>& sources, const DeviceState& s) {
    for (const auto& src : sources)
        if (src.held(s)) return true;
    return false;
}

/// Rescales so the value rises from 0 at the dead zone's edge to 1 at full tilt.
float applyDeadZone(float v, float deadZone) {
    // With a dead zone of 0.19, an input of 0.595 gives 0.405 / 0.81 = 0.5, and -0.595 gives -0.5.
    // Starting from 0 at the edge avoids a jump as the stick leaves the zone.
    float a = std::fabs(v);
    if (a < deadZone) return 0;
    return math::sign(v) * std::min(1.0f, (a - deadZone) / (1 - deadZone));
}

// Takes the connected pad pushed furthest in either direction and keeps its sign; 0 when none is
// connected.
float padValue(const DeviceState& s, GamepadAxis axis) {
    float best = 0;
    for (const auto& pad : s.gamepads)
        if (pad.connected && std::fabs(pad.axis(axis)) > std::fabs(best)) best = pad.axis(axis);
    return best;
}

} // namespace

bool DigitalSource::held(const DeviceState& s) const {
    switch (kind) {
    // A press and release within one frame still counts as held for that frame.
    case Kind::Key: return s.keysHeld.test(size_t(key)) || s.keysPressed.test(size_t(key));
    case Kind::Mouse: return s.mouseHeld.test(size_t(mouseButton)) || s.mousePressed.test(size_t(mouseButton));
    case Kind::Pad:
        for (const auto& pad : s.gamepads)
            if (pad.connected && pad.button(padButton)) return true;
        return false;
    }
    return false;
}

AxisTable AxisTable::parse(const json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("axes") || !doc["axes"].is_array())
        throw ContentError(file + ": expected {\"axes\": [...]}");
    AxisTable t;
    t.mFile = file;
    for (size_t i = 0; i < doc["axes"].size(); ++i) {
        AxisDef d = parseAxis(doc["axes"][i], i, file);
        // Lookup goes by name and stops at the first match, so a second axis with the same name
        // could not be reached.
        for (const auto& other : t.mDefs)
            if (other.name == d.name) fail(file, d.name, "defined twice");
        t.mDefs.push_back(std::move(d));
    }
    // mStates[i] belongs to mDefs[i]; update and find depend on the two lists having equal length
    // and order.
    t.mStates.resize(t.mDefs.size());
    return t;
}

AxisTable AxisTable::load(const std::string& path) { return parse(readJsonFile(path), path); }

// Call once per frame: a second call copies held into wasHeld again and so loses the press and
// release edges.
void AxisTable::update(const DeviceState& s, float dt) {
    for (size_t i = 0; i < mDefs.size(); ++i) {
        const AxisDef& d  = mDefs[i];
        AxisState&     st = mStates[i];
        bool  pos = anyHeld(d.positive, s), neg = anyHeld(d.negative, s);
        // Opposite directions held together cancel to 0, and the axis then falls back at the
        // gravity rate as if released.
        float target = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
        if (target != 0) {
            // A negative product means the value is still on the other side. With snap, going from
            // 0.8 to a target of -1 starts at 0 rather than first working off the 0.8.
            if (d.snap && st.smoothed * target < 0) st.smoothed = 0;
            // The step is a rate times the frame time: sensitivity 3 and a dt of 0.1 allow 0.3 per
            // frame.
            st.smoothed = math::moveTowards(st.smoothed, target, d.sensitivity * dt);
        } else {
            st.smoothed = math::moveTowards(st.smoothed, 0.0f, d.gravity * dt);
        }

        // Pad input skips the smoothing, so it acts in the same frame.
        float pad = d.padAxis != GamepadAxis::Count ? applyDeadZone(padValue(s, d.padAxis), d.deadZone) : 0.0f;
        float mouse = 0;
        switch (d.mouseAxis) {
        // Motion is already an amount per frame, so it is scaled by sensitivity but not by dt.
        case AxisDef::Mouse::X: mouse = s.mouseDelta.x * d.sensitivity; break;
        case AxisDef::Mouse::Y: mouse = s.mouseDelta.y * d.sensitivity; break;
        case AxisDef::Mouse::Scroll: mouse = s.mouseScroll * d.sensitivity; break;
        case AxisDef::Mouse::None: break;
        }
        float analogue = std::fabs(pad) > std::fabs(mouse) ? pad : mouse;
        float sign     = d.invert ? -1.0f : 1.0f;
        // The larger magnitude wins and the two are not added: a pad at 0.4 against keys at -0.7
        // gives -0.7, or 0.7 when inverted. On a tie the digital side is used.
        st.value = sign * (std::fabs(analogue) > std::fabs(st.smoothed) ? analogue : st.smoothed);
        st.raw   = sign * (std::fabs(analogue) > std::fabs(target) ? analogue : target);
        // The old state has to be saved before held is overwritten, as buttonDown and buttonUp
        // compare the two.
        st.wasHeld = st.held;
        // Uses the digital inputs directly and not the smoothed value, so a key counts on the
        // first frame. Mouse motion and the negative inputs play no part. On an inverted axis the
        // pad counts at -0.5 or below.
        st.held    = pos || sign * pad >= kButtonThreshold;
    }
}

int AxisTable::indexOf(std::string_view name) const {
    for (size_t i = 0; i < mDefs.size(); ++i)
        if (mDefs[i].name == name) return int(i);
    return -1;
}

const AxisTable::AxisState* AxisTable::find(std::string_view name) const {
    // Points into mStates, so the result is for immediate reading and not for keeping.
    if (int i = indexOf(name); i >= 0) return &mStates[size_t(i)];
    // insert reports true only the first time a name is added, which limits the log to one line
    // per name even when it is queried each frame. The set is mutable because the queries are
    // const.
    if (mReportedUnknown.insert(std::string(name)).second)
        log::error("input: no axis or button named '" + std::string(name) + "' in " +
                   (mFile.empty() ? std::string("the axes table") : mFile));
    return nullptr;
}

float AxisTable::axis(std::string_view name) const {
    const AxisState* s = find(name);
    return s ? s->value : 0.0f;
}
float AxisTable::axisRaw(std::string_view name) const {
    const AxisState* s = find(name);
    return s ? s->raw : 0.0f;
}
bool AxisTable::button(std::string_view name) const {
    const AxisState* s = find(name);
    return s && s->held;
}
// True from the update that saw the press until the next one. An unknown name gives false here and
// in buttonUp.
bool AxisTable::buttonDown(std::string_view name) const {
    const AxisState* s = find(name);
    return s && s->held && !s->wasHeld;
}
bool AxisTable::buttonUp(std::string_view name) const {
    const AxisState* s = find(name);
    return s && !s->held && s->wasHeld;
}

} // namespace engine::input
