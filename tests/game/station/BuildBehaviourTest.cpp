// The building behaviours on small equipment objects: level models, the grow-in and bounce on
// real time, the green preview, effects by name and each room's props.
#include <gtest/gtest.h>

#include "StationFixture.h"
#include "engine/core/TransformTweens.h"
#include "game/station/Animator.h"
#include "game/station/ParticleFx.h"
#include "game/station/RoomBuilds.h"
#include "game/station/StationProps.h"

namespace station_test {
namespace {

using engine::log::Level;

// Shared helpers for the behaviour tests. A test that needs to edit the JSON first, or to catch
// what Init logs, calls Make and Init itself instead of going through MakeBuild.
class BuildBehaviour : public StationFixture {
  protected:
    // Builds one piece of equipment with `levels` level models, initialises it and runs it until
    // its materials are in. Set the save (E(key)) before calling, because Init picks the model to
    // show from it. If the object or component is missing, the failure is recorded and null is
    // returned.
    template <class T>
    T* MakeBuild(const std::string& type, const std::string& room, const std::string& key,
                 int levels, const std::string& extraChildren = "",
                 const std::string& extraSettings = "") {
        engine::SceneObject* o =
            Make(EquipmentJson(type, room, key, levels, extraChildren, extraSettings));
        T* b = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(b, nullptr);
        if (b) b->Init();
        Run(0.1);  // the materials arrive 0.04 s after Init
        return b;
    }
    // The names of the level models shown.
    static std::vector<std::string> Shown(const BuildBase& b) {
        // Null slots are passed over, since a level whose model is missing keeps an empty place in
        // ObjLvs. ActiveSelf looks at the model's own flag only, not at its parents.
        std::vector<std::string> out;
        for (engine::SceneObject* lv : b.ObjLvs)
            if (lv && lv->ActiveSelf()) out.push_back(lv->Name());
        return out;
    }
    static float ScaleY(const engine::SceneObject& o) { return o.GetTransform().LocalScale().y; }
};

// The save is the source of the level: the test changes CurLevel and then calls DoUpgrade, which
// takes no level argument.
TEST_F(BuildBehaviour, ShowsOnlyTheSavedLevelAndBouncesTheNextOnRealTime) {
    const std::string key = "茶水间桌椅";
    E(key).SetIsUnlock(true);
    E(key).SetCurLevel(3);
    auto* b = MakeBuild<TeaBuild>("TeaBuild", "茶水间", key, E(key).MaxLevel());
    ASSERT_EQ(b->ObjLvs.size(), static_cast<std::size_t>(E(key).MaxLevel()));
    EXPECT_EQ(Shown(*b), std::vector<std::string>{"Lv3"});
    // ObjLvs is indexed from zero, so level 3 is at index 2 and, after the upgrade, level 4 at
    // index 3.
    EXPECT_EQ(b->GetObjLv(), b->ObjLvs[2]);

    // The game is paused: the bounce still plays, on real time.
    scene_.GetClock().SetTimeScale(0.0);
    E(key).SetCurLevel(4);
    b->DoUpgrade();
    EXPECT_EQ(Shown(*b), std::vector<std::string>{"Lv4"});
    // The bounce puts the model at 0.8 within the DoUpgrade call itself, before a frame has run.
    EXPECT_FLOAT_EQ(ScaleY(*b->ObjLvs[3]), 0.8f);
    Run(0.25);
    const float mid = ScaleY(*b->ObjLvs[3]);
    EXPECT_GT(mid, 0.8f);
    // 0.25 s plus 0.35 s makes 0.6 s since the upgrade, by which time the bounce has settled at
    // full size.
    Run(0.35);
    EXPECT_FLOAT_EQ(ScaleY(*b->ObjLvs[3]), 1.0f);
    // The tea room's upgrade plays its unlock effect.
    EXPECT_TRUE(b->Object().Find("TX_Pr_Unlock/Particle")->GetComponent<ParticleFx>()->IsPlaying());
}

// Both types are handled through BuildBase: the JSON type name picks the real component, and
// GetComponent finds it by its base class.
TEST_F(BuildBehaviour, ScreenAndLiftSwapTheirModelWithoutTheBounce) {
    for (auto [type, room, key] : {std::tuple{"OperatorBuild", "接线区域", "接线区域屏幕"},
                                   std::tuple{"EquipBuild", "火警装备室", "火警电梯"}}) {
        E(key).SetIsUnlock(true);
        E(key).SetCurLevel(1);
        auto* b = MakeBuild<BuildBase>(type, room, key, E(key).MaxLevel());
        E(key).SetCurLevel(2);
        b->DoUpgrade();
        EXPECT_EQ(Shown(*b), std::vector<std::string>{"Lv2"}) << key;
        EXPECT_FLOAT_EQ(ScaleY(*b->ObjLvs[1]), 1.0f) << key;
        // A scale of 1 alone could also be the first frame of a tween that starts there, so the
        // absence of a tween is checked as well.
        EXPECT_FALSE(scene_.GetTweens().IsTweening(b->ObjLvs[1]->Id())) << key;
    }
}

// A gap must not shift the list: level 3 still has to be found at index 2 when level 2 has no
// model.
TEST_F(BuildBehaviour, AMissingLevelModelIsLoggedAndTheOthersKeepTheirLevels) {
    const std::string key = "茶水间盆栽";
    E(key).SetIsUnlock(true);
    E(key).SetCurLevel(3);
    // Lv2 is renamed away.
    std::string json = EquipmentJson("TeaBuild", "茶水间", key, E(key).MaxLevel());
    // The five characters replaced are Lv2 with both its quotes, so only a complete name matches.
    // The new name has the same length.
    json.replace(json.find("\"Lv2\""), 5, "\"Lx2\"");
    // The capture has to exist before Init, which is where the missing model is reported.
    engine::log::Capture log;
    auto* b = Make(json)->GetComponent<TeaBuild>();
    b->Init();
    EXPECT_TRUE(log.Has(Level::Error, key + "没有找到模型Lv2"));
    ASSERT_EQ(b->ObjLvs.size(), static_cast<std::size_t>(E(key).MaxLevel()));
    EXPECT_EQ(b->ObjLvs[1], nullptr);
    EXPECT_EQ(Shown(*b), std::vector<std::string>{"Lv3"});
}

// Only b_ID is given, so the equipment half of the pair is unset. Init then leaves e_Data null,
// and DoUpgrade and OnSelect must cope with that.
TEST_F(BuildBehaviour, UnsetKeysAreLoggedAndNothingIsResolved) {
    engine::log::Capture log;
    auto* o = Make(
        R"({"name":"Stray","components":[{"type":"BuildBase","settings":{"b_ID":"茶水间"}}]})");
    auto* b = o->GetComponent<BuildBase>();
    b->Init();
    EXPECT_TRUE(log.Has(Level::Error, "Stray没有被赋值EquipmentID或者是BuildingID"));
    EXPECT_EQ(b->e_Data, nullptr);
    b->DoUpgrade();  // harmless
    b->OnSelect(true);
    EXPECT_TRUE(b->ObjLvs.empty());
}

// Follows the preview through its whole life: hidden while locked, Lv1 in green while selected,
// the original look again on deselection, and no preview once the equipment is owned.
TEST_F(BuildBehaviour, LockedEquipmentPulsesGreenWhileSelectedAndVanishesWhenDeselected) {
    const std::string key = "接线区域接线桌_2";
    ASSERT_FALSE(E(key).IsUnlock());
    auto* b = MakeBuild<OperatorBuild>("OperatorBuild", "接线区域", key, 3);
    EXPECT_TRUE(Shown(*b).empty());
    ASSERT_EQ(b->meshRenderer.size(), 1u);
    auto* r = b->meshRenderer[0];

    b->OnSelect(true);
    EXPECT_EQ(Shown(*b), std::vector<std::string>{"Lv1"});
    EXPECT_EQ(r->material.name, "mat_GreenLight");
    EXPECT_FALSE(r->castShadows);
    EXPECT_FALSE(r->receiveShadows);
    // One leg of the pulse takes a second: alphaRange goes from 0 to 0.4 in the first and back to
    // 0 in the next. The tolerance allows for the frame the run happens to end on.
    Run(1.0);
    EXPECT_NEAR(r->material.alphaRange, 0.4f, 0.02f);
    Run(1.0);  // and back: it loops back and forth
    EXPECT_NEAR(r->material.alphaRange, 0.0f, 0.02f);
    // 2.5 s in, the value is rising again, which shows that the pulse repeats instead of ending
    // after one round trip.
    Run(0.5);
    EXPECT_GT(r->material.alphaRange, 0.05f);

    b->OnSelect(false);
    EXPECT_TRUE(Shown(*b).empty());
    // The preview swaps the whole material and turns both shadow flags off, so name, colour and
    // shadows all have to come back.
    EXPECT_EQ(r->material.name, "");
    EXPECT_EQ(r->material.color, "#336699");
    EXPECT_TRUE(r->castShadows);
    // The value is sampled rather than fixed, because the point is only that it no longer changes
    // once the equipment is deselected.
    const float after = r->material.alphaRange;
    Run(0.5);
    EXPECT_EQ(r->material.alphaRange, after);  // the pulse stopped

    // Unlocked equipment has nothing to preview.
    E(key).SetIsUnlock(true);
    // The save was changed directly, without DoUnlock, so RefreshModel is what brings the shown
    // model in line with it, with no grow-in to wait for.
    b->RefreshModel();
    b->OnSelect(true);
    EXPECT_EQ(r->material.name, "");
    EXPECT_EQ(Shown(*b), std::vector<std::string>{"Lv1"});
}

// Buying while selected is the awkward order: the green preview is still on the model when
// DoUnlock starts, so DoUnlock must restore the material and shadows itself, without waiting for
// OnSelect(false).
TEST_F(BuildBehaviour, UnlockGrowsTheFirstModelInOnRealTimeAndRestoresItsLook) {
    const std::string key = "接线区域接线桌_3";
    auto* b = MakeBuild<OperatorBuild>("OperatorBuild", "接线区域", key, 3);
    b->OnSelect(true);  // previewed, then bought while selected
    E(key).SetIsUnlock(true);
    scene_.GetClock().SetTimeScale(0.0);
    b->DoUnlock();
    // The grow-in scales the parts inside the level model, whereas the upgrade bounce scales the
    // level model itself. That is why the child is measured here.
    engine::SceneObject* part = b->ObjLvs[0]->Child(0);
    EXPECT_EQ(ScaleY(*part), 0.0f);
    EXPECT_EQ(b->meshRenderer[0]->material.name, "");
    EXPECT_TRUE(b->meshRenderer[0]->castShadows);
    Run(0.6);
    EXPECT_FLOAT_EQ(ScaleY(*part), 1.0f);
    EXPECT_TRUE(b->Object().Find("TX_Pr_Unlock/Particle")->GetComponent<ParticleFx>()->IsPlaying());
}

// An effect is matched by the name of an object above it. The extra JSON has both cases: one
// ParticleFx on a child named Particle, and one sitting directly on the named object.
TEST_F(BuildBehaviour, EffectsPlayByTheNameOfAnAncestorNeverTheirOwn) {
    const std::string key = "火警储物柜_2";
    const std::string extra =
        R"(,{"name":"TX_Pr_levelUpgys","children":[{"name":"Particle","components":[{"type":"ParticleFx"}]}]},)"
        R"({"name":"TX_Pr_Unlock2","components":[{"type":"ParticleFx"}]})";
    auto* b = MakeBuild<EquipBuild>("EquipBuild", "火警装备室", key, 2, extra);
    auto fx = [&](const char* path) { return b->Object().Find(path)->GetComponent<ParticleFx>(); };
    E(key).SetIsUnlock(true);
    b->DoUnlock();  // a locker plays the locker effect only
    EXPECT_TRUE(fx("TX_Pr_levelUpgys/Particle")->IsPlaying());
    EXPECT_FALSE(fx("TX_Pr_Unlock/Particle")->IsPlaying());
    // Stops the locker effect started by the unlock, so the checks that follow see only what
    // PlayVFX starts.
    b->StopVFX();
    b->PlayVFX("TX_Pr_Unlock2");  // the effect's own object is not matched
    EXPECT_FALSE(fx("TX_Pr_Unlock2")->IsPlaying());
    // Without a name every effect plays, including the one that could not be reached by its own
    // object's name.
    b->PlayVFX();
    for (const char* p : {"TX_Pr_levelUpgys/Particle", "TX_Pr_Unlock/Particle", "TX_Pr_Unlock2"})
        EXPECT_TRUE(fx(p)->IsPlaying()) << p;
}

// One call to OpenLeftDoor moves both leaves, and the closing needs no second call.
TEST_F(BuildBehaviour, TheLiftDoorsOpenAndCloseFourSecondsLater) {
    const std::string key = "火警电梯";
    E(key).SetIsUnlock(true);
    std::string json = EquipmentJson("EquipBuild", "火警装备室", key, 1);
    // The twelve characters replaced are just the opening of the children array. The new text ends
    // with a comma, so part0 stays in the list after the two door leaves.
    json.replace(
        json.find("\"children\":[{\"name\":\"part0\""), 12,
        R"("children":[{"name":"电梯门_L","transform":{"position":[-1,1,3]}},{"name":"电梯门_R","transform":{"position":[1,1,3]}},)");
    auto* b = Make(json)->GetComponent<EquipBuild>();
    b->Init();
    // The leaves are looked up under the current level model, since each level model could carry
    // its own pair.
    engine::SceneObject* left = b->GetObjLv()->Find("电梯门_L");
    engine::SceneObject* right = b->GetObjLv()->Find("电梯门_R");
    ASSERT_TRUE(left && right);
    b->OpenLeftDoor();
    Run(0.6);
    // Both leaves start at z 3 and slide 2 units in opposite directions, the left to 5 and the
    // right to 1.
    EXPECT_FLOAT_EQ(left->GetTransform().LocalPosition().z, 5.0f);
    EXPECT_FLOAT_EQ(right->GetTransform().LocalPosition().z, 1.0f);
    Run(3.0);
    EXPECT_FLOAT_EQ(left->GetTransform().LocalPosition().z, 5.0f);  // still open
    // 0.6 + 3.0 + 1.2 = 4.8 s since opening: the four seconds are over and the closing slide has
    // finished. The check before it was at 3.6 s, still within the wait.
    Run(1.2);
    EXPECT_FLOAT_EQ(left->GetTransform().LocalPosition().z, 3.0f);
    EXPECT_FLOAT_EQ(right->GetTransform().LocalPosition().z, 3.0f);
}

// A figure or a vehicle that the trigger volumes count.
engine::SceneObject* Body(engine::Scene& scene, const char* tag, engine::Vec3 at) {
    // The tag decides who counts the body: the interrogation door counts NPC and the barrier
    // counts Car.
    engine::SceneObject* o = scene.CreateObject(tag);
    o->SetTag(tag);
    o->AddComponent<station::BoxCollider>();
    o->GetTransform().SetPosition(at);
    return o;
}

// The door follows the number of people inside, not single entries and exits: it opens when the
// count leaves 0 and closes when it returns to 0.
TEST_F(BuildBehaviour, TheInterrogationDoorOpensOnTheFirstEntryAndClosesAfterTheLast) {
    const std::string key = "审讯室2";
    // The closed door is given a yaw of 10 rather than 0, so the test can tell a return to its own
    // angle from a reset to zero.
    const std::string door =
        R"(,{"name":"Mod_JC_shenwenshi_men","transform":{"rotation":[0,10,0]}})";
    std::string json =
        EquipmentJson("InquestBuild", "警察审讯室", key, 1, door, R"(,"trigger":[4,3,4])");
    // Renames the object from the key to the key plus a suffix, and IsRoom is checked on the
    // result. The length is the key plus nine characters, eight for the name label and opening
    // quote and one for the closing quote. Key size and find both count bytes, so the Chinese text
    // does not upset the sum.
    json.replace(json.find("\"name\":\"" + key + "\""), key.size() + 9,
                 "\"name\":\"" + key + "房间\"");
    auto* room = Make(json)->GetComponent<InquestBuild>();
    room->Init();
    ASSERT_TRUE(room->IsRoom());
    ASSERT_NE(room->door, nullptr);
    station::TriggerWorld triggers;
    triggers.Add(room, room);
    auto yaw = [&] { return room->door->GetTransform().LocalEuler().y; };
    // Triggers are stepped before each frame, so a change in the count reaches the door's motion
    // in that same frame. step(0.5) makes 30 such rounds.
    auto step = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            triggers.Step(scene_);
            scene_.RunFrame(1.0 / 60.0);
        }
    };

    // The trigger is 4 wide around the origin, so x 20 is well outside it.
    engine::SceneObject* a = Body(scene_, "NPC", {20, 0, 0});
    engine::SceneObject* b = Body(scene_, "NPC", {20, 0, 0});
    engine::SceneObject* car = Body(scene_, "Car", {0, 0, 0});  // vehicles are not counted
    step(0.5);
    EXPECT_EQ(room->count, 0);
    EXPECT_FLOAT_EQ(yaw(), 10.0f);

    a->GetTransform().SetPosition({0.5f, 0, 0});
    step(0.5);
    EXPECT_EQ(room->count, 1);
    EXPECT_FLOAT_EQ(yaw(), 85.0f);
    b->GetTransform().SetPosition({-0.5f, 0, 0.5f});
    // Long enough for the count to change; the angle is not checked here because the door is
    // already open.
    step(0.1);
    EXPECT_EQ(room->count, 2);
    a->GetTransform().SetPosition({20, 0, 0});
    step(0.5);
    EXPECT_EQ(room->count, 1);
    EXPECT_FLOAT_EQ(yaw(), 85.0f);  // one is still inside
    // The last one goes away inside the room (back to its pool): the door closes all the same.
    scene_.Destroy(b);
    step(0.5);
    EXPECT_EQ(room->count, 0);
    EXPECT_FLOAT_EQ(yaw(), 10.0f);
    (void)car;
}

// Uses the same counting as the door but for vehicles: the person standing under the arm leaves
// the count at 2.
TEST_F(BuildBehaviour, TwoVehiclesLiftTheBarrierOnceAndItLowersWhenTheSecondHasLeft) {
    auto* arm =
        Make(
            R"({"name":"Handrail_Test","components":[{"type":"Handrail","settings":{"size":[8,3,3]}}],
                        "children":[{"name":"handrail"}]})")
            ->GetComponent<station::Handrail>();
    station::TriggerWorld triggers;
    triggers.Add(arm, arm);
    auto roll = [&] { return arm->handrail->GetTransform().LocalEuler().z; };
    auto step = [&] {
        // 40 frames at 60 a second are about 0.67 s, enough for the arm to finish a swing before
        // the angle is read.
        for (int i = 0; i < 40; ++i) {
            triggers.Step(scene_);
            scene_.RunFrame(1.0 / 60.0);
        }
    };
    // Both cars stand inside the box, which is 8 wide and so reaches 4 to each side. At x 30 they
    // have left it.
    engine::SceneObject* one = Body(scene_, "Car", {1, 0, 0});
    engine::SceneObject* two = Body(scene_, "Car", {-1, 0, 0});
    Body(scene_, "NPC", {0, 0, 0});
    step();
    EXPECT_EQ(arm->count, 2);
    EXPECT_FLOAT_EQ(roll(), -90.0f);
    one->GetTransform().SetPosition({30, 0, 0});
    step();
    EXPECT_FLOAT_EQ(roll(), -90.0f);
    two->GetTransform().SetPosition({30, 0, 0});
    step();
    EXPECT_EQ(arm->count, 0);
    EXPECT_FLOAT_EQ(roll(), 0.0f);
}

// A minimal vehicle that remembers the last Select it received. The garage is never handed a
// pointer to it; Garage() and Spot() tell which place it belongs to, so `spot` must be set before
// the selection is tested.
class FakeTruck : public engine::Component, public SpotVehicle {
  public:
    BuildingID Garage() const override { return BuildingID::FireGarage; }
    EquipmentID Spot() const override { return spot; }
    void Select(bool value) override { selected = value; }
    EquipmentID spot = EquipmentID::None;
    bool selected = false;
};

TEST_F(BuildBehaviour, AFireGarageSpotShowsItsPreviewSelectsItsTruckAndPulsesItsLine) {
    const std::string key = "火警车库_2";
    // Written by hand instead of with EquipmentJson, because a parking spot has a door, a vehicle
    // model and a painted line but no level models.
    const std::string json =
        R"({"name":")" + key +
        R"(","components":[{"type":"GarageBuild","settings":{"b_ID":"火警车库","e_ID":")" + key +
        R"("}}],"children":[{"name":"Mod_XF_cheku_men"},{"name":"Modle"},
        {"name":"chewei","components":[{"type":"MeshRenderer","settings":{"shape":"plane","material":"Mat_chewei","brightness":1.45}}]},
        {"name":"TX_Pr_Unlock","children":[{"name":"Particle","components":[{"type":"ParticleFx"}]}]}]})";
    auto* spot = Make(json)->GetComponent<GarageBuild>();
    spot->Init();
    ASSERT_TRUE(spot->IsSpot());
    EXPECT_TRUE(spot->ObjLvs.empty());  // no level models asked of a parking spot
    ASSERT_TRUE(spot->door && spot->car && spot->transParkingLine && spot->matParkingLine);
    EXPECT_EQ(spot->door->Name(), "Mod_XF_cheku_men");
    // Init hides both the door and the preview vehicle, although the JSON leaves them active.
    EXPECT_FALSE(spot->door->ActiveSelf());
    EXPECT_FALSE(spot->car->ActiveSelf());

    // Locked: selection shows the preview vehicle.
    spot->OnSelect(true);
    EXPECT_TRUE(spot->car->ActiveSelf());
    spot->OnSelect(false);
    EXPECT_FALSE(spot->car->ActiveSelf());

    // The truck is created after the spot's Init, so the spot cannot have found it then and has to
    // look for it later.
    auto* truck = scene_.CreateObject("truck")->AddComponent<FakeTruck>();
    truck->spot = EquipmentID::FireGarageSpot_2;
    E(key).SetIsUnlock(true);
    spot->DoUnlock();
    // The line is raised by 0.03 at once in DoUnlock. Its brightness then climbs from 1.45 to 2.0
    // over the next second.
    EXPECT_FLOAT_EQ(spot->transParkingLine->GetTransform().LocalPosition().y, 0.03f);
    EXPECT_TRUE(
        spot->Object().Find("TX_Pr_Unlock/Particle")->GetComponent<ParticleFx>()->IsPlaying());
    Run(1.0);
    EXPECT_NEAR(spot->matParkingLine->material.brightness, 2.0f, 0.02f);

    spot->OnSelect(true);
    EXPECT_TRUE(truck->selected);
    spot->OnSelect(false);
    EXPECT_FALSE(truck->selected);
    // Deselecting ends the highlight: the line drops back to 0 at once and its brightness returns
    // to the 1.45 given in the JSON.
    EXPECT_FLOAT_EQ(spot->transParkingLine->GetTransform().LocalPosition().y, 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(spot->matParkingLine->material.brightness, 1.45f);
    EXPECT_FALSE(spot->car->ActiveSelf());
}

// Three calls form one phone call: CallPhone rings, OnPhone hides the telephone and the second
// model while the call is on, and PutPhone shows both again.
TEST_F(BuildBehaviour, DeskTelephonesRingAreTakenAndPutDown) {
    const std::string key = "接线区域接线桌_1";
    const std::string extra =
        R"(,{"name":"Mod_JXJ_erji"},{"name":"Mod_JXJ_dianhua","components":[{"type":"Animator"}]})";
    auto* desk = MakeBuild<OperatorBuild>("OperatorBuild", "接线区域", key, 2, extra);
    // The counts show that the two extra children were picked up, one for its Animator and one as
    // a plain model.
    ASSERT_EQ(desk->animators.size(), 1u);
    ASSERT_EQ(desk->modles.size(), 1u);
    desk->CallPhone();
    EXPECT_EQ(desk->animators[0]->CurrentState(), "telephone");
    EXPECT_TRUE(desk->modles[0]->ActiveSelf());
    desk->OnPhone();
    EXPECT_FALSE(desk->animators[0]->Object().ActiveSelf());
    EXPECT_FALSE(desk->modles[0]->ActiveSelf());
    desk->PutPhone();
    EXPECT_TRUE(desk->animators[0]->Object().ActiveSelf());
    EXPECT_EQ(desk->animators[0]->CurrentState(), "telephoneStop");
    EXPECT_TRUE(desk->modles[0]->ActiveSelf());
}

// Both rooms only switch props on and off when told to. The dishes start inactive in the JSON,
// while the ball starts visible.
TEST_F(BuildBehaviour, CanteenFoodAndLoungeBallFollowTheirFigures) {
    auto* table = MakeBuild<CanteenBuild>(
        "CanteenBuild", "餐厅", "餐厅桌椅_1", 1,
        R"(,{"name":"Mod_CT_zuo_1","active":false},{"name":"Mod_CT_zuo_2","active":false})");
    ASSERT_EQ(table->foodModles.size(), 2u);
    // Seats are numbered from zero, so 1 is the second dish, Mod_CT_zuo_2, and the first stays
    // hidden.
    table->ChangeFoodModle(1, true);
    EXPECT_FALSE(table->foodModles[0]->ActiveSelf());
    EXPECT_TRUE(table->foodModles[1]->ActiveSelf());
    table->ChangeFoodModle(5, true);  // out of range: nothing
    // The lounge finds its ball through a setting that holds the child's name.
    auto* game = MakeBuild<LoungeBuild>("LoungeBuild", "火警休息室", "火警桌面足球", 1,
                                        R"(,{"name":"ball"})", R"(,"ball":"ball")");
    ASSERT_NE(game->ball, nullptr);
    game->ChangeBall(false);
    EXPECT_FALSE(game->ball->ActiveSelf());
    game->ChangeBall(true);
    EXPECT_TRUE(game->ball->ActiveSelf());
}

// The prestige level is set before the map is created. Later changes are picked up on the
// RefreshPrestige event.
TEST_F(BuildBehaviour, TheLandIsLightUpToThePrestigeLevelAndItsTileEffectsPlay) {
    data_.SetPrestigeLevel(3);
    std::string tiles;
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) tiles += ",";
        tiles +=
            R"({"name":"Land_0)" + std::to_string(i) +
            R"(","components":[{"type":"MeshRenderer","settings":{"shape":"box"}}],"children":[{"name":"TX_Pr_Land","children":[{"name":"Particle","components":[{"type":"ParticleFx"}]}]}]})";
    }
    auto* land = Make(R"({"name":"Land","components":[{"type":"Map"}],"children":[)" + tiles + "]}")
                     ->GetComponent<station::Map>();
    ASSERT_EQ(land->renderers.size(), 5u);
    // The tile materials are loaded with a delay, so Loaded() holds only after some frames.
    Run(0.1);
    ASSERT_TRUE(land->Loaded());
    // At level 3 the tiles at index 0, 1 and 2 are light, but only the last of these, index 2,
    // plays its effect.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(land->renderers[i]->material.name, i < 3 ? "Mat_ditu_02" : "Mat_ditu_01") << i;
        auto* fx = land->renderers[i]->Object().GetComponentInChildren<ParticleFx>(true);
        EXPECT_EQ(fx->IsPlaying(), i == 2) << i;
    }
    data_.SetPrestigeLevel(4);
    bus_.Send(EventID::RefreshPrestige);
    // The fourth tile changes within Send itself; no frame has to run.
    EXPECT_EQ(land->renderers[3]->material.name, "Mat_ditu_02");
}

}  // namespace
}  // namespace station_test
