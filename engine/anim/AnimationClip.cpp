/*
 * Turns clip JSON into per-bone curves and samples them. The loader checks the id, reads the file
 * and passes it to fromJson, which builds the tracks through readKeys; content and JSON errors
 * come back as a text and a null clip. For playback, timeAt turns a normalized time into the
 * seconds that rotation and offset take.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/ContentReader.h"
#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

/// Reads [[time, [x, y, z]], ...] into three curves, one per axis.
std::array<AnimationCurve, 3> readKeys(const ContentReader& in, const nlohmann::json& keys, const std::string& where,
                                       float length, bool loop) {
    if (!keys.is_array() || keys.empty()) in.fail(where, "expected an array of [time, [x, y, z]] keys");
    std::array<AnimationCurve, 3> curves;
    // Below any valid time, so a first key at 0 passes the increasing-times check.
    float                         previous = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto&       k  = keys[i];
        const std::string at = itemPath(where, i);
        // The tests stop at the first failure, so k[1] is indexed only once its shape is known.
        bool ok = k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_array() && k[1].size() == 3;
        for (size_t a = 0; ok && a < 3; ++a) ok = k[1][a].is_number();
        if (!ok) in.fail(at, "expected [time, [x, y, z]]");
        const float t = k[0].get<float>();
        if (t < 0 || t > length)
            in.fail(at, "time " + nlohmann::json(t).dump() + " is outside the clip's 0.." + nlohmann::json(length).dump() + " seconds");
        if (t <= previous) in.fail(at, "key times must increase");
        if (i == 0 && loop && t != 0) in.fail(at, "a looping clip's first key must be at time 0");
        previous = t;
        for (int a = 0; a < 3; ++a) curves[size_t(a)].addKey(t, k[1][size_t(a)].get<float>());
    }
    // With length 1 and keys at 0 and 0.5, a loop gains a third key at 1 repeating the first
    // value. A key already at the length is kept, even if its value differs.
    for (auto& c : curves) {
        // A loop returns to its first pose at `length`.
        if (loop && c.key(c.keyCount() - 1).time < length) c.addKey(length, c.key(0).value);
        if (loop) c.preWrapMode = c.postWrapMode = WrapMode::Loop;
        // Must follow the wrap modes, because a looping curve gets different end slopes from a
        // clamped one.
        c.smoothTangents();
    }
    return curves;
}

Vec3 sample(const std::array<AnimationCurve, 3>& curves, float t) {
    return Vec3(curves[0].evaluate(t), curves[1].evaluate(t), curves[2].evaluate(t));
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, std::string id, const std::string& file) {
    ContentReader in(file);
    in.expectObject(j, "", {"length", "loop", "rootMotion", "bones"});
    auto clip     = std::make_shared<AnimationClip>();
    clip->mId     = std::move(id);
    // Length and loop are read before the bones, since readKeys checks key times against them.
    clip->mLength = in.number(j, "length", "", 0);
    clip->mLoop   = in.flag(j, "loop", "", false);
    if (!(clip->mLength > 0)) in.fail("length", "a clip needs a length in seconds above 0");
    if (j.contains("rootMotion")) {
        const auto& r = j["rootMotion"];
        if (!r.is_array() || r.size() != 3 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number())
            in.fail("rootMotion", "expected [x, y, z] metres per second");
        clip->mRootMotion = Vec3(r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
    }
    // The array starts as zeros, which would point every bone without a track at track 0.
    clip->mTrackOf.fill(-1);
    if (j.contains("bones") && !j["bones"].is_object()) in.fail("bones", "expected an object of bone tracks");
    const nlohmann::json bones = j.value("bones", nlohmann::json::object());
    for (const auto& [name, body] : bones.items()) {
        const std::string where = fieldPath("bones", name);
        auto              bone  = boneByName(name);
        if (!bone) in.fail(where, "not a bone of the humanoid skeleton");
        if (!body.is_object()) in.fail(where, "expected an object");
        for (const auto& [key, value] : body.items())
            if (key != "rotation" && key != "offset") in.fail(fieldPath(where, key), "unknown key");
        // The flags tell a missing curve set from one keyed at zero, as empty curves also evaluate
        // to 0.
        Track t;
        t.bone = *bone;
        if (body.contains("rotation")) {
            t.rotates  = true;
            t.rotation = readKeys(in, body["rotation"], fieldPath(where, "rotation"), clip->mLength, clip->mLoop);
        }
        if (body.contains("offset")) {
            t.moves  = true;
            t.offset = readKeys(in, body["offset"], fieldPath(where, "offset"), clip->mLength, clip->mLoop);
        }
        // Taken before the push, the size is the index the new track will get.
        clip->mTrackOf[size_t(*bone)] = int(clip->mTracks.size());
        clip->mTracks.push_back(std::move(t));
    }
    return clip;
}

// The pointer refers into mTracks, so it must not outlive the clip.
const AnimationClip::Track* AnimationClip::track(HumanBone bone) const {
    int i = mTrackOf[size_t(bone)];
    return i < 0 ? nullptr : &mTracks[size_t(i)];
}

// For a 2 second loop, 1.25 gives 0.5 s and -0.25 gives 1.5 s. At exactly 1 a loop is back at 0,
// while a clip that does not loop stays at its end.
float AnimationClip::timeAt(float normalizedTime) const {
    if (mLoop) return (normalizedTime - std::floor(normalizedTime)) * mLength;
    return math::clamp01(normalizedTime) * mLength;
}

// Each angle is interpolated as a plain number before the quaternion is built, so keys of 350 and
// 10 degrees turn back through 180 instead of crossing 0.
Quat AnimationClip::rotation(const Track& t, float seconds) const { return math::euler(sample(t.rotation, seconds)); }
Vec3 AnimationClip::offset(const Track& t, float seconds) const { return sample(t.offset, seconds); }

std::shared_ptr<AnimationClip> AssetLoader<AnimationClip>::load(std::string_view id, std::string& error) {
    // The id becomes part of a path, and ".." could lead out of the clips folder.
    if (id.empty() || id.find("..") != std::string_view::npos) {
        error = "'" + std::string(id) + "' is not a valid clip id";
        return nullptr;
    }
    const std::string file = contentPath("animators/clips/" + std::string(id) + ".json");
    try {
        return AnimationClip::fromJson(readJsonFile(file), std::string(id), file);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's own message does not know the file, so its name is put in front.
        error = file + ": " + e.what();
        return nullptr;
    }
}

} // namespace engine
