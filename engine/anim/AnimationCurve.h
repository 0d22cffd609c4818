#pragma once
// A curve of keyframes evaluated with cubic Hermite segments, each key carrying its own
// incoming and outgoing slope. Outside its keys the curve clamps, loops or ping-pongs.

#include <cstddef>
#include <vector>

namespace engine {

/// One key: the value at a time and the slopes (value per second) arriving and leaving.
/// An infinite tangent makes the segment on that side a step.
struct Keyframe {
    float time       = 0;
    float value      = 0;
    float inTangent  = 0;
    float outTangent = 0;
};

/// What the curve does before its first and after its last key.
enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1), starting and ending flat.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    /// The value at `time` seconds; 0 for a curve without keys.
    float evaluate(float time) const;

    int             keyCount() const { return int(mKeys.size()); }
    const Keyframe& key(int index) const { return mKeys[size_t(index)]; }
    const std::vector<Keyframe>& keys() const { return mKeys; }
    /// Inserts a key in time order and returns its index, or -1 when a key already has that time.
    int addKey(const Keyframe& key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }
    /// Replaces key `index` (it may move in the order); returns its new index.
    int  moveKey(int index, const Keyframe& key);
    void removeKey(int index);
    /// Sets every key's slopes from its neighbours (flat at the ends, unless the curve loops).
    void smoothTangents();

    WrapMode preWrapMode  = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float wrapTime(float time) const;
    std::vector<Keyframe> mKeys;
};

} // namespace engine
