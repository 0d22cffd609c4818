#pragma once
// Animation curves as component settings in scene JSON:
//   [[time, value], [time, value, inTangent, outTangent], ...]
// or {"keys": [...], "preWrap": "clamp" | "loop" | "pingPong", "postWrap": ...}.
// Keys given without tangents get smooth ones from their neighbours.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/SettingCodec.h"

namespace engine {

/// Reads a curve from JSON; throws ContentError saying what is wrong.
AnimationCurve readCurve(const nlohmann::json& j);
nlohmann::json writeCurve(const AnimationCurve& curve);

template <>
struct SettingCodec<AnimationCurve> {
    static void read(const nlohmann::json& j, AnimationCurve& v, LoadContext& ctx) {
        try {
            v = readCurve(j);
        } catch (const ContentError& e) {
            ctx.fail(e.what());
        }
    }
    static void write(nlohmann::json& j, const AnimationCurve& v) { j = writeCurve(v); }
};

} // namespace engine
