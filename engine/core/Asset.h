#pragma once
// Assets (sound clips, sprites, materials, meshes) are named by id in content files. Each asset
// type's module specialises AssetLoader<T>; AssetRef<T> is what a component setting holds.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Specialised by the module that owns T: loads the asset with `id` or sets `error` and returns null.
template <typename T>
struct AssetLoader;

/// Loaded assets of one type by id, loaded once and shared.
template <typename T>
class AssetCache {
public:
    static std::shared_ptr<T> get(std::string_view id, std::string& error) {
        auto& cache = entries();
        if (auto it = cache.find(id); it != cache.end()) return it->second;
        std::shared_ptr<T> asset = AssetLoader<T>::load(id, error);
        if (asset) cache.emplace(std::string(id), asset);
        return asset;
    }
    /// Registers an asset made in code (generated clips, procedural meshes) under an id.
    static void put(std::string id, std::shared_ptr<T> asset) { entries()[std::move(id)] = std::move(asset); }

private:
    static std::map<std::string, std::shared_ptr<T>, std::less<>>& entries() {
        static std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
        return cache;
    }
};

/// A setting that names an asset; empty id means none.
template <typename T>
struct AssetRef {
    std::string        id;
    std::shared_ptr<T> asset;

    T*       get() const { return asset.get(); }
    T*       operator->() const { return asset.get(); }
    explicit operator bool() const { return bool(asset); }
};

} // namespace engine
