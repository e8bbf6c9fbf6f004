// tap / pointer / camera / scene.find / build / select / station: the station as a finger and the
// building panel reach it, and what the client draws of it (camera, objects, level models,
// materials).
#include <cmath>
#include <string>

#include "apps/siren/console/Command.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetPath.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameEntry.h"
#include "game/economy/EquipmentData.h"
#include "game/framework/EventManager.h"
#include "game/host/FullStation.h"
#include "game/host/GameHost.h"
#include "game/station/Animator.h"
#include "game/station/BuildBase.h"
#include "game/station/CameraManager.h"
#include "game/station/MapManager.h"
#include "game/station/ParticleFx.h"
#include "game/station/StationComponents.h"
#include "game/station/TouchCamera.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::GameEntry;

// Drives the running station for the console and reports its state as JSON. A handler turns the
// request into typed arguments and fetches the live map, camera or canvas; bad input, or a
// subsystem that does not exist yet, ends it with a CommandError. Tap and the camera moves step
// the host by kFrame, so their answers are read after the game has had a frame to react. The
// reading commands share BuildState and MeshState, so a building looks the same whether it is
// found by object name or by equipment id.
constexpr double kFrame = 1.0 / 60.0;

// JSON cannot write NaN or infinity, so a non-finite value goes out as null, while 2.5 stays 2.5.
Json Number(double v) {
    return std::isfinite(v) ? Json(v) : Json(nullptr);
}
Json Vec(engine::Vec3 v) {
    return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

// Returns a reference so that callers need no null check of their own: before the station is
// loaded, the throw ends the command. Camera and Canvas follow the same pattern.
game::MapManager& Map() {
    game::MapManager* map = GameEntry::Map();
    if (!map) throw CommandError("the station is not loaded yet");
    return *map;
}
game::CameraManager& Camera() {
    game::CameraManager* cam = GameEntry::Camera();
    if (!cam) throw CommandError("the station has no camera yet");
    return *cam;
}
engine::ui::Canvas& Canvas() {
    game::UIManager* ui = GameEntry::UI();
    if (!ui) throw CommandError("the UI does not exist yet");
    return ui->GetCanvas();
}

game::BuildingID RoomArg(const Json& request) {
    const std::string& key = RequireString(request, "room");
    // The config key is tried first and the enumerator's name only when no key matches, so a text
    // that is both resolves as a key.
    auto room = game::FindEnumByKey<game::BuildingID>(key);
    if (!room) room = game::EnumFromName<game::BuildingID>(key);
    // None can parse as an enumerator but is no room, so it is refused like unknown text. The
    // empty test must come first, because *room may not be read without a value.
    if (!room || *room == game::BuildingID::None)
        throw CommandError("unknown room \"" + key + "\"");
    return *room;
}

engine::input::ScreenPoint PointArg(const Json& request) {
    return {RequireFloat(request, "x"), RequireFloat(request, "y")};
}

Json MeshState(const game::station::PrimitiveMeshData& m) {
    return {{"material", m.material.name},
            {"color", m.material.color},
            {"_Brightness", Number(m.material.brightness)},
            {"_AlphaRange", Number(m.material.alphaRange)},
            {"castShadows", m.castShadows},
            {"receiveShadows", m.receiveShadows}};
}

// Lists the level models in ObjLvs order. A missing model stays in the list as null, so an index
// in the answer equals the index in ObjLvs. The level is null while the behaviour has no e_Data.
Json BuildState(const game::BuildBase& b) {
    Json models = Json::array();
    Json shown = nullptr;
    for (const engine::SceneObject* lv : b.ObjLvs) {
        if (!lv) {
            models.push_back(nullptr);
            continue;
        }
        models.push_back({{"name", lv->Name()},
                          {"active", lv->ActiveSelf()},
                          {"scale", Vec(lv->GetTransform().LocalScale())}});
        // The first active model wins: with null, A inactive, B active and C active, "model" is B.
        // With none active it stays null.
        if (lv->ActiveSelf() && shown.is_null()) shown = lv->Name();
    }
    Json renderers = Json::array();
    for (const auto* r : b.meshRenderer) renderers.push_back(MeshState(*r));
    return {{"type", b.TypeName()},
            {"id", b.E_ID},
            {"room", b.B_ID},
            {"level", b.e_Data ? Json(b.e_Data->CurLevel()) : Json(nullptr)},
            {"unlocked", b.IsUnlocked()},
            {"model", shown},
            {"previewing", b.IsPreviewing()},
            {"models", models},
            {"renderers", renderers}};
}

// Press, a frame, release, a frame: the pointer path a finger takes.
Json Tap(const Json& request, Context& context) {
    const game::BuildingID room = RoomArg(request);
    game::MapManager& map = Map();
    auto at = map.ScreenPointOf(room);
    if (!at)
        throw CommandError("room \"" + game::EnumKey(room) +
                           "\" is not on the screen where nothing covers it; move the camera first "
                           "(camera lookAt)");
    engine::ui::Canvas& canvas = Canvas();
    // Cleared so that the result read after the release belongs to this tap; otherwise a press
    // that reached nothing would report the previous tap's result.
    map.lastTapResult.clear();
    canvas.PointerDown(*at);
    // Press and release are kept a frame apart, so the game sees the pointer held for one step.
    // The second frame lets it act on the release before lastTapResult is read. One tap therefore
    // advances the game by 2/60 s.
    context.host.RunFrame(kFrame);
    canvas.PointerUp(*at);
    context.host.RunFrame(kFrame);
    Json answer = {{"x", Number(at->x)}, {"y", Number(at->y)}, {"room", game::EnumKey(room)}};
    // "moving" is the one result that counts as success. Other text is passed on as the reason,
    // and an empty result becomes "nothing".
    const bool done = map.lastTapResult == "moving";
    answer["done"] = done;
    if (!done) answer["reason"] = map.lastTapResult.empty() ? "nothing" : map.lastTapResult;
    return answer;
}

// What a press at p lands on: "panel/widget" (the widget that takes it), "station" or "none".
Json HitAt(const engine::ui::Canvas& canvas, engine::input::ScreenPoint p) {
    engine::SceneObject* hit = canvas.Raycast(p);
    if (!hit) return GameEntry::Map() ? "station" : "none";
    engine::SceneObject* receiver = engine::ui::Canvas::ReceiverOf(hit);
    // The object hit may be just a part of the widget that takes the press. If ReceiverOf finds no
    // taker, the object hit is named instead.
    engine::SceneObject* widget = receiver ? receiver : hit;
    // Climbs from the widget itself to the nearest object with a UIBase, so the path is relative
    // to the innermost panel. With no panel on the way up, the bare widget name is returned.
    for (engine::SceneObject* o = widget; o; o = o->Parent())
        if (auto* panel = o->GetComponent<game::UIBase>()) {
            const auto path = engine::ui::WidgetPath::PathOf(panel->Object(), *widget);
            return panel->PanelName() + "/" + path.value_or(widget->Name());
        }
    return widget->Name();
}

Json Pointer(const Json& request, Context&) {
    const std::string& phase = RequireString(request, "phase");
    const engine::input::ScreenPoint p = PointArg(request);
    engine::ui::Canvas& canvas = Canvas();
    // Worked out before the event is delivered, because the event may change what lies under the
    // point. The answer names what was there when the phase arrived.
    const Json hit = HitAt(canvas, p);
    bool ui = false;
    if (phase == "down") {
        if (canvas.Pointer().IsDown()) throw CommandError("the pointer is already down");
        ui = canvas.PointerDown(p);
    } else if (phase == "move") {
        ui = canvas.PointerMove(p);
    } else if (phase == "up") {
        if (!canvas.Pointer().IsDown()) throw CommandError("the pointer is not down");
        ui = canvas.PointerUp(p);
    } else {
        throw CommandError("\"phase\" must be down, move or up");
    }
    return {{"ui", ui}, {"hit", hit}};
}

// Applies lookAt, at and size in that order, then reports the resulting view. If both lookAt and
// at are given, at decides the final position. With none of them the command just reads the camera
// and runs no frame.
Json CameraCmd(const Json& request, Context& context) {
    game::CameraManager& cam = Camera();
    if (HasArg(request, "lookAt")) {
        // A developer shortcut for a pan: the rig over a named point, inside the pan limits.
        const std::string& name = RequireString(request, "lookAt");
        if (!cam.PosMap().count(name)) throw CommandError("no camera point \"" + name + "\"");
        cam.Rig()->GetTransform().SetPosition(cam.PosMap().at(name));
        // The clamp comes before the frame, so the game does not run a step with the rig outside
        // the pan limits. The reported position can therefore differ from the named point. Without
        // touch control there are no limits to apply.
        if (auto* touch = cam.Touch()) touch->ClampRig();
        context.host.RunFrame(kFrame);
    }
    if (HasArg(request, "at")) {
        // A developer pan to a ground point [x, z] (inside the pan limits), for framing shots.
        const Json& at = request["at"];
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
            throw CommandError("\"at\" must be [x, z]");
        // The two numbers are world x and z, and the height is fixed at 449: [10, 20] asks for
        // (10, 449, 20), which the clamp may then change.
        cam.Rig()->GetTransform().SetPosition({at[0].get<float>(), 449.0f, at[1].get<float>()});
        if (auto* touch = cam.Touch()) touch->ClampRig();
        context.host.RunFrame(kFrame);
    }
    if (HasArg(request, "size")) {
        // A developer zoom, like lookAt a shortcut: any size from 1 to 500, past the touch limits.
        const double size = RequireNumber(request, "size");
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (!(size >= 1.0 && size <= 500.0))
            throw CommandError("\"size\" must be a number from 1 to 500");
        cam.SetSize(static_cast<float>(size));
        context.host.RunFrame(kFrame);
    }
    const game::OrthoView view = cam.MainView();
    const auto* touch = cam.Touch();
    Json limits = nullptr;
    if (touch)
        limits = {{"minSize", touch->limits.minSize},
                  {"maxSize", touch->limits.maxSize},
                  {"panX", {touch->limits.minX, touch->limits.maxX}},
                  {"panY", {touch->limits.minY, touch->limits.maxY}}};
    engine::SceneObject* follow = cam.FollowTarget();
    return {{"position", Vec(cam.Rig()->GetTransform().Position())},
            {"cameraPosition", Vec(view.position)},
            {"forward", Vec(view.rotation * engine::Vec3::Forward())},
            {"size", Number(cam.OrthographicSize())},
            {"uiSize", Number(cam.UiCameraSize())},
            {"screen", {Number(view.width), Number(view.height)}},
            {"touch", cam.IsEnableCameraTouch()},
            {"IsReach", cam.IsReach},
            {"follow", follow ? Json(follow->Name()) : Json(nullptr)},
            {"limits", limits}};
}

// Asks the scene's own lookup first and walks the roots only when that finds nothing. The walk
// tests the name and the destroyed flag, not whether an object is active.
engine::SceneObject* FindAny(engine::Scene& scene, const std::string& name) {
    if (engine::SceneObject* o = scene.Find(name)) return o;
    engine::SceneObject* found = nullptr;
    for (engine::SceneObject* root : scene.Roots()) {
        root->VisitPreOrder([&](engine::SceneObject& o) {
            // The callback has no way to stop the visit, so the !found test keeps the first match
            // in pre-order and makes later calls do nothing.
            if (!found && !o.IsDestroyed() && o.Name() == name) found = &o;
        });
        if (found) break;
    }
    return found;
}

Json SceneFind(const Json& request, Context& context) {
    const std::string& name = RequireString(request, "name");
    engine::SceneObject* o = FindAny(context.host.Scene(), name);
    if (!o) throw CommandError("no object named \"" + name + "\"");
    Json children = Json::array();
    for (const engine::SceneObject* c : o->Children()) children.push_back(c->Name());
    Json answer = {{"name", o->Name()},
                   {"path", nullptr},
                   {"position", Vec(o->GetTransform().Position())},
                   {"scale", Vec(o->GetTransform().LocalScale())},
                   {"active", o->ActiveInHierarchy()},
                   {"activeSelf", o->ActiveSelf()},
                   {"layer", o->Layer()},
                   {"tag", o->Tag()},
                   {"children", children}};
    std::string path = o->Name();
    // Ancestors are put in front one by one, so c under b under the root a gives "a/b/c".
    for (const engine::SceneObject* p = o->Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    answer["path"] = path;
    if (const auto* b = o->GetComponent<game::BuildBase>()) answer["build"] = BuildState(*b);
    if (const auto* m = o->GetComponent<game::station::PrimitiveMeshData>())
        answer["mesh"] = MeshState(*m);
    if (const auto* fx = o->GetComponent<game::ParticleFx>()) answer["playing"] = fx->IsPlaying();
    if (const auto* a = o->GetComponent<game::Animator>())
        answer["animatorState"] = a->CurrentState();
    return answer;
}

const game::BuildBase& BuildArg(const Json& request) {
    const std::string& key = RequireString(request, "id");
    for (const game::BuildBase* b : Map().BuildBases())
        if (b->E_ID == key) return *b;
    throw CommandError("no building behaviour for equipment \"" + key + "\"");
}

Json Build(const Json& request, Context&) {
    return BuildState(BuildArg(request));
}

// What the building panel sends when a list entry is selected or the panel closes.
Json Select(const Json& request, Context&) {
    const game::BuildingID room = RoomArg(request);
    game::EquipmentID e = game::EquipmentID::None;
    const std::string& id = RequireString(request, "id");
    if (id != "None") {
        // Unlike RoomArg, this takes the config key alone and not the enumerator's name. The
        // literal "None" skips the lookup and sends EquipmentID::None.
        auto found = game::FindEnumByKey<game::EquipmentID>(id);
        if (!found) throw CommandError("unknown equipment \"" + id + "\"");
        e = *found;
    }
    bool close = false;
    if (HasArg(request, "close")) {
        const Json& v = Require(request, "close");
        if (!v.is_boolean()) throw CommandError("\"close\" must be true or false");
        close = v.get<bool>();
    }
    game::EventManager* bus = GameEntry::Event();
    if (!bus) throw CommandError("the event bus does not exist yet");
    bus->Send(game::EventID::SelectBuild, {game::EventArg::Enum(e, "EquipmentID"),
                                           game::EventArg::Enum(room, "BuildingID"), close});
    // Read back from the map after the send, so the answer shows what the map now holds as
    // selected, which need not be the id in the request. Null means that nothing is selected.
    const game::BuildBase* cur = Map().curBuild;
    return {{"selected", cur ? Json(cur->E_ID) : Json(nullptr)}};
}

// The registry's own state: what the last tap did and which panel it asked for.
Json Station(const Json&, Context&) {
    game::MapManager& map = Map();
    const game::BuildBase* cur = map.curBuild;
    return {{"rooms", map.Layers().size()},
            {"buildings", map.BuildBases().size()},
            {"lastTap", map.lastTapResult.empty() ? Json(nullptr) : Json(map.lastTapResult)},
            {"panelOpens", map.panelOpens},
            {"panelRoom", map.lastPanelRoom == game::BuildingID::None
                              ? Json(nullptr)
                              : Json(game::EnumKey(map.lastPanelRoom))},
            {"selected", cur ? Json(cur->E_ID) : Json(nullptr)}};
}

// The developer's shortcut to a long-time player's station: everything bought at the top,
// staffed, the hired figures walked in.
Json StationFull(const Json&, Context& context) {
    // The returned map is dropped: the call is made for its throw, before BuildFullStation changes
    // anything.
    Map();  // the station must be running
    const game::FullStationFigures built = game::BuildFullStation(context.host);
    return {{"unlocked", built.unlocked},
            {"upgrades", built.upgrades},
            {"rankUps", built.rankUps},
            {"hires", built.hires},
            {"gameSeconds", built.gameSeconds}};
}

}  // namespace

void RegisterStationCommands(CommandTable& table) {
    table["tap"] = Tap;
    table["pointer"] = Pointer;
    table["camera"] = CameraCmd;
    table["scene.find"] = SceneFind;
    table["build"] = Build;
    table["select"] = Select;
    table["station"] = Station;
    table["station.full"] = StationFull;
}

}  // namespace siren::console
