#pragma once
// Reading the JSON asset files of this module (materials, meshes) with the same value
// formats and error messages as scene settings.

#include "engine/core/Component.h" // SettingCodec.h needs the full Component.
#include "engine/core/LoadContext.h"
#include "engine/core/SettingCodec.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::render {

/// A load context for one asset file: errors name the file and the key being read.
class AssetFileContext : public LoadContext {
public:
    explicit AssetFileContext(std::string path) { file = std::move(path); }
    void deferObject(std::string, std::function<void(Object*)>) override { fail("an asset file cannot refer to objects"); }
    void deferComponent(std::string, const ComponentType&, std::function<void(Component*)>) override {
        fail("an asset file cannot refer to components");
    }
    const Template& templateById(std::string_view) override { fail("an asset file cannot refer to templates"); }

    /// Fails unless `doc` is an object whose keys are all in `known`.
    void expectKeys(const nlohmann::json& doc, std::initializer_list<std::string_view> known) {
        if (!doc.is_object()) fail("expected a JSON object");
        for (const auto& [key, value] : doc.items()) {
            bool ok = false;
            for (std::string_view k : known) ok = ok || k == key;
            if (!ok) {
                field.clear();
                fail("unknown key '" + key + "'");
            }
        }
    }

    /// Reads `doc[key]` into `out` when present; errors name the key.
    template <typename T>
    void read(const nlohmann::json& doc, const char* key, T& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        field = key;
        try {
            SettingCodec<T>::read(*it, out, *this);
        } catch (const nlohmann::json::exception& e) {
            fail(e.what());
        }
        field.clear();
    }
};

} // namespace engine::render
