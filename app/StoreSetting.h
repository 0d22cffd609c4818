#pragma once
// A --set KEY=VALUE as the settings store gets it, with a warning when the game will not read the
// value as given.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct StoreSetting {
    std::string                               key;
    std::variant<int32_t, float, std::string> value;
    std::optional<std::string>                warning; ///< Why the game will read something else, if it will.
};

/// Reads "KEY=VALUE". A key the game reads gets the type its readers take when the text is one;
/// other text, and any key the game does not know, is stored as it reads: whole numbers as ints,
/// other numbers as floats, else strings. Unknown keys are kept (saved data of other versions
/// may use them) with a warning. UsageError when there is no key, or for a number that is NaN,
/// infinite or too large for a float.
StoreSetting readStoreSetting(const std::string& text);

} // namespace app
