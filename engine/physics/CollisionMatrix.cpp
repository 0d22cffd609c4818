/*
 * Keeps one 32-bit row per layer, in which bit b of row a says whether a and b collide. The
 * constructor and reset() set every bit, and rules then clear or set bits in list order.
 * parseLayerRules() just builds the list from JSON; apply() is what changes a matrix.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/core/LoadContext.h"

#include <nlohmann/json.hpp>

namespace engine {

CollisionMatrix::CollisionMatrix() { reset(); }

void CollisionMatrix::reset() { mRows.fill(0xFFFFFFFFu); }

void CollisionMatrix::setIgnored(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= layer::kCount || b >= layer::kCount) return;
    if (ignore) {
        // Both rows change so that the answer doesn't depend on argument order: ignoring 3 and 5
        // clears bit 5 of row 3 and bit 3 of row 5.
        mRows[a] &= ~(1u << b);
        mRows[b] &= ~(1u << a);
    } else {
        mRows[a] |= 1u << b;
        mRows[b] |= 1u << a;
    }
}

void CollisionMatrix::apply(const std::vector<LayerRule>& rules) {
    for (const LayerRule& r : rules) setIgnored(r.a, r.b, r.ignore);
}

std::vector<LayerRule> parseLayerRules(const nlohmann::json& rules, const std::string& source) {
    if (!rules.is_array()) throw ContentError(source + ": layer rules must be an array");
    std::vector<LayerRule> out;
    for (size_t i = 0; i < rules.size(); ++i) {
        const auto& r     = rules[i];
        std::string where = source + ": layer rule " + std::to_string(i);
        if (!r.is_array() || r.size() < 2 || r.size() > 3) throw ContentError(where + ": expected [a, b] or [a, b, ignore]");
        for (int k = 0; k < 2; ++k)
            if (!r[k].is_number_integer() || r[k].get<int64_t>() < 0 || r[k].get<int64_t>() >= layer::kCount)
                throw ContentError(where + ": layer " + r[k].dump() + " is not 0..31");
        if (r.size() == 3 && !r[2].is_boolean()) throw ContentError(where + ": ignore must be true or false");
        // Two entries mean ignore: [3, 5] ignores the pair, [3, 5, false] makes it collide again.
        out.push_back({r[0].get<int>(), r[1].get<int>(), r.size() == 3 ? r[2].get<bool>() : true});
    }
    return out;
}

} // namespace engine
