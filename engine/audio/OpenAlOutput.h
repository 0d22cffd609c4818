#pragma once
// Sound output through OpenAL Soft: one device, one buffer per clip and one source per voice.
// The audio system owns the playback clock; this only mirrors its voices on the device. Its
// context is made current when it opens, so a process has one output at a time.

#include "engine/core/Types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

/// How one voice should sound this frame.
struct VoiceMix {
    float gain    = 1;     ///< 0..1, distance and listener volume included.
    float pitch   = 1;     ///< Playback rate.
    bool  loop    = false;
    bool  paused  = false;
    bool  spatial = false; ///< Placed at `position` and panned; otherwise centred on the listener.
    Vec3  position{0.0f};  ///< World metres.
};

class OpenAlOutput {
public:
    /// Opens `deviceName` (empty: the default device); null with `error` set when it cannot.
    static std::unique_ptr<OpenAlOutput> open(const std::string& deviceName, std::string& error);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&)            = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    std::string deviceName() const;
    /// Starts `voice` at `clipTime` seconds on its first call, then follows `mix`.
    void update(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double clipTime, const VoiceMix& mix);
    /// Restarts a voice at `clipTime` seconds.
    void seek(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double clipTime);
    void stop(uint64_t voice);
    void setListener(const Vec3& position, const Quat& rotation);
    /// Voices the device reports as playing (not paused or stopped).
    int playingCount() const;

private:
    struct Impl;
    explicit OpenAlOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
