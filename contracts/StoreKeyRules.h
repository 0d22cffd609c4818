#pragma once
// What the game's readers make of each settings key: the type they read, the values they
// understand and what they do with one outside them. A writer that takes values from outside the
// game (the --set option) checks them here; the readers themselves live with the battle, the menu
// and the text service.

#include <optional>
#include <string_view>

namespace contracts::keys {

enum class StoredType { Int, Float, String };

/// What the readers do with a number outside low..high.
enum class Outside {
    Clamped,   ///< They use the nearer end of the range.
    Replaced,  ///< They use `instead`.
    Unchecked, ///< They use it as it is, though no menu choice gives it.
};

struct KeyRule {
    std::string_view key;
    StoredType       type;
    double           low     = 0; ///< Numbers only: the values the readers understand.
    double           high    = 0;
    Outside          outside = Outside::Unchecked;
    double           instead = 0; ///< Outside::Replaced: the value the readers use.
};

/// The rule of a key the game reads, or null for a key it does not know.
const KeyRule* findKeyRule(std::string_view key);

/// What the readers use for `value` of a number key: the value itself inside the range, else
/// the clamped or replacing value; nullopt when they use it unchecked.
std::optional<double> valueUsed(const KeyRule& rule, double value);

} // namespace contracts::keys
