#pragma once
// Tree assets by name from the streaming-assets folder ("Police" -> "Trees/Police.json"),
// parsed once and shared by every tree made from them.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/TreeAsset.h"

namespace engine::assets {
class AssetStore;
}

namespace engine::bt {

class TaskFactory;

class TreeLibrary {
  public:
    // Both must outlive the library.
    TreeLibrary(const assets::AssetStore& store, const TaskFactory& factory);

    // The asset, read and checked on first use. A missing file or a rejected asset logs an
    // error naming the asset (and, when rejected, the place and the task) and answers nullptr;
    // failures are not cached, so a corrected file loads on the next call.
    std::shared_ptr<const TreeAsset> Load(std::string_view name);
    // Load + Instantiate; nullptr when the asset cannot be had.
    std::unique_ptr<Tree> Instantiate(std::string_view name, SceneObject* owner = nullptr);

    bool IsCached(std::string_view name) const;
    void Clear() { cache_.clear(); }

  private:
    const assets::AssetStore& store_;
    const TaskFactory& factory_;
    std::map<std::string, std::shared_ptr<const TreeAsset>, std::less<>> cache_;
};

}  // namespace engine::bt
