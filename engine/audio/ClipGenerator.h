#pragma once
// The game's own sound effects, made from shaped noise and a few tones: gunfire, explosions,
// the tank engine loop and footsteps. Generation is deterministic, so the committed files in
// content/audio/ can be made again byte for byte with `bocage clips`.

#include "engine/audio/WavFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::clipgen {

/// Sample rate of every generated clip, in frames per second (mono).
inline constexpr int kSampleRate = 22050;

/// Ids of the clips the generator makes, which are also their file names without ".wav".
std::vector<std::string> clipIds();
/// Makes the clip `id`; false when the generator has no such clip.
bool generate(std::string_view id, WavData& out);
/// Writes every generated clip to `folder`/<id>.wav; on failure `error` names the file.
bool writeAll(const std::string& folder, std::string& error);

} // namespace engine::clipgen
