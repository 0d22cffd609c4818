#pragma once
// Every key of the settings store the game uses, with its type and the value a reader gets when
// the key is absent. Keys are case-sensitive and used exactly as written here; StoreKeyRules.h
// says which values each reader understands.

#include <string_view>

namespace contracts::keys {

inline constexpr std::string_view kTeam               = "GTeam";              ///< Int: the player's side, 0 US, 1 RU; absent 0.
inline constexpr std::string_view kBotNum             = "GBotNum";            ///< Int 0..4: troop strength; the battle reads absent as 5.
inline constexpr std::string_view kAllBotNum          = "GAllBotNum";         ///< Int index 0..5 of the kills to win; absent 0.
inline constexpr std::string_view kEasy               = "GEasy";              ///< Int 0..2: difficulty; absent 0.
inline constexpr std::string_view kWeather            = "GWeather";           ///< Int: 1 is rain; absent 0.
inline constexpr std::string_view kTime               = "GTime";              ///< Int: 1 is night; absent 0.
inline constexpr std::string_view kShadowHide         = "GShadowHide";        ///< Int: 1 when the menu's shadow toggle is off.
inline constexpr std::string_view kJetAI              = "SetJetAI";           ///< Int: 1 when AI aircraft are off.
inline constexpr std::string_view kHCAI               = "SetHCAI";            ///< Int: 1 when AI helicopters are off.
inline constexpr std::string_view kAPCAI              = "SetAPCAI";           ///< Int: 1 when AI armoured carriers are off.
inline constexpr std::string_view kBotAI              = "SetBotAI";           ///< Int: 1 when AI infantry is off.
inline constexpr std::string_view kShowFps            = "ShowF";              ///< Int: 0 hides the frame-rate counter.
inline constexpr std::string_view kShakeMultiplier    = "ShakeMultiplier";    ///< Float: camera-shake strength; absent 1.
inline constexpr std::string_view kSensitivity        = "S_Sensitivity";      ///< Float: touch look speed; absent 2.
inline constexpr std::string_view kUserSensitivity    = "UserSensitivity";    ///< Float: settings slider; 6 after the first start.
inline constexpr std::string_view kUserSensitivitySet = "UserSensitivitySet"; ///< Int: 1 once the settings slider was moved.
inline constexpr std::string_view kGameModType        = "GameModType";        ///< Int: 2 night mode, 1 day mode.
inline constexpr std::string_view kBgAudioEf          = "BgAudioEf";          ///< Int: 2 stops the map's ambient sound.
inline constexpr std::string_view kWinScore           = "WinScore";           ///< Int: at least 20 once the menu was shown.
inline constexpr std::string_view kTrainingLogData    = "TrainingLogData";    ///< String: the training log as JSON; absent "".
inline constexpr std::string_view kLogShots           = "LogShots";           ///< Int: non-zero logs every soldier's shot.

/// What the battle reads for an absent "GBotNum": no listed index, so the smallest strength.
inline constexpr int kBattleBotNumDefault = 5;
inline constexpr float kShakeMultiplierDefault = 1.0f;
inline constexpr float kSensitivityDefault     = 2.0f;

} // namespace contracts::keys
