// ui.tree / ui.open / ui.click / ui.press / ui.release / ui.close: the panels as a widget tree
// that tools read and tap exactly as a finger would.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <limits>

#include "apps/siren/console/Command.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/WidgetPath.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/progression/Chests.h"
#include "game/progression/CombatManager.h"
#include "game/ui/CombatPanels.h"
#include "game/ui/EmployeePanels.h"
#include "game/ui/ResearchPanels.h"
#include "game/ui/StandInPanels.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIDialog.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewArea.h"
#include "game/ui/UIShop.h"

namespace siren::console {
namespace {

using game::GameEntry;
using DataParser = std::function<std::shared_ptr<engine::ui::PanelData>(const Json& data)>;

// Every member of `data` is one the panel reads.
void OnlyFields(const Json& data, std::initializer_list<const char*> fields) {
    // Walks the fields that were sent, not those expected. A misspelled name is therefore an error
    // instead of being silently ignored, while a missing field passes here and is left to the
    // parser, which either requires it or keeps a default.
    for (const auto& [key, value] : data.items()) {
        bool known = false;
        for (const char* f : fields) known = known || key == f;
        if (!known) throw CommandError("\"data\" has no field \"" + key + "\"");
    }
}

// An enumeration field: the config key ("火警车库") or the value's name ("FireGarage").
template <class E>
E EnumField(const Json& data, const char* field) {
    const std::string& text = RequireString(data, field);
    // The config key has priority and the enumerator's name is the fallback. The zero value E{} is
    // refused even when it is spelled correctly, so a panel is not opened on an empty id.
    std::optional<E> value = game::FindEnumByKey<E>(text);
    if (!value) value = game::EnumFromName<E>(text);
    if (!value || *value == E{})
        throw CommandError(std::string("\"") + field + "\" names no " + game::EnumTypeName<E>() +
                           ": \"" + text + "\"");
    return *value;
}

// The range passed on is that of int itself, so the cast cannot change an accepted value.
int IntField(const Json& data, const char* field) {
    return static_cast<int>(IntegerValue(Require(data, field), field,
                                         std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
}

// Strict on the type: 0, 1 or the text "true" are refused and not converted.
bool BoolField(const Json& data, const char* field) {
    const Json& v = Require(data, field);
    if (!v.is_boolean()) throw CommandError(std::string("\"") + field + "\" must be true or false");
    return v.get<bool>();
}

// [x, y] or [x, y, z].
engine::Vec3 PointField(const Json& data, const char* field) {
    const Json& v = Require(data, field);
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        throw CommandError(std::string("\"") + field + "\" must be [x, y] or [x, y, z]");
    // The third component starts at zero, so [3, 4] becomes (3, 4, 0). The size check above keeps
    // the index inside the three slots.
    float c[3] = {0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
        c[i] = FloatValue(v[i], field);
    }
    return {c[0], c[1], c[2]};
}

game::UIFingerType FingerTypeField(const Json& data) {
    const std::string& text = RequireString(data, "MaskType");
    // Compares with the names from UIFingerTypeName, which the finger command also prints, so a
    // reported maskType of these three can be sent back unchanged.
    for (auto t : {game::UIFingerType::None, game::UIFingerType::Mask, game::UIFingerType::UIItem})
        if (text == game::UIFingerTypeName(t)) return t;
    throw CommandError("\"MaskType\" must be None, Mask or UIItem");
}

// Each field is optional, and one that is left out keeps the default of UIFingerData. The target
// is checked now, so a wrong panel or widget is reported to the caller before the finger opens.
std::shared_ptr<engine::ui::PanelData> FingerData(const Json& data) {
    OnlyFields(data, {"panel", "widget", "Pos", "Offset", "ClickTimes", "IsWorldPoint", "IsWeak",
                      "MaskType", "Scale", "showFinger"});
    auto d = std::make_shared<game::UIFingerData>();
    // Giving either of the two makes both required, because a widget path has meaning only inside
    // its panel.
    if (HasArg(data, "panel") || HasArg(data, "widget")) {
        d->TargetPanel = RequireString(data, "panel");
        d->TargetPath = RequireString(data, "widget");
        // The UI can be used without a check because Open has already called UI(), which throws
        // when there is none, before it runs a parser.
        game::UIBase* target = GameEntry::UI()->GetUI(d->TargetPanel);
        if (!target) throw CommandError("panel \"" + d->TargetPanel + "\" is not open");
        std::string why;
        // FindWidget writes the cause of a failure into why, which becomes the command's error
        // text.
        if (!target->FindWidget(d->TargetPath, &why)) throw CommandError(why);
    }
    if (HasArg(data, "Pos")) d->Pos = PointField(data, "Pos");
    if (HasArg(data, "Offset")) d->Offset = PointField(data, "Offset");
    if (HasArg(data, "ClickTimes")) d->ClickTimes = IntField(data, "ClickTimes");
    if (HasArg(data, "IsWorldPoint")) d->IsWorldPoint = BoolField(data, "IsWorldPoint");
    if (HasArg(data, "IsWeak")) d->IsWeak = BoolField(data, "IsWeak");
    if (HasArg(data, "MaskType")) d->MaskType = FingerTypeField(data);
    if (HasArg(data, "Scale")) d->Scale = RequireFloat(data, "Scale");
    if (HasArg(data, "showFinger")) d->showFinger = BoolField(data, "showFinger");
    return d;
}

// The data objects panels open with, from their JSON form, by panel name.
const std::map<std::string, DataParser, std::less<>>& DataParsers() {
    // Built once, on the first call, and shared afterwards. An entry checks the field names first
    // and then fills the panel's own data type, which the DataParser signature converts to a
    // PanelData pointer. A panel that needs data from JSON must have its entry here, under its
    // exact name.
    static const std::map<std::string, DataParser, std::less<>> parsers = {
        {"UIDialog",
         [](const Json& data) {
             OnlyFields(data, {"Key"});
             auto d = std::make_shared<game::UIDialogData>();
             d->Key = RequireString(data, "Key");
             return d;
         }},
        {"UIBuilding",
         [](const Json& data) {
             OnlyFields(data, {"b_ID"});
             auto d = std::make_shared<game::UIBuildingData>();
             d->b_ID = EnumField<game::BuildingID>(data, "b_ID");
             return d;
         }},
        {"UINewArea",
         [](const Json& data) {
             OnlyFields(data, {"m_ID"});
             auto d = std::make_shared<game::UINewAreaData>();
             d->m_ID = EnumField<game::MapID>(data, "m_ID");
             return d;
         }},
        {"UIChestInfo",
         [](const Json& data) {
             OnlyFields(data, {"ChestLv", "Diamond"});
             auto d = std::make_shared<game::UIChestInfoData>();
             d->ChestLv = static_cast<int>(RequireInteger(data, "ChestLv", 2, 3));
             // ChestLv must be set before this line, since the default price is derived from it.
             // An explicit Diamond overrides that price.
             d->Diamond = HasArg(data, "Diamond") ? IntField(data, "Diamond")
                                                  : game::chests::Price(d->ChestLv);
             return d;
         }},
        {"UIShop",
         [](const Json& data) {
             OnlyFields(data, {"Posy"});
             auto d = std::make_shared<game::UIShopData>();
             d->Posy = IntField(data, "Posy");
             return d;
         }},
        {"UIResearch",
         [](const Json& data) {
             OnlyFields(data, {"data", "Default"});
             auto d = std::make_shared<game::UIResearchData>();
             game::DataManager& tables = *GameEntry::Data();
             const std::string& page = RequireString(data, "data");
             // The panel data keeps the pointer that the lookup returned, not a copy of the row.
             // An unknown page must be refused here, before the panel receives a null row.
             d->data = tables.ResearchUITable().FindQuiet(page);
             if (!d->data) throw CommandError("\"data\" names no research page: \"" + page + "\"");
             // Leaving Default out is allowed and keeps the data's initial value, but a name that
             // is given must resolve.
             if (HasArg(data, "Default")) {
                 const std::string& item = RequireString(data, "Default");
                 d->Default = tables.ResearchItemTable().FindQuiet(item);
                 if (!d->Default)
                     throw CommandError("\"Default\" names no research item: \"" + item + "\"");
             }
             return d;
         }},
        {"UIEmployeeSubpage",
         [](const Json& data) {
             OnlyFields(data, {"Data"});
             auto d = std::make_shared<game::UIEmployeeSubpageData>();
             const std::string& id = RequireString(data, "Data");
             d->Data = GameEntry::Data()->StaffTable().FindQuiet(id);
             if (!d->Data) throw CommandError("\"Data\" names no staff card: \"" + id + "\"");
             // The collection opens the page of an owned card only.
             if (d->Data->CurLevel() <= 0) throw CommandError("\"" + id + "\" is not owned");
             return d;
         }},
        {"UIResearchBusy",
         [](const Json& data) {
             OnlyFields(data, {"r_data"});
             auto d = std::make_shared<game::UIResearchBusyData>();
             const std::string& id = RequireString(data, "r_data");
             d->r_data = GameEntry::Data()->ResearchItemTable().FindQuiet(id);
             if (!d->r_data)
                 throw CommandError("\"r_data\" names no research item: \"" + id + "\"");
             return d;
         }},
        {"UIFinger", FingerData},
        {"UICombatPopup",
         [](const Json& data) {
             OnlyFields(data, {"_level"});
             auto d = std::make_shared<game::UICombatPopupData>();
             // This first bound covers the range 0 to 9, and the tier's real row count is applied
             // below. With five rows, levels 0 to 4 pass and 5 is refused.
             d->_level = static_cast<int>(IntegerValue(Require(data, "_level"), "_level", 0, 9));
             const game::CombatManager* combat = GameEntry::Combat();
             // Without a combat manager the list is empty, so each level fails the size check and
             // the index below is not reached.
             const auto rows = combat ? combat->TierRows() : std::vector<const game::CombatData*>{};
             if (d->_level >= static_cast<int>(rows.size()))
                 throw CommandError("the drill's tier has no level " + std::to_string(d->_level));
             d->_data = rows[static_cast<std::size_t>(d->_level)];
             return d;
         }},
        {"UICombatLoading",
         [](const Json& data) {
             OnlyFields(data, {"policeTask"});
             auto d = std::make_shared<game::UICombatLoadingData>();
             d->policeTask = BoolField(data, "policeTask");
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

// Refuses a panel that is not open, so Click, Press and Close can rely on an open one. The name
// comes back as a reference, so the request it was read from must outlive its use.
const std::string& PanelArg(const Json& request) {
    const std::string& name = RequireString(request, "panel");
    if (!UI().GetUI(name)) throw CommandError("panel \"" + name + "\" is not open");
    return name;
}

// Turns a tap that was not delivered into an error; a covered widget is reported as a flag
// instead.
Json TapAnswer(const engine::ui::TapResult& tap, const std::string& panel) {
    if (!tap.delivered) throw CommandError(tap.error);
    Json receiver = nullptr;
    // The panel is looked up again because the tap itself may have closed it. The receiver stays
    // null if there was none, if the panel is gone, or if no path leads from the panel to it.
    if (tap.receiver)
        if (game::UIBase* ui = UI().GetUI(panel))
            if (auto path = engine::ui::WidgetPath::PathOf(ui->Object(), *tap.receiver))
                receiver = *path;
    return {{"receiver", receiver}, {"covered", tap.covered}};
}

Json Tree(const Json&, Context&) {
    Json panels = Json::array();
    for (engine::ui::Panel* panel : UI().Kit().OpenPanels()) {
        Json widgets = Json::array();
        // Text, fill and rect are optional on a widget. Missing ones go out as null, so each row
        // has the same keys, and a rect is written as x, y, width, height.
        for (const engine::ui::WidgetInfo& w : engine::ui::DumpWidgets(panel->Object())) {
            Json row = {{"path", w.path},
                        {"name", w.name},
                        {"kind", w.kind},
                        {"visible", w.visible},
                        {"interactable", w.interactable}};
            row["text"] = w.text ? Json(*w.text) : Json(nullptr);
            row["fill"] = w.fill ? Json(*w.fill) : Json(nullptr);
            row["rect"] = w.rect
                              ? Json::array({w.rect->x, w.rect->y, w.rect->width, w.rect->height})
                              : Json(nullptr);
            widgets.push_back(std::move(row));
        }
        panels.push_back(
            {{"name", panel->PanelName()}, {"level", panel->Level()}, {"widgets", widgets}});
    }
    return {{"panels", panels}};
}

Json Open(const Json& request, Context&) {
    const std::string& name = RequireString(request, "panel");
    game::UIManager& ui = UI();
    // Checked before the data is parsed, so a misspelled panel name is reported as unknown and not
    // as a data error or a failed opening.
    if (!ui.Kit().IsRegistered(name)) throw CommandError("unknown panel \"" + name + "\"");
    std::shared_ptr<engine::ui::PanelData> data;
    if (HasArg(request, "data")) {
        const Json& d = request["data"];
        if (!d.is_object()) throw CommandError("\"data\" must be an object");
        auto parser = DataParsers().find(name);
        // A panel without a parser still accepts an empty object, which leaves the data pointer
        // null, as if "data" had not been sent. Any field in it is an error, because nothing would
        // read it.
        if (parser != DataParsers().end())
            data = parser->second(d);
        else if (!d.empty())
            throw CommandError("panel \"" + name + "\" takes no data");
    }
    // The level follows from the panel's name and cannot be chosen in the request. The answer
    // reports the level that the opened panel itself gives.
    game::PanelLevel level = game::DefaultLevelOf(name);
    game::UIBase* panel = ui.OpenUI(std::string_view(name), level, std::move(data));
    if (!panel) throw CommandError("panel \"" + name + "\" did not open (see the log)");
    return {{"panel", name}, {"level", panel->Level()}};
}

Json Click(const Json& request, Context&) {
    const std::string& panel = PanelArg(request);
    // The widget name is read after PanelArg has passed, so a closed panel is reported before a
    // missing "widget".
    return TapAnswer(UI().Kit().Tap(panel, RequireString(request, "widget")), panel);
}

Json Press(const Json& request, Context&) {
    const std::string& panel = PanelArg(request);
    // Sends the press alone, so a hold can be observed between this command and ui.release.
    return TapAnswer(UI().Kit().Press(panel, RequireString(request, "widget")), panel);
}

Json Release(const Json&, Context&) {
    // Needs no panel or widget, because the canvas itself knows what is pressed. A release without
    // an earlier press is an error.
    if (!UI().GetCanvas().Release()) throw CommandError("the pointer is not down");
    return Json::object();
}

Json Close(const Json& request, Context&) {
    const std::string& panel = PanelArg(request);
    // PanelArg has confirmed that the panel is open, so closing it twice gives an error the second
    // time and not an empty success.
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
