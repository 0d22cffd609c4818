#pragma once
// Colours and sizes of the battle map picture, shared by its drawing, its legend and its readers.

#include <cstdint>

namespace app::battle_map {

/// An 8-bit RGB colour.
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

/// A colour given as 0..1 channels, rounded to 8 bits.
constexpr Rgb unitRgb(float r, float g, float b) {
    return {uint8_t(r * 255.0f + 0.5f), uint8_t(g * 255.0f + 0.5f), uint8_t(b * 255.0f + 0.5f)};
}

/// `a` moved toward `b` by `t` (0..1).
constexpr Rgb mix(Rgb a, Rgb b, float t) {
    return {uint8_t(float(a.r) + (float(b.r) - float(a.r)) * t + 0.5f), uint8_t(float(a.g) + (float(b.g) - float(a.g)) * t + 0.5f),
            uint8_t(float(a.b) + (float(b.b) - float(a.b)) * t + 0.5f)};
}

// The game's side colours, and the grey of a capture point nobody holds.
inline constexpr Rgb kBlue   = unitRgb(0.16078432f, 0.37254903f, 0.6039216f);
inline constexpr Rgb kRed    = unitRgb(0.5294118f, 0.1882353f, 0.1882353f);
inline constexpr Rgb kUnheld = {150, 150, 150};
inline constexpr Rgb kWhite  = {255, 255, 255};
inline constexpr Rgb kInk    = {16, 16, 18}; ///< Outlines and text halos.

// What the ground survey found, before shading.
inline constexpr Rgb kLowGround  = {92, 126, 60};  ///< Terrain at its lowest: green.
inline constexpr Rgb kHighGround = {156, 134, 88}; ///< Terrain at its highest: brown.
inline constexpr Rgb kTree       = {30, 62, 28};
inline constexpr Rgb kStructure  = {82, 72, 64};   ///< Hedgerows, walls, houses.
inline constexpr Rgb kWater      = {56, 108, 168};
inline constexpr Rgb kNothing    = {24, 24, 28};   ///< No surface under the ray.
inline constexpr Rgb kLegendBack = {36, 38, 40};

/// Share of white mixed into a side colour for the squad paths.
inline constexpr float kPathLightening = 0.45f;

/// Deaths and squads: side 1 red, every other value blue, as the game colours sides.
constexpr Rgb sideColour(int side) { return side == 1 ? kRed : kBlue; }
/// The lighter side colour of a squad path.
constexpr Rgb pathColour(int side) { return mix(sideColour(side), kWhite, kPathLightening); }
/// A capture point's ring: its holder's colour, grey when nobody holds it.
constexpr Rgb holderColour(int nowTeam) { return nowTeam == 0 ? kBlue : nowTeam == 1 ? kRed : kUnheld; }

// Sizes in pixels.
inline constexpr int   kDefaultMapPixels  = 1024; ///< Longest side of the map part of the picture.
inline constexpr int   kLegendHeight      = 60;   ///< The strip under the map.
inline constexpr float kCrossHalfSize     = 4.0f; ///< A death cross reaches this far from its centre.
inline constexpr float kCrossWidth        = 2.0f;
inline constexpr float kPathWidth         = 2.5f;
inline constexpr float kPathStartRadius   = 3.5f;
inline constexpr float kRingInner         = 7.0f; ///< A capture point's ring, from this radius...
inline constexpr float kRingOuter         = 11.0f; ///< ...to this one.
inline constexpr float kOutline           = 1.5f; ///< Dark edge drawn round marks so they read on any ground.
inline constexpr int   kLabelPixels       = 14;   ///< Font size of labels and legend, pixels per em.

/// Squads drawn per side: those followed longest.
inline constexpr int kSquadsPerSide = 4;

} // namespace app::battle_map
