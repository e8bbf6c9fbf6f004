// The combat drill in a running game from the start without the tutorial, played through its
// panels' taps: the damage of a tick in single precision, crits, rates of 0; ten wins, the medal
// and the day's completion, the next day's tier; the counter's reset at midnight while the game
// runs; rewards of every kind; a defeat's retry; the guards against a second fight; the HUD's
// strip and the bonus character during a fight; a restart mid-fight.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/Graphic.h"
#include "game/actions/CombatActions.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/CombatData.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/economy/StaffData.h"
#include "game/framework/PoolManager.h"
#include "game/progression/CombatManager.h"
#include "game/simulation/CombatNpc.h"
#include "game/simulation/CombatStage.h"
#include "game/simulation/StaffNPC.h"
#include "game/station/Animator.h"
#include "game/station/CameraManager.h"
#include "game/station/ParticleFx.h"
#include "game/station/TouchCamera.h"
#include "game/ui/CombatPanels.h"
#include "game/ui/UIMain.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::CombatData;
using game::CombatManager;
using game::GameEntry;
using game::StaffData;
namespace actions = game::actions;

class CombatDrillTest : public HudGame {
  protected:
    CombatManager& Drill() { return *GameEntry::Combat(); }
    // The fight on the range, as the host set it up.
    game::CombatStage& Stage() { return dynamic_cast<game::CombatStage&>(*Drill().View()); }
    game::DataManager& Data() { return *GameEntry::Data(); }
    game::GameDataManager& Save() { return *GameEntry::GameData(); }
    // The table's rows are read-only to the game; a test reshapes one for its case.
    StaffData& Card(const char* id) { return const_cast<StaffData&>(*Data().GetStaffData(id)); }
    CombatData& Level(const std::string& id) {
        return const_cast<CombatData&>(*Data().GetCombatData(id));
    }
    // Owns the card at level 1 with these level-1 combat values.
    StaffData& Fighter(const char* id, float damage, float rate, float critDamage, float chance) {
        StaffData& card = Card(id);
        if (card.CurLevel() <= 0) card.SetCurLevel(1);
        card.Damage[0] = damage;
        card.AttackRate[0] = rate;
        card.CritDamage[0] = critDamage;
        card.CritChance[0] = chance;
        return card;
    }
    bool Visible(const char* panel, const char* widget) {
        engine::SceneObject* o = Widget(panel, widget);
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const char* panel, const char* widget) {
        engine::SceneObject* o = Widget(panel, widget);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // An object of the firing range by name, hidden ones included.
    engine::SceneObject* Range(const std::string& name) {
        engine::SceneObject* set = UI().GetScene().Find("CombatSet");
        return set ? set->FindChild(name) : nullptr;
    }
    bool RangeShows(const std::string& name) {
        engine::SceneObject* o = Range(name);
        return o && o->ActiveInHierarchy();
    }
    // The card figure a seat's walker shows ("" when the walker is hidden or shows none).
    std::string SeatedFigure(int seat) {
        engine::SceneObject* o = Range("SeatNpc_" + std::to_string(seat));
        auto* npc = o ? o->GetComponent<game::StaffNPC>() : nullptr;
        if (!npc || !o->ActiveInHierarchy() || !npc->Shown()) return "";
        return npc->Shown()->Name();
    }
    // Whether the station is drawn through the combat camera.
    bool ThroughCombatCamera() {
        game::CameraManager& cm = *GameEntry::Camera();
        engine::SceneObject* eye = Range("ComBatCamera");
        if (!eye) return false;
        const game::OrthoView v = cm.MainView();
        const engine::Vec3 d = v.position - eye->GetTransform().Position();
        return d.Length() < 1e-3f;
    }
    // List → the current level's pop-up → the picker, by taps.
    void OpenPicker() {
        ASSERT_TRUE(UI().OpenUI(std::string_view("UICombat"), game::PanelLevel::Popup));
        Run(1.1);
        const std::string row =
            "Bg/rtCombat/List/rtContent/CombatItemUI[" + std::to_string(Drill().CurLevel()) + "]";
        ASSERT_TRUE(Tap("UICombat", row.c_str()).delivered);
        Run(0.6);
        ASSERT_TRUE(Tap("UICombatPopup", "btnStart").delivered);
        Run(0.6);
        ASSERT_NE(UI().GetUI("UICombatChose"), nullptr);
    }
    // Taps the picker's card of that id.
    void TapCard(const std::string& id) {
        auto* picker = UI().GetUI<game::UICombatChose>();
        ASSERT_NE(picker, nullptr);
        for (std::size_t i = 0; i < picker->items.size(); ++i)
            if (picker->items[i]->s_Data->ID == id) {
                const std::string path = "Bg/List/rtContent/CombatItem[" + std::to_string(i) + "]";
                ASSERT_TRUE(Tap("UICombatChose", path.c_str()).delivered) << path;
                Run(0.05);
                return;
            }
        FAIL() << id << " is not in the picker";
    }
    // Start → 3 s transition → the fight runs.
    void StartFight() {
        ASSERT_TRUE(Tap("UICombatChose", "btnStart").delivered);
        Run(3.1);
        ASSERT_TRUE(Drill().IsCombating());
    }
    // One fight of `card` through the panels, to the result panel's continue and the way back.
    void WinOnce(const std::string& card) {
        OpenPicker();
        TapCard(card);
        StartFight();
        Run(1.0 + 1.6);
        ASSERT_NE(UI().GetUI("UICombatVictory"), nullptr) << "level " << Drill().CurLevel();
        Run(0.6);
        ASSERT_TRUE(Tap("UICombatVictory", "btnContinue").delivered);
        Run(0.6 + 3.1);
        ASSERT_FALSE(Drill().IsCombating());
        ASSERT_NE(UI().GetUI("UICombat"), nullptr);
        UI().CloseUI("UICombat");
        Run(0.1);
    }
};

TEST_F(CombatDrillTest, ATickIsTheSumOfHitsOverRatesInSinglePrecision) {
    // staff_9 at level 1 as the table has it: 6.6 / 1.1 and 13.2 / 1.1 are 6 and 12 in single
    // precision (in double 5.9999998 and 11.9999996, which truncate a whole point lower).
    StaffData& card = Card("staff_9");
    if (card.CurLevel() <= 0) card.SetCurLevel(1);
    ASSERT_EQ(card.CurLevel(), 1);
    Drill().curStaffDatas = {&card};
    bool sawCrit = false, sawHit = false;
    for (std::uint64_t seed = 1; seed < 200 && !(sawCrit && sawHit); ++seed) {
        engine::Rng().Seed(seed);
        engine::Random peek = engine::Rng();
        const bool crit = card.CurCritChance() > static_cast<float>(peek.Range(0, 100));
        EXPECT_EQ(Drill().GetHurtValue(), crit ? 12 : 6) << "seed " << seed;
        (crit ? sawCrit : sawHit) = true;
    }
    EXPECT_TRUE(sawCrit && sawHit);

    struct Case {
        const char* name;
        float damage, rate, critDamage, chance;
        int expected;
    };
    const Case cases[] = {
        {"crit chance 0 never crits", 10, 1, 99, 0, 10},
        {"crit chance 100 always crits", 10, 1, 99, 100, 99},
        {"a rate halves the hit", 9, 2, 50, 0, 4},
        {"a rate of 0 deals nothing", 10, 0, 20, 0, 0},
        {"a negative rate deals nothing", 10, -1, 20, 0, 0},
        {"a hit past an int is clamped", 3.0e38f, 1.0e-6f, 0, 0, 2000000000},
    };
    for (const Case& c : cases) {
        Drill().curStaffDatas = {&Fighter("staff_1", c.damage, c.rate, c.critDamage, c.chance)};
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Drill().GetHurtValue(), c.expected) << c.name;
    }
    // Two cards add up; the one without a rate is left out with a warning.
    Drill().curStaffDatas = {&Fighter("staff_1", 10, 0, 10, 0), &card};
    card.CritChance[0] = 0;
    EXPECT_EQ(Drill().GetHurtValue(), 6);
    Drill().curStaffDatas.clear();
}

TEST_F(CombatDrillTest, TenWinsEarnOneMedalAndTheDayCompletesUntilTheNextDay) {
    Fighter("staff_1", 1.0e6f, 1, 1.0e6f, 0);
    const int huge = Data().HugeChestCount();
    for (int win = 0; win < 10; ++win) {
        ASSERT_EQ(Drill().CurLevel(), win);
        EXPECT_EQ(Drill().MedalCount(), 0);
        if (win == 9) {
            // The tenth level's reward is the final one: one huge chest, as the table says.
            const CombatData& last = *Data().GetCombatData("level1_10");
            ASSERT_EQ(last.Reward, 3);
            ASSERT_EQ(last.multiple, 1);
        }
        const int hugeBefore = Data().HugeChestCount();
        WinOnce("staff_1");
        if (win == 9) {
            EXPECT_EQ(Data().HugeChestCount(), hugeBefore + 1);
        }
    }
    EXPECT_EQ(Drill().CurLevel(), 10);
    EXPECT_EQ(Drill().MedalCount(), 1);
    EXPECT_TRUE(Drill().IsCompeteCombat());
    // Of the chests only level1_10's: the victory paid the level won, not the next one.
    EXPECT_EQ(Data().HugeChestCount(), huge + 1);
    ASSERT_TRUE(UI().OpenUI(std::string_view("UICombat"), game::PanelLevel::Popup));
    Run(1.1);
    EXPECT_TRUE(Visible("UICombat", "rtComplete"));
    EXPECT_FALSE(Visible("UICombat", "rtCombat"));
    EXPECT_EQ(Text("UICombat", "texMedal2"), "1");
    // No fight on a complete day, whatever asks for it.
    EXPECT_TRUE(actions::StartCombat().Query().Invalid());
    Drill().curStaffDatas = {&Card("staff_1")};
    Drill().StartFire();
    EXPECT_FALSE(Drill().IsCombating());
    Drill().curStaffDatas.clear();
    UI().CloseUI("UICombat");

    // The next day lists tier 2 from its first level.
    engine::DeviceClock().SetManual(engine::DeviceClock().Now() + 86400.0);
    Run(0.1);
    EXPECT_EQ(Drill().CurLevel(), 0);
    EXPECT_EQ(Drill().GetLevelID(), "level2_1");
    ASSERT_EQ(Drill().TierRows().size(), 10u);
    EXPECT_EQ(Drill().TierRows().front()->ID, "level2_1");
    EXPECT_EQ(Drill().TierRows().back()->ID, "level2_10");
}

TEST_F(CombatDrillTest, TheLastTierIsKeptFromTenMedalsOn) {
    for (int medals : {10, 11, 40}) {
        game::UserData::MedalCount.Set(Save(), medals);
        game::UserData::CombatLevel.Set(Save(), 12);
        EXPECT_EQ(Drill().GetLevelID(), "level11_10") << medals;
        EXPECT_EQ(Drill().TierRows().front()->ID, "level11_1");
    }
}

TEST_F(CombatDrillTest, TheDayCounterDropsToZeroAtMidnightWhileTheGameRuns) {
    // 23:59:58 of the stored day, three levels won.
    engine::LocalDateTime t = engine::LocalClock::ToCivil(engine::DeviceClock().Now());
    t.hour = 23;
    t.minute = 59;
    t.second = 58;
    t.fraction = 0.0;
    const double beforeMidnight = engine::LocalClock::FromCivil(t);
    engine::DeviceClock().SetManual(beforeMidnight);
    game::UserData::CombatDataNow.Set(Save(), beforeMidnight - 3600.0);
    game::UserData::CombatLevel.Set(Save(), 3);
    Run(0.2);
    EXPECT_EQ(Drill().CurLevel(), 3);
    // Half a second before midnight: the check runs every frame, the date has not changed yet.
    engine::DeviceClock().SetManual(beforeMidnight + 1.5);
    Run(1.0 / 60.0);
    EXPECT_EQ(Drill().CurLevel(), 3);
    EXPECT_LE(Drill().LimitTimes, 0.0);
    while (engine::LocalClock::ToCivil(engine::DeviceClock().Now()).day == t.day) {
        EXPECT_EQ(Drill().CurLevel(), 3);
        Run(1.0 / 60.0);
    }
    Run(1.0 / 60.0);
    EXPECT_EQ(Drill().CurLevel(), 0);
    EXPECT_GT(Drill().LimitTimes, 86000.0);
    const engine::LocalDateTime today = engine::LocalClock::ToCivil(Drill().Today());
    EXPECT_EQ(today.hour, 0);
    EXPECT_NE(today.day, t.day);
}

TEST_F(CombatDrillTest, ALineupDealingExactly200ATickBeatsStrength10OnTheFirstTick) {
    Level(Drill().GetLevelID()).Strength = 10;
    Fighter("staff_1", 200, 1, 0, 0);
    OpenPicker();
    TapCard("staff_1");
    StartFight();
    EXPECT_EQ(Drill().EnemyCurLive(), 200);
    Run(1.0);
    EXPECT_TRUE(Drill().IsWin);
    EXPECT_EQ(Drill().enemyCurLive, 0);
    EXPECT_EQ(Drill().remainCombatTime, 29);
}

TEST_F(CombatDrillTest, EveryRewardKindLandsOnceWhereTheTableSays) {
    CombatData row;
    row.multiple = 3;
    struct Case {
        int kind;
        const char* icon;
    };
    for (const Case c :
         {Case{1, "Bt_ty_box1"}, Case{2, "Bt_ty_box3"}, Case{3, "Bt_ty_box2"},
          Case{4, "Img_ty_cash5"}, Case{5, "Img_ty_zuan6"}, Case{6, "Img_ty_zuan6"}}) {
        row.Reward = c.kind;
        const int medium = Data().MediumChestCount(), mega = Data().MegaChestCount(),
                  hugeC = Data().HugeChestCount();
        const double money = Data().Money(), diamond = Data().Diamond();
        const double income = game::InComeManager::GetAllIncome();
        CombatManager::GrantReward(row);
        EXPECT_EQ(Data().MediumChestCount() - medium, c.kind == 1 ? 3 : 0) << c.kind;
        EXPECT_EQ(Data().MegaChestCount() - mega, c.kind == 2 ? 3 : 0) << c.kind;
        EXPECT_EQ(Data().HugeChestCount() - hugeC, c.kind == 3 ? 3 : 0) << c.kind;
        EXPECT_DOUBLE_EQ(Data().Money() - money, c.kind == 4 ? income * 3 : 0.0) << c.kind;
        EXPECT_DOUBLE_EQ(Data().Diamond() - diamond, c.kind == 5 ? 3.0 : 0.0) << c.kind;
        EXPECT_STREQ(CombatManager::RewardIcon(c.kind), c.icon);
    }
}

TEST_F(CombatDrillTest, TheVictoryPaysTheWonLevelOnceEvenOpenedAgain) {
    // level1_4 pays a medium chest; level1_5 (the next) money.
    game::UserData::CombatLevel.Set(Save(), 3);
    ASSERT_EQ(Data().GetCombatData("level1_4")->Reward, 1);
    Fighter("staff_1", 1.0e6f, 1, 0, 0);
    const int medium = Data().MediumChestCount();
    OpenPicker();
    TapCard("staff_1");
    StartFight();
    Run(2.7);
    ASSERT_NE(UI().GetUI("UICombatVictory"), nullptr);
    EXPECT_EQ(Data().MediumChestCount(), medium + 1);
    EXPECT_EQ(Drill().CurLevel(), 4);
    EXPECT_TRUE(Drill().WonLevelId().empty());
    // Reopened (a developer's ui.open): it shows the level, pays nothing more.
    const double money = Data().Money();
    UI().CloseUI("UICombatVictory");
    UI().OpenUI(std::string_view("UICombatVictory"), game::PanelLevel::Popup);
    EXPECT_EQ(Data().MediumChestCount(), medium + 1);
    EXPECT_DOUBLE_EQ(Data().Money(), money);
}

TEST_F(CombatDrillTest, ADefeatsRetryReopensThePickerEmpty) {
    Level(Drill().GetLevelID()).Strength = 1000;
    Fighter("staff_1", 1, 1, 1, 0);
    OpenPicker();
    TapCard("staff_1");
    StartFight();
    Run(29.0);
    EXPECT_TRUE(Drill().IsCombating());
    EXPECT_EQ(UI().GetUI("UICombatFailure"), nullptr);
    Run(1.0 + 1.6);
    ASSERT_NE(UI().GetUI("UICombatFailure"), nullptr);
    EXPECT_FALSE(Drill().IsWin);
    EXPECT_EQ(Drill().CurLevel(), 0);
    Run(0.6);
    ASSERT_TRUE(Tap("UICombatFailure", "btnRetry").delivered);
    Run(0.8);
    EXPECT_FALSE(Drill().IsCombating());
    ASSERT_NE(UI().GetUI("UICombatChose"), nullptr);
    EXPECT_TRUE(Drill().curStaffDatas.empty());
    EXPECT_EQ(UI().GetUI("UICombatLoading"), nullptr);
}

TEST_F(CombatDrillTest, ThePickerSeatsUpToTheLimitAndItsCloseEmptiesTheLineup) {
    Fighter("staff_1", 1, 1, 1, 0);
    Fighter("staff_2", 1, 1, 1, 0);
    Fighter("staff_3", 1, 1, 1, 0);
    ASSERT_EQ(Drill().StaffLimit(), 2);
    OpenPicker();
    auto* picker = UI().GetUI<game::UICombatChose>();
    // Strongest first.
    for (std::size_t i = 1; i < picker->items.size(); ++i)
        EXPECT_GE(picker->items[i - 1]->s_Data->CurStrength(),
                  picker->items[i]->s_Data->CurStrength());
    // The range shows through the combat camera: the limit's seat markers, no walker yet.
    EXPECT_TRUE(ThroughCombatCamera());
    EXPECT_TRUE(RangeShows("Seat_1"));
    EXPECT_TRUE(RangeShows("Seat_2"));
    EXPECT_FALSE(RangeShows("Seat_3"));
    EXPECT_EQ(SeatedFigure(1), "");
    ASSERT_TRUE(Tap("UICombatChose", "btnStart").delivered);
    EXPECT_STREQ(picker->lastAnswer.check.reason, "empty");
    TapCard("staff_1");
    TapCard("staff_2");
    EXPECT_FALSE(RangeShows("Seat_1"));
    EXPECT_FALSE(RangeShows("Seat_2"));
    // Each seated card's walker stands on its seat showing that card's figure.
    EXPECT_EQ(SeatedFigure(1), Card("staff_1").PrefabName);
    EXPECT_EQ(SeatedFigure(2), Card("staff_2").PrefabName);
    EXPECT_EQ(SeatedFigure(3), "");
    TapCard("staff_3");
    EXPECT_STREQ(picker->lastAnswer.check.reason, "full");
    EXPECT_EQ(picker->lastAnswer.check.tipKey, "当前已经满员了");
    EXPECT_EQ(Drill().curStaffDatas.size(), 2u);
    TapCard("staff_1");  // out again: staff_2 moves up to the first seat
    EXPECT_EQ(Drill().curStaffDatas.size(), 1u);
    EXPECT_TRUE(RangeShows("Seat_2"));
    EXPECT_EQ(SeatedFigure(1), Card("staff_2").PrefabName);
    EXPECT_EQ(SeatedFigure(2), "");
    ASSERT_TRUE(Tap("UICombatChose", "btnClose").delivered);
    Run(0.1);
    EXPECT_EQ(UI().GetUI("UICombatChose"), nullptr);
    EXPECT_TRUE(Drill().curStaffDatas.empty());
    // Back to the station's view, the range's seats put away.
    EXPECT_FALSE(ThroughCombatCamera());
    EXPECT_FALSE(GameEntry::Camera()->CombatCameraOn());
    EXPECT_EQ(SeatedFigure(1), "");
    EXPECT_FALSE(RangeShows("Seat_1"));
}

TEST_F(CombatDrillTest, TheFightIsActedOnTheRangeThroughTheCombatCamera) {
    Level(Drill().GetLevelID()).Strength = 1000;
    Fighter("staff_1", 1, 1, 1, 0);
    Fighter("staff_2", 1, 1, 1, 0);
    OpenPicker();
    TapCard("staff_1");
    TapCard("staff_2");
    ASSERT_TRUE(Tap("UICombatChose", "btnStart").delivered);
    Run(0.1);
    // The transition: the combat camera on (the picker it closed kept it), no camera touch.
    ASSERT_NE(UI().GetUI("UICombatLoading"), nullptr);
    EXPECT_TRUE(GameEntry::Camera()->CombatCameraOn());
    EXPECT_FALSE(UI().cameraTouch);
    EXPECT_EQ(SeatedFigure(1), "");
    Run(3.1);
    ASSERT_TRUE(Drill().IsCombating());
    EXPECT_TRUE(ThroughCombatCamera());
    auto* uiCamera = GameEntry::Camera()->Rig()->FindChild("UICamera");
    ASSERT_NE(uiCamera, nullptr);
    EXPECT_FALSE(uiCamera->GetComponent<game::CameraLens>()->Enabled());
    // A drag or a zoom over the range leaves the station's camera as it was.
    game::CameraManager& cm = *GameEntry::Camera();
    const engine::Vec3 rig = cm.Rig()->GetTransform().Position();
    const float size = cm.OrthographicSize();
    UI().GetCanvas().PointerDown({270, 700});
    Run(1.0 / 60);
    UI().GetCanvas().PointerMove({400, 400});
    Run(1.0 / 60);
    UI().GetCanvas().PointerUp({400, 400});
    cm.Touch()->Zoom(5.0f);
    Run(1.0 / 60);
    EXPECT_LT((cm.Rig()->GetTransform().Position() - rig).Length(), 1e-4f);
    EXPECT_FLOAT_EQ(cm.OrthographicSize(), size);
    const std::vector<game::ParticleFx*> smoke = Stage().Particles();
    ASSERT_FALSE(smoke.empty());
    for (const game::ParticleFx* fx : smoke) EXPECT_TRUE(fx->IsPlaying());

    // A fighter per card on its point, three enemies on theirs, each showing a look of its
    // side and facing the other side.
    ASSERT_EQ(Stage().polices.size(), 2u);
    ASSERT_EQ(Stage().enemies.size(), 3u);
    struct Side {
        std::vector<game::CombatNpc*>& npcs;
        const char* point;
        const char* look;
        float facing;  // the sign of the world heading's z
    };
    for (const Side& side : {Side{Stage().polices, "警察战斗点_", "look_police", 1.0f},
                             Side{Stage().enemies, "敌人战斗点_", "look_enemy", -1.0f}})
        for (std::size_t i = 0; i < side.npcs.size(); ++i) {
            game::CombatNpc& npc = *side.npcs[i];
            const std::string point = side.point + std::to_string(i + 1);
            SCOPED_TRACE(point);
            ASSERT_NE(npc.Object().Parent(), nullptr);
            EXPECT_EQ(npc.Object().Parent()->Name(), point);
            EXPECT_LT(
                (npc.GetTransform().Position() - Range(point)->GetTransform().Position()).Length(),
                1e-3f);
            ASSERT_NE(npc.Shown(), nullptr);
            EXPECT_EQ(npc.Shown()->Name().rfind(side.look, 0), 0u) << npc.Shown()->Name();
            const engine::Vec3 ahead = npc.GetTransform().Rotation() * engine::Vec3::Forward();
            EXPECT_GT(ahead.z * side.facing, 0.99f);
            EXPECT_EQ(npc.GetAnimator()->CurrentState(), npc.ShotClip());
        }
    EXPECT_EQ(Stage().polices[0]->ShotClip(), "policeShot_1");
    EXPECT_EQ(Stage().enemies[0]->ShotClip(), "enemyShot_1");
    EXPECT_EQ(Stage().enemies[2]->ShotClip(), "enemyShot_2");

    // They shoot on their clips' "Shot" events: one flash per pass of the clip, its flag up for
    // a moment each time.
    std::vector<int> before;
    for (game::CombatNpc* npc : Stage().polices) before.push_back(npc->shots);
    game::CombatNpc& first = *Stage().polices[0];
    auto* flash = first.Object()
                      .FindChild(game::CombatNpc::kFlash)
                      ->GetComponentInChildren<game::ParticleFx>(true);
    ASSERT_NE(flash, nullptr);
    int framesLit = 0;
    for (int f = 0; f < 120; ++f) {
        Run(1.0 / 60.0);
        framesLit += flash->IsPlaying() ? 1 : 0;
    }
    const game::Animator::Clip* clip = first.GetAnimator()->FindClip(first.ShotClip());
    ASSERT_NE(clip, nullptr);
    const int perTwoSeconds = static_cast<int>(2.0 / clip->length);
    EXPECT_GE(first.shots - before[0], perTwoSeconds);
    EXPECT_LE(first.shots - before[0], perTwoSeconds + 1);
    EXPECT_GT(framesLit, 0);
    EXPECT_LT(framesLit, 60) << "the flash goes out between shots";

    // A defeat (the 30th tick, then 1.5 s to the panel): the fighters go down and shoot no
    // more; the squad goes on.
    Run(29.7);
    ASSERT_NE(UI().GetUI("UICombatFailure"), nullptr);
    for (game::CombatNpc* npc : Stage().polices) {
        EXPECT_TRUE(npc->Dead());
        EXPECT_EQ(npc->GetAnimator()->CurrentState(), "policeDie");
    }
    for (game::CombatNpc* npc : Stage().enemies) EXPECT_FALSE(npc->Dead());
    const int shotsDown = Stage().polices[0]->shots;
    Run(1.0);
    EXPECT_EQ(Stage().polices[0]->shots, shotsDown);
    for (const game::ParticleFx* fx : smoke) EXPECT_FALSE(fx->IsPlaying());

    // The end clears the range and gives the station its view back.
    ASSERT_TRUE(Tap("UICombatFailure", "btnClose").delivered);
    Run(0.8);
    EXPECT_FALSE(Drill().IsCombating());
    EXPECT_TRUE(Stage().polices.empty());
    EXPECT_TRUE(Stage().enemies.empty());
    EXPECT_FALSE(GameEntry::Camera()->CombatCameraOn());
    EXPECT_FALSE(ThroughCombatCamera());
    EXPECT_TRUE(uiCamera->GetComponent<game::CameraLens>()->Enabled());
    for (const char* point : {"警察战斗点_1", "敌人战斗点_1"})
        EXPECT_EQ(Range(point)->GetComponentInChildren<game::CombatNpc>(true), nullptr) << point;
}

TEST_F(CombatDrillTest, FiguresLeftOverFromAnEarlierFightAreReportedAndPutAway) {
    Fighter("staff_1", 1, 1, 1, 0);
    auto* stray = GameEntry::Pool()->CreateObj<game::CombatNpc>(game::CombatNpc::kClassName);
    ASSERT_NE(stray, nullptr);
    stray->Init(game::NPCType::Criminal, 2);
    Stage().enemies.push_back(stray);
    engine::log::Capture log;
    OpenPicker();
    TapCard("staff_1");
    StartFight();
    EXPECT_TRUE(
        log.Has(engine::log::Level::Error, "CombatManager StartFire 开战之前没有清除掉战斗人员"));
    // The fight has its own four; the stray one went back to its pool (and may be one of them
    // again): no fifth figure stands anywhere.
    EXPECT_EQ(Stage().enemies.size(), 3u);
    EXPECT_EQ(Stage().polices.size(), 1u);
    engine::Scene& scene = UI().GetScene();
    int standing = 0;
    for (engine::SceneObject* root : scene.Roots())
        standing += static_cast<int>(root->GetComponentsInChildren<game::CombatNpc>(false).size());
    EXPECT_EQ(standing, 4);
}

TEST_F(CombatDrillTest, AWinFellsTheSquadAndAFigureOfAnotherKindIsRefused) {
    Level(Drill().GetLevelID()).Strength = 1;
    Fighter("staff_1", 100, 1, 100, 0);
    OpenPicker();
    TapCard("staff_1");
    StartFight();
    Run(1.0);
    ASSERT_TRUE(Drill().IsWin);
    for (game::CombatNpc* npc : Stage().enemies) {
        EXPECT_TRUE(npc->Dead());
        EXPECT_EQ(npc->GetAnimator()->CurrentState(), "enemyDie");
    }
    ASSERT_EQ(Stage().polices.size(), 1u);
    EXPECT_FALSE(Stage().polices[0]->Dead());

    // A figure asked to be a firefighter: the error, no look, not moved onto any point.
    engine::log::Capture log;
    game::CombatNpc& npc = *Stage().enemies[1];
    engine::SceneObject* was = npc.Object().Parent();
    npc.Init(game::NPCType::Fire, 1);
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "CombatNpc Init: type 参数错误"));
    EXPECT_EQ(npc.Shown(), nullptr);
    EXPECT_EQ(npc.Object().Parent(), was);
    EXPECT_EQ(npc.ShotClip(), "");
}

TEST_F(CombatDrillTest, OnlyOneFightRunsAndOnlyTheCurrentLevelStarts) {
    Fighter("staff_1", 1, 1, 1, 0);
    // Another level's pop-up shows its rewards but offers no start.
    ASSERT_TRUE(UI().OpenUI(std::string_view("UICombat"), game::PanelLevel::Popup));
    Run(1.1);
    ASSERT_TRUE(Tap("UICombat", "Bg/rtCombat/List/rtContent/CombatItemUI[4]").delivered);
    Run(0.6);
    EXPECT_FALSE(Visible("UICombatPopup", "btnStart"));
    EXPECT_TRUE(Visible("UICombatPopup", "rtAward"));
    UI().CloseUI("UICombatPopup");
    UI().CloseUI("UICombat");
    OpenPicker();
    TapCard("staff_1");
    ASSERT_TRUE(Tap("UICombatChose", "btnStart").delivered);
    Run(0.1);
    // A second start during the transition, or a start tap once the fight runs, is refused.
    EXPECT_TRUE(actions::StartCombat().Query().Invalid());
    Run(3.1);
    ASSERT_TRUE(Drill().IsCombating());
    EXPECT_EQ(Drill().remainCombatTime, 30);
    EXPECT_TRUE(actions::StartCombat().Query().Invalid());
    EXPECT_TRUE(actions::SelectCombatStaff("staff_1").Query().Invalid());
    const int live = Drill().enemyCurLive;
    Drill().StartFire();  // ignored: one fight at a time
    Run(1.0);
    EXPECT_EQ(Drill().remainCombatTime, 29);
    EXPECT_EQ(Drill().enemyCurLive, live - 1);
}

TEST_F(CombatDrillTest, TheHudShowsTheFightAndHidesTheBonusCharacterThroughIt) {
    Fighter("staff_1", 7, 1, 7, 0);
    auto* hud = UI().GetUI<game::UIMain>();
    ASSERT_NE(hud, nullptr);
    hud->ShowCopperMan();
    ASSERT_TRUE(Visible("UIMain", "CopperMan"));
    OpenPicker();
    TapCard("staff_1");
    StartFight();
    EXPECT_FALSE(Visible("UIMain", "CopperMan"));
    Run(1.0);
    EXPECT_TRUE(Visible("UIMain", "MassageComBat"));
    EXPECT_FALSE(Visible("UIMain", "Massage"));
    const int live = Drill().EnemyLive();
    EXPECT_EQ(Text("UIMain", "texCombatTime"), "29s");
    EXPECT_EQ(Text("UIMain", "texCombatRate"),
              std::to_string(live - 7) + "/" + std::to_string(live));
    EXPECT_EQ(Text("UIMain", "texEnemyStrength"), std::to_string(Drill().EnemyStrength()));
    EXPECT_EQ(Text("UIMain", "texSelfStrength"), std::to_string(Drill().SelfStrength()));
    hud->ShowCopperMan();  // its window opens mid-fight
    EXPECT_FALSE(Visible("UIMain", "CopperMan"));
    Run(5.0);
    EXPECT_FALSE(Visible("UIMain", "CopperMan"));

    // A restart mid-fight comes back with no fight and the HUD as usual.
    Restart(0.0);
    EXPECT_FALSE(Drill().IsCombating());
    EXPECT_TRUE(Drill().curStaffDatas.empty());
    Run(0.5);
    EXPECT_FALSE(Visible("UIMain", "MassageComBat"));
    EXPECT_TRUE(Visible("UIMain", "Massage"));
    EXPECT_EQ(Drill().CurLevel(), 0);
}

TEST_F(CombatDrillTest, TheListClosesOnlyOnceItHasSlidInAndHidesTheTaskPageMeanwhile) {
    ASSERT_TRUE(Visible("UIMain", "rtTask_Page"));
    ASSERT_TRUE(UI().OpenUI(std::string_view("UICombat"), game::PanelLevel::Popup));
    EXPECT_FALSE(Visible("UIMain", "rtTask_Page"));
    const long left = static_cast<long>(Drill().LimitTimes);
    char hhmm[48];
    std::snprintf(hhmm, sizeof hhmm, "%02ldh%02ldm", left / 3600, left / 60 % 60);
    EXPECT_EQ(Text("UICombat", "texTime1"), hhmm);
    Run(0.3);
    Tap("UICombat", "btnClose");
    Run(0.6);
    ASSERT_NE(UI().GetUI("UICombat"), nullptr) << "closed before it was ready";
    Run(0.5);
    ASSERT_TRUE(Tap("UICombat", "btnClose").delivered);
    Run(0.6);
    EXPECT_EQ(UI().GetUI("UICombat"), nullptr);
    EXPECT_TRUE(Visible("UIMain", "rtTask_Page"));
}

TEST_F(CombatDrillTest, AnEnemyWithoutStrengthShowsAnEmptyBar) {
    Level(Drill().GetLevelID()).Strength = 0;
    auto* hud = UI().GetUI<game::UIMain>();
    hud->RefreshCombatUI(true);
    EXPECT_EQ(Text("UIMain", "texCombatRate"), "0/0");
    auto* fill = Widget("UIMain", "imgCombat_F")->GetComponent<engine::ui::Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    hud->RefreshCombatUI(false);
}

}  // namespace
}  // namespace ui_test
