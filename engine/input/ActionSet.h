#pragma once
// Action maps as data (content/input/actions.json): named groups of actions, each bound to
// controls, that can be switched on and off together.
//
//   {"maps": [{"name": "Tank", "actions": [
//       {"name": "Move", "type": "vector2", "bindings": [
//           {"composite": "2DVector", "up": "key:w", "down": "key:s", "left": "key:a", "right": "key:d"},
//           "gamepad:leftStick"]},
//       {"name": "Fire", "type": "button", "bindings": ["key:space", "gamepad:righttrigger"]},
//       {"name": "Traverse", "type": "value", "bindings": [
//           {"composite": "1DAxis", "negative": "key:q", "positive": "key:e"}]}]}]}

#include "engine/input/Action.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

struct ActionMap {
    std::string                          name;
    bool                                 enabled = true; ///< Off: its actions read 0 and so cancel.
    /// Its mouse buttons, motion and wheel act only while the cursor is captured; a free cursor
    /// is a pointer for on-screen controls, so clicking one neither fires nor turns the view.
    bool                                 mouseNeedsCapture = false;
    std::vector<std::unique_ptr<Action>> actions;
};

class ActionSet {
public:
    /// Parses action maps; throws ContentError naming `file`, the map, the action and the binding.
    static ActionSet parse(const nlohmann::json& doc, const std::string& file);
    /// Reads content/input/actions.json or another file; throws ContentError.
    static ActionSet load(const std::string& path);

    /// Reads every action's bindings (or its override) and advances its phase.
    void update(const DeviceState& state, const AxisTable& axes, bool cursorCaptured);

    /// By "Map/Action", or the first action with that name in any map; null when none.
    Action*    find(std::string_view path) const;
    ActionMap* map(std::string_view name);
    const std::vector<ActionMap>& maps() const { return mMaps; }

private:
    std::vector<ActionMap> mMaps;
};

/// Parses one control path ("key:w", "gamepad:leftStick"); throws ContentError with `where`.
Control parseControl(std::string_view path, const std::string& where);

} // namespace engine::input
