#pragma once
// Compares vectors component by component, printing both when they differ.

#include "engine/core/Types.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace core_test {

inline void expectNear(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << ","
                                                        << b.y << "," << b.z << ")";
}

} // namespace core_test
