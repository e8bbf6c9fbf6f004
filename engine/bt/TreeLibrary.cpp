/*
 * Reads, checks and caches behaviour trees by name; Instantiate goes through Load, so many trees
 * can come from one parsed asset.
 */
#include "engine/bt/TreeLibrary.h"

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"

namespace engine::bt {

TreeLibrary::TreeLibrary(const assets::AssetStore& store, const TaskFactory& factory)
    : store_(store), factory_(factory) {}

std::shared_ptr<const TreeAsset> TreeLibrary::Load(std::string_view name) {
    // A cached asset is returned without touching the store, so a changed file is not seen until
    // Clear.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const std::string path = assets::AssetPath("Trees", name);
    std::string text, error;
    if (!store_.ReadText(path, text, &error)) {
        log::Error(fmt::format("Behaviour tree \"{}\" ({}) cannot be read: {}", name, path, error));
        return nullptr;
    }
    auto asset = TreeAsset::Parse(text, std::string(name), factory_, &error);
    if (!asset) {
        log::Error(fmt::format("Behaviour tree \"{}\" ({}) rejected: {}", name, path, error));
        return nullptr;
    }
    // Reached on success alone; the key is a copy because name is just a view.
    cache_.emplace(std::string(name), asset);
    return asset;
}

std::unique_ptr<Tree> TreeLibrary::Instantiate(std::string_view name, SceneObject* owner) {
    auto asset = Load(name);
    return asset ? asset->Instantiate(owner) : nullptr;
}

// Looks without loading, so it is also false for a name whose load failed.
bool TreeLibrary::IsCached(std::string_view name) const {
    return cache_.find(name) != cache_.end();
}

}  // namespace engine::bt
