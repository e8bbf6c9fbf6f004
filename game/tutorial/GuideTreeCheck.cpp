/*
 * Turns a chapter's tree asset into an instantiated tree, or into one logged error and nullptr.
 * LoadGuideTree reads the text and hands it to ParseGuideTree, which parses it, instantiates it
 * for the owner and then lets each GuideTask in it check its settings. The tree is returned only
 * after the last check has passed.
 */
#include "game/tutorial/GuideTreeCheck.h"

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeAsset.h"
#include "engine/log/Log.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/GuideTasks.h"

namespace game {
namespace {

// "root.children[2].child", as the parser names places.
std::string GuidePlaceOf(const engine::bt::Node& node) {
    // Recurses up to the root, then adds one step per level on the way back. The parent's child
    // limit picks the form: below a one-child node that is root's second child, the place is
    // "root.children[1].child".
    const engine::bt::Node* parent = node.Parent();
    if (!parent) return "root";
    std::string at = GuidePlaceOf(*parent);
    if (parent->MaxChildren() == 1) return at + ".child";
    const auto& kids = parent->Children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == &node) return fmt::format("{}.children[{}]", at, i);
    return at;
}

std::string GuideTreePath(std::string_view name) {
    return engine::assets::AssetPath("Trees", name);
}

std::unique_ptr<engine::bt::Tree> RejectGuideTree(std::string_view name, const std::string& why,
                                                  std::string* error) {
    const std::string line =
        fmt::format("Behaviour tree \"{}\" ({}) rejected: {}", name, GuideTreePath(name), why);
    // Logged even when the caller passes no error string.
    engine::log::Error(line);
    if (error) *error = line;
    return nullptr;
}

}  // namespace

std::unique_ptr<engine::bt::Tree> ParseGuideTree(std::string_view text, std::string_view name,
                                                 GuideID chapter, engine::SceneObject* owner,
                                                 std::string* error) {
    std::string why;
    auto asset =
        engine::bt::TreeAsset::Parse(text, std::string(name), GuideManager::Factory(), &why);
    if (!asset) return RejectGuideTree(name, why, error);
    // Check is a method of the task itself, so the nodes must exist before their settings can be
    // checked.
    std::unique_ptr<engine::bt::Tree> tree = asset->Instantiate(owner);
    for (engine::bt::Node* node : tree->Nodes()) {
        // Nodes that are not tutorial tasks have no Check and are skipped.
        auto* task = dynamic_cast<GuideTask*>(node);
        if (!task) continue;
        const std::string problem = task->Check(chapter);
        // The first problem ends the search, and returning here destroys the tree, which this
        // function still owns.
        if (!problem.empty())
            return RejectGuideTree(
                name,
                fmt::format("{} (task \"{}\"): {}", GuidePlaceOf(*node), node->TypeName(), problem),
                error);
    }
    return tree;
}

std::unique_ptr<engine::bt::Tree> LoadGuideTree(const engine::assets::AssetStore& store,
                                                std::string_view name, GuideID chapter,
                                                engine::SceneObject* owner, std::string* error) {
    std::string text, why;
    if (!store.ReadText(GuideTreePath(name), text, &why)) {
        const std::string line = fmt::format("Behaviour tree \"{}\" ({}) cannot be read: {}", name,
                                             GuideTreePath(name), why);
        engine::log::Error(line);
        if (error) *error = line;
        return nullptr;
    }
    return ParseGuideTree(text, name, chapter, owner, error);
}

}  // namespace game
