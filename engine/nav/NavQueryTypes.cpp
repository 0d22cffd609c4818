/*
 * Sums the distances between neighbouring corners; fewer than two corners give 0.
 */
#include "engine/nav/NavQueryTypes.h"

#include <glm/geometric.hpp>

namespace engine::nav {

float NavPath::length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

} // namespace engine::nav
