#include "battle/manager/AudioSourceLib.h"

#include "engine/core/Object.h"

namespace battle {

BOCAGE_REGISTER(AudioSourceLib, engine::Component) {
    t.setting("Ad", &AudioSourceLib::Ad);
    t.method("SetGC", &AudioSourceLib::SetGC);
}

namespace {

constexpr float kReleaseAfterClip = 0.2f; ///< Seconds a player stays taken after its clip ends.

} // namespace

void AudioSourceLib::PlayerEF(const engine::Vec3& position, std::shared_ptr<engine::AudioClip> clip) {
    engine::AudioSource* source = Ad.get();
    if (!clip || !source) {
        SetGC(); // nothing to play: back to the pool at once rather than taken for good
        return;
    }
    transform().setPosition(position);
    source->playOneShot(clip);
    invoke("SetGC", float(clip->length()) + kReleaseAfterClip);
}

void AudioSourceLib::SetGC() { isUse = false; }

} // namespace battle
