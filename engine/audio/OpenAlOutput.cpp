/*
 * Plays voices on an OpenAL device. Impl owns the device, the context and two maps: one from clips
 * to uploaded buffers, one from voice ids to OpenAL sources. update() creates and starts a source
 * the first time it sees a voice, then sets gain, pitch, position and pause state on each call. A
 * source stays in the map, even after the device has played it to its end, until stop() or seek()
 * deletes it. Buffers are shared by all voices of a clip and kept until the output is destroyed.
 */
#include "engine/audio/OpenAlOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>

namespace engine {

namespace {
constexpr float kMinDevicePitch = 0.01f; ///< OpenAL needs a positive pitch; pitch 0 plays this slowly.

/// OpenAL is right-handed; mirroring Z maps our left-handed world onto it with +X still right.
void toAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
} // namespace

struct OpenAlOutput::Impl {
    ALCdevice*                          device  = nullptr;
    ALCcontext*                         context = nullptr;
    /// Buffers by clip; holding the clip keeps its address from being reused by another.
    std::map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, ALuint>> buffers;
    std::map<uint64_t, ALuint>          sources;
    bool                                warnedNoSource = false;

    // The order matters: sources go first because a buffer still attached to one can't be deleted,
    // and both need the context to be current. The context is then released before it is
    // destroyed, and the device closes last. The null checks cover an open() that failed halfway.
    ~Impl() {
        for (auto& [voice, source] : sources) alDeleteSources(1, &source);
        for (auto& [clip, entry] : buffers) alDeleteBuffers(1, &entry.second);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    ALuint bufferFor(const std::shared_ptr<AudioClip>& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // OpenAL copies the samples and takes the size in bytes, so 22050 mono samples are passed
        // as 44100. Any channel count other than 2 is uploaded as mono.
        alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples().data(),
                     ALsizei(clip->samples().size() * sizeof(int16_t)), clip->sampleRate());
        buffers.emplace(clip.get(), std::make_pair(clip, buffer));
        return buffer;
    }

    /// The source of `voice`, created and started at `clipTime` when it has none yet; 0 when
    /// the device has no source left.
    ALuint sourceFor(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double clipTime) {
        if (auto it = sources.find(voice); it != sources.end()) return it->second;
        // Clears any earlier error, so the check below sees only the result of alGenSources().
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedNoSource) log::warning("audio: the sound device has no free voice; some sounds are dropped");
            warnedNoSource = true;
            // The voice isn't entered in the map, so the next update() tries again. If a source
            // has come free by then, the sound joins in at the clip time of that moment rather
            // than at its start.
            return 0;
        }
        alSourcei(source, AL_BUFFER, ALint(bufferFor(clip)));
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f); // distance is applied by the audio system
        // The offset applies to the attached buffer, so it comes after AL_BUFFER and before
        // playing starts.
        alSourcef(source, AL_SEC_OFFSET, float(clipTime));
        alSourcePlay(source);
        sources.emplace(voice, source);
        return source;
    }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
// Defined where Impl is complete, as its unique_ptr needs.
OpenAlOutput::~OpenAlOutput() = default;

// Impl takes each handle as soon as it exists, so an early return closes whatever was opened so
// far.
std::unique_ptr<OpenAlOutput> OpenAlOutput::open(const std::string& deviceName, std::string& error) {
    auto impl    = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        error = deviceName.empty() ? "the default device did not open" : "device '" + deviceName + "' did not open";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "no playback context on the device";
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(impl)));
}

std::string OpenAlOutput::deviceName() const {
    const ALCchar* name = alcGetString(mImpl->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

// `clipTime` counts only when this call creates the source; after that the device advances by
// itself, and only seek() moves it.
void OpenAlOutput::update(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double clipTime, const VoiceMix& mix) {
    ALuint source = mImpl->sourceFor(voice, clip, clipTime);
    if (!source) return;
    ALfloat position[3] = {0, 0, 0};
    if (mix.spatial) toAl(mix.position, position);
    // A voice that isn't spatial sits at offset zero relative to the listener, so it stays centred
    // wherever the listener moves.
    alSourcei(source, AL_SOURCE_RELATIVE, mix.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, position);
    alSourcef(source, AL_GAIN, mix.gain);
    alSourcef(source, AL_PITCH, std::max(mix.pitch, kMinDevicePitch));
    alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    ALint state = 0;
    // Acts only on a change between playing and paused. A source that has stopped at its end is
    // left alone, since alSourcePlay() would start it again from the beginning.
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (mix.paused && state == AL_PLAYING) alSourcePause(source);
    if (!mix.paused && state == AL_PAUSED) alSourcePlay(source);
}

// Replaces the source with a new one, so it works the same whether the voice was playing, paused,
// at its end or not yet on the device.
void OpenAlOutput::seek(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double clipTime) {
    stop(voice);
    mImpl->sourceFor(voice, clip, clipTime);
}

// Does nothing for a voice without a source, such as one that ended before its first update().
// Deleting the source frees it for other voices.
void OpenAlOutput::stop(uint64_t voice) {
    auto it = mImpl->sources.find(voice);
    if (it == mImpl->sources.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    mImpl->sources.erase(it);
}

void OpenAlOutput::setListener(const Vec3& position, const Quat& rotation) {
    ALfloat p[3];
    toAl(position, p);
    ALfloat at[3], up[3];
    // Directions are mirrored just like positions; otherwise front and back would be swapped
    // against the sources. OpenAL expects the forward vector first, then up.
    toAl(rotation * axis::kForward, at);
    toAl(rotation * axis::kUp, up);
    ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

int OpenAlOutput::playingCount() const {
    int count = 0;
    for (const auto& [voice, source] : mImpl->sources) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++count;
    }
    return count;
}

} // namespace engine
