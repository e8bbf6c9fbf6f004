// guide: the tutorial as a tool follows it — the chapter running, the queue, what its tree
// waits on, the dialog and where to tap it.
#include <string>

#include "apps/siren/console/Command.h"
#include "engine/bt/Tree.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEntry.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/GuideTasks.h"
#include "game/ui/UIDialog.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::GameEntry;

// Null without a UI manager as well as without an open dialog, so a tool has one case to handle.
Json DialogJson(game::UIManager* ui) {
    game::UIDialog* dialog = ui ? ui->GetUI<game::UIDialog>() : nullptr;
    if (!dialog) return nullptr;
    engine::SceneObject* bubble = dialog->FindWidget("Dialog");
    engine::input::ScreenPoint at{};
    // If the dialog has no such widget, the point stays at its initial zeros, and x and y are
    // answered as 0.
    if (bubble) at = engine::ui::Widget::Ensure(*bubble).ScreenCenter();
    return {{"key", dialog->ShownKey()},
            {"text", dialog->ShownText()},
            {"typing", !dialog->IsComplete},
            {"canNext", dialog->CanNext},
            {"x", at.x},
            {"y", at.y}};
}

// Only reads state. A missing guide manager is an error, while a missing UI or scene still gives
// an answer, with null, false or a time scale of 1.
Json GuideCmd(const Json&, Context&) {
    game::GuideManager* guide = game::GuideManager::Instance();
    if (!guide) throw CommandError("the guide manager is not running yet");
    game::UIManager* ui = GameEntry::UI();
    Json queue = Json::array();
    for (game::GuideID id : guide->Queue()) queue.push_back(game::EnumKey(id));
    Json complete = Json::array();
    // Walks the enum by number, so it relies on the guide values running from 0 to kGuideCount - 1
    // without gaps.
    for (int i = 0; i < game::kGuideCount; ++i)
        if (game::GuideManager::IsGuideClear(static_cast<game::GuideID>(i)))
            complete.push_back(game::EnumKey(static_cast<game::GuideID>(i)));
    // The deepest running task of the chapter's tree.
    const game::GuideTask* task = nullptr;
    std::string taskName;
    // A leaf is a node that can have no children. If several are active, the last in the tree's
    // order wins. Name and pointer are set together: for a leaf that is not a GuideTask the name
    // is kept and task becomes null, so no older task is left beside it.
    if (engine::bt::Tree* tree = guide->RunningTree())
        for (engine::bt::Node* n : tree->Nodes())
            if (n->IsActive() && n->MaxChildren() == 0) {
                taskName = n->TypeName();
                task = dynamic_cast<const game::GuideTask*>(n);
            }
    // A dynamic_cast of null yields null, so this needs no test for a missing task.
    const auto* wait = dynamic_cast<const game::WaitTrueTask*>(task);
    const std::string error = task ? task->LookupError() : std::string();
    engine::Scene* scene = GameEntry::Scene();
    return {
        {"running", guide->RunningTree() != nullptr},
        {"inGuide", guide->IsInGuide()},
        {"chapter", guide->RunningTree() ? Json(game::EnumKey(guide->curGuidID)) : Json(nullptr)},
        {"queue", queue},
        {"complete", complete},
        {"task", taskName.empty() ? Json(nullptr) : Json(taskName)},
        {"waitKey", wait ? Json(wait->WaitKey()) : Json(nullptr)},
        {"dialog", DialogJson(ui)},
        {"mask", ui && ui->GetUI("UIGuideMask") != nullptr},
        {"speedUpHint", ui && ui->GetUI("UISpeedUp") != nullptr},
        {"timeScale", scene ? scene->GetClock().TimeScale() : 1.0},
        {"error", error.empty() ? Json(nullptr) : Json(error)},
    };
}

}  // namespace

void RegisterGuideCommands(CommandTable& table) {
    table["guide"] = GuideCmd;
}

}  // namespace siren::console
