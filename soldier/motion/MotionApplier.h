#pragma once
// Writes the sum of its motions into its object's local pose in the last frame call, after the
// soldier, his look and his weapon have moved: the location is the sum of each motion's location
// times its alpha, the rotation the same sum of Euler angles. Override sets the local pose to
// the sums, so its holder should be moved by nothing else; Add adds them to the pose the holder
// has, for a holder that something else sets afresh every frame.

#include "engine/core/ComponentType.h"
#include "engine/core/NamedEnum.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <vector>

namespace soldier {

class Motion;

enum class ApplyMode : uint8_t { Override, Add };
constexpr std::array<const char*, 2> enumNames(ApplyMode) { return {"Override", "Add"}; }

class MotionApplier : public engine::Component {
    BOCAGE_COMPONENT(MotionApplier)
public:
    ApplyMode applyMode = ApplyMode::Override;

    void LateUpdate() override;

    /// Adds `motion` once; motions subscribe when they wake.
    void Subscribe(Motion& motion);
    void Unsubscribe(Motion& motion);
    const std::vector<engine::Ref<Motion>>& motions() const { return mMotions; }

private:
    std::vector<engine::Ref<Motion>> mMotions;
};

} // namespace soldier

namespace engine {
template <>
struct SettingCodec<soldier::ApplyMode> : NamedEnumCodec<soldier::ApplyMode> {};
} // namespace engine
