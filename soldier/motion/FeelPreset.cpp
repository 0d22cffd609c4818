/*
 * Selects the feel values for a view motion in two steps: GetFeel takes the camera or item part of
 * a preset, then GetState takes the stance the arms animator shows. Both return parts of the
 * preset itself, not copies, so the results are valid only while the preset lives.
 */
#include "soldier/motion/FeelPreset.h"

#include "engine/anim/Animator.h"

namespace soldier {

const int StanceParameters::kRunning           = engine::Animator::stringToHash("Running");
const int StanceParameters::kAim               = engine::Animator::stringToHash("Aim");
const int StanceParameters::kCrouching         = engine::Animator::stringToHash("Crouching");
const int StanceParameters::kAlphaActionOffset = engine::Animator::stringToHash("Alpha Action Offset");

std::string motionTypeName(MotionType type) {
    switch (type) {
    case MotionType::Camera: return "Camera";
    case MotionType::Item: return "Item";
    }
    // A value outside the enum is named by its number, so 7 becomes "7".
    return std::to_string(int32_t(type));
}

const FeelState& Feel::GetState(engine::Animator& arms) const {
    // The order of the tests settles overlaps: with both Running and Aim set, the running state is
    // used.
    if (arms.getBool(StanceParameters::kRunning)) return running;
    if (arms.getBool(StanceParameters::kAim)) return aiming;
    if (arms.getBool(StanceParameters::kCrouching)) return crouching;
    return standing;
}

const Feel* FeelPreset::GetFeel(MotionType type) const {
    switch (type) {
    case MotionType::Camera: return &cameraFeel;
    case MotionType::Item: return &itemFeel;
    }
    return nullptr;
}

} // namespace soldier

namespace engine {
std::shared_ptr<soldier::FeelPreset> AssetLoader<soldier::FeelPreset>::load(std::string_view id, std::string& error) {
    return soldier::loadMotionAsset<soldier::FeelPreset>(id, error);
}
} // namespace engine
