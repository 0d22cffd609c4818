/*
 * Builds action maps from JSON and drives their actions each frame. Parsing walks down from maps
 * to actions to bindings to control paths, and the first error throws, so no partly built set is
 * returned. Each level extends the location text that the error message starts with. In a frame,
 * update settles on one value per action, from a disabled map, an override or the strongest
 * binding, and hands it to Action::update. Lookups are linear searches that return pointers into
 * the set, or null.
 */
#include "engine/input/ActionSet.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <cmath>

namespace engine::input {

namespace {

using nlohmann::json;

// Being noreturn, it lets parseType end on a call to it without a return value. `where` grows on
// the way down, for example "actions.json: map 'Tank': action 'Fire': binding 2".
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ContentError(where + ": " + what); }

Control parseNamedControl(const json& j, const char* field, const std::string& where) {
    // The contains test has to come first, because operator[] on a const json object requires the
    // key to exist.
    if (!j.contains(field) || !j[field].is_string()) fail(where, std::string("the composite needs \"") + field + "\": a control path");
    return parseControl(j[field].get<std::string>(), where);
}

Binding parseBinding(const json& j, const std::string& where) {
    Binding b;
    // A bare string is shorthand for an object with only "path"; both give a Single binding, the
    // default kind.
    if (j.is_string()) {
        b.control = parseControl(j.get<std::string>(), where);
        return b;
    }
    if (!j.is_object()) fail(where, "a binding is a control path or an object");
    // "path" is looked at before "composite", so an object holding both becomes a Single binding
    // and its composite is ignored.
    if (j.contains("path")) {
        if (!j["path"].is_string()) fail(where, "\"path\" must be a control path");
        b.control = parseControl(j["path"].get<std::string>(), where);
        return b;
    }
    // A missing "composite" reads as an empty string and ends in the failing branch below.
    std::string composite = j.value("composite", "");
    if (composite == "2DVector") {
        b.kind  = Binding::Kind::Vector2D;
        b.up    = parseNamedControl(j, "up", where);
        b.down  = parseNamedControl(j, "down", where);
        b.left  = parseNamedControl(j, "left", where);
        b.right = parseNamedControl(j, "right", where);
    } else if (composite == "1DAxis") {
        b.kind     = Binding::Kind::Axis1D;
        b.negative = parseNamedControl(j, "negative", where);
        b.positive = parseNamedControl(j, "positive", where);
    } else {
        fail(where, "a binding needs \"path\" or \"composite\": \"2DVector\" or \"1DAxis\"");
    }
    return b;
}

ActionType parseType(const json& j, const std::string& where) {
    // An action without a "type" is a button.
    std::string t = j.value("type", "button");
    if (t == "button") return ActionType::Button;
    if (t == "value") return ActionType::Value;
    if (t == "vector2") return ActionType::Vector2;
    fail(where, "\"type\" must be button, value or vector2, not '" + t + "'");
}

} // namespace

Control parseControl(std::string_view path, const std::string& where) {
    // Splits at the first colon only, so any later colon stays part of the name.
    size_t colon = path.find(':');
    if (colon == std::string_view::npos) fail(where, "control '" + std::string(path) + "' needs a device: key:, mouse:, gamepad:, axis:, button: or screen:");
    std::string_view device = path.substr(0, colon), name = path.substr(colon + 1);
    Control c;
    // Always throws through fail, so no branch that calls it goes on to return a half-filled
    // Control.
    auto unknown = [&]() { fail(where, "unknown control '" + std::string(path) + "'"); };
    if (device == "key") {
        // The kind is not set here because a new Control is already a Key.
        c.key = keyFromName(name);
        if (c.key == KeyCode::None) unknown();
    } else if (device == "mouse") {
        if (name == "left" || name == "right" || name == "middle") {
            c.kind  = Control::Kind::MouseButton;
            // This number is the bit that Control::read tests in mouseHeld and mousePressed.
            c.index = name == "left" ? 0 : name == "right" ? 1 : 2;
        } else if (name == "delta") c.kind = Control::Kind::MouseDelta;
        else if (name == "position") c.kind = Control::Kind::MousePosition;
        else if (name == "scroll") c.kind = Control::Kind::MouseScroll;
        else unknown();
    } else if (device == "gamepad") {
        // Stick names are tried first, then buttons, then single axes; Count from a lookup means
        // no match and passes the name on to the next test.
        if (name == "leftStick" || name == "rightStick") {
            c.kind  = Control::Kind::PadStick;
            c.index = name == "leftStick" ? 0 : 1;
        } else if (GamepadButton b = gamepadButtonFromName(name); b != GamepadButton::Count) {
            c.kind      = Control::Kind::PadButton;
            c.padButton = b;
        } else if (GamepadAxis a = gamepadAxisFromName(name); a != GamepadAxis::Count) {
            c.kind    = Control::Kind::PadAxis;
            c.padAxis = a;
        } else unknown();
    } else if (device == "axis" || device == "button") {
        // Only an empty name can be rejected here, as neither the axes table nor the on-screen
        // controls are at hand; the name is looked up at each read.
        if (name.empty()) unknown();
        c.kind = device == "axis" ? Control::Kind::TableAxis : Control::Kind::TableButton;
        c.name = std::string(name);
    } else if (device == "screen") {
        if (name.empty()) unknown();
        c.kind = Control::Kind::Screen;
        c.name = std::string(name);
    } else {
        unknown();
    }
    return c;
}

ActionSet ActionSet::parse(const json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("maps") || !doc["maps"].is_array()) fail(file, "expected {\"maps\": [...]}");
    ActionSet set;
    for (const json& m : doc["maps"]) {
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) fail(file, "every map needs a \"name\"");
        ActionMap map;
        map.name = m["name"].get<std::string>();
        std::string mapWhere = file + ": map '" + map.name + "'";
        // Names must be unique because map() and find() stop at the first match, which would leave
        // a second map of the same name out of reach.
        if (set.map(map.name)) fail(mapWhere, "defined twice");
        if (m.contains("mouseNeedsCapture")) {
            if (!m["mouseNeedsCapture"].is_boolean()) fail(mapWhere, "\"mouseNeedsCapture\" must be true or false");
            map.mouseNeedsCapture = m["mouseNeedsCapture"].get<bool>();
        }
        if (!m.contains("actions") || !m["actions"].is_array()) fail(mapWhere, "needs \"actions\": [...]");
        for (const json& a : m["actions"]) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) fail(mapWhere, "every action needs a \"name\"");
            std::string name  = a["name"].get<std::string>();
            std::string where = mapWhere + ": action '" + name + "'";
            for (const auto& other : map.actions)
                if (other->name() == name) fail(where, "defined twice");
            ActionType type = parseType(a, where);
            std::vector<Binding> bindings;
            // Bindings are optional: an action without them reads 0 unless an override supplies a
            // value.
            if (a.contains("bindings")) {
                if (!a["bindings"].is_array()) fail(where, "\"bindings\" must be a list");
                for (size_t i = 0; i < a["bindings"].size(); ++i)
                    bindings.push_back(parseBinding(a["bindings"][i], where + ": binding " + std::to_string(i + 1)));
            }
            // Each Action is allocated on its own, so its address stays the same when the vectors
            // grow or the map is moved into the set.
            map.actions.push_back(std::make_unique<Action>(map.name, name, type, std::move(bindings)));
        }
        set.mMaps.push_back(std::move(map));
    }
    return set;
}

ActionSet ActionSet::load(const std::string& path) { return parse(readJsonFile(path), path); }

// `axes` should already be advanced for this frame, since axis and button bindings read the state
// it holds.
void ActionSet::update(const DeviceState& state, const AxisTable& axes, bool cursorCaptured) {
    for (auto& map : mMaps) {
        const bool mouseIgnored = map.mouseNeedsCapture && !cursorCaptured;
        for (auto& action : map.actions) {
            Vec2 value(0.0f);
            auto over = state.actionOverrides.end();
            if (!state.actionOverrides.empty()) {
                // The key with the map name, such as "Tank/Fire", beats the bare "Fire", which
                // applies to that action name in every map lacking its own entry.
                over = state.actionOverrides.find(map.name + "/" + action->name());
                if (over == state.actionOverrides.end()) over = state.actionOverrides.find(action->name());
            }
            // A disabled map beats an override. The zero still goes through update below, so an
            // action held at that moment is cancelled instead of staying pressed.
            if (!map.enabled) value = Vec2(0.0f);
            else if (over != state.actionOverrides.end()) value = over->second.value;
            else {
                // The strongest binding wins, so a stick and keys can share an action.
                float best = -1;
                // Starting from -1 means the first binding read is taken even at 0, and a tie
                // keeps the earlier one. With keys at length 1 and a stick at 0.5, the keys supply
                // the whole value; nothing is summed.
                for (const Binding& b : action->bindings()) {
                    // One mouse button, motion or wheel part rules out a whole composite. A mouse
                    // position binding is still read, as isMouseAction does not count it.
                    if (mouseIgnored && b.usesMouseActions()) continue;
                    Vec2  v = b.read(state, axes);
                    float m = action->type() == ActionType::Vector2 ? glm::length(v) : std::fabs(v.x);
                    if (m > best) { best = m; value = v; }
                }
            }
            action->update(value);
        }
    }
}

// With a slash, only maps named by the part before it are searched. A bare name takes the first
// match in file order, whether or not that map is enabled.
Action* ActionSet::find(std::string_view path) const {
    size_t slash = path.find('/');
    for (const auto& map : mMaps) {
        if (slash != std::string_view::npos && map.name != path.substr(0, slash)) continue;
        std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        for (const auto& a : map.actions)
            if (a->name() == name) return a.get();
    }
    return nullptr;
}

// The pointer refers to an element of mMaps, so it is good only while that vector is not changed;
// parse merely tests it for null before adding the next map.
ActionMap* ActionSet::map(std::string_view name) {
    for (auto& m : mMaps)
        if (m.name == name) return &m;
    return nullptr;
}

} // namespace engine::input
