/*
 * Keeps the list of subscribed motions and, once a frame, ticks each active one and folds its
 * weighted offsets into a single pose write.
 */
#include "soldier/motion/MotionApplier.h"

#include "soldier/motion/Motion.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace soldier {

BOCAGE_REGISTER(MotionApplier, engine::Component) { t.setting("applyMode", &MotionApplier::applyMode); }

void MotionApplier::Subscribe(Motion& motion) {
    // A second entry would tick the motion twice a frame and double its share of the sum.
    for (const engine::Ref<Motion>& m : mMotions)
        if (m.get() == &motion) return;
    mMotions.push_back(motion.ref<Motion>());
}

void MotionApplier::Unsubscribe(Motion& motion) {
    // Dead references are swept out along with the leaving motion.
    std::erase_if(mMotions, [&](const engine::Ref<Motion>& m) { return !m || m.get() == &motion; });
}

void MotionApplier::LateUpdate() {
    engine::Vec3 location(0.0f), angles(0.0f);
    for (const engine::Ref<Motion>& ref : mMotions) {
        Motion* motion = ref.get();
        // A disabled motion adds nothing and is not ticked here, so its springs hold their values
        // meanwhile.
        if (!motion || !motion->isActiveAndEnabled()) continue;
        motion->Tick();
        location += motion->GetLocation() * motion->alpha;
        angles += motion->GetEulerAngles() * motion->alpha;
    }
    engine::Transform& pose = transform();
    if (applyMode == ApplyMode::Add) {
        location += pose.localPosition();
        angles += pose.localEulerAngles();
    }
    pose.setLocalPosition(location);
    pose.setLocalEulerAngles(angles);
}

} // namespace soldier
