// gm: the developer panel UIGM as a developer uses it — the text typed into a field, then the
// field's button; the switches, the camera's limits and the wipe of the save.
#include <string>

#include "apps/siren/console/Command.h"
#include "engine/core/Scene.h"
#include "game/actions/DeveloperActions.h"
#include "game/core/GameEntry.h"
#include "game/station/CameraManager.h"
#include "game/ui/UIGM.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

game::UIGM& Panel() {
    if (!game::GameEntry::UI()) throw CommandError("the UI is not running yet");
    game::UIGM* gm = game::UIGM::RevealEntry();
    if (!gm) throw CommandError("the developer panel did not open (see the log)");
    if (!gm->PanelShown()) gm->ShowGMPanel();
    return *gm;
}

// The text of a switch or a button without a field: none, or empty.
void NoText(const Json& request, const std::string& op) {
    if (HasArg(request, "text") && RequireString(request, "text") != "")
        throw CommandError("\"" + op + "\" takes no text");
}

// A field's handler: the text typed, the button pressed. Bad text is refused with what the
// panel says, and changes nothing.
template <class Handler>
Json Field(const Json& request, game::UIGM& gm, const char* field, Handler handler) {
    const std::string& text = RequireString(request, "text");
    gm.Type(field, text);
    const bool done = (gm.*handler)();
    if (!done) throw CommandError(gm.Tips());
    return {{"done", true}, {"txtTips", gm.Tips()}};
}

Json Switches(const game::UIGM& gm) {
    return {{"fps", gm.isShowFPS},
            {"log", gm.isShowLog},
            {"ads", gm.isShowAds},
            {"showUI", gm.isShowUI}};
}

Json Gm(const Json& request, Context& context) {
    const std::string& op = RequireString(request, "op");
    game::UIGM& gm = Panel();
    if (op == "money") return Field(request, gm, "Money", &game::UIGM::OnMoney);
    if (op == "diamond") return Field(request, gm, "Diamond", &game::UIGM::OnDiamond);
    if (op == "rank") return Field(request, gm, "Rank", &game::UIGM::OnRank);
    if (op == "task") return Field(request, gm, "TaskID", &game::UIGM::OnSetTask);
    if (op == "speed") {
        const std::string& text = RequireString(request, "text");
        game::actions::SetDeveloperField speed(game::actions::DeveloperField::Speed, text);
        const game::actions::Check check = speed.Query();
        if (!check.Ok())
            throw CommandError("speed " + game::actions::Quoted(text) + ": " + check.error);
        double value = 0;
        game::actions::ParseDecimal(text, value);
        gm.OnSpeed(static_cast<float>(value));
        return {{"done", true},
                {"txtSpeed", gm.Typed("txtSpeed")},
                {"timeScale", game::GameEntry::Scene()->GetClock().TimeScale()}};
    }
    if (op == "research") {
        NoText(request, op);
        const bool done = gm.OnResearch();
        return {{"done", done}, {"txtTips", gm.Tips()}};
    }
    Json out;
    if (op == "ads" || op == "fps" || op == "hideUI" || op == "log") {
        NoText(request, op);
        if (op == "ads") gm.OnToggleAds();
        if (op == "fps") gm.OnToggleFPS();
        if (op == "hideUI") gm.OnToggleUI();
        if (op == "log") gm.OnToggleLog();
        out = {{"done", true}, {"txtTips", gm.Tips()}};
        out.update(Switches(gm));
        return out;
    }
    if (op == "camera") {
        const std::string& text = RequireString(request, "text");
        if (text == "big")
            gm.OnBigCamera();
        else if (text == "reset")
            gm.OnResetCamera();
        else
            throw CommandError("\"camera\" takes the text big or reset");
        return {{"done", true}, {"txtTips", gm.Tips()}};
    }
    if (op == "clear") {
        NoText(request, op);
        gm.OnClear();
        // The answer goes out, the save (now empty) is flushed again and the console exits 0.
        context.quit = true;
        return {{"done", true}, {"txtTips", gm.Tips()}};
    }
    throw CommandError(
        "\"op\" must be money, diamond, rank, task, research, speed, ads, fps, hideUI, log, "
        "camera or clear");
}

}  // namespace

void RegisterDeveloperCommands(CommandTable& table) {
    table["gm"] = Gm;
}

}  // namespace siren::console
