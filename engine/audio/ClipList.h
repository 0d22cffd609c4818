#pragma once
// A list of clips set on a scene object, and the pick every caller makes from one: a uniformly
// random clip, drawn from the battle's one random source; nothing from an empty list.

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

#include <memory>
#include <vector>

namespace engine {

using ClipList = std::vector<AssetRef<AudioClip>>;

/// A random clip of `clips`; null for an empty list (no draw is made then).
inline std::shared_ptr<AudioClip> randomClip(const ClipList& clips) {
    if (clips.empty()) return nullptr;
    return clips[size_t(random::rangeExclusive(0, int(clips.size())))].asset;
}

} // namespace engine
