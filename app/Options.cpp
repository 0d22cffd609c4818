/*
 * Turns the argument list into a map from option name to its values, checked against the specs,
 * and answers the typed lookups from that map. Spelling, repeats and missing values are reported
 * while parsing; whether a value is a number is found out only when it is asked for.
 */
#include "app/Options.h"

#include <charconv>

namespace app {

Options::Options(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) throw UsageError{"unexpected argument '" + a + "'"};
        std::string name = a.substr(2);
        const OptionSpec* spec = nullptr;
        for (const auto& s : specs)
            if (s.name == name) spec = &s;
        if (!spec) throw UsageError{"unknown option '" + a + "'"};
        if (mValues.count(name) && !spec->repeatable) throw UsageError{"option '" + a + "' given twice"};
        if (!spec->takesValue) {
            // A flag stores an empty string, so has() finds it and its list is never empty.
            mValues[name].push_back("");
            continue;
        }
        // A following word that starts with two dashes counts as the next option, not as a value;
        // a negative number such as -5 is accepted.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError{"option '" + a + "' needs a value"};
        mValues[name].push_back(args[++i]);
    }
}

std::optional<std::string> Options::value(const std::string& name) const {
    auto it = mValues.find(name);
    if (it == mValues.end()) return std::nullopt;
    // For a repeatable option this is the first value given; values() returns them all.
    return it->second.front();
}

std::string Options::require(const std::string& name) const {
    auto v = value(name);
    if (!v) throw UsageError{"option '--" + name + "' is required"};
    return *v;
}

const std::vector<std::string>& Options::values(const std::string& name) const {
    static const std::vector<std::string> none;
    auto it = mValues.find(name);
    return it == mValues.end() ? none : it->second;
}

double Options::number(const std::string& name, double fallback) const {
    auto v = value(name);
    if (!v) return fallback;
    double out = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be consumed, so "12x" and an empty value are refused, as is a number out
    // of range.
    if (ec != std::errc() || end != v->data() + v->size()) throw UsageError{"option '--" + name + "' needs a number, not '" + *v + "'"};
    return out;
}

int64_t Options::integer(const std::string& name, int64_t fallback) const {
    auto v = value(name);
    if (!v) return fallback;
    int64_t out = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || end != v->data() + v->size()) throw UsageError{"option '--" + name + "' needs a whole number, not '" + *v + "'"};
    return out;
}

} // namespace app
