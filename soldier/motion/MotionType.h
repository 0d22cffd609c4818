#pragma once
// What a view motion moves: the camera or the item (the weapon) held in view.

#include "engine/core/NamedEnum.h"

#include <array>
#include <cstdint>
#include <string>

namespace soldier {

enum class MotionType : int32_t { Camera, Item };
constexpr std::array<const char*, 2> enumNames(MotionType) { return {"Camera", "Item"}; }

/// "Camera", "Item", or the number of a value that is neither.
std::string motionTypeName(MotionType type);

} // namespace soldier

namespace engine {
template <>
struct SettingCodec<soldier::MotionType> : NamedEnumCodec<soldier::MotionType> {};
} // namespace engine
