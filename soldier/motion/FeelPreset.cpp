#include "soldier/motion/FeelPreset.h"

#include "engine/anim/Animator.h"

namespace soldier {

std::string motionTypeName(MotionType type) {
    switch (type) {
    case MotionType::Camera: return "Camera";
    case MotionType::Item: return "Item";
    }
    return std::to_string(int32_t(type));
}

const FeelState& Feel::GetState(engine::Animator& arms) const {
    if (arms.getBool("Running")) return running;
    if (arms.getBool("Aim")) return aiming;
    if (arms.getBool("Crouching")) return crouching;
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
