/*
 * Checks bake settings field by field and describes the first one out of range, with its value,
 * limits and unit.
 */
#include "engine/nav/NavBakeSettings.h"

#include <cmath>
#include <sstream>

namespace engine::nav {

namespace {
// Both ends are allowed. NaN and infinity fail.
bool inRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

std::string outside(const char* field, float value, float lo, float hi, const char* unit) {
    std::ostringstream s;
    s << "nav bake settings: " << field << " is " << value << ", expected " << lo << " to " << hi << ' ' << unit;
    return s.str();
}
} // namespace

std::string validate(const NavBakeSettings& s) {
    constexpr float kMaxAgentSize = 100.0f;
    if (!inRange(s.cellSize, kMinCellSize, kMaxCellSize)) return outside("cellSize", s.cellSize, kMinCellSize, kMaxCellSize, "m");
    if (!inRange(s.cellHeight, kMinCellSize, kMaxCellSize))
        return outside("cellHeight", s.cellHeight, kMinCellSize, kMaxCellSize, "m");
    if (!inRange(s.agentRadius, 0.0f, kMaxAgentSize)) return outside("agentRadius", s.agentRadius, 0.0f, kMaxAgentSize, "m");
    // The agent's least height follows from the cell height: 0.2 m cells need at least 0.6 m. The
    // cell height has to pass its own check first, or this limit would mean nothing.
    const float minHeight = s.cellHeight * float(kMinHeightCells);
    if (!inRange(s.agentHeight, minHeight, kMaxAgentSize))
        return outside("agentHeight", s.agentHeight, minHeight, kMaxAgentSize, "m (3 cell heights at least)");
    // The agent's height, already checked, is the upper limit here: a 2 m agent may climb at most
    // 2 m.
    if (!inRange(s.agentClimb, 0.0f, s.agentHeight)) return outside("agentClimb", s.agentClimb, 0.0f, s.agentHeight, "m");
    if (!inRange(s.agentMaxSlope, 0.0f, kMaxWalkSlope))
        return outside("agentMaxSlope", s.agentMaxSlope, 0.0f, kMaxWalkSlope, "degrees");
    if (!inRange(s.edgeMaxError, 0.0f, 10.0f)) return outside("edgeMaxError", s.edgeMaxError, 0.0f, 10.0f, "cells");
    // Whole numbers need no finite check; they become floats only for the message.
    if (s.tileSize < kMinTileSize || s.tileSize > kMaxTileSize)
        return outside("tileSize", float(s.tileSize), float(kMinTileSize), float(kMaxTileSize), "cells");
    if (s.maxObstacles < 1 || s.maxObstacles > kMaxObstacleCap)
        return outside("maxObstacles", float(s.maxObstacles), 1.0f, float(kMaxObstacleCap), "obstacles");
    // Zero is accepted and there is no upper limit, so this message is written out instead of
    // using outside.
    if (s.threads < 0) return "nav bake settings: threads is " + std::to_string(s.threads) + ", expected 0 or more";
    return {};
}

} // namespace engine::nav
