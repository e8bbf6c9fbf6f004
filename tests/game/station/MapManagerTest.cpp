// The map registry: indexing and forwarding on a small diorama, and the tap flow, selection and
// rank-up effects on the shipped station from the skip-tutorial start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cmath>
#include <map>
#include "StationFixture.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/actions/EquipmentActions.h"
#include "game/actions/StaffActions.h"
#include "game/economy/BuildingData.h"
#include "game/economy/StaffData.h"
#include "game/economy/StaffManager.h"
#include "game/framework/PoolManager.h"
#include "game/framework/PoolObj.h"
#include "game/host/GameHost.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PointManager.h"
#include "game/station/Animator.h"
#include "game/station/LayerBase.h"
#include "game/station/MapManager.h"
#include "game/station/ParticleFx.h"
#include "game/station/RoomBuilds.h"
#include "game/station/TouchCamera.h"
#include "support/DailyRewardOptOut.h"
#include "support/TempDir.h"

namespace station_test {
namespace {

using engine::Vec3;
using engine::log::Level;

// --- a small diorama -------------------------------------------------------------------------

class SmallMap : public StationFixture {
  protected:
    MapManager* MakeMap(const std::string& children) {
        engine::SceneObject* root = Make(
            R"({"name":"Map","components":[{"type":"MapManager"}],"children":[)" + children + "]}");
        auto* map = root->GetComponent<MapManager>();
        map->OnInstanceInit();
        GameEntry::Slots().Map = map;
        return map;
    }
};

TEST_F(SmallMap, ADuplicateEquipmentKeepsTheFirstAndIsLoggedOnce) {
    engine::log::Capture log;
    const std::string a = EquipmentJson("TeaBuild", "茶水间", "茶水间吧台", 2);
    MapManager* map = MakeMap(a + "," + a);
    ASSERT_EQ(map->BuildBases().size(), 2u);
    int lines = 0;
    for (const auto& l : log.Lines())
        lines += l.text == "MapManager 茶水间吧台 建筑ID已经被添加过了";
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(map->GetBuildBase<TeaBuild>(EquipmentID::TeaBar), map->BuildBases()[0]);
    EXPECT_EQ(map->GetBuildBase<CanteenBuild>(EquipmentID::TeaBar),
              nullptr);  // another kind: quietly none
    EXPECT_EQ(map->GetBuildBase(std::string("茶水间吧台")), map->BuildBases()[0]);
}

TEST_F(SmallMap, LookupsOfUnregisteredEquipmentAreLoggedAndDoNothing) {
    MapManager* map = MakeMap(EquipmentJson("TeaBuild", "茶水间", "茶水间吧台", 2));
    engine::log::Capture log;
    map->UnlockBuild(EquipmentID::TeaPlant);
    map->UpgradeBuild(EquipmentID::TeaPlant);
    map->OnHire(EquipmentID::TeaPlant);
    map->OnFire(EquipmentID::TeaPlant);
    map->OnSelect(EquipmentID::TeaPlant, BuildingID::TeaRoom, false);
    EXPECT_EQ(map->GetBuildBase<BuildBase>(EquipmentID::TeaPlant), nullptr);
    EXPECT_EQ(map->GetBuildBase(std::string("茶水间盆栽")), nullptr);
    for (const char* text :
         {"MapManager 茶水间盆栽 解锁建筑ID没有被找到",
          "MapManager 茶水间盆栽 UpgradeBuild:ID没有被找到",
          "MapManager 茶水间盆栽 OnHire:ID没有被找到", "MapManager 茶水间盆栽 Fire:ID没有被找到",
          "MapManager 茶水间盆栽 OnSelect:ID没有被找到",
          "MapManager 茶水间盆栽 GetBuildBase:ID没有被找到", "不存在ID为茶水间盆栽的建筑"})
        EXPECT_TRUE(log.Has(Level::Error, text)) << text;
    EXPECT_EQ(map->curBuild, nullptr);
}

TEST_F(SmallMap, TheBusUnlocksUpgradesAndSelectsThroughTheRegistry) {
    MakeRig();
    MapManager* map = MakeMap(EquipmentJson("TeaBuild", "茶水间", "茶水间桌椅", 3) + "," +
                              EquipmentJson("TeaBuild", "茶水间", "茶水间盆栽", 3));
    auto* table = map->GetBuildBase<TeaBuild>(EquipmentID::TeaTables);
    auto* plant = map->GetBuildBase<TeaBuild>(EquipmentID::TeaPlant);
    ASSERT_TRUE(table && plant);
    Run(0.1);
    // Selecting one locked piece, then the other: only the second previews.
    bus_.Send(EventID::SelectBuild, {EventArg::Enum(EquipmentID::TeaTables, "EquipmentID"),
                                     EventArg::Enum(BuildingID::TeaRoom, "BuildingID"), false});
    EXPECT_TRUE(table->IsPreviewing());
    bus_.Send(EventID::SelectBuild, {EventArg::Enum(EquipmentID::TeaPlant, "EquipmentID"),
                                     EventArg::Enum(BuildingID::TeaRoom, "BuildingID"), false});
    EXPECT_FALSE(table->IsPreviewing());
    EXPECT_TRUE(plant->IsPreviewing());
    EXPECT_EQ(map->curBuild, plant);
    // The panel closes: the highlight goes.
    bus_.Send(EventID::SelectBuild, {EventArg::Enum(EquipmentID::None, "EquipmentID"),
                                     EventArg::Enum(BuildingID::TeaRoom, "BuildingID"), true});
    EXPECT_FALSE(plant->IsPreviewing());
    EXPECT_EQ(map->curBuild, nullptr);

    // Buying and upgrading through the economy shows the right model.
    data_.SetMoney(1e9);
    data_.GetBuildingData(std::string_view("茶水间"))->SetCurLevel(2);  // the table's rank
    ASSERT_TRUE(actions::UnlockEquipment(E("茶水间桌椅")).Execute().done);
    EXPECT_TRUE(table->ObjLvs[0]->ActiveSelf());
    ASSERT_TRUE(actions::UpgradeEquipment(E("茶水间桌椅")).Execute().done);
    EXPECT_FALSE(table->ObjLvs[0]->ActiveSelf());
    EXPECT_TRUE(table->ObjLvs[1]->ActiveSelf());
}

// --- the shipped station ---------------------------------------------------------------------

class ShippedMap : public testing::Test {
  protected:
    void SetUp() override {
        engine::DeviceClock().SetManual(1.8e9);
        HostOptions options;
        options.seed = 1;
        options.skipTutorial = true;
        auto save = std::make_unique<engine::prefs::MemoryStore>();
        testsupport::SkipDailyRewardPanel(*save, 1.8e9);
        host_ = std::make_unique<GameHost>(std::move(save), options);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
        map_ = GameEntry::Map();
        cam_ = GameEntry::Camera();
        ASSERT_TRUE(map_ && cam_);
        // The tests start from the rig's home at the default size (the new game's own first
        // view frames the dispatch area).
        cam_->Rig()->GetTransform().SetPosition({0.0f, 449.0f, 0.0f});
        cam_->SetSize(15.0f);
        Frames(1);
    }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host_->RunFrame(1.0 / 60.0);
    }
    engine::ui::Canvas& Canvas() { return GameEntry::UI()->GetCanvas(); }
    // Puts the rig over a room, as a pan would.
    void LookAt(const std::string& room) {
        cam_->Rig()->GetTransform().SetPosition(cam_->GetMovePosition(room));
        Frames(1);
    }
    // Press, then on a later frame release `drag` pixels away.
    void TapRoom(BuildingID room, engine::input::ScreenPoint drag = {}) {
        auto p = map_->ScreenPointOf(room);
        ASSERT_TRUE(p) << EnumKey(room);
        Canvas().PointerDown(*p);
        Frames(1);
        const engine::input::ScreenPoint to{p->x + drag.x, p->y + drag.y};
        Canvas().PointerMove(to);
        Frames(1);
        Canvas().PointerUp(to);
        Frames(1);
    }
    // Closes the building panel a tap opened (it covers the station), letting its close run.
    void ClosePanel() {
        GameEntry::UI()->CloseUI("UIBuilding");
        Frames(30);
    }
    // The first equipment of the room by Sequence.
    std::string FirstEquipment(BuildingID room) {
        const BuildingData* b = GameEntry::Data()->GetBuildingData(room);
        std::string best;
        int seq = 1 << 30;
        for (const std::string& key : b->Equipments)
            if (const EquipmentData* e = GameEntry::Data()->GetEquipmentData(key);
                e && e->Sequence < seq) {
                seq = e->Sequence;
                best = key;
            }
        return best;
    }

    std::unique_ptr<GameHost> host_;
    MapManager* map_ = nullptr;
    CameraManager* cam_ = nullptr;
};

TEST_F(ShippedMap, ATapFliesToTheFirstEquipmentAndOpensThePanelOnArrival) {
    TapRoom(BuildingID::Hall);
    // On its way: the panel waits for the camera.
    EXPECT_FALSE(cam_->IsReach);
    EXPECT_EQ(map_->panelOpens, 0);
    // A quarter of a second, enough for the flight to end and its arrival to open the panel.
    Frames(15);
    EXPECT_EQ(map_->panelOpens, 1);
    EXPECT_EQ(map_->lastPanelRoom, BuildingID::Hall);
    ASSERT_NE(GameEntry::UI()->lastOpened, nullptr);
    EXPECT_STREQ(GameEntry::UI()->lastOpened, "UIBuilding");
    const Vec3 target = cam_->GetMovePosition(FirstEquipment(BuildingID::Hall));
    // The camera flies to the point of the first equipment, not to the one named after the room.
    EXPECT_NEAR((cam_->Rig()->GetTransform().Position() - target).Length(), 0.0f, 1e-3f);
    EXPECT_NEAR(cam_->OrthographicSize(), 30.0f, 1e-3f);
    // The panel selects its first row, which flies the camera on to that equipment.
    Frames(30);
    EXPECT_TRUE(cam_->IsReach);

    // A short wobble is still a tap; a drag across the room is not.
    ClosePanel();
    // The flight left the rig over one piece of equipment, so the view goes back to the room
    // before each new tap.
    LookAt(EnumKey(BuildingID::Hall));
    // 4 across and 3 up is 5 pixels of travel and still counts as a tap. The 60 pixels further
    // down count as a drag, so the threshold lies between the two.
    TapRoom(BuildingID::Hall, {4, 3});
    Frames(15);
    EXPECT_EQ(map_->panelOpens, 2);
    ClosePanel();
    LookAt(EnumKey(BuildingID::Hall));
    TapRoom(BuildingID::Hall, {60, 0});
    Frames(15);
    EXPECT_EQ(map_->panelOpens, 2);
}

TEST_F(ShippedMap, ADragThatComesBackNeverTapsAndATapWithinOneFrameTaps) {
    // Out past the drag threshold and back to the press point before the release: it panned.
    auto p = map_->ScreenPointOf(BuildingID::Hall);
    ASSERT_TRUE(p);
    Canvas().PointerDown(*p);
    Frames(1);
    Canvas().PointerMove({p->x + Canvas().DragThreshold() * 3, p->y});
    Frames(1);
    Canvas().PointerMove(*p);
    Frames(1);
    Canvas().PointerUp(*p);
    Frames(15);
    EXPECT_EQ(map_->panelOpens, 0);
    EXPECT_EQ(map_->lastTapResult, "drag");
    // Press and release both before the next frame: still a tap.
    LookAt(EnumKey(BuildingID::Hall));
    p = map_->ScreenPointOf(BuildingID::Hall);
    ASSERT_TRUE(p);
    Canvas().PointerDown(*p);
    Canvas().PointerUp(*p);
    Frames(15);
    EXPECT_EQ(map_->panelOpens, 1);
}

TEST_F(ShippedMap, TutorialFlagsHoldBackThePoliceRoomsAndTheRepairBay) {
    GameDataManager& save = *GameEntry::GameData();
    struct Case {
        BuildingID room;
        const char* flag;
    };
    for (Case c :
         {Case{BuildingID::PoliceLounge, "BeginPoliceGuide"},
          Case{BuildingID::InterrogationRoom, "BeginPoliceGuide"},
          Case{BuildingID::PoliceGarage, "BeginPoliceGuide"},
          Case{BuildingID::RepairBay, "BeginFixGuide"}, Case{BuildingID::RepairBay, "FixGuide"}}) {
        save.SetBool(c.flag, false);
        LookAt(EnumKey(c.room));
        const int before = map_->panelOpens;
        const Vec3 rig = cam_->Rig()->GetTransform().Position();
        TapRoom(c.room);
        Frames(15);
        EXPECT_EQ(map_->panelOpens, before) << EnumKey(c.room) << " " << c.flag;
        EXPECT_EQ(cam_->Rig()->GetTransform().Position(), rig) << EnumKey(c.room);
        // The flag set, the same tap opens the room.
        save.SetBool(c.flag, true);
        LookAt(EnumKey(c.room));
        TapRoom(c.room);
        Frames(15);
        EXPECT_EQ(map_->panelOpens, before + 1) << EnumKey(c.room);
        EXPECT_EQ(map_->lastPanelRoom, c.room);
        ClosePanel();
    }
}

TEST_F(ShippedMap, APressOnAWidgetNeverReachesTheStation) {
    // A full-screen raycast target over the station, as a pop-up's background is.
    engine::ui::Canvas& canvas = Canvas();
    auto p = map_->ScreenPointOf(BuildingID::Hall);
    ASSERT_TRUE(p);
    engine::SceneObject* cover = GameEntry::UI()->Kit().GetCanvas().LevelObject(2);
    ASSERT_NE(cover, nullptr);
    engine::SceneObject* blocker = canvas.GetScene().CreateObject("Blocker", cover);
    // Stretched over its parent, so the blocker covers the room's screen point wherever that lies.
    engine::ui::Widget::Ensure(*blocker).SetStretch();
    blocker->AddComponent<engine::ui::Image>();
    Frames(1);
    // Checks the set-up first. If the point were not covered, the press would test nothing about
    // blocking.
    ASSERT_TRUE(canvas.IsOverUI(*p));
    const int before = map_->panelOpens;
    canvas.PointerDown(*p);
    Frames(1);
    canvas.PointerUp(*p);
    Frames(15);
    EXPECT_EQ(map_->panelOpens, before);
    // The press was never noted as a hit on a room, so the release has nothing to complete as a
    // tap.
    EXPECT_FALSE(map_->_isHitLayer);
    EXPECT_TRUE(cam_->IsReach);
}

TEST_F(ShippedMap, SelectionFromThePanelZoomsToTheEquipmentOrTheRoom) {
    map_->OnSelect(EquipmentID::CanteenTables_3, BuildingID::Canteen, false);
    Frames(15);
    EXPECT_NEAR(
        (cam_->Rig()->GetTransform().Position() - cam_->GetMovePosition("餐厅桌椅_3")).Length(),
        0.0f, 1e-3f);
    EXPECT_NEAR(cam_->OrthographicSize(), 30.0f, 1e-3f);
    EXPECT_FALSE(cam_->IsEnableCameraTouch());  // the panel holds the camera
    auto* table = map_->GetBuildBase<CanteenBuild>(EquipmentID::CanteenTables_3);
    EXPECT_EQ(map_->curBuild, table);
    EXPECT_TRUE(table->IsPreviewing());
    // An entry not available at the room's rank: the room overview.
    map_->OnSelect(EquipmentID::None, BuildingID::Canteen, false);
    Frames(15);
    EXPECT_NEAR((cam_->Rig()->GetTransform().Position() - cam_->GetMovePosition("餐厅")).Length(),
                0.0f, 1e-3f);
    EXPECT_NEAR(cam_->OrthographicSize(), 35.0f, 1e-3f);
    EXPECT_EQ(map_->curBuild, nullptr);
    EXPECT_FALSE(table->IsPreviewing());
}

TEST_F(ShippedMap, RankUpEffectsOfAGaragePlayOnlyUnderUnlockedSpots) {
    // At the start one fire garage spot is unlocked (the starter station).
    std::vector<ParticleFx*> under, other;
    for (BuildBase* b : map_->BuildBases()) {
        if (b->b_ID != BuildingID::FireGarage || !b->e_Data || b->e_Data->CarIncome.empty())
            continue;
        engine::SceneObject* fx = b->Object().Find("TX_Pr_Unckhj/Particle");
        ASSERT_NE(fx, nullptr) << b->E_ID;
        (b->e_Data->IsUnlock() ? under : other).push_back(fx->GetComponent<ParticleFx>());
    }
    ASSERT_FALSE(under.empty());
    ASSERT_FALSE(other.empty());
    map_->PlayFVX(BuildingID::FireGarage);
    for (ParticleFx* fx : under) EXPECT_TRUE(fx->IsPlaying());
    for (ParticleFx* fx : other) EXPECT_FALSE(fx->IsPlaying());
    // A shared room plays all of its effects.
    map_->PlayFVX(BuildingID::Canteen);
    engine::SceneObject* canteen =
        map_->Layer(BuildingID::Canteen)->Object().Find("TX_Pr_Unct/Particle");
    ASSERT_NE(canteen, nullptr);
    EXPECT_TRUE(canteen->GetComponent<ParticleFx>()->IsPlaying());
}

}  // namespace
}  // namespace station_test

namespace station_test {
namespace {

TEST_F(ShippedMap, TheRegistryStepsTheInterrogationDoorsAndTheBarriers) {
    // Five interrogation rooms and three barriers.
    EXPECT_EQ(map_->Triggers().VolumeCount(), 8u);
    auto* room = map_->GetBuildBase<InquestBuild>(EquipmentID::Interrogation1);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->door, nullptr);
    // The door's resting angle is read before anyone comes near, so the swing is measured from the
    // scene's own value.
    const float rest = room->door->GetTransform().LocalEuler().y;
    engine::SceneObject* officer = host_->Scene().CreateObject("officer");
    // The officer gets the NPC tag and a collider so that the door's trigger volume can notice it.
    officer->SetTag("NPC");
    officer->AddComponent<station::BoxCollider>();
    officer->GetTransform().SetPosition(room->GetTransform().Position());
    // Half a second, enough both to notice the officer and to finish the swing of 75 degrees.
    Frames(30);
    EXPECT_EQ(room->count, 1);
    EXPECT_NEAR(room->door->GetTransform().LocalEuler().y, rest + 75.0f, 1e-3f);
    // A jump far out of the volume instead of a walk through its edge. It must still count as
    // leaving, or the count would stay at 1 and the door open.
    officer->GetTransform().SetPosition({0, 0, 200});
    Frames(30);
    EXPECT_EQ(room->count, 0);
    EXPECT_NEAR(room->door->GetTransform().LocalEuler().y, rest, 1e-3f);
}

}  // namespace
}  // namespace station_test

namespace station_test {
namespace {

// A staff walker for the pool "StaffNPC": remembers what it was told.
class TestWalker : public PoolObj, public StaffWalker {
  public:
    // Keeps the last card and point and counts the calls. The count tells a walker that was
    // initialised again (2) from a fresh one (1).
    void Init(const StaffData& card, const std::string& pointName) override {
        cardId = card.ID;
        point = pointName;
        ++inits;
    }
    std::string cardId, point;
    int inits = 0;
};

TEST_F(SmallMap, AnAssignedCardPutsAWalkerOnTheRoomsStaffPointAndUnassigningReturnsIt) {
    // A prefab folder with the walker template.
    const testsupport::TempDir temp("siren-station-staff-");
    const std::filesystem::path dir = temp.Path();
    std::filesystem::create_directories(dir / "Prefabs");
    {
        std::ofstream out(dir / "Prefabs" / "StaffNPC.json");
        out << R"({"name":"StaffNPC","components":[{"type":"TestWalker"}]})";
    }
    engine::assets::AssetStore prefabs(dir);
    scene_.GetFactory().Register<TestWalker>("TestWalker");
    GameEntry::Slots().Assets = &prefabs;
    GameEntry::Slots().Pool = CreateManager<PoolManager>(scene_);
    MapManager* map = MakeMap(EquipmentJson("TeaBuild", "茶水间", "茶水间吧台", 2));
    EXPECT_TRUE(map->StaffMap().empty());

    const StaffData* card = nullptr;
    for (const StaffData& s : data_.GetAllStaffData())
        if (!s.BuildingIds.empty()) card = &s;
    ASSERT_NE(card, nullptr);
    const std::string room = card->BuildingIds.front();
    card->SetCurLevel(1);
    ASSERT_TRUE(actions::AssignStaff(*card, room).Execute().done);
    ASSERT_EQ(map->StaffMap().count(room), 1u);
    auto* walker = dynamic_cast<TestWalker*>(map->StaffMap().at(room));
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->cardId, card->ID);
    EXPECT_EQ(walker->point, room + "员工点");
    EXPECT_TRUE(walker->Object().ActiveSelf());
    // A refresh with the card still there re-initialises the same walker.
    bus_.Send(EventID::RefreshWorkStaff);
    EXPECT_EQ(map->StaffMap().at(room), walker);
    EXPECT_EQ(walker->inits, 2);  // once for the assignment, once for this refresh

    ASSERT_TRUE(actions::UnassignStaff(*card).Execute().done);
    EXPECT_TRUE(map->StaffMap().empty());
    EXPECT_FALSE(walker->Object().ActiveSelf());  // back in its pool
    GameEntry::Slots().Assets = nullptr;
}

}  // namespace
}  // namespace station_test

namespace station_test {
namespace {

// Zoomed out to the first tutorial's cap at the rig's home, every room can be tapped somewhere
// that no widget covers and no other room's volume hides.
TEST_F(ShippedMap, EveryRoomCanBePickedFromTheHomeViewZoomedOut) {
    // This raises only the upper limit to 70. The size itself changes with the zoom on the next
    // line, which asks for more and stops at the cap.
    cam_->ChangeCameraSize(70.0f);
    cam_->Touch()->Zoom(100.0f);
    Frames(1);
    ASSERT_NEAR(cam_->OrthographicSize(), 70.0f, 1e-4f);
    // Relies on the room IDs being the consecutive values 1 to 14. A new room needs a higher end
    // here to be covered.
    for (int v = 1; v <= 14; ++v) {
        const auto room = static_cast<BuildingID>(v);
        auto p = map_->ScreenPointOf(room);
        ASSERT_TRUE(p) << EnumKey(room);
        // A round trip: the map offers a screen point for the room, and picking at that point must
        // give the same room and not one lying in front of it.
        ASSERT_NE(map_->PickLayer(*p), nullptr);
        EXPECT_EQ(map_->PickLayer(*p)->ID, room) << EnumKey(room);
    }
}

// A new game that skips the tutorials opens over the dispatch area, framed with the rooms
// beside it, and the player may zoom out to the finished tutorial's 30.
TEST(ShippedMapStart, TheFirstViewFramesTheDispatchArea) {
    engine::DeviceClock().SetManual(1.8e9);
    HostOptions options;
    options.seed = 1;
    options.skipTutorial = true;
    auto save = std::make_unique<engine::prefs::MemoryStore>();
    testsupport::SkipDailyRewardPanel(*save, 1.8e9);
    GameHost host(std::move(save), options);
    host.Start();
    ASSERT_TRUE(host.RunUntilBooted());
    for (int i = 0; i < 120; ++i) host.RunFrame(1.0 / 60.0);
    CameraManager* cam = GameEntry::Camera();
    MapManager* map = GameEntry::Map();
    ASSERT_TRUE(cam && map);
    const Vec3 rig = cam->Rig()->GetTransform().Position();
    // Centred over the first row's middle desk itself (its camera point frames it above the
    // building panel instead).
    BuildBase* desk = map->GetBuildBase("接线区域接线桌_2");
    ASSERT_NE(desk, nullptr);
    const Vec3 at = desk->Object().GetTransform().Position();
    EXPECT_NEAR(rig.x, at.x, 1e-3f);
    EXPECT_NEAR(rig.z, at.z, 1e-3f);
    EXPECT_NEAR(cam->OrthographicSize(), 22.0f, 1e-3f);
    EXPECT_EQ(cam->MaxSize(), 30.0f);
    // The dispatch area and its neighbours can be tapped where nothing covers them.
    for (BuildingID room : {BuildingID::DispatchArea, BuildingID::TeaRoom})
        EXPECT_TRUE(map->ScreenPointOf(room)) << EnumKey(room);
    engine::DeviceClock().UseSystem();
}

// An operator at work sits on its desk's chair behind the desk, turned to the desk and the room
// (they stood in front of the desks with their backs to them, as if idle in the middle of the
// room).
TEST(ShippedMapStart, OperatorsSitBehindTheirDesksFacingTheRoom) {
    engine::DeviceClock().SetManual(1.8e9);
    HostOptions options;
    options.seed = 1;
    options.skipTutorial = true;
    GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
    host.Start();
    ASSERT_TRUE(host.RunUntilBooted());
    for (int i = 0; i < 600; ++i) host.RunFrame(1.0 / 60.0);
    MapManager* map = GameEntry::Map();
    int seated = 0;
    for (OperatorNPC* op : host.Scene().FindComponents<OperatorNPC>()) {
        // Those at their desks now (the others walk to or from them).
        const auto* anim = op->Object().GetComponentInChildren<Animator>();
        const std::string state = anim ? anim->CurrentState() : "";
        if (!op->onWork || !(state == "sit" || state == "onPhone" || state == "catchPhone" ||
                             state == "finishPhone" || state == "Keyboard"))
            continue;
        BuildBase* desk = map->GetBuildBase(EnumKey(op->e_ID));
        ASSERT_NE(desk, nullptr);
        const Vec3 d = desk->Object().GetTransform().Position();
        const engine::Transform& t = op->Object().GetTransform();
        const Vec3 at = t.Position();
        EXPECT_NEAR(at.x, d.x, 0.05f) << EnumKey(op->e_ID);
        EXPECT_GT(at.z, d.z + 1.2f) << EnumKey(op->e_ID) << ": not behind its desk";
        const Vec3 facing = t.Rotation().Rotate({0, 0, 1});
        EXPECT_LT(facing.z, -0.9f) << EnumKey(op->e_ID) << ": not turned to its desk";
        // Its chair is there, on the desk's level model.
        const engine::SceneObject* seat = nullptr;
        desk->Object().VisitPreOrder([&](engine::SceneObject& o) {
            if (!seat && o.Name() == "chair_seat" && o.ActiveInHierarchy()) seat = &o;
        });
        ASSERT_NE(seat, nullptr) << EnumKey(op->e_ID);
        EXPECT_NEAR(seat->GetTransform().Position().z, at.z, 0.5f);
        ++seated;
    }
    EXPECT_GE(seated, 2);
    engine::DeviceClock().UseSystem();
}

}  // namespace
}  // namespace station_test

namespace station_test {
namespace {

// The trigger volumes sit where the agents go: an interrogation room's volume holds the places of
// its officer and its criminal, a barrier's volume the exit and the entrance of its garage.
TEST_F(ShippedMap, TriggerVolumesCoverThePlacesAgentsStandOn) {
    const engine::nav::NavWorld& nav = GameEntry::Point()->World();
    auto inside = [&](const engine::Vec3 centre, engine::Vec3 half, int graph,
                      const std::string& node) {
        const auto ref = nav.FindNode(graph, node);
        EXPECT_TRUE(ref.Valid()) << node;
        if (!ref.Valid()) return;
        const Vec3 p = nav.Position(ref);
        EXPECT_LE(std::abs(p.x - centre.x), half.x) << node;
        EXPECT_LE(std::abs(p.z - centre.z), half.z) << node;
    };
    for (int n = 1; n <= 5; ++n) {
        auto* room = map_->GetBuildBase<InquestBuild>(
            static_cast<EquipmentID>(static_cast<int>(EquipmentID::Interrogation1) + n - 1));
        ASSERT_NE(room, nullptr);
        const std::string r = std::to_string(n);
        for (const std::string& node : {"审讯室" + r + "警察交互点", "审讯室" + r + "犯人交互点"})
            inside(room->GetTransform().Position(), room->TriggerHalfSize(), 1, node);
    }
    std::map<std::string, std::vector<std::string>> gates = {
        {"Handrail_Police", {"警察出发点", "警察回来点"}},
        {"Handrail_Fire", {"火警出发点", "火警回来点"}},
        {"Handrail_Repair", {"修车位门口"}}};
    for (const auto& [name, nodes] : gates) {
        engine::SceneObject* gate = host_->Scene().Find(name);
        ASSERT_NE(gate, nullptr) << name;
        auto* arm = gate->GetComponent<station::Handrail>();
        ASSERT_NE(arm, nullptr) << name;
        ASSERT_NE(arm->handrail, nullptr) << name;
        for (const std::string& node : nodes)
            inside(gate->GetTransform().Position(), arm->TriggerHalfSize(), 2, node);
    }
}

}  // namespace
}  // namespace station_test
