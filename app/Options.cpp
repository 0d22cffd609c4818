/*
 * Turns a sub-command's arguments into a map from option name to the texts given for it, then
 * converts those texts on request. The constructor checks only the shape of the command line
 * against the specs; ranges and formats are checked when a getter asks, so a bad number goes
 * unnoticed until its option is read. The typed getters go through value(), return their fallback
 * or nullopt for an absent option, and throw UsageError for a malformed one.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace app {

namespace {

bool hasPngExtension(const std::string& path) {
    constexpr std::string_view kExtension = ".png";
    // Needs at least one character before the extension, so ".png" alone fails; this also keeps
    // the iterator arithmetic below inside the string.
    if (path.size() <= kExtension.size()) return false;
    return std::equal(kExtension.begin(), kExtension.end(), path.end() - long(kExtension.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

/// A bound as a person would type it: "0.0001", "86400".
std::string boundText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

Options::Options(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) throw UsageError{"unexpected argument '" + a + "'"};
        // "--name=VALUE" carries its value in the same argument.
        const size_t                     eq     = a.find('=');
        // Without '=' eq is npos and substr keeps the whole argument. Only the first '=' splits,
        // so "--set=KEY=5" gives the name "set" and the value "KEY=5".
        const std::string                option = a.substr(0, eq);
        const std::string                name   = option.substr(2);
        const std::optional<std::string> joined = eq == std::string::npos ? std::nullopt : std::optional(a.substr(eq + 1));
        const OptionSpec* spec = nullptr;
        for (const auto& s : specs)
            if (s.name == name) spec = &s;
        if (!spec) throw UsageError{"unknown option '" + option + "'"};
        if (mValues.count(name) && !spec->repeatable) throw UsageError{"option '" + option + "' given twice"};
        if (!spec->takesValue) {
            if (joined) throw UsageError{"option '" + option + "' takes no value, not '" + *joined + "'"};
            // A flag stores an empty text so that has() finds it and a second use counts as a
            // repeat.
            mValues[name].push_back("");
            continue;
        }
        if (joined) {
            mValues[name].push_back(*joined);
            continue;
        }
        // A following argument that starts with "--" is taken as the next option, so such a value
        // must be joined with '='. A single dash is fine: "--x -5" gives "-5".
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError{"option '" + a + "' needs a value"};
        mValues[name].push_back(args[++i]);
    }
}

std::optional<std::string> Options::value(const std::string& name) const {
    auto it = mValues.find(name);
    if (it == mValues.end()) return std::nullopt;
    // front() is valid because the constructor adds a text whenever it creates an entry. A
    // repeatable option gives its first value here; values() gives them all.
    return it->second.front();
}

std::string Options::require(const std::string& name) const {
    auto v = value(name);
    if (!v) throw UsageError{"option '--" + name + "' is required"};
    return *v;
}

const std::vector<std::string>& Options::values(const std::string& name) const {
    // Static, so the reference returned for an absent option outlives the call.
    static const std::vector<std::string> none;
    auto it = mValues.find(name);
    return it == mValues.end() ? none : it->second;
}

// The fallback is returned as it is, without the range check.
double Options::finite(const std::string& name, double fallback, NumberRange range) const {
    auto v = value(name);
    if (!v) return fallback;
    double out = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // from_chars skips no spaces and stops at the first character it cannot use, so "12abc" leaves
    // a rest and is refused. A number too large for the type, such as "1e999", is still consumed
    // whole and goes on to the range message, not the "needs a number" one.
    const bool whole = end == v->data() + v->size();
    if (!whole || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw UsageError{"option '--" + name + "' needs a number, not '" + *v + "'"};
    // NaN fails every comparison, so it is caught with the values out of range.
    const bool above = range.aboveLow ? out > range.low : out >= range.low;
    if (ec != std::errc() || !above || !(out <= range.high))
        throw UsageError{"option '--" + name + "' must be " + (range.aboveLow ? "above " : "from ") + boundText(range.low) +
                         (range.aboveLow ? " and at most " : " to ") + boundText(range.high) + ", not '" + *v + "'"};
    return out;
}

int64_t Options::integer(const std::string& name, int64_t fallback, int64_t low, int64_t high) const {
    auto v = value(name);
    if (!v) return fallback;
    int64_t out = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    const bool whole = end == v->data() + v->size();
    if (!whole || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw UsageError{"option '--" + name + "' needs a whole number, not '" + *v + "'"};
    // On overflow `out` keeps its 0, which may lie inside low..high, so the error code has to be
    // tested as well.
    if (ec != std::errc() || out < low || out > high)
        throw UsageError{"option '--" + name + "' must be from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" + *v + "'"};
    return out;
}

int Options::pictureSide(const std::string& name, int fallback) const { return int(integer(name, fallback, 1, kMaxPictureSide)); }

std::optional<std::string> Options::pngFile(const std::string& name) const {
    auto v = value(name);
    if (v && !hasPngExtension(*v)) throw UsageError{"option '--" + name + "' needs a file name ending in .png, not '" + *v + "'"};
    return v;
}

std::optional<engine::Vec3> Options::point(const std::string& name) const {
    auto v = value(name);
    if (!v) return std::nullopt;
    const std::string& text = *v;
    const UsageError   notAPoint{"option '--" + name + "' needs a point X,Y,Z in metres, not '" + text + "'"};
    engine::Vec3       out{0.0f};
    size_t             start = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // X and Y end at a comma, Z at the end of the text.
        const size_t end = axis < 2 ? text.find(',', start) : text.size();
        // For "1,2,3" the parts are [0,1), [2,3) and [4,5). A missing comma ends here; a fourth
        // part fails below, because Z would be "3,4" and parsing stops at the comma.
        if (end == std::string::npos) throw notAPoint;
        auto [next, ec] = std::from_chars(text.data() + start, text.data() + end, out[axis]);
        if (ec != std::errc() || next != text.data() + end || !std::isfinite(out[axis])) throw notAPoint;
        start = end + 1;
    }
    return out;
}

} // namespace app
