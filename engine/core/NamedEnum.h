#pragma once
// Enum settings written by name in scenes ("fillMethod": "Radial360", "clearFlags": "sky"), their
// numbers accepted too. An enum whose values run 0, 1, 2... opts in with its names in value
// order, in a function found next to the enum, and one line:
//   enum class FogMode { Linear, Exponential };
//   constexpr std::array<const char*, 2> enumNames(FogMode) { return {"linear", "exponential"}; }
//   template <> struct engine::SettingCodec<FogMode> : engine::NamedEnumCodec<FogMode> {};
// A name or number outside the table is a content error naming the choices.

#include "engine/core/LoadContext.h"
#include "engine/core/SettingCodec.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace engine {

template <typename E>
struct NamedEnumCodec {
    static void read(const nlohmann::json& j, E& v, LoadContext& ctx) {
        const auto names = enumNames(E{});
        if (j.is_string()) {
            const std::string& name = j.get_ref<const std::string&>();
            for (size_t i = 0; i < names.size(); ++i)
                if (name == names[i]) {
                    v = E(i);
                    return;
                }
            ctx.fail("unknown name '" + name + "': expected one of " + choices(names));
        }
        if (j.is_number_integer()) {
            const long long n = j.get<long long>();
            if (n >= 0 && n < static_cast<long long>(names.size())) {
                v = E(n);
                return;
            }
            ctx.fail("value " + j.dump() + " is out of range: expected 0 to " + std::to_string(names.size() - 1) +
                     " or one of " + choices(names));
        }
        ctx.fail("expected one of " + choices(names) + " (or its number, 0 to " + std::to_string(names.size() - 1) + ")");
    }

    /// A value outside the names table (made in code) is written as its number, which reading
    /// then refuses with the place it is in.
    static void write(nlohmann::json& j, E v) {
        const auto      names = enumNames(E{});
        const long long n     = static_cast<long long>(v);
        if (n >= 0 && n < static_cast<long long>(names.size())) j = names[size_t(n)];
        else j = n;
    }

private:
    template <typename Names>
    static std::string choices(const Names& names) {
        std::string list;
        for (const char* n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        return list;
    }
};

} // namespace engine
