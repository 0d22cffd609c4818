#pragma once
// Which pairs of layers collide. Every pair collides until a rule says otherwise; rules are
// applied in order, so a later rule overrides an earlier one for the same pair.

#include "engine/physics/Layers.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// One step of a layer rule list: make layers `a` and `b` ignore (or again collide with) each other.
struct LayerRule {
    int  a      = 0;
    int  b      = 0;
    bool ignore = true;
};

class CollisionMatrix {
public:
    CollisionMatrix();

    /// Sets whether layers `a` and `b` (0..31) ignore each other; out-of-range layers are ignored.
    void setIgnored(int a, int b, bool ignore = true);
    bool ignored(int a, int b) const { return !collides(a, b); }
    bool collides(int a, int b) const { return (mRows[unsigned(a) & 31] >> (unsigned(b) & 31)) & 1u; }
    /// The layers that layer `a` collides with.
    LayerMask collidingWith(int a) const { return {mRows[unsigned(a) & 31]}; }
    /// Applies the rules in order.
    void apply(const std::vector<LayerRule>& rules);
    /// Every pair collides again.
    void reset();

private:
    std::array<uint32_t, layer::kCount> mRows;
};

/// Reads a rule list from JSON: an array whose entries are [a, b] (ignore) or [a, b, ignore].
/// Throws ContentError naming `source`, the entry and what is wrong with it.
std::vector<LayerRule> parseLayerRules(const nlohmann::json& rules, const std::string& source);

} // namespace engine
