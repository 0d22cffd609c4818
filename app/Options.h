#pragma once
// Parsing of "--name VALUE", "--name=VALUE" and "--flag" options for the sub-commands.

#include "app/Command.h"

#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The values a number option allows: low..high, or above low (not low itself) when aboveLow.
struct NumberRange {
    double low;
    double high;
    bool   aboveLow = false;
};

struct OptionSpec {
    std::string name;          ///< Without the leading dashes.
    bool        takesValue = true;
    bool        repeatable = false;
};

class Options {
public:
    /// Throws UsageError for an unknown option, a missing value, a value given to a flag or a
    /// repeated single option.
    static constexpr int    kMaxPictureSide = 8192;      ///< Pixels on a side of a shot or a window.
    static constexpr double kMaxGameSeconds = 24 * 3600; ///< Longest game time a run may ask for.

    Options(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

    bool                            has(const std::string& name) const { return mValues.count(name) > 0; }
    std::optional<std::string>      value(const std::string& name) const;
    std::string                     require(const std::string& name) const;
    const std::vector<std::string>& values(const std::string& name) const;
    /// The option as a finite number in `range`; UsageError naming the option when it is not a
    /// number, is NaN or infinite, or lies outside the range.
    double finite(const std::string& name, double fallback, NumberRange range) const;
    /// The option as a whole number from low to high; UsageError naming the option otherwise.
    int64_t integer(const std::string& name, int64_t fallback, int64_t low, int64_t high) const;
    /// The option as a picture or window side in pixels, 1..kMaxPictureSide; UsageError outside.
    int pictureSide(const std::string& name, int fallback) const;
    /// The option as the name of a PNG file to write; UsageError when it does not end in ".png"
    /// (any case).
    std::optional<std::string> pngFile(const std::string& name) const;
    /// The option as a point "X,Y,Z" in metres; UsageError naming the option when it is not one.
    std::optional<engine::Vec3> point(const std::string& name) const;

private:
    std::map<std::string, std::vector<std::string>> mValues;
};

} // namespace app
