/*
 * Evaluates a value over time from keys kept sorted by time, using a cubic segment between
 * neighbouring keys. A lookup first wraps the time into the key range, then finds the surrounding
 * pair by binary search and blends their values and slopes. Both the search and the insertion
 * depend on the sort order, which the constructor sets up and addKey() preserves. Slopes from
 * smoothTangents() are not kept up to date, so it has to run again after keys or wrap modes
 * change.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

/// Cubic Hermite segment from key a to key b at time t (a.time <= t <= b.time).
float hermite(const Keyframe& a, const Keyframe& b, float t) {
    // A non-finite slope on either side holds the first value until the next key, and keeps
    // infinity out of the arithmetic below.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    // The constructor keeps keys with equal times, so a segment may have no length to divide by.
    if (span <= 0) return a.value;
    const float s  = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per second while s runs from 0 to 1, hence the factor span. From (0, 0) to (2, 4)
    // with both slopes 2, time 1 gives 0.5 + 2 - 0.5 = 2, on the straight line.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
    // A stable sort leaves keys with equal times in the order they were given.
    std::stable_sort(mKeys.begin(), mKeys.end(), earlier);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

// Needs at least one key. With keys from 1 to 3, time 3.5 becomes 1.5 when looping and 2.5 when
// ping-ponging. A time exactly on the last key is returned as it is, not wrapped to the first.
float AnimationCurve::wrapTime(float time) const {
    const float first = mKeys.front().time, last = mKeys.back().time;
    WrapMode    mode;
    if (time < first) mode = preWrapMode;
    else if (time > last) mode = postWrapMode;
    else return time;
    const float span = last - first;
    if (span <= 0) return first;
    switch (mode) {
    case WrapMode::Loop: return first + math::repeat(time - first, span);
    case WrapMode::PingPong: return first + math::pingPong(time - first, span);
    case WrapMode::Clamp: break;
    }
    return std::clamp(time, first, last);
}

float AnimationCurve::evaluate(float time) const {
    if (mKeys.empty()) return 0;
    if (mKeys.size() == 1) return mKeys.front().value;
    const float t = wrapTime(time);
    // Returning here for the last key leaves the search below a later key to find.
    if (t >= mKeys.back().time) return mKeys.back().value;
    // The search finds the first key strictly after t, so a time exactly on a key belongs to the
    // segment that starts there and a step takes effect at its key.
    auto next = std::upper_bound(mKeys.begin(), mKeys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == mKeys.begin()) return mKeys.front().value;
    return hermite(*(next - 1), *next, t);
}

int AnimationCurve::addKey(const Keyframe& key) {
    auto at = std::lower_bound(mKeys.begin(), mKeys.end(), key, earlier);
    if (at != mKeys.end() && at->time == key.time) return -1;
    const auto index = at - mKeys.begin();
    mKeys.insert(at, key);
    return int(index);
}

int AnimationCurve::moveKey(int index, const Keyframe& key) {
    // Removing first lets a key keep its own time without being refused as a duplicate of itself.
    removeKey(index);
    return addKey(key);
}

void AnimationCurve::removeKey(int index) {
    if (index >= 0 && index < keyCount()) mKeys.erase(mKeys.begin() + index);
}

void AnimationCurve::smoothTangents() {
    const size_t n = mKeys.size();
    if (n < 2) return;
    for (size_t i = 1; i + 1 < n; ++i) {
        const Keyframe &before = mKeys[i - 1], &after = mKeys[i + 1];
        // An inner key takes the slope of the line through its two neighbours: values 0, 3, 4 at
        // times 0, 1, 2 give the middle key (4 - 0) / 2 = 2.
        const float slope = (after.value - before.value) / (after.time - before.time);
        mKeys[i].inTangent = mKeys[i].outTangent = slope;
    }
    float endSlope = 0;
    if (preWrapMode == WrapMode::Loop && postWrapMode == WrapMode::Loop && n > 2) {
        // The last key continues into the first: take the slope across the seam.
        const Keyframe &before = mKeys[n - 2], &after = mKeys[1];
        // The time from the second-last key round to the second: with keys at 0, 0.25, 0.75 and 1
        // it is 0.25 + 0.25 = 0.5. Values of 1 at 0.75 and 2 at 0.25 then give a slope of 2.
        const float     across = (mKeys[n - 1].time - before.time) + (after.time - mKeys[0].time);
        endSlope               = (after.value - before.value) / across;
    }
    // Both ends get the same slope, so a looping curve crosses the seam without a kink.
    mKeys.front().inTangent = mKeys.front().outTangent = endSlope;
    mKeys.back().inTangent = mKeys.back().outTangent = endSlope;
}

} // namespace engine
