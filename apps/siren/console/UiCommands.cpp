// ui.tree / ui.open / ui.click / ui.press / ui.release / ui.close: the panels as a widget tree
// that tools read and tap exactly as a finger would.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "apps/siren/console/Command.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/WidgetPath.h"
#include "game/boot/GameEntry.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIDialog.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::GameEntry;
using DataParser = std::function<std::shared_ptr<engine::ui::PanelData>(const Json& data)>;

// The data objects panels open with, from their JSON form, by panel name.
const std::map<std::string, DataParser, std::less<>>& DataParsers() {
    static const std::map<std::string, DataParser, std::less<>> parsers = {
        {"UIDialog",
         [](const Json& data) {
             auto d = std::make_shared<game::UIDialogData>();
             d->Key = RequireString(data, "Key");
             return d;
         }},
    };
    return parsers;
}

game::UIManager& UI() {
    game::UIManager* ui = GameEntry::UI();
    if (!ui) throw CommandError("the UI does not exist yet");
    return *ui;
}

const std::string& PanelArg(const Json& request) {
    const std::string& name = RequireString(request, "panel");
    if (!UI().GetUI(name)) throw CommandError("panel \"" + name + "\" is not open");
    return name;
}

Json TapAnswer(const engine::ui::TapResult& tap, const std::string& panel) {
    if (!tap.delivered) throw CommandError(tap.error);
    Json receiver = nullptr;
    if (tap.receiver)
        if (game::UIBase* ui = UI().GetUI(panel))
            if (auto path = engine::ui::WidgetPath::PathOf(ui->Object(), *tap.receiver)) receiver = *path;
    return {{"receiver", receiver}, {"covered", tap.covered}};
}

Json Tree(const Json&, Context&) {
    Json panels = Json::array();
    for (engine::ui::Panel* panel : UI().Kit().OpenPanels()) {
        Json widgets = Json::array();
        for (const engine::ui::WidgetInfo& w : engine::ui::DumpWidgets(panel->Object())) {
            Json row = {{"path", w.path},       {"name", w.name},
                        {"kind", w.kind},       {"visible", w.visible},
                        {"interactable", w.interactable}};
            row["text"] = w.text ? Json(*w.text) : Json(nullptr);
            row["fill"] = w.fill ? Json(*w.fill) : Json(nullptr);
            widgets.push_back(std::move(row));
        }
        panels.push_back({{"name", panel->PanelName()}, {"level", panel->Level()}, {"widgets", widgets}});
    }
    return {{"panels", panels}};
}

Json Open(const Json& request, Context&) {
    const std::string& name = RequireString(request, "panel");
    game::UIManager& ui = UI();
    if (!ui.Kit().IsRegistered(name)) throw CommandError("unknown panel \"" + name + "\"");
    std::shared_ptr<engine::ui::PanelData> data;
    if (HasArg(request, "data")) {
        const Json& d = request["data"];
        if (!d.is_object()) throw CommandError("\"data\" must be an object");
        auto parser = DataParsers().find(name);
        if (parser != DataParsers().end())
            data = parser->second(d);
        else if (!d.empty())
            throw CommandError("panel \"" + name + "\" takes no data");
    }
    game::PanelLevel level = game::DefaultLevelOf(name.c_str());
    game::UIBase* panel = ui.OpenUI(std::string_view(name), level, std::move(data));
    if (!panel) throw CommandError("panel \"" + name + "\" did not open (see the log)");
    return {{"panel", name}, {"level", panel->Level()}};
}

Json Click(const Json& request, Context&) {
    const std::string& panel = PanelArg(request);
    return TapAnswer(UI().Kit().Tap(panel, RequireString(request, "widget")), panel);
}

Json Press(const Json& request, Context&) {
    const std::string& panel = PanelArg(request);
    return TapAnswer(UI().Kit().Press(panel, RequireString(request, "widget")), panel);
}

Json Release(const Json&, Context&) {
    if (!UI().GetCanvas().Release()) throw CommandError("the pointer is not down");
    return Json::object();
}

Json Close(const Json& request, Context&) {
    const std::string& panel = PanelArg(request);
    UI().CloseUI(std::string_view(panel));
    return Json::object();
}

}  // namespace

void RegisterUiCommands(CommandTable& table) {
    table["ui.tree"] = Tree;
    table["ui.open"] = Open;
    table["ui.click"] = Click;
    table["ui.press"] = Press;
    table["ui.release"] = Release;
    table["ui.close"] = Close;
}

}  // namespace siren::console
