/*
 * Turns one KEY=VALUE text into a typed value and, where needed, a warning; it writes nothing to
 * the store itself. The rule found for the key decides the path. A key without a rule is typed by
 * how its text reads, a string key keeps its text untouched, and a numeric key is parsed, widened
 * to float if its rule wants that, and then checked against the range. A wrong type or an
 * out-of-range number is still returned, with a warning; only a missing key or a number that a
 * float cannot hold throws.
 */
#include "app/StoreSetting.h"

#include "app/Command.h"

#include "contracts/StoreKeyRules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace app {

namespace {

using contracts::keys::KeyRule;
using contracts::keys::StoredType;

/// Splits "KEY=VALUE"; UsageError when there is no key.
std::pair<std::string, std::string> splitSetting(const std::string& text) {
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c", and "a=" gives an empty
    // value.
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError{"option '--set' needs KEY=VALUE, not '" + text + "'"};
    return {text.substr(0, eq), text.substr(eq + 1)};
}

// %g keeps six significant digits, so 0.5 prints as "0.5" but 1234567 as "1.23457e+06".
std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rangeText(const KeyRule& rule) {
    // A limit at or above the largest int32 counts as no upper limit: 0 to 2147483647 reads "0 or
    // more", 0 to 100 reads "0..100".
    if (rule.high >= double(std::numeric_limits<int32_t>::max())) return shortNumber(rule.low) + " or more";
    return shortNumber(rule.low) + ".." + shortNumber(rule.high);
}

/// The text as the type it reads as, without knowing the key.
std::variant<int32_t, float, std::string> plainValue(const std::string& key, const std::string& text) {
    const char* b = text.data();
    const char* e = b + text.size();
    int32_t     i = 0;
    // The number must use up the whole text. "12" is an int; "12.5" stops at the point and
    // 3000000000 overflows, so both go on to the floating-point parse. "+5" ends as text, since
    // from_chars takes no plus sign.
    if (auto r = std::from_chars(b, e, i); r.ec == std::errc() && r.ptr == e) return i;
    double d = 0;
    auto [end, ec] = std::from_chars(b, e, d);
    // Out of range is let through here so that "1e999" is refused below instead of being stored as
    // text. Empty text fails as invalid and stays text.
    if (end != e || (ec != std::errc() && ec != std::errc::result_out_of_range)) return text;
    // Also catches "nan" and "inf", which from_chars accepts, and values such as 1e39 that fit a
    // double but not a float.
    if (ec != std::errc() || !std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max()))
        throw UsageError{"option '--set' needs a finite number for '" + key + "', not '" + text + "'"};
    return float(d);
}

const char* typeName(const std::variant<int32_t, float, std::string>& value) {
    return value.index() == 0 ? "a whole number" : value.index() == 1 ? "a number with a fraction" : "text";
}

/// The warning for a value of a known key, or none when the readers take it as it is.
std::optional<std::string> ruleWarning(const KeyRule& rule, const std::string& text, const std::variant<int32_t, float, std::string>& value) {
    const std::string key = "'" + std::string(rule.key) + "'";
    if (rule.type == StoredType::String) return std::nullopt;
    // The 0 for text is a filler: text is the wrong type for both numeric rules, so the function
    // returns before the range test.
    const double number = value.index() == 0 ? double(std::get<int32_t>(value)) : value.index() == 1 ? double(std::get<float>(value)) : 0;
    const bool   rightType = rule.type == StoredType::Int ? value.index() == 0 : value.index() != 2;
    if (!rightType)
        return key + " takes " + (rule.type == StoredType::Int ? "a whole number " : "a number ") + rangeText(rule) + "; '" + text +
               "' stored as " + typeName(value) + ", which the game reads as absent";
    // Both ends belong to the range.
    if (number >= rule.low && number <= rule.high) return std::nullopt;
    const std::optional<double> used = contracts::keys::valueUsed(rule, number);
    return key + " takes " + rangeText(rule) + "; " + text + " stored, " +
           (used ? "the game will use " + shortNumber(*used) : std::string("which the game uses as it is, though no menu choice gives it"));
}

} // namespace

StoreSetting readStoreSetting(const std::string& text) {
    auto [key, valueText] = splitSetting(text);
    StoreSetting setting{key, std::string(valueText), std::nullopt};
    const KeyRule* rule = contracts::keys::findKeyRule(key);
    if (!rule) {
        setting.value   = plainValue(key, valueText);
        setting.warning = "store key '" + key + "' is not one the game reads; stored anyway";
        return setting;
    }
    // Returns before plainValue(), so "007" or "nan" for a string key stays as typed.
    if (rule->type == StoredType::String) return setting;
    setting.value = plainValue(key, valueText);
    // A whole number for a float key is stored as the float the readers take.
    if (rule->type == StoredType::Float && setting.value.index() == 0) setting.value = float(std::get<int32_t>(setting.value));
    // Checked after the widening, so a whole number given for a float key is not reported as the
    // wrong type.
    setting.warning = ruleWarning(*rule, valueText, setting.value);
    return setting;
}

} // namespace app
