#pragma once
// Reading a chapter's tree: the asset "Trees/<config key>.json" parsed with the tutorial's task
// factory, then every tutorial task's settings checked against the chapter (an index the
// chapter has no target or action for, an operation the finger cannot call, an event id that
// does not exist, a flag the save does not hold). Any failure rejects the whole tree with one
// error naming the asset, the place and the task, as the parser does for its own checks.
#include <memory>
#include <string>
#include <string_view>

#include "game/core/ConfigEnums.h"

namespace engine {
class SceneObject;
}
namespace engine::assets {
class AssetStore;
}
namespace engine::bt {
class Tree;
}

namespace game {

// The tree ready to run, or nullptr with *error set (and logged).
std::unique_ptr<engine::bt::Tree> LoadGuideTree(const engine::assets::AssetStore& store,
                                                std::string_view name, GuideID chapter,
                                                engine::SceneObject* owner, std::string* error);
// The same from the asset's text (for checks of trees not on disk).
std::unique_ptr<engine::bt::Tree> ParseGuideTree(std::string_view text, std::string_view name,
                                                 GuideID chapter, engine::SceneObject* owner,
                                                 std::string* error);

}  // namespace game
