#pragma once
// The battle's event log: one JSON object per line with the game time `t`, the `frame` and a
// `type`. Components add events; with no log file open, emitting costs almost nothing.

#include "engine/core/Types.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine::events {

/// Opens FILE for writing; returns false when it cannot.
bool open(const std::string& path);
void close();
bool enabled();
/// Listeners see every event (the runner prints the kill feed from them); return an id to remove.
int  addListener(std::function<void(const nlohmann::json&)> listener);
void removeListener(int id);

/// Appends {"t", "frame", "type", fields...}.
void emit(std::string_view type, nlohmann::json fields = nlohmann::json::object());

/// A position as an event field: [x, y, z] in metres.
inline nlohmann::json point(const Vec3& v) { return {v.x, v.y, v.z}; }

} // namespace engine::events
