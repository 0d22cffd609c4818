#pragma once
// Enum settings written by name in scenes ("fillMethod": "Radial360"), numbers accepted too.
// A widget enum opts in with a names table and one line:
//   template <> struct SettingCodec<ui::FillMethod> : NamedEnumCodec<ui::FillMethod> {};
// where `enumNames(ui::FillMethod{})` returns its names in value order.

#include "engine/core/SettingCodec.h"

#include <string>

namespace engine {

template <typename E>
struct NamedEnumCodec {
    static void read(const nlohmann::json& j, E& v, LoadContext& ctx) {
        const auto names = enumNames(E{});
        if (j.is_number_integer() && j.get<int>() >= 0 && size_t(j.get<int>()) < names.size()) {
            v = E(j.get<int>());
            return;
        }
        if (j.is_string())
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    v = E(i);
                    return;
                }
        std::string list;
        for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        ctx.fail("expected one of " + list);
    }
    static void write(nlohmann::json& j, E v) { j = enumNames(E{})[size_t(v)]; }
};

} // namespace engine
