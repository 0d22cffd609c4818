#include "contracts/StoreKeyRules.h"

#include "contracts/StoreKeys.h"

#include "engine/text/TextService.h"

#include <algorithm>
#include <array>
#include <limits>

namespace contracts::keys {

namespace {

constexpr double kIntMax = std::numeric_limits<int32_t>::max();

// Each range is what the menu offers; the outside rule is what the readers do with anything else.
constexpr std::array kRules{
    KeyRule{kTeam, StoredType::Int, 0, 1, Outside::Replaced, 0},               // only 1 plays RU
    KeyRule{kBotNum, StoredType::Int, 0, 4, Outside::Replaced, 0},             // unlisted: the smallest strength
    KeyRule{kAllBotNum, StoredType::Int, 0, 5, Outside::Replaced, 0},          // unlisted: the fewest kills
    KeyRule{kEasy, StoredType::Int, 0, 2, Outside::Clamped},                   // the menu's drop-down
    KeyRule{kWeather, StoredType::Int, 0, 1, Outside::Clamped},
    KeyRule{kTime, StoredType::Int, 0, 1, Outside::Clamped},
    KeyRule{kShadowHide, StoredType::Int, 0, 1, Outside::Replaced, 1},         // only 0 shows shadows
    KeyRule{kJetAI, StoredType::Int, 0, 1, Outside::Replaced, 0},              // only 1 turns the AI off
    KeyRule{kHCAI, StoredType::Int, 0, 1, Outside::Replaced, 0},
    KeyRule{kAPCAI, StoredType::Int, 0, 1, Outside::Replaced, 0},
    KeyRule{kBotAI, StoredType::Int, 0, 1, Outside::Replaced, 0},
    KeyRule{kShowFps, StoredType::Int, 0, 1, Outside::Replaced, 1},            // only 0 hides the counter
    KeyRule{kShakeMultiplier, StoredType::Float, 0, 10, Outside::Unchecked},
    KeyRule{kSensitivity, StoredType::Float, 0.5, 10, Outside::Unchecked},     // the slider's range; the look uses it as stored
    KeyRule{kUserSensitivity, StoredType::Float, 0.5, 10, Outside::Unchecked},
    KeyRule{kUserSensitivitySet, StoredType::Int, 0, 1, Outside::Replaced, 1}, // only 0 counts as unset
    KeyRule{kGameModType, StoredType::Int, 1, 2, Outside::Unchecked},
    KeyRule{kBgAudioEf, StoredType::Int, 0, 2, Outside::Replaced, 0},          // only 2 stops the sound
    KeyRule{kWinScore, StoredType::Int, 20, kIntMax, Outside::Clamped},        // raised to 20 by the menu
    KeyRule{kTrainingLogData, StoredType::String},
    KeyRule{kLogShots, StoredType::Int, 0, 1, Outside::Replaced, 1},           // any non-zero logs
    KeyRule{engine::text::kLanguageIndexKey, StoredType::Int, 0, kIntMax, Outside::Replaced, 0},
};

} // namespace

const KeyRule* findKeyRule(std::string_view key) {
    auto it = std::find_if(kRules.begin(), kRules.end(), [key](const KeyRule& r) { return r.key == key; });
    return it == kRules.end() ? nullptr : &*it;
}

std::optional<double> valueUsed(const KeyRule& rule, double value) {
    if (value >= rule.low && value <= rule.high) return value;
    switch (rule.outside) {
    case Outside::Clamped: return std::clamp(value, rule.low, rule.high);
    case Outside::Replaced: return rule.instead;
    case Outside::Unchecked: break;
    }
    return std::nullopt;
}

} // namespace contracts::keys
