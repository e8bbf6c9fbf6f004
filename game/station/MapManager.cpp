/*
 * Connects the station's rooms, buildings, staff walkers and effects with game events and with
 * taps on the screen. OnInstanceInit has to run first, since it fills the lists and the equipment
 * map the other methods read. Events enter through DoEvent and reach a building by its equipment
 * ID; taps go from Update through CheckTap and PickLayer to OnTap, which flies the camera and
 * opens the room's panel on arrival. The building selected by events (curBuild) and the room
 * pressed by the pointer (_curSelect) are kept apart. The callbacks lent to the panel host are
 * withdrawn in OnDestroy.
 */
#include "game/station/MapManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelKit.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/GuideState.h"
#include "game/core/PanelHost.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
#include "game/economy/StaffData.h"
#include "game/economy/StaffManager.h"
#include "game/framework/PoolManager.h"
#include "game/framework/PoolObj.h"
#include "game/progression/CombatManager.h"
#include "game/station/BuildBase.h"
#include "game/station/CameraManager.h"
#include "game/station/LayerBase.h"
#include "game/station/ParticleFx.h"
#include "game/station/RoomBuilds.h"
#include "game/station/RoomGate.h"

namespace game {

namespace {

constexpr float kTapDistance = 400.0f;
constexpr float kEquipmentSize = 30.0f;
constexpr float kRoomSize = 35.0f;

std::string Key(EquipmentID e) {
    return EnumKey(e);
}

}  // namespace

// Falls back to the manager's own object as long as root_ is not set.
engine::SceneObject* MapManager::Root() const {
    return root_ ? root_ : &Object();
}

void MapManager::OnInstanceInit() {
    // On the diorama's root; a registry made without one looks after the loaded "Map".
    root_ = &Object();
    // Only an object with neither parent nor children counts as standing alone; if no "Map" is
    // loaded either, the manager keeps its own object as root.
    if (Object().Parent() == nullptr && Object().ChildCount() == 0)
        if (engine::SceneObject* map = GetScene().FindRoot("Map")) root_ = map;

    _layers = root_->GetComponentsInChildren<LayerBase>(true);
    for (LayerBase* layer : _layers) layer->Init();
    LinkPanels();

    _buildMap.clear();
    _buildBases = root_->GetComponentsInChildren<BuildBase>(true);
    for (BuildBase* b : _buildBases) {
        b->Init();
        // A building without an equipment ID is initialised and stays in _buildBases, but events
        // cannot address it.
        if (b->e_ID == EquipmentID::None) continue;
        // emplace keeps the first building of an ID. A duplicate is logged and gets no events by
        // that ID, though it remains in _buildBases.
        if (!_buildMap.emplace(b->e_ID, b).second)
            engine::log::Error("MapManager " + Key(b->e_ID) + " 建筑ID已经被添加过了");
    }

    // Emptied before refilling so that a second initialisation does not add the same triggers
    // again. Gather follows once the rooms and handrails are in; Update then steps the set each
    // frame.
    triggers_.Clear();
    for (BuildBase* b : _buildBases)
        if (auto* room = dynamic_cast<InquestBuild*>(b); room && room->IsRoom())
            triggers_.Add(room, room);
    for (station::Handrail* h : root_->GetComponentsInChildren<station::Handrail>(true))
        triggers_.Add(h, h);
    triggers_.Gather(GetScene());

    staffMap.clear();
    RefreshWorkStaff();
}

// The shared lookup behind the event handlers: `what` is the tail of the error message, and a null
// result means the failure is already logged and the caller just does nothing.
BuildBase* MapManager::Registered(EquipmentID e, const char* what) const {
    auto it = _buildMap.find(e);
    if (it != _buildMap.end()) return it->second;
    engine::log::Error("MapManager " + Key(e) + " " + what);
    return nullptr;
}

void MapManager::UnlockBuild(EquipmentID e) {
    if (BuildBase* b = Registered(e, "解锁建筑ID没有被找到")) b->DoUnlock();
}

void MapManager::UpgradeBuild(EquipmentID e) {
    if (BuildBase* b = Registered(e, "UpgradeBuild:ID没有被找到")) b->DoUpgrade();
}

void MapManager::OnHire(EquipmentID e) {
    if (BuildBase* b = Registered(e, "OnHire:ID没有被找到")) b->OnHire();
}

void MapManager::OnFire(EquipmentID e) {
    if (BuildBase* b = Registered(e, "Fire:ID没有被找到")) b->OnFire();
}

// Searches by the data row's string key over the full list, not _buildMap, so buildings left out
// of the map can be found too. Those without a data row are passed over.
BuildBase* MapManager::GetBuildBase(const std::string& key) const {
    for (BuildBase* b : _buildBases)
        if (b->e_Data && b->e_Data->ID == key) return b;
    engine::log::Error("不存在ID为" + key + "的建筑");
    return nullptr;
}

// Four cases. Closing without equipment zooms to 30 where the camera stands and clears the
// selection; closing with equipment zooms the same way but selects that equipment. Opening without
// equipment flies to the room's point at size 35 and clears the selection; opening with equipment
// flies to its point at 30 and selects it.
void MapManager::OnSelect(EquipmentID e_ID, BuildingID b_ID, bool close) {
    CameraManager* camera = GameEntry::Camera();
    if (close) {
        if (camera) camera->Move2Pos(camera->Rig()->GetTransform().Position(), kEquipmentSize);
        if (e_ID == EquipmentID::None) {
            if (curBuild) curBuild->OnSelect(false);
            curBuild = nullptr;
            return;
        }
    } else if (e_ID == EquipmentID::None) {
        // The callback leaves touch control off after arrival, so the player cannot pan away from
        // the selection; the closing move passes no such callback.
        if (camera)
            camera->Move2Pos(camera->GetMovePosition(EnumKey(b_ID)), kRoomSize,
                             [camera] { camera->EnableCameraTouch(false); });
        if (curBuild) curBuild->OnSelect(false);
        curBuild = nullptr;
        return;
    } else if (camera) {
        camera->Move2Pos(camera->GetMovePosition(Key(e_ID)), kEquipmentSize,
                         [camera] { camera->EnableCameraTouch(false); });
    }
    // Looked up before the old selection is dropped: an unknown ID leaves curBuild as it was,
    // although the camera move has already begun.
    BuildBase* b = Registered(e_ID, "OnSelect:ID没有被找到");
    if (!b) return;
    // Selecting the current building again sends it false and then true, so it goes through a full
    // reselect.
    if (curBuild) curBuild->OnSelect(false);
    curBuild = b;
    curBuild->OnSelect(true);
}

// Brings the walkers in line with the staff assignments, holding at most one walker per room in
// staffMap. A room with a card gets a walker or keeps the one it has, and a room whose card is
// gone gives its walker back to the pool. Repeating the call with unchanged assignments creates no
// further walkers.
void MapManager::RefreshWorkStaff() {
    DataManager* data = GameEntry::Data();
    if (!data) return;
    for (const BuildingData& room : data->GetAllBuildingData()) {
        const StaffData* card = StaffManager::GetStaffDataByBuildingId(room.ID);
        auto it = staffMap.find(room.ID);
        if (card) {
            const std::string point = room.ID + "员工点";
            PoolObj* walker = it != staffMap.end() ? it->second : nullptr;
            if (!walker) {
                PoolManager* pool = GameEntry::Pool();
                walker = pool ? pool->CreateObj<PoolObj>("StaffNPC") : nullptr;
                // Nothing is entered in staffMap on failure, so the next refresh tries this room
                // again.
                if (!walker) continue;
                staffMap[room.ID] = walker;
            }
            // Runs for a kept walker as well, which is how a change of staff in the room reaches
            // the existing figure.
            if (auto* w = dynamic_cast<StaffWalker*>(walker)) w->Init(*card, point);
        } else if (it != staffMap.end()) {
            // Recycled before the erase, because erasing invalidates the iterator that holds the
            // pointer.
            if (PoolManager* pool = GameEntry::Pool()) pool->Recycle("StaffNPC", it->second);
            staffMap.erase(it);
        }
    }
}

void MapManager::CheckParticles() {
    // The search of the tree happens once, and the flag is set even if it finds nothing; effects
    // added to the map later are not picked up.
    if (particlesCollected_) return;
    particlesCollected_ = true;
    particles = Root()->GetComponentsInChildren<ParticleFx>(true);
}

// Plays the effects found below the object named for the room. The effects are cached, so those
// destroyed since then have to be skipped in the loop.
void MapManager::PlayFVX(BuildingID room) {
    CheckParticles();
    static const std::map<BuildingID, const char*> names = {
        {BuildingID::DispatchArea, "TX_Pr_Unjxj"},
        {BuildingID::TeaRoom, "TX_Pr_Uncsj"},
        {BuildingID::Canteen, "TX_Pr_Unct"},
        {BuildingID::FireEquipmentRoom, "TX_Pr_Unzbshj"},
        {BuildingID::FireWashroom, "TX_Pr_Uncshj"},
        {BuildingID::FireLounge, "TX_Pr_Unxxshj"},
        {BuildingID::FireGarage, "TX_Pr_Unckhj"},
        {BuildingID::RepairBay, "TX_Pr_Unxcw"},
        {BuildingID::PoliceLounge, "TX_Pr_Unxxsjc"},
        {BuildingID::PoliceWashroom, "TX_Pr_Uncsjc"},
        {BuildingID::PoliceEquipmentRoom, "TX_Pr_Unzbsjc"},
        {BuildingID::InterrogationRoom, "TX_Pr_Unsxsjc"},
        {BuildingID::PoliceGarage, "TX_Pr_Unckjc"},
        {BuildingID::Hall, "TX_Pr_Updt"},
    };
    auto it = names.find(room);
    // A room without rank-up effects plays nothing (no object is matched by the empty name).
    if (it == names.end()) return;
    const std::string name = it->second;
    // In these four rooms an effect belongs to a single building and plays only if that building
    // is unlocked; in the other rooms the matching effects play regardless.
    const bool onlyUnlocked = room == BuildingID::FireGarage || room == BuildingID::RepairBay ||
                              room == BuildingID::InterrogationRoom ||
                              room == BuildingID::PoliceGarage;
    for (ParticleFx* fx : particles) {
        if (fx->IsDestroyed() || !fx->Object().FindParent(name)) continue;
        if (onlyUnlocked) {
            // The nearest building above the effect decides. One with no data row counts as
            // locked.
            BuildBase* b = fx->Object().GetComponentInParent<BuildBase>(true);
            if (!b) {
                engine::log::Error("MapManager PlayFVX: 发生错误");
                continue;
            }
            if (!(b->e_Data && b->e_Data->IsUnlock())) continue;
        }
        fx->Play();
    }
}

// Arguments are positional, and an event with too few of them is dropped without a message, so
// senders must keep to the order read here.
void MapManager::DoEvent(EventID eventID, const EventArgs& args) {
    switch (eventID) {
        case EventID::UnlockBuild:
            if (!args.empty()) UnlockBuild(args[0].AsEnum<EquipmentID>());
            break;
        case EventID::UpgradeBuild:
            if (!args.empty()) UpgradeBuild(args[0].AsEnum<EquipmentID>());
            break;
        case EventID::SelectBuild:
            // Order: equipment, room, close flag.
            if (args.size() >= 3)
                OnSelect(args[0].AsEnum<EquipmentID>(), args[1].AsEnum<BuildingID>(),
                         args[2].AsBool());
            break;
        case EventID::RefreshEmployee:
            if (args.size() >= 2) {
                // The second argument tells hiring (true) from dismissal (false).
                if (args[1].AsBool())
                    OnHire(args[0].AsEnum<EquipmentID>());
                else
                    OnFire(args[0].AsEnum<EquipmentID>());
            }
            break;
        case EventID::RefreshWorkStaff:
            RefreshWorkStaff();
            break;
        default:
            break;
    }
}

// --- picking and taps ------------------------------------------------------------------------

LayerBase* MapManager::Layer(BuildingID room) const {
    for (LayerBase* l : _layers)
        if (l->ID == room) return l;
    return nullptr;
}

// The layer whose box the ray enters nearest to the camera wins; on equal distances the strict
// comparison keeps the earlier one in _layers. Returns null without a camera or a hit.
LayerBase* MapManager::PickLayer(engine::input::ScreenPoint p) const {
    CameraManager* camera = GameEntry::Camera();
    if (!camera) return nullptr;
    const StationRay ray = camera->MainView().ScreenToRay(p);
    LayerBase* best = nullptr;
    float bestT = std::numeric_limits<float>::max();
    for (LayerBase* l : _layers) {
        // Rooms that are switched off or moved to another layer cannot be picked and do not block
        // those behind them.
        if (l->IsDestroyed() || !l->Object().ActiveInHierarchy() ||
            l->Object().Layer() != LayerBase::kRoomLayer)
            continue;
        if (auto t = l->Raycast(ray); t && *t < bestT) {
            bestT = *t;
            best = l;
        }
    }
    return best;
}

// The reverse of PickLayer: finds a pixel where a press would hit this room. Each candidate is
// confirmed by picking it again, so the result is nothing when the room is off screen, covered by
// panels or hidden behind other rooms.
std::optional<engine::input::ScreenPoint> MapManager::ScreenPointOf(BuildingID room) const {
    CameraManager* camera = GameEntry::Camera();
    LayerBase* layer = Layer(room);
    PanelHost* ui = GameEntry::Panels();
    if (!camera || !layer) return std::nullopt;
    const OrthoView view = camera->MainView();
    // The top face's centre first, then a grid over the top face, nearest the centre first.
    const engine::Vec3 c = layer->WorldCenter(), h = layer->WorldHalfSize();
    // The centre plus a 9 × 9 grid without its middle makes 81 points. Dividing by 5 keeps them
    // off the edge: with a half width of 10 the outermost lie at 8.
    std::vector<engine::Vec3> candidates{{c.x, c.y + h.y, c.z}};
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            if (i || j)
                candidates.push_back({c.x + h.x * i / 5.0f, c.y + h.y, c.z + h.z * j / 5.0f});
    // Starting at begin() + 1 leaves the centre in first place. The height above c is the same for
    // these points, so the order depends on horizontal distance alone.
    std::stable_sort(candidates.begin() + 1, candidates.end(), [&](engine::Vec3 a, engine::Vec3 b) {
        return (a - c).Length() < (b - c).Length();
    });
    for (engine::Vec3 w : candidates) {
        const engine::Vec3 s = view.WorldToScreen(w);
        // The upper bounds are exclusive: on a 540 pixel wide screen x = 540 is already outside.
        if (s.x < 0 || s.y < 0 || s.x >= view.width || s.y >= view.height) continue;
        const engine::input::ScreenPoint p{s.x, s.y};
        if (ui && ui->GetCanvas().IsOverUI(p)) continue;
        if (PickLayer(p) == layer) return p;
    }
    return std::nullopt;
}

void MapManager::Update(float) {
    CheckTap();
    triggers_.Step(GetScene());
}

// A tap takes two steps: a press on a room, not on UI, arms _isHitLayer and stores where it began,
// and the release judges it. Press and release are tested one after the other, so both may fall in
// the same frame.
void MapManager::CheckTap() {
    PanelHost* ui = GameEntry::Panels();
    CameraManager* camera = GameEntry::Camera();
    if (!ui || !camera) return;
    const engine::ui::Canvas& canvas = ui->GetCanvas();
    const engine::input::PointerState& pointer = canvas.Pointer();
    // The pixel position taken as a world point through the camera's world-to-screen transform.
    auto toScreen = [&](engine::input::ScreenPoint p) {
        return camera->MainView().WorldToScreen({p.x, p.y, 0.0f});
    };

    if (canvas.PointerPressedThisFrame() && !canvas.LastPressBeganOnUI()) {
        if (LayerBase* hit = PickLayer(pointer.PressPosition())) {
            // Set in the tutorial too, but there _isHitLayer stays false and the release triggers
            // no tap.
            _curSelect = hit;
            GuideState* guide = GameEntry::Guide();
            if (guide && guide->IsInGuide()) {
                engine::log::Info("在引导中也会打开建筑UI图");
                lastTapResult = "guide";
            } else {
                _isHitLayer = true;
                _clickPos = toScreen(pointer.PressPosition());
            }
        }
    }
    if (!canvas.PointerReleasedThisFrame()) return;
    // The flag guards against a _curSelect left from an earlier press; the layer may also have
    // been destroyed while the pointer was down.
    if (_isHitLayer && _curSelect && !_curSelect->IsDestroyed()) {
        const engine::Vec3 release = toScreen(pointer.Position());
        // A press that went past the drag threshold panned the station: never a tap.
        const bool dragged = pointer.Travel() >= canvas.DragThreshold();
        if (!dragged && (release - _clickPos).Length() < kTapDistance)
            OnTap(*_curSelect);
        else
            lastTapResult = "drag";
    }
    // Cleared on any release, whatever the outcome, so an old press cannot complete a later one.
    _isHitLayer = false;
    _clickPos = {};
}

// Combat and then the tutorial can refuse the tap, each noting its reason in lastTapResult.
// Otherwise the camera flies to the room's first equipment. It relies on a camera being present,
// which CheckTap has tested.
void MapManager::OnTap(LayerBase& layer) {
    if (CombatManager* combat = GameEntry::Combat(); combat && combat->IsCombating()) {
        lastTapResult = "combat";
        return;
    }
    if (actions::RoomHeldBack(layer.ID)) {
        lastTapResult = "tutorial";
        return;
    }
    if (!layer.Data || layer.Data->Equipments.empty()) {
        engine::log::Error("MapManager " + layer.b_ID + " 没有设备");
        return;
    }
    DataManager* data = GameEntry::Data();
    std::vector<const EquipmentData*> rows;
    // Keys with no data row are left out; if none remain, the tap ends without a move.
    for (const std::string& key : layer.Data->Equipments)
        if (const EquipmentData* row = data ? data->GetEquipmentData(key) : nullptr)
            rows.push_back(row);
    if (rows.empty()) return;
    // The row with the lowest Sequence becomes the camera's target; equal values keep the order of
    // the room's list.
    std::stable_sort(rows.begin(), rows.end(), [](const EquipmentData* a, const EquipmentData* b) {
        return a->Sequence < b->Sequence;
    });
    CameraManager* camera = GameEntry::Camera();
    // Copied by value because the callback runs after this call has returned, when the layer
    // reference may no longer hold. If a later move cancels this one, the panel does not open.
    const BuildingID room = layer.ID;
    lastTapResult = "moving";
    camera->Move2Pos(camera->GetMovePosition(rows.front()->ID), kEquipmentSize,
                     [this, room] { OpenBuildingPanel(room); });
}

// Lends the panels two callbacks into the station. playFVX captures this manager, so it must not
// outlive it; the point conversion fetches the camera on each call and returns nothing when there
// is none.
void MapManager::LinkPanels() {
    PanelHost* ui = GameEntry::Panels();
    if (!ui) return;
    ui->station.playFVX = [this](const BuildingData& room) { PlayFVX(room.GetBuildingID()); };
    ui->station.worldPointToScreenPoint =
        [](engine::Vec3 world) -> std::optional<engine::input::ScreenPoint> {
        CameraManager* camera = GameEntry::Camera();
        if (!camera) return std::nullopt;
        const engine::Vec3 p = camera->MainView().WorldToScreen(world);
        return engine::input::ScreenPoint{p.x, p.y};
    };
}

void MapManager::OnDestroy() {
    // Drops the callbacks that point at this manager before it goes away.
    if (PanelHost* ui = GameEntry::Panels()) ui->station = {};
    EventAwareBase::OnDestroy();
}

// The room and the count are recorded first, so they also change when there is no panel host to
// show anything.
void MapManager::OpenBuildingPanel(BuildingID room) {
    lastPanelRoom = room;
    ++panelOpens;
    PanelHost* ui = GameEntry::Panels();
    if (!ui) return;
    if (!ui->Kit().IsRegistered("UIBuilding")) {
        ui->OpenUI("UIBuilding");  // noted until the panel type is registered
        return;
    }
    ui->OpenRoomPanel(room);
}

}  // namespace game
