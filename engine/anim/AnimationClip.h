#pragma once
// A clip of keyframed bone motion for the humanoid skeleton: local rotations (Euler degrees)
// and position offsets from the rest pose, smoothly interpolated, plus the root speed the
// motion implies. Clips load from content/animators/clips/<id>.json:
//   {"length": 1.0, "loop": true, "rootMotion": [0, 0, 1.4],
//    "bones": {"LeftUpperLeg": {"rotation": [[0, [25, 0, 0]], [0.5, [-25, 0, 0]]],
//                               "offset":   [[0, [0, 0, 0]], ...]}, ...}}
// Key times are seconds from 0 to length; a looping clip wraps from its last key to its first.

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/HumanBones.h"
#include "engine/core/Asset.h"
#include "engine/core/Types.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip {
public:
    /// The motion of one bone: curves of Euler degrees and of metres from the rest position.
    struct Track {
        HumanBone                     bone = HumanBone::Hips;
        bool                          rotates = false;
        bool                          moves   = false;
        std::array<AnimationCurve, 3> rotation;
        std::array<AnimationCurve, 3> offset;
    };

    /// Parses a clip document; throws ContentError naming `file` and the bad field.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, std::string id, const std::string& file);

    const std::string& id() const { return mId; }
    float              length() const { return mLength; } ///< Seconds.
    bool               loop() const { return mLoop; }
    Vec3               rootMotion() const { return mRootMotion; } ///< Metres per second in the character's axes.
    const std::vector<Track>& tracks() const { return mTracks; }
    /// The track of `bone`, or null when the clip does not move it.
    const Track* track(HumanBone bone) const;

    /// Seconds into the clip at a normalized time (wrapped when looping, else clamped).
    float timeAt(float normalizedTime) const;
    Quat  rotation(const Track& t, float seconds) const;
    Vec3  offset(const Track& t, float seconds) const;

private:
    std::string                          mId;
    float                                mLength = 1;
    bool                                 mLoop   = false;
    Vec3                                 mRootMotion{0.0f};
    std::vector<Track>                   mTracks;
    std::array<int, kHumanBoneCount>     mTrackOf{}; ///< Index into mTracks, -1 for none.
};

/// Clips load from content/animators/clips/<id>.json.
template <>
struct AssetLoader<AnimationClip> {
    static std::shared_ptr<AnimationClip> load(std::string_view id, std::string& error);
};

} // namespace engine
