#pragma once
// Settings-store keys the front end writes and reads. The battle scenes read the battle settings
// under the same keys when they wake; the menu and the battle share nothing else.

#include <string_view>

namespace frontend::keys {

inline constexpr std::string_view kTeam        = "GTeam";       ///< Int: the player's side, 0 US, 1 RU.
inline constexpr std::string_view kBotNum      = "GBotNum";     ///< Int 0..4: 5, 10, 20, 30, 50 soldiers a side.
inline constexpr std::string_view kAllBotNum   = "GAllBotNum";  ///< Int 0..5: 100, 200, 300, 500, 800, 1500 kills to win.
inline constexpr std::string_view kEasy        = "GEasy";       ///< Int 0..2: difficulty.
inline constexpr std::string_view kWeather     = "GWeather";    ///< Int: 1 is rain.
inline constexpr std::string_view kTime        = "GTime";       ///< Int: 1 is night.
inline constexpr std::string_view kShadowHide  = "GShadowHide"; ///< Int: 1 when the shadow toggle is off.
inline constexpr std::string_view kJetAI       = "SetJetAI";    ///< Int: 1 when AI aircraft are switched off.
inline constexpr std::string_view kHCAI        = "SetHCAI";     ///< Int: 1 when AI helicopters are switched off.
inline constexpr std::string_view kAPCAI       = "SetAPCAI";    ///< Int: 1 when AI armoured carriers are switched off.
inline constexpr std::string_view kBotAI       = "SetBotAI";    ///< Int: 1 when AI infantry is switched off.
inline constexpr std::string_view kShowFps     = "ShowF";       ///< Int: 0 hides the frame-rate counter.

} // namespace frontend::keys
