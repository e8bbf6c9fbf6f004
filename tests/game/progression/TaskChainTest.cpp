// The task chain in a running game from the start without the tutorial: claims pay once and
// only for a ready task on the strip, a stage's last claim pays its bonus and moves on (with the
// interstitial from the second stage and the rating request at stages 2, 5 and 10), empty
// stages are passed over, a restart keeps the chain, and "go" opens the right panel with its
// finger 0.75 s of game time later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPath.h"
#include "game/actions/TaskActions.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/progression/TaskManager.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIFiveStar.h"
#include "game/ui/UIHeadquartersRank.h"
#include "game/ui/UIMain.h"
#include "game/ui/UITaskItem.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::TaskData;
using game::TaskManager;
namespace actions = game::actions;

// The helpers write straight into the save and the tables, under the keys the chain itself uses:
// "TaskStateID" for the stage and "TaskID" plus the task's ID for a claim. A test can so start at
// any stage without playing up to it.
class TaskChainTest : public HudGame {
  protected:
    TaskManager& Chain() { return *TaskManager::Instance(); }
    game::DataManager& Data() { return *GameEntry::Data(); }
    game::GameDataManager& Save() { return *GameEntry::GameData(); }
    std::vector<const TaskData*> Stage() { return Chain().GetStateTaskDatas(); }
    // Direct writes to the save and the tables do not go through the game's own actions, so the
    // helpers rebuild the strip by hand before a test looks at its rows.
    void Refresh() { GameEntry::UI()->GetUI<game::UIMain>()->RefreshTaskUI(); }

    // Makes the task's goal met (or not), as the player's upgrades would.
    void Reach(const TaskData& t, bool met = true) {
        // Unmet means exactly one short, the closest miss. With a NeedCount of 1 that gives level
        // 0, which for equipment below stands for still locked.
        const int level = met ? t.NeedCount : t.NeedCount - 1;
        if (t.Type == 1) Data().BuildingTable().FindQuiet(t.TargetID)->SetCurLevel(level);
        if (t.Type == 2) {
            // The row is const, yet its unlock flag and level can be set through it, so the change
            // lands in the table's own row and not in a copy.
            const game::EquipmentData& e = *Data().EquipmentTable().FindQuiet(t.TargetID);
            e.SetIsUnlock(level >= 1);
            // Equipment keeps at least level 1 even when locked: a level of 0 shows only in the
            // unlock flag.
            e.SetCurLevel(std::max(level, 1));
        }
        if (t.Type == 3) Data().SetPrestigeLevel(level);
        Refresh();
    }
    // Moves the chain to `state` with every task of it but `keepOpen` claimed already.
    void AtStage(int state, std::size_t keepOpen) {
        // The stage must be stored first, because Stage() returns the tasks of whichever stage is
        // current.
        Save().SetInt("TaskStateID", state);
        std::vector<const TaskData*> stage = Stage();
        // Writes true and false alike, so claims left by an earlier use of the stage are undone
        // too. With five tasks and keepOpen 1, index 0 is open and indexes 1 to 4 are claimed.
        for (std::size_t i = 0; i < stage.size(); ++i)
            Save().SetBool("TaskID" + stage[i]->ID, i >= keepOpen);
        Refresh();
    }
    // The first stage holding a task of that type, with that task first on the strip.
    const TaskData& FirstOfType(int type) {
        // Tries the stages in order and leaves the chain standing at the one where the task was
        // found.
        for (int s = 1; s <= Chain().MaxState; ++s) {
            Save().SetInt("TaskStateID", s);
            std::vector<const TaskData*> stage = Stage();
            for (const TaskData* t : stage) {
                if (t->Type != type) continue;
                // Claims the tasks of other types so that t moves to the front. For types 1, 2, 3,
                // 2 and a search for 2, t is index 1, indexes 0 and 2 are claimed, and index 3
                // stays open behind it.
                for (const TaskData* other : stage)
                    if (other != t && other->Type != type)
                        Save().SetBool("TaskID" + other->ID, true);
                Refresh();
                return *t;
            }
        }
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and some task is still returned.
        ADD_FAILURE() << "no task of type " << type;
        return *Stage().front();
    }
    // Compares only the end of the target path, so the tests need not know where in the panel the
    // widget sits. The finger's look is checked as well: weak, unmasked, and with the scale and
    // offset given here.
    bool FingerOn(const char* panel, const std::string& widgetSuffix) {
        game::UIFinger* f = UI().GetUI<game::UIFinger>();
        if (!f) return false;
        const std::string& path = f->mData().TargetPath;
        // The length test must come before compare(): with a path shorter than the suffix the
        // unsigned subtraction would wrap and compare() would throw.
        return f->mData().TargetPanel == panel && path.size() >= widgetSuffix.size() &&
               path.compare(path.size() - widgetSuffix.size(), widgetSuffix.size(), widgetSuffix) ==
                   0 &&
               f->mData().IsWeak && f->mData().MaskType == game::UIFingerType::None &&
               f->mData().Scale == 0.7f && f->mData().Offset.y == -80.0f;
    }
    bool Open(const char* panel) { return UI().GetUI(panel) != nullptr; }
};

TEST_F(TaskChainTest, ANewGameShowsStageOneAndAClaimPaysOnceForAReadyTaskOnTheStrip) {
    // Stage 1 is the answer for a save without the key, not a value stored at start.
    EXPECT_FALSE(Save().HasKey("TaskStateID"));
    EXPECT_EQ(Chain().CurStateID(), 1);
    std::vector<const TaskData*> stage = Stage();
    ASSERT_EQ(stage.size(), 5u);
    const TaskData& first = *stage[0];
    const TaskData& fourth = *stage[3];  // not on the strip: three rows show
    // The goal is met here, so the refusal can only come from the task's place below the three
    // visible rows.
    Reach(fourth);
    EXPECT_TRUE(actions::ClaimTask(fourth).Query().Invalid());

    Reach(first, false);
    EXPECT_TRUE(actions::ClaimTask(first).Query().Invalid());
    Reach(first);
    // Money and diamonds are added up below, so the check holds whichever of the two the reward
    // pays.
    const double money = Data().Money(), diamonds = Data().Diamond();
    const actions::Result r = actions::ClaimTask(first).Execute();
    ASSERT_TRUE(r.done);
    // A single entry, the task's own reward: four tasks of the stage are still open, so no stage
    // bonus is due.
    ASSERT_EQ(r.paid.size(), 1u);
    EXPECT_EQ(r.paid[0].amount, first.Reward);
    EXPECT_EQ(Data().Money() + Data().Diamond(), money + diamonds + first.Reward);
    EXPECT_EQ(r.after, r.before + 1);
    // Claimed: gone from the strip, and a second claim pays nothing, even with the goal met.
    EXPECT_TRUE(TaskManager::IsCompleted(first));
    EXPECT_FALSE(Chain().IsShownInStrip(first));
    // The goal is still met at this point, so it is the claim flag that refuses the second try.
    const actions::Result again = actions::ClaimTask(first).Execute();
    EXPECT_TRUE(again.check.Invalid());
    EXPECT_EQ(Data().Money() + Data().Diamond(), money + diamonds + first.Reward);
    EXPECT_EQ(Chain().GetCurStateCompleteTaskNum(), 1);
    // The fourth task moved up onto the strip.
    EXPECT_TRUE(Chain().IsShownInStrip(fourth));
}

TEST_F(TaskChainTest, TheRowsClaimButtonClaimsThroughTheAction) {
    const TaskData& first = *Stage()[0];
    Reach(first);
    game::UIMain& hud = *UI().GetUI<game::UIMain>();
    // Compares addresses: the row points at the same table row that Stage() returned.
    ASSERT_EQ(hud.taskItmes[0]->Task(), &first);
    engine::SceneObject* claim = hud.taskItmes[0]->Object().FindChild("btnClaim");
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(engine::ui::Widget::Ensure(*claim).IsVisible());
    // The tap needs a path inside the panel. Taking it from the button found above keeps the test
    // free of the row's name and position.
    const auto path = engine::ui::WidgetPath::PathOf(hud.Object(), *claim);
    ASSERT_TRUE(path);
    EXPECT_TRUE(Tap("UIMain", path->c_str()).receiver);
    Run(0.1);
    EXPECT_TRUE(TaskManager::IsCompleted(first));
    EXPECT_EQ(Chain().GetCurStateCompleteTaskNum(), 1);
    // Leaves open what follows in the first row; it must only have let go of the claimed task.
    EXPECT_NE(hud.taskItmes[0]->Task(), &first);
}

TEST_F(TaskChainTest, AStagesLastClaimPaysThreeDiamondsMovesOnAndAdvertisesFromTheSecondStage) {
    // One capture spans both stages, so their order matters: after stage 1 the advert line must be
    // missing, and after stage 2 it must be there. The other way round, the line would still be in
    // the log at the second check.
    engine::log::Capture log;
    for (int stage = 1; stage <= 2; ++stage) {
        // One open task makes the next claim the stage's last.
        AtStage(stage, 1);
        const TaskData& last = *Stage()[0];
        Reach(last);
        const double diamonds = Data().Diamond(), money = Data().Money();
        const actions::Result r = actions::ClaimTask(last).Execute();
        ASSERT_TRUE(r.done);
        // The task's reward comes first and the stage bonus second.
        ASSERT_EQ(r.paid.size(), 2u);
        EXPECT_STREQ(r.paid[1].kind, "diamond");
        EXPECT_EQ(r.paid[1].amount, 3.0);
        const double reward = last.Reward;
        // RewardType 1 pays money, any other type diamonds. A diamond reward of 10 gives 13
        // diamonds and no money; a money reward of 10 gives 10 money and the 3 bonus diamonds.
        EXPECT_EQ(Data().Diamond() - diamonds, (last.RewardType == 1 ? 0.0 : reward) + 3.0);
        EXPECT_EQ(Data().Money() - money, last.RewardType == 1 ? reward : 0.0);
        EXPECT_EQ(Chain().CurStateID(), stage + 1);
        EXPECT_EQ(Save().GetInt("TaskStateID"), stage + 1);
        EXPECT_EQ(log.Has(engine::log::Level::Info, "请求播放插页广告"), stage == 2) << stage;
        EXPECT_TRUE(Save().GetBool("FirstComplete"));
    }
}

TEST_F(TaskChainTest, TheRatingRequestOpensAtStagesTwoFiveAndTenUntilRated) {
    // "reached" is the stage the claim moves to, so the claim itself is made one stage earlier:
    // for 5 the last task of stage 4 is claimed.
    struct Case {
        int reached;
        bool rated;
        bool opens;
    };
    // Stage 5 comes twice, unrated and rated, so that only the flag differs between the two.
    // Stages 3 and 11 stand for those without a request.
    for (Case c : {Case{2, false, true}, Case{3, false, false}, Case{5, false, true},
                   Case{10, false, true}, Case{5, true, false}, Case{11, false, false}}) {
        SCOPED_TRACE(c.reached);
        // A panel left open by the case before would make the Open check below true for the wrong
        // reason.
        if (UI().GetUI<game::UIFiveStar>()) UI().CloseUI<game::UIFiveStar>();
        Save().SetBool("HasEvaluate", c.rated);
        AtStage(c.reached - 1, 1);
        const TaskData& last = *Stage()[0];
        Reach(last);
        ASSERT_TRUE(actions::ClaimTask(last).Execute().done);
        EXPECT_EQ(Open("UIFiveStar"), c.opens);
        EXPECT_EQ(Chain().CurStateID(), c.reached);
    }
    // Rating: the store page, the flag, and the panel closes at once.
    Save().SetBool("HasEvaluate", false);
    // Finishing stage 1 reaches stage 2, the first stage that asks for a rating.
    AtStage(1, 1);
    Reach(*Stage()[0]);
    ASSERT_TRUE(actions::ClaimTask(*Stage()[0]).Execute().done);
    Run(0.5);
    EXPECT_TRUE(Tap("UIFiveStar", "btnYes").receiver);
    Run(0.1);
    EXPECT_TRUE(Save().GetBool("HasEvaluate"));
    EXPECT_FALSE(Open("UIFiveStar"));
}

TEST_F(TaskChainTest, AdvancingPassesOverStagesWithoutTasks) {
    // Stage 3's rows moved to stage 4: stage 3 is empty.
    std::vector<TaskData> rows = Data().TaskTable().Rows();
    // Changes a copy of the rows, which then replaces the table's content as a whole.
    for (TaskData& t : rows)
        if (t.StateID == 3) t.StateID = 4;
    // Task pointers are fetched only after this call, so they belong to the new rows.
    Data().TaskTable().Assign(rows, &game::EnumTableOf(game::TaskID{}));
    AtStage(2, 1);
    const TaskData& last = *Stage()[0];
    Reach(last);
    ASSERT_TRUE(actions::ClaimTask(last).Execute().done);
    EXPECT_EQ(Chain().CurStateID(), 4);
    // Stage 4 now holds its own rows and those moved from stage 3, ten together.
    EXPECT_EQ(Stage().size(), 10u);
    // A stored stage without tasks is passed over at start too.
    Save().SetInt("TaskStateID", 3);
    // Runs the manager's start step again over the changed table, with the empty stage 3 as the
    // stored one.
    Chain().OnInstanceInit();
    EXPECT_EQ(Chain().CurStateID(), 4);
}

TEST_F(TaskChainTest, ARestartKeepsTheStageAndTheClaims) {
    // Five tasks are left open, so a single claim does not finish the stage and move the chain on.
    AtStage(2, 5);
    const TaskData& first = *Stage()[0];
    Reach(first);
    ASSERT_TRUE(actions::ClaimTask(first).Execute().done);
    // Copied as text: the task reference belongs to the game before the restart, and the row is
    // looked up again afterwards.
    const std::string id = first.ID;
    Restart(60);
    EXPECT_EQ(Chain().CurStateID(), 2);
    EXPECT_TRUE(TaskManager::IsCompleted(*Data().TaskTable().FindQuiet(id)));
    EXPECT_EQ(Chain().GetCurStateCompleteTaskNum(), 1);
}

TEST_F(TaskChainTest, GoOnAnEquipmentTaskSelectsItAndPointsAtItsPriceButtonLater) {
    const TaskData& task = FirstOfType(2);
    const game::EquipmentData& e = *Data().EquipmentTable().FindQuiet(task.TargetID);
    // The panel and its selection are there as soon as the action returns; only the finger waits.
    ASSERT_TRUE(actions::GoToTask(task).Execute().done);
    game::UIBuilding* panel = UI().GetUI<game::UIBuilding>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->b_Data->ID, e.BuidingID);
    ASSERT_NE(panel->curItem, nullptr);
    EXPECT_EQ(panel->curItem->e_Data, &e);
    // 0.7 s is just short of the 0.75 s delay, and the next 0.1 s takes the time to 0.8 s, just
    // past it.
    Run(0.7);
    EXPECT_FALSE(Open("UIFinger"));
    Run(0.1);
    // The button the panel shows for it: buying while locked, else upgrading.
    ASSERT_TRUE(Open("UIFinger"));
    game::UIFinger& finger = *UI().GetUI<game::UIFinger>();
    // The finger's path is relative to the panel, so the panel can resolve it. This proves that it
    // names a real and visible widget, beyond the match on its ending.
    engine::SceneObject* target = panel->FindWidget(finger.mData().TargetPath);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(engine::ui::Widget::Ensure(*target).IsVisible()) << finger.mData().TargetPath;
    EXPECT_TRUE(FingerOn("UIBuilding", e.IsUnlock() ? "Money" : "btnBuyMoney"))
        << finger.mData().TargetPath;
}

TEST_F(TaskChainTest, NoFingerWhenThePanelClosedAndANewGoCancelsThePendingOne) {
    const TaskData& task = FirstOfType(2);
    ASSERT_TRUE(actions::GoToTask(task).Execute().done);
    // The panel closes at 0.5 s, before the finger is due. At 1.0 s the due time has passed and
    // there must still be none.
    Run(0.5);
    UI().CloseUI<game::UIBuilding>();
    Run(0.5);
    EXPECT_FALSE(Open("UIFinger"));
    // Two goes 0.5 s apart: one finger, 0.75 s after the second.
    ASSERT_TRUE(actions::GoToTask(task).Execute().done);
    Run(0.5);
    ASSERT_TRUE(actions::GoToTask(task).Execute().done);
    EXPECT_TRUE(Open("UIBuilding"));
    // Now 1.0 s after the first go, whose finger would have come at 0.75 s: its absence shows that
    // the second go cancelled it.
    Run(0.5);
    EXPECT_FALSE(Open("UIFinger"));
    // 0.8 s after the second go, past its own 0.75 s.
    Run(0.3);
    EXPECT_TRUE(Open("UIFinger"));
}

TEST_F(TaskChainTest, GoOnARoomTaskExplainsARoomNotReadyAndOtherwiseOpensItsPanel) {
    const TaskData& task = FirstOfType(1);
    const game::BuildingData& room = *Data().BuildingTable().FindQuiet(task.TargetID);
    ASSERT_FALSE(room.CanUnlock());
    // Tips may have been shown before, so the count is compared with this starting value.
    const std::uint64_t tips = game::TipsManager::Instance()->ShownCount();
    game::UIMain& hud = *UI().GetUI<game::UIMain>();
    ASSERT_EQ(hud.taskItmes[0]->Task(), &task);
    // Goes through the row and not the bare action, because the tip shown and the kept answer are
    // checked on this path.
    hud.taskItmes[0]->OnMoveClick();
    EXPECT_STREQ(hud.taskItmes[0]->lastAnswer.check.reason, "equipment");
    EXPECT_EQ(game::TipsManager::Instance()->ShownCount(), tips + 1);
    EXPECT_EQ(game::TipsManager::Instance()->LastKey(), "需要升级满设备才能升级建筑");
    EXPECT_FALSE(Open("UIBuilding"));

    for (const game::EquipmentData& e : Data().GetAllEquipmentData()) {
        // Leaves out other rooms, equipment that needs a higher room level, and CostType 2. The
        // room can be raised without these, as the CanUnlock check after the loop confirms.
        if (e.BuidingID != room.ID || e.UnlockRank > room.CurLevel() || e.CostType == 2) continue;
        e.SetIsUnlock(true);
        e.SetCurLevel(e.MaxLevel());
    }
    ASSERT_TRUE(room.CanUnlock());
    ASSERT_TRUE(actions::GoToTask(task).Execute().done);
    ASSERT_TRUE(Open("UIBuilding"));
    EXPECT_EQ(UI().GetUI<game::UIBuilding>()->b_Data, &room);
    Run(0.8);
    // The rank-up button shown: grey while its research is missing.
    EXPECT_TRUE(FingerOn("UIBuilding", room.CanUpgrade() ? "/btnUpgrade" : "/btnUnUpgrade"));
}

TEST_F(TaskChainTest, GoOnARankTaskPointsAtTheRankUpWhenMetElseAtTheFirstUnmetLine) {
    const TaskData& task = FirstOfType(3);
    // Unmet has to come first: the second pass raises equipment, staff and counters, and nothing
    // sets them back.
    for (bool met : {false, true}) {
        SCOPED_TRACE(met);
        if (Open("UIHeadquartersRank")) UI().CloseUI<game::UIHeadquartersRank>();
        // The finger of the first pass must be gone, or the check at the end could find it instead
        // of the new one.
        if (Open("UIFinger")) UI().CloseUI<game::UIFinger>();
        if (met) {
            // Every requirement of the rank met.
            const game::RankRequirmentData& req =
                Data().GetAllRankRequirmentData()[static_cast<std::size_t>(Data().PrestigeLevel() -
                                                                           1)];
            // Types and counts are parallel lists, paired by index. Only the order and event
            // counters are set from them; equipment, tasks and staff are raised wholesale below.
            for (std::size_t i = 0; i < req.RankRequirmentTypes.size(); ++i) {
                const auto type = static_cast<game::RankRequirmentType>(req.RankRequirmentTypes[i]);
                if (type == game::RankRequirmentType::OrderCountReq)
                    Data().SetOrderCount(req.RequirmentCounts[i]);
                if (type == game::RankRequirmentType::EventCountReq)
                    Data().SetEventCount(req.RequirmentCounts[i]);
            }
            for (const game::EquipmentData& e : Data().GetAllEquipmentData()) {
                e.SetIsUnlock(true);
                e.SetCurLevel(e.MaxLevel());
            }
            // Claims every task except the one under test, which is set to unclaimed so that "go"
            // still has an open task to work on.
            for (const TaskData& t : Data().GetAllTaskData())
                Save().SetBool("TaskID" + t.ID, t.ID != task.ID);
            for (const game::StaffData& s : Data().GetAllStaffData()) s.SetCurLevel(5);
        }
        // Guards the set-up: if the rank's requirements are not in the intended state, the
        // finger's target would prove nothing.
        ASSERT_EQ(UI().GetUI<game::UIMain>()->CanUpgradePrestige(), met);
        ASSERT_TRUE(actions::GoToTask(task).Execute().done);
        EXPECT_TRUE(Open("UIHeadquartersRank"));
        Run(0.8);
        EXPECT_TRUE(FingerOn("UIHeadquartersRank", met ? "btnRankUp" : "/goMoveTo"));
    }
}

}  // namespace
}  // namespace ui_test
