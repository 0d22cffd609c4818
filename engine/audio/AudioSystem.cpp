/*
 * Keeps the playback clock for the sounds of a world and decides when each one ends, with or
 * without a device. startVoice() adds a voice and its play record, tied together by a sequence
 * number. beginFrame() moves the voices on by the unscaled frame time, and render() then passes
 * their state to the device, where a new voice first becomes audible. Ending takes two steps:
 * finish() marks a voice with id 0, and removeFinished() erases the marked ones once no loop is
 * walking the vector.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinAudibleDistance = 0.01f; ///< Metres; keeps the distance law finite.
}

AudioSystem::AudioSystem()  = default;
// Defined here because destroying mOutput needs the complete OpenAlOutput, which the header only
// declares.
AudioSystem::~AudioSystem() = default;

bool AudioSystem::useDeviceBackend(const std::string& deviceName) {
    std::string error;
    auto        output = OpenAlOutput::open(deviceName, error);
    if (!output) {
        log::warning("audio: no sound device (" + error + "); playing silently");
        return false;
    }
    log::info("audio: playing through '" + output->deviceName() + "'");
    mOutput = std::move(output);
    return true;
}

void AudioSystem::setListenerVolume(float volume) { mListenerVolume = math::clamp01(volume); }
void AudioSystem::setListenerPaused(bool paused) { mListenerPaused = paused; }

uint64_t AudioSystem::startVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot) {
    Voice v;
    // Ids start at 1, which leaves 0 free to mean both "no voice" and "finished".
    v.id          = mNextVoice++;
    v.source      = source.ref<AudioSource>();
    v.clip        = std::move(clip);
    v.volumeScale = volumeScale;
    v.oneShot     = oneShot;
    // The sequence number the record gets when pushed below. With mFirstRecord 10 and 4096 records
    // it is 4106; the push then drops the oldest, mFirstRecord becomes 11, and 4106 - 11 = 4095 is
    // the last index.
    v.record      = mFirstRecord + mRecords.size();

    PlayRecord r;
    r.clip      = v.clip->id();
    r.object    = source.object().name();
    r.startTime = source.world().time().time;
    r.volume    = math::clamp01(source.volume * volumeScale);
    r.gain      = gainAt(source, volumeScale);
    r.pitch     = source.pitch;
    r.loop      = !oneShot && source.loop;
    r.oneShot   = oneShot;
    r.position  = source.transform().position();
    mRecords.push_back(std::move(r));
    if (mRecords.size() > kMaxRecords) {
        mRecords.pop_front();
        // Must move with every pop_front(), or recordOf() would find the wrong record for each
        // voice.
        ++mFirstRecord;
    }
    mVoices.push_back(std::move(v));
    return mVoices.back().id;
}

AudioSystem::Voice* AudioSystem::findVoice(uint64_t id) {
    for (Voice& v : mVoices)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::findVoice(uint64_t id) const {
    return const_cast<AudioSystem*>(this)->findVoice(id);
}

// Null once the record has been dropped, as happens to a long loop that outlives kMaxRecords later
// sounds. Callers must check.
PlayRecord* AudioSystem::recordOf(const Voice& v) {
    return v.record < mFirstRecord ? nullptr : &mRecords[size_t(v.record - mFirstRecord)];
}

// Only marks the voice, so it can be called while iterating over mVoices; the caller must run
// removeFinished() afterwards. The device is stopped before the id is cleared because it knows the
// voice by that id.
void AudioSystem::finish(Voice& v) {
    if (PlayRecord* r = recordOf(v)) r->finished = true;
    if (mOutput) mOutput->stop(v.id);
    v.id = 0; // removed by removeFinished()
}

void AudioSystem::removeFinished() {
    std::erase_if(mVoices, [](const Voice& v) { return v.id == 0; });
}

void AudioSystem::stopVoice(uint64_t voice) {
    if (Voice* v = voice ? findVoice(voice) : nullptr) {
        finish(*v);
        removeFinished();
    }
}

void AudioSystem::stopVoices(const AudioSource& source) {
    for (Voice& v : mVoices)
        if (v.source.get() == &source) finish(v);
    removeFinished();
}

// Flags only the voices that exist now; one started later begins unpaused. The device follows at
// the next render().
void AudioSystem::setPaused(const AudioSource& source, bool paused) {
    for (Voice& v : mVoices)
        if (v.source.get() == &source) v.paused = paused;
}

bool AudioSystem::hasVoices(const AudioSource& source) const {
    return std::any_of(mVoices.begin(), mVoices.end(), [&](const Voice& v) { return v.source.get() == &source; });
}

double AudioSystem::voiceTime(uint64_t voice) const {
    const Voice* v = voice ? findVoice(voice) : nullptr;
    return v ? v->clipTime : 0.0;
}

void AudioSystem::setVoiceTime(uint64_t voice, double seconds) {
    Voice* v = voice ? findVoice(voice) : nullptr;
    if (!v) return;
    // A seek to the very end makes a voice that doesn't loop finish at the next beginFrame() in
    // which it isn't frozen.
    v->clipTime = std::clamp(seconds, 0.0, v->clip->length());
    if (mOutput) mOutput->seek(v->id, v->clip, v->clipTime);
}

void AudioSystem::addListener(AudioListener& listener) { mListeners.push_back(listener.ref<AudioListener>()); }

void AudioSystem::removeListener(const AudioListener& listener) {
    // Also clears out references whose listener is already gone.
    std::erase_if(mListeners, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

Vec3 AudioSystem::listenerPosition() const {
    for (const auto& l : mListeners)
        if (l) return l->transform().position();
    return Vec3(0.0f);
}

// Inverse distance law: with minDistance 2 and maxDistance 50, a source 8 m away gets 2 / 8 =
// 0.25, and one 100 m away stays at 2 / 50 = 0.04. A spatialBlend of 0.5 turns the 0.25 into
// 0.625, halfway to full volume.
float AudioSystem::gainAt(const AudioSource& source, float volumeScale) const {
    const float blend       = math::clamp01(source.spatialBlend);
    float       attenuation = 1;
    if (blend > 0) {
        const float nearest = std::max(source.minDistance, kMinAudibleDistance);
        // Keeps the upper bound at or above the lower one, which std::clamp requires.
        const float farthest = std::max(source.maxDistance, nearest);
        const float d = math::distance(source.transform().position(), listenerPosition());
        attenuation   = nearest / std::clamp(d, nearest, farthest);
    }
    return math::clamp01(source.volume * volumeScale) * math::lerp(1.0f, attenuation, blend) * mListenerVolume;
}

bool AudioSystem::frozen(const Voice& v) const {
    const AudioSource* s = v.source.get();
    return v.paused || (mListenerPaused && s && !s->ignoreListenerPause);
}

void AudioSystem::beginFrame(World& world) {
    const double dt = world.time().unscaledDeltaTime;
    for (Voice& v : mVoices) {
        const AudioSource* s = v.source.get();
        // The source was destroyed without stopping its voices, so they end here.
        if (!s) {
            finish(v);
            continue;
        }
        if (frozen(v)) continue;
        // The same limits as in render(), so the clock and the device run at one rate. At pitch 0
        // the clip position stands still.
        const double pitch  = std::clamp(double(s->pitch), 0.0, double(kMaxPitch));
        const double length = v.clip->length();
        const bool   loops  = !v.oneShot && s->loop;
        double       heard  = dt;
        v.clipTime += dt * pitch;
        // For a 1 s clip at 0.95 s, a frame of 0.1 s at pitch 2 reaches 1.15 s; the overshoot of
        // 0.15 s took 0.075 s to play, so 0.025 s was heard.
        if (!loops && v.clipTime >= length) {
            // Count only the part of this frame before the clip ran out.
            if (pitch > 0) heard = std::max(0.0, dt - (v.clipTime - length) / pitch);
            v.clipTime = length;
            if (PlayRecord* r = recordOf(v)) r->duration += heard;
            finish(v);
            continue;
        }
        // Keeps the overshoot, so a loop doesn't drift: 1.15 s into a 1 s clip becomes 0.15 s. An
        // empty clip is skipped because fmod by 0 gives NaN.
        if (loops && length > 0) v.clipTime = std::fmod(v.clipTime, length);
        if (PlayRecord* r = recordOf(v)) r->duration += heard;
    }
    removeFinished();
}

void AudioSystem::render(World&) {
    if (!mOutput) return;
    // The first live listener counts, the same choice as in listenerPosition(), so panning and
    // loudness agree.
    for (const auto& l : mListeners) {
        if (!l) continue;
        mOutput->setListener(l->transform().position(), l->transform().rotation());
        break;
    }
    for (const Voice& v : mVoices) {
        const AudioSource* s = v.source.get();
        if (!s) continue;
        VoiceMix mix;
        mix.gain     = gainAt(*s, v.volumeScale);
        mix.pitch    = std::clamp(s->pitch, 0.0f, kMaxPitch);
        mix.loop     = !v.oneShot && s->loop;
        mix.paused   = frozen(v);
        // Placement on the device is all or nothing: below a blend of 0.5 the sound is centred,
        // though its gain still falls with distance.
        mix.spatial  = s->spatialBlend >= 0.5f;
        mix.position = s->transform().position();
        mOutput->update(v.id, v.clip, v.clipTime, mix);
    }
}

} // namespace engine
