#pragma once
// A weapon's part in the view motions: where it sits in view in each stance and during actions
// (`ItemOffsets`), and how its shots kick the camera and the weapon (`RecoilData`, one set
// each). The values are a content file, content/motion/<id>.json, that the weapon's
// `ItemAnimationData` component names.

#include "soldier/motion/MotionCurves.h"
#include "soldier/motion/MotionType.h"

#include "engine/core/Asset.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <string_view>

namespace soldier {

struct ItemOffsets {
    engine::Vec3 standingLocation{0.0f}, standingRotation{0.0f};
    engine::Vec3 aimingLocation{0.0f}, aimingRotation{0.0f};
    engine::Vec3 runningLocation{0.0f}, runningRotation{0.0f};
    engine::Vec3 crouchingLocation{0.0f}, crouchingRotation{0.0f};
    engine::Vec3 actionLocation{0.0f}, actionRotation{0.0f}; ///< Full offset at "Alpha Action Offset" 1.
};

/// Curves walked by the shot count, standing and aiming.
struct RecoilData {
    float   standingStateMultiplier = 1;
    ACurves standingState;
    float   aimingStateMultiplier = 1;
    ACurves aimingState;
};

struct ItemAnimation {
    ItemOffsets itemOffsets;
    RecoilData  cameraRecoilData, weaponRecoilData;
};

class ItemAnimationData : public engine::Component {
    BOCAGE_COMPONENT(ItemAnimationData)
public:
    engine::AssetRef<ItemAnimation> animation;

    /// Null without an animation file.
    const ItemOffsets* GetItemOffsets() const;
    /// The weapon set for Item motions, the camera set for any other; null without an animation file.
    const RecoilData*  GetRecoilData(MotionType type) const;
};

template <typename V>
void visitFields(ItemOffsets& r, V&& v) {
    v("standingLocation", r.standingLocation);
    v("standingRotation", r.standingRotation);
    v("aimingLocation", r.aimingLocation);
    v("aimingRotation", r.aimingRotation);
    v("runningLocation", r.runningLocation);
    v("runningRotation", r.runningRotation);
    v("crouchingLocation", r.crouchingLocation);
    v("crouchingRotation", r.crouchingRotation);
    v("actionLocation", r.actionLocation);
    v("actionRotation", r.actionRotation);
}
template <typename V>
void visitFields(RecoilData& r, V&& v) {
    v("standingStateMultiplier", r.standingStateMultiplier);
    v("standingState", r.standingState);
    v("aimingStateMultiplier", r.aimingStateMultiplier);
    v("aimingState", r.aimingState);
}
template <typename V>
void visitFields(ItemAnimation& r, V&& v) {
    v("itemOffsets", r.itemOffsets);
    v("cameraRecoilData", r.cameraRecoilData);
    v("weaponRecoilData", r.weaponRecoilData);
}

} // namespace soldier

namespace engine {
/// Item animations load from content/motion/<id>.json.
template <>
struct AssetLoader<soldier::ItemAnimation> {
    static std::shared_ptr<soldier::ItemAnimation> load(std::string_view id, std::string& error);
};
} // namespace engine
