#pragma once
// How the view feels in each stance, for the camera and for the item: the stance offsets, the
// sway curves of look and movement input, and the jump, fall and landing curves. A preset is a
// content file, content/motion/<id>.json, that a `FeelManager` names.

#include "soldier/motion/MotionCurves.h"
#include "soldier/motion/MotionType.h"

#include "engine/core/Asset.h"
#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animator;
}

namespace soldier {

struct FeelStateOffset {
    engine::Vec3   offsetLocation{0.0f};
    SpringSettings springSettingsLocation;
    engine::Vec3   offsetRotation{0.0f};
    SpringSettings springSettingsRotation;
};

/// Offsets from one input axis: the curves map the axis value (-1..1) to an offset.
struct SwayDirection {
    float       locationMultiplier = 1;
    CurveTriple locationCurves;
    float       rotationMultiplier = 1;
    CurveTriple rotationCurves;
};

struct SwayType {
    SwayDirection horizontal, vertical;
};

struct SwayData {
    SwayType       look, movement;
    SpringSettings springSettings;
};

struct FeelState {
    FeelStateOffset offset;
    SwayData        swayData;
    ACurves         jumpingCurves, fallingCurves, landingCurves;
    ACurves         bobCurves; ///< Over the distance walked, in metres; content loops them over a stride.
};

/// The arms animator's stance parameters, by hash.
struct StanceParameters {
    static const int kRunning, kAim, kCrouching, kAlphaActionOffset;
};

struct Feel {
    FeelState standing, crouching, aiming, running;

    /// The stance the arms animator shows: "Running" first, then "Aim", then "Crouching", else standing.
    const FeelState& GetState(engine::Animator& arms) const;
};

struct FeelPreset {
    Feel cameraFeel, itemFeel;

    /// The feel of a motion type; null for a type that is neither Camera nor Item.
    const Feel* GetFeel(MotionType type) const;
};

template <typename V>
void visitFields(FeelStateOffset& r, V&& v) {
    v("offsetLocation", r.offsetLocation);
    v("springSettingsLocation", r.springSettingsLocation);
    v("offsetRotation", r.offsetRotation);
    v("springSettingsRotation", r.springSettingsRotation);
}
template <typename V>
void visitFields(SwayDirection& r, V&& v) {
    v("locationMultiplier", r.locationMultiplier);
    v("locationCurves", r.locationCurves);
    v("rotationMultiplier", r.rotationMultiplier);
    v("rotationCurves", r.rotationCurves);
}
template <typename V>
void visitFields(SwayType& r, V&& v) {
    v("horizontal", r.horizontal);
    v("vertical", r.vertical);
}
template <typename V>
void visitFields(SwayData& r, V&& v) {
    v("look", r.look);
    v("movement", r.movement);
    v("springSettings", r.springSettings);
}
template <typename V>
void visitFields(FeelState& r, V&& v) {
    v("offset", r.offset);
    v("swayData", r.swayData);
    v("jumpingCurves", r.jumpingCurves);
    v("fallingCurves", r.fallingCurves);
    v("landingCurves", r.landingCurves);
    v("bobCurves", r.bobCurves);
}
template <typename V>
void visitFields(Feel& r, V&& v) {
    v("standing", r.standing);
    v("crouching", r.crouching);
    v("aiming", r.aiming);
    v("running", r.running);
}
template <typename V>
void visitFields(FeelPreset& r, V&& v) {
    v("cameraFeel", r.cameraFeel);
    v("itemFeel", r.itemFeel);
}

} // namespace soldier

namespace engine {
/// Presets load from content/motion/<id>.json.
template <>
struct AssetLoader<soldier::FeelPreset> {
    static std::shared_ptr<soldier::FeelPreset> load(std::string_view id, std::string& error);
};
} // namespace engine
