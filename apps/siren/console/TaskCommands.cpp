// tasks / task / finger: the task chain as the HUD's strip shows it, the strip's claim and go
// buttons as player actions, and where the finger points.
#include <string>

#include "apps/siren/console/ActionAnswer.h"
#include "apps/siren/console/Command.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "game/actions/TaskActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/progression/TaskManager.h"
#include "game/station/CameraManager.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITaskItem.h"
#include "game/ui/UITaskNumber.h"

namespace siren::console {
namespace {

using game::GameEntry;
using game::TaskManager;

// Reports the task chain and the guiding finger, and performs the strip's claim and go actions.
// Reads go to the live TaskManager, UIFinger panel and scene, while changes go through the game's
// action objects, whose result ActionAnswer turns into JSON. A chain that is not running is an
// error, but a finger that is not open is a normal answer.
TaskManager& TaskChain() {
    TaskManager* chain = TaskManager::Instance();
    if (!chain) throw CommandError("the task chain is not running");
    return *chain;
}

Json TaskRowJson(const game::TaskData& t) {
    return {
        {"id", t.ID},
        {"type", t.Type},
        {"target", t.TargetID},
        {"need", t.NeedCount},
        {"count", TaskManager::CurCount(t)},
        {"ready", TaskManager::IsReady2Complete(t)},
        {"completed", TaskManager::IsCompleted(t)},
        {"rewardType", t.RewardType},
        {"reward", t.Reward},
        {"text", game::UITaskItem::DescriptionOf(t)},
    };
}

Json TasksCmd(const Json&, Context&) {
    TaskManager& chain = TaskChain();
    Json strip = Json::array();
    // An empty strip slot goes out as null, so positions in the answer match the slots of the
    // strip.
    for (const game::TaskData* t : chain.StripTasks())
        strip.push_back(t ? Json(t->ID) : Json(nullptr));
    Json rows = Json::array();
    for (const game::TaskData* t : chain.GetStateTaskDatas()) rows.push_back(TaskRowJson(*t));
    return {
        {"state", chain.CurStateID()},
        {"maxState", chain.MaxState},
        {"haveTask", chain.BoolHaveTask()},
        {"completedInState", chain.GetCurStateCompleteTaskNum()},
        {"strip", strip},
        {"tasks", rows},
    };
}

Json TaskCmd(const Json& request, Context& context) {
    const std::string& id = RequireString(request, "id");
    const game::TaskData* task = GameEntry::Data()->TaskTable().FindQuiet(id);
    if (!task) throw CommandError("unknown task \"" + id + "\"");
    const std::string& op = RequireString(request, "op");
    if (op != "claim" && op != "go") throw CommandError("\"op\" must be claim or go");
    // Called for its throw alone: without a running chain the command ends here, before any action
    // is executed.
    TaskChain();
    ActionAnswer answer(context);
    const game::actions::Result r = op == "claim" ? game::actions::ClaimTask(*task).Execute()
                                                  : game::actions::GoToTask(*task).Execute();
    Json out = answer.Of(r);
    // The chain is read again after the action, so the state is the one that the claim or go has
    // left behind.
    out["state"] = TaskChain().CurStateID();
    return out;
}

Json FingerCmd(const Json&, Context&) {
    game::UIManager* ui = GameEntry::UI();
    game::UIFinger* finger = ui ? ui->GetUI<game::UIFinger>() : nullptr;
    // A missing UI and a finger panel that is not open give the same answer, so a caller can poll
    // without handling errors.
    if (!finger)
        return {{"open", false}, {"panel", nullptr}, {"widget", nullptr}, {"weak", nullptr}};
    const game::UIFingerData& data = finger->mData();
    Json out = {
        {"open", true},
        {"panel", data.TargetPanel.empty() ? Json(nullptr) : Json(data.TargetPanel)},
        {"widget", data.TargetPath.empty() ? Json(nullptr) : Json(data.TargetPath)},
        {"weak", data.IsWeak},
    };
    // Where to tap: the finger button's centre, in the pointer's screen pixels.
    engine::SceneObject* button = finger->FindWidget("btnFinger");
    const engine::input::ScreenPoint at =
        button ? engine::ui::Widget::Ensure(*button).ScreenCenter() : engine::input::ScreenPoint{};
    out["x"] = at.x;
    out["y"] = at.y;
    // What it points at and where that is now (a widget's centre or a station point's).
    engine::Scene* scene = GameEntry::Scene();
    // The finger data holds a handle and not a pointer, so the object is looked up afresh on each
    // request and stays null if the lookup fails.
    engine::SceneObject* target =
        scene && data.TargetObject.Valid() ? scene->FindObject(data.TargetObject) : nullptr;
    Json name = nullptr, tx = nullptr, ty = nullptr;
    if (target) {
        name = target->Name();
        // A widget already knows its screen centre, while a station object must be projected
        // through the main camera. Without a camera the target keeps its name but its coordinates
        // stay null.
        if (engine::ui::Widget* w = engine::ui::Widget::Of(*target)) {
            const engine::input::ScreenPoint c = w->ScreenCenter();
            tx = c.x;
            ty = c.y;
        } else if (game::CameraManager* cam = GameEntry::Camera()) {
            const engine::Vec3 p = cam->MainView().WorldToScreen(target->GetTransform().Position());
            tx = p.x;
            ty = p.y;
        }
    } else if (!data.TargetPanel.empty()) {
        // With no live object found, the panel and path the finger was given still name the
        // target, and targetX and targetY stay null.
        name = data.TargetPanel + "/" + data.TargetPath;
    }
    out["target"] = name;
    out["targetX"] = tx;
    out["targetY"] = ty;
    out["maskType"] = game::UIFingerTypeName(data.MaskType);
    out["clickTimes"] = data.ClickTimes;
    return out;
}

Json CountersCmd(const Json&, Context&) {
    Json out = Json::array();
    engine::Scene* scene = GameEntry::Scene();
    if (scene)
        for (game::UITaskNumber* c : scene->FindComponents<game::UITaskNumber>(true)) {
            // The lights are reported for the two lounges alone. For other rooms green and red are
            // null, which keeps "has no lights" apart from "light is off".
            const bool lights = c->Room() == game::BuildingID::PoliceLounge ||
                                c->Room() == game::BuildingID::FireLounge;
            out.push_back({{"room", c->b_ID},
                           {"text", c->texNumber()},
                           {"green", lights ? Json(c->GreenLightOn()) : Json(nullptr)},
                           {"red", lights ? Json(c->RedLightOn()) : Json(nullptr)}});
        }
    return {{"counters", out}};
}

}  // namespace

void RegisterTaskCommands(CommandTable& table) {
    table["tasks"] = TasksCmd;
    table["task"] = TaskCmd;
    table["finger"] = FingerCmd;
    table["counters"] = CountersCmd;
}

}  // namespace siren::console
