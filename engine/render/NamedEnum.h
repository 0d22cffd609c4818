#pragma once
// Scene settings of enum type written by name ("point", "exponential") as well as by number.
//
//   template <> struct engine::render::EnumNames<LightType> {
//       static constexpr std::pair<const char*, LightType> kNames[] = {{"directional", ...}, ...};
//   };
//   template <> struct engine::SettingCodec<LightType> : engine::render::NamedEnumCodec<LightType> {};

#include "engine/core/SettingCodec.h"

#include <string>
#include <utility>

namespace engine::render {

/// Specialised per enum: its names and values.
template <typename E>
struct EnumNames;

template <typename E>
struct NamedEnumCodec {
    static void read(const nlohmann::json& j, E& v, LoadContext& ctx) {
        std::string choices;
        for (const auto& [name, value] : EnumNames<E>::kNames) {
            if ((j.is_string() && j.get<std::string>() == name) || (j.is_number_integer() && j.get<int>() == int(value))) {
                v = value;
                return;
            }
            choices += choices.empty() ? std::string("\"") + name + "\"" : std::string(", \"") + name + "\"";
        }
        ctx.fail("expected one of " + choices);
    }
    static void write(nlohmann::json& j, E v) {
        for (const auto& [name, value] : EnumNames<E>::kNames)
            if (value == v) j = name;
    }
};

} // namespace engine::render
