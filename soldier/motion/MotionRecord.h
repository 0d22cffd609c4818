#pragma once
// The view motions' data are plain records read from JSON by their field names. A record lists
// its fields once, in a `visitFields(record, visitor)` overload next to it that calls
// visitor("name", record.member) for each; that makes it a setting of components and a part
// of the motion asset files. Missing fields keep their defaults, an unknown field is an error
// naming it, and a record may add a `checkRecord(record, ctx)` overload for values it refuses.

#include "engine/core/Component.h" // SettingCodec.h needs the full Component.
#include "engine/core/Content.h"
#include "engine/core/SettingCodec.h"
#include "engine/render/AssetFile.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace soldier {

namespace motion_record {
struct Probe {
    template <typename M>
    void operator()(const char*, M&) const {}
};
} // namespace motion_record

template <typename T>
concept MotionRecord = requires(T& record) { visitFields(record, motion_record::Probe{}); };

/// Records without values to refuse.
template <typename T>
void checkRecord(const T&, engine::LoadContext&) {}

/// Loads a motion asset of record type T from content/motion/<id>.json; null with `error` set
/// when the file is missing or broken.
template <MotionRecord T>
std::shared_ptr<T> loadMotionAsset(std::string_view id, std::string& error);

} // namespace soldier

namespace engine {

template <typename T>
struct SettingCodec<T, std::enable_if_t<soldier::MotionRecord<T>>> {
    static void read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        if (!j.is_object()) ctx.fail("expected an object of named fields");
        // Errors name the field's path ("itemFeel.aiming.swayData"); the context's own field is
        // given back however the read ends.
        struct FieldPath {
            LoadContext&      ctx;
            const std::string outer;
            void enter(const std::string& key) { ctx.field = outer.empty() ? key : outer + "." + key; }
            ~FieldPath() { ctx.field = outer; }
        } path{ctx, ctx.field};
        for (const auto& item : j.items()) {
            // Named references: clang before 16 cannot capture structured bindings in a lambda.
            const std::string&    key   = item.key();
            const nlohmann::json& value = item.value();
            bool                  known = false;
            visitFields(v, [&](const char* name, auto& member) {
                if (known || key != name) return;
                known = true;
                path.enter(key);
                SettingCodec<std::decay_t<decltype(member)>>::read(value, member, ctx);
            });
            if (!known) {
                ctx.field = path.outer;
                ctx.fail("unknown field '" + key + "'");
            }
        }
        ctx.field = path.outer;
        checkRecord(v, ctx);
    }
    static void write(nlohmann::json& j, const T& v) {
        j = nlohmann::json::object();
        // The visitor only reads: the one visitFields serves reading and writing.
        visitFields(const_cast<T&>(v), [&](const char* name, const auto& member) {
            SettingCodec<std::decay_t<decltype(member)>>::write(j[name], member);
        });
    }
};

} // namespace engine

namespace soldier {

template <MotionRecord T>
std::shared_ptr<T> loadMotionAsset(std::string_view id, std::string& error) {
    if (id.empty() || id.find("..") != std::string_view::npos) {
        error = "'" + std::string(id) + "' is not a valid motion asset id";
        return nullptr;
    }
    const std::string file = engine::contentPath("motion/" + std::string(id) + ".json");
    try {
        engine::render::AssetFileContext ctx(file);
        auto asset = std::make_shared<T>();
        engine::SettingCodec<T>::read(engine::readJsonFile(file), *asset, ctx);
        return asset;
    } catch (const engine::ContentError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        error = file + ": " + e.what();
    }
    return nullptr;
}

} // namespace soldier
