/*
 * Converts curves between JSON and AnimationCurve. readCurve accepts a bare key array or an object
 * with wrap modes, checks every key before building the curve, then fills in tangents for the keys
 * that came without them. writeCurve uses only the object form with four numbers per key, so
 * reading its output back takes the stored tangents instead of smoothing them.
 */
#include "engine/anim/CurveSetting.h"

#include <algorithm>

namespace engine {

namespace {

// Indexed by WrapMode's numeric value in both directions, so the order here must match the enum.
constexpr const char* kWrapNames[] = {"clamp", "loop", "pingPong"};

[[noreturn]] void fail(const std::string& what) { throw ContentError(what); }

WrapMode readWrap(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) return WrapMode::Clamp;
    const auto& v = j[key];
    for (int i = 0; i < 3; ++i)
        if (v.is_string() && v == kWrapNames[i]) return WrapMode(i);
    fail(std::string(key) + ": expected \"clamp\", \"loop\" or \"pingPong\"");
}

} // namespace

AnimationCurve readCurve(const nlohmann::json& j) {
    // Points at the key array in either form, so the checks below serve both.
    const nlohmann::json* keys = &j;
    if (j.is_object()) {
        for (const auto& [name, value] : j.items())
            if (name != "keys" && name != "preWrap" && name != "postWrap") fail("unknown curve field '" + name + "'");
        if (!j.contains("keys")) fail("a curve needs \"keys\"");
        keys = &j["keys"];
    }
    if (!keys->is_array()) fail("expected a curve: an array of keys or {\"keys\": [...]}");

    std::vector<Keyframe> frames;
    std::vector<bool>     givenTangents;
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        const bool  ok = k.is_array() && (k.size() == 2 || k.size() == 4) &&
                        std::all_of(k.begin(), k.end(), [](const nlohmann::json& x) { return x.is_number(); });
        if (!ok) fail("key " + std::to_string(i) + ": expected [time, value] or [time, value, inTangent, outTangent]");
        Keyframe f{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            f.inTangent  = k[2].get<float>();
            f.outTangent = k[3].get<float>();
        }
        frames.push_back(f);
        givenTangents.push_back(k.size() == 4);
    }
    // Equal times are refused too: times 0, 1, 1 fail at key 2.
    for (size_t i = 1; i < frames.size(); ++i)
        if (frames[i].time <= frames[i - 1].time) fail("key " + std::to_string(i) + ": times must increase");

    AnimationCurve curve(frames);
    if (j.is_object()) {
        curve.preWrapMode  = readWrap(j, "preWrap");
        curve.postWrapMode = readWrap(j, "postWrap");
    }
    // Smoothing runs on a copy because it would also replace tangents given in the file. Only
    // two-number keys are then taken from the copy: in [[0, 0], [1, 2, 0, 0], [2, 0]] keys 0 and 2
    // are, and key 1 keeps its zeros.
    AnimationCurve smooth = curve;
    smooth.smoothTangents();
    for (size_t i = 0; i < frames.size(); ++i)
        if (!givenTangents[i]) curve.moveKey(int(i), smooth.key(int(i)));
    return curve;
}

nlohmann::json writeCurve(const AnimationCurve& curve) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : curve.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return {{"keys", keys},
            {"preWrap", kWrapNames[int(curve.preWrapMode)]},
            {"postWrap", kWrapNames[int(curve.postWrapMode)]}};
}

} // namespace engine
