#pragma once
// Vector types shared by every module. Coordinates are left-handed, Y up, Z forward;
// Euler angles are degrees applied Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <initializer_list>

namespace engine {

using Vec2  = glm::vec2;
using Vec3  = glm::vec3;
using Vec4  = glm::vec4;
using Quat  = glm::quat;
using Mat4  = glm::mat4;
using Color = glm::vec4; ///< Linear RGBA, each channel 0..1.

namespace axis {
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
} // namespace axis

inline const Quat kIdentityRotation{1, 0, 0, 0};

} // namespace engine

namespace engine {

/// A set of physics layers 0..31. Scene files give it as a number (the bits) or as a list of layers.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m.bits |= 1u << l;
        return m;
    }
    constexpr bool      contains(int layer) const { return (bits >> layer) & 1u; }
    constexpr LayerMask without(int layer) const { return {bits & ~(1u << layer)}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

} // namespace engine
