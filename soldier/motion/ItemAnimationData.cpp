/*
 * Hands out pointers into the loaded animation asset, so both getters own nothing and a result is
 * good only while that asset lives; the loader passes its id on to the shared motion record
 * reader.
 */
#include "soldier/motion/ItemAnimationData.h"

namespace soldier {

BOCAGE_REGISTER(ItemAnimationData, engine::Component) { t.setting("animation", &ItemAnimationData::animation); }

const ItemOffsets* ItemAnimationData::GetItemOffsets() const { return animation ? &animation->itemOffsets : nullptr; }

const RecoilData* ItemAnimationData::GetRecoilData(MotionType type) const {
    if (!animation) return nullptr;
    return type == MotionType::Item ? &animation->weaponRecoilData : &animation->cameraRecoilData;
}

} // namespace soldier

namespace engine {
std::shared_ptr<soldier::ItemAnimation> AssetLoader<soldier::ItemAnimation>::load(std::string_view id, std::string& error) {
    return soldier::loadMotionAsset<soldier::ItemAnimation>(id, error);
}
} // namespace engine
