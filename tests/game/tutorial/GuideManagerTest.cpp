// The guide manager on a whole game: chapters start, run one at a time and finish; a chapter
// whose tree cannot be had leaves the station playable; the trees' lookups wait rather than
// point at nothing.
#include <gtest/gtest.h>

#include "engine/bt/Tree.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameDataManager.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/station/CameraManager.h"
#include "game/tutorial/GuideGame.h"
#include "game/tutorial/GuideTasks.h"
#include "game/ui/UIDialog.h"
#include "game/ui/UIFinger.h"

namespace guide_test {
namespace {

using engine::log::Level;
using game::GuideID;

constexpr const char* kBeginnerDone = R"(
    {"type": "SetTrue", "settings": {"Key": "BeginnerGuidance"}},
    {"type": "CompleteGuide", "settings": {"GuideID": "BeginnerGuide"}})";

// The pieces are pasted into one JSON list, so middle must be empty or end with its own comma. An
// empty middle gives three steps: GuideStart, SetTrue of doneFlag, CompleteGuide. The flag is set
// before the completion, which leaves the gap that the test of a done flag without its key
// recreates.
std::string Chapter(const char* guide, const std::string& middle, const char* doneFlag) {
    return std::string(R"([{"type": "GuideStart", "settings": {"GuideID": ")") + guide + R"("}},)" +
           middle + R"({"type": "SetTrue", "settings": {"Key": ")" + doneFlag +
           R"("}}, {"type": "CompleteGuide", "settings": {"GuideID": ")" + guide + R"("}}])";
}

// Indexed by the number of a GuideID, so the order must follow the enum and there must be an entry
// for each id below kGuideCount, or the loop over all chapters reads past the end. These are the
// names a tree's GuideID setting takes; the tree's file is named by EnumKey instead, such as 新手引导.
constexpr const char* kChapterNames[] = {"BeginnerGuide",   "PoliceGuideId",   "RepairGuide",
                                         "EmployeeGuideId", "CollectionGuide", "OrderGuideId",
                                         "CharacterGuide"};

// The chapter is named BeginnerGuide but its done flag is BeginnerGuidance; keeping the pair here
// stops tests from mixing them up. The comma rule of Chapter holds for middle too.
std::string Beginner(const std::string& middle) {
    return Chapter("BeginnerGuide", middle, "BeginnerGuidance");
}

// Counts lines, not occurrences: a line holding the fragment twice adds one. The tests pass the
// fixture's log_, which outlives a Relaunch, so their counts add up over both launches.
std::size_t Count(const engine::log::Capture& log, std::string_view fragment) {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

using GuideManagerTest = GuideGame;

TEST_F(GuideManagerTest, AFreshSaveRunsTheBeginnerChapterUnderTheMaskToItsEnd) {
    WriteChapter(GuideID::BeginnerGuide,
                 Beginner(R"({"type": "ShowDialog", "settings": {"Key": ["确定", "加速"]}},)"));
    Boot();
    // No flag is set to begin this chapter: on an empty save 30 frames are enough for it to start
    // and reach its first dialog.
    Run(0.5);
    EXPECT_TRUE(Guide().IsInGuide());
    EXPECT_TRUE(Open("UIGuideMask"));
    ASSERT_TRUE(Open("UIDialog"));
    auto* dialog = UI().GetUI<game::UIDialog>();
    // Keys are shown one at a time in list order. The same panel pointer is read again after the
    // first message, so the dialog has to stay open between the two.
    EXPECT_EQ(dialog->ShownKey(), "确定");
    // Under the mask the HUD takes no tap.
    const engine::ui::TapResult hud = UI().Kit().Tap("UIMain", "btnShop");
    // The mask may stop the tap in two ways, by no delivery or by a delivery marked as covered,
    // and either will do. That the shop stays shut is checked separately below.
    EXPECT_TRUE(!hud.delivered || hud.covered);
    Run(0.1);
    EXPECT_FALSE(Open("UIShop"));
    NextMessage();
    ASSERT_TRUE(Open("UIDialog"));
    EXPECT_EQ(dialog->ShownKey(), "加速");
    // The second message is still up, and SetTrue and CompleteGuide come after the dialog task, so
    // the chapter must not count as clear yet.
    EXPECT_FALSE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
    NextMessage();
    Run(0.1);
    EXPECT_FALSE(Open("UIDialog"));
    EXPECT_FALSE(Open("UIGuideMask"));
    EXPECT_FALSE(Guide().IsInGuide());
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
    EXPECT_EQ(Int("BeginnerGuidance"), 1);
    EXPECT_EQ(Count(log_, "上报埋点:guide_start"), 1u);
    EXPECT_EQ(Count(log_, "上报埋点:guide_complete"), 1u);
    EXPECT_EQ(Count(log_, "guideName****新手引导"), 2u);
    EXPECT_TRUE(game::GameEntry::Camera()->IsEnableCameraTouch());
    // Complete chapters are never started again, also on the next launch.
    Relaunch();
    Run(1.0);
    EXPECT_FALSE(Guide().IsInGuide());
    // The log still holds the line of the first launch, so 1 means no new start; a restarted
    // chapter would make it 2.
    EXPECT_EQ(Count(log_, "上报埋点:guide_start"), 1u);
}

TEST_F(GuideManagerTest, AMissingTreeIsLoggedAndThePlayGoesOn) {
    // The fixture leaves the shipped chapter trees out of the copied folder, so the beginner
    // chapter is due but has no file to load.
    Boot();  // no chapter trees at all
    Run(0.5);
    EXPECT_TRUE(log_.Contains(Level::Error, "Trees/新手引导.json"));
    EXPECT_FALSE(Guide().IsInGuide());
    EXPECT_FALSE(Open("UIGuideMask"));
    EXPECT_TRUE(game::GameEntry::Camera()->IsEnableCameraTouch());
    // The failed chapter must leave the queue, or it would hold back the later chapter started at
    // the end of this test.
    EXPECT_TRUE(Guide().Queue().empty());
    // Dropped for this run: not retried on every step.
    const std::size_t errors = Count(log_, "Trees/新手引导.json");
    Run(1.0);
    // Compared with the earlier count rather than with 1, so the test does not fix how many lines
    // one failed load writes, only that 60 more frames add none.
    EXPECT_EQ(Count(log_, "Trees/新手引导.json"), errors);
    // A later chapter still starts.
    WriteChapter(GuideID::PoliceGuideId, Chapter("PoliceGuideId", "", "PoliceGuide"));
    // The tree was written after Boot, and must be on disk before this flag makes the chapter due;
    // otherwise it would be dropped like the first one.
    game::UserData::BeginPoliceGuide.Set(*game::GameEntry::GameData(), true);
    Run(0.5);
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::PoliceGuideId));
}

TEST_F(GuideManagerTest, ChaptersBegunInOneStepQueueInOrderAndRunOneAfterTheOther) {
    WriteChapter(GuideID::BeginnerGuide, Beginner(""));
    // Each waits for a flag the test sets, so the two can be seen one at a time.
    WriteChapter(GuideID::PoliceGuideId,
                 Chapter("PoliceGuideId", R"({"type": "WaitTrue", "settings": {"Key": "CanFix"}},)",
                         "PoliceGuide"));
    WriteChapter(GuideID::RepairGuide,
                 Chapter("RepairGuide", R"({"type": "WaitTrue", "settings": {"Key": "CanFix"}},)",
                         "FixGuide"));
    Boot();
    Run(0.5);
    // The later chapters are begun only after this one is clear, so the queue checked below holds
    // just the two of them.
    ASSERT_TRUE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
    auto& save = *game::GameEntry::GameData();
    // The repair flag is set before the police flag on purpose: the queue below has police first,
    // which shows that its order comes from the chapters and not from the order in which the flags
    // were set.
    game::UserData::BeginFixGuide.Set(save, true);
    game::UserData::BeginPoliceGuide.Set(save, true);
    Run(0.1);
    // The first daily reward, offered once the beginner chapter is clear, holds both back.
    ASSERT_TRUE(Open("UIRewardPanel"));
    EXPECT_FALSE(Guide().RunningTree());
    UI().CloseUI("UIRewardPanel");
    Run(0.1);
    // A running chapter keeps its place at the front until it is done, so the size is 2 while the
    // police tree is already waiting in its WaitTrue.
    ASSERT_EQ(Guide().Queue().size(), 2u);
    EXPECT_EQ(Guide().Queue()[0], GuideID::PoliceGuideId);
    EXPECT_EQ(Guide().Queue()[1], GuideID::RepairGuide);
    EXPECT_EQ(Guide().curGuidID, GuideID::PoliceGuideId);
    EXPECT_EQ(Guide().CurrentTask(), "WaitTrue");
    // One flag releases both waits. The police chapter finishes first; the repair chapter then
    // starts, finds CanFix already true and passes straight through its own wait.
    game::UserData::CanFix.Set(save, true);
    Run(0.1);
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::PoliceGuideId));
    Run(0.1);
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::RepairGuide));
    EXPECT_TRUE(Guide().Queue().empty());
    // One start each for the beginner, police and repair chapters.
    EXPECT_EQ(Count(log_, "上报埋点:guide_start"), 3u);
}

TEST_F(GuideManagerTest, ADoneFlagWithoutItsKeyCompletesTheChapterAtStart) {
    // A game stopped between the chapter's SetTrue and its CompleteGuide.
    WriteChapter(GuideID::BeginnerGuide, Beginner(""));
    Boot();
    Run(0.5);
    // Both flags go into the save without a frame being run before Relaunch, so the running game
    // cannot act on them. The next launch then finds the chapter due and its done flag set, but no
    // completion recorded.
    game::UserData::PoliceGuide.Set(*game::GameEntry::GameData(), true);
    game::UserData::BeginPoliceGuide.Set(*game::GameEntry::GameData(), true);
    WriteChapter(GuideID::PoliceGuideId, Chapter("PoliceGuideId", "", "PoliceGuide"));
    Relaunch();
    Run(0.5);
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::PoliceGuideId));
    // The tree is valid and on disk, so a missing start line shows that the chapter was completed
    // without running it.
    EXPECT_EQ(Count(log_, "guideName****警察引导"), 0u);
}

TEST_F(GuideManagerTest, AFingerWaitsForItsTargetLogsOnceAndOpensWhenItAppears) {
    // A named widget that does not exist yet: the finger task waits, it does not lock up.
    WriteChapter(GuideID::BeginnerGuide,
                 Beginner(R"({"type": "ShowUIFinger", "settings": {"targetName": "btnFingerTarget",
                               "isManager": true, "actionIndex": 100, "clickTimes": 2}},)"));
    Boot();
    Run(1.0);
    // The lookup has failed over about 60 frames by now, yet the message may appear only once.
    EXPECT_EQ(Count(log_, "找不到名为:btnFingerTarget的对象"), 1u);
    EXPECT_FALSE(Open("UIFinger"));
    EXPECT_EQ(Guide().CurrentTask(), "ShowUIFinger");
    // The root Sequence is active as well, so the search also asks for a node that can have no
    // children; that leaves the waiting task itself. If nothing matches, the lambda returns null,
    // the cast passes it on and the assertion below stops the test.
    auto* task = dynamic_cast<game::GuideTask*>([&]() -> engine::bt::Node* {
        for (engine::bt::Node* n : Guide().RunningTree()->Nodes())
            if (n->IsActive() && n->MaxChildren() == 0) return n;
        return nullptr;
    }());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->LookupError(), "找不到名为:btnFingerTarget的对象");
    // The object appears: the next tick opens the finger on it.
    game::GameEntry::UI()->GetUI("UIMain")->FindWidget("btnSetting")->SetName("btnFingerTarget");
    Run(0.1);
    ASSERT_TRUE(Open("UIFinger"));
    // The error is cleared once the lookup succeeds, so it tells the present state and not the
    // last failure.
    EXPECT_EQ(task->LookupError(), "");
    // Its mask darkens the station around the target (faded in on unscaled time).
    Run(0.5);
    auto* mask = UI().GetUI("UIFinger")->FindWidget("Mask")->GetComponent<engine::ui::Graphic>();
    EXPECT_NEAR(mask->EffectiveAlpha(), 0.7f, 0.01f);
    // Two taps: the first keeps it open, the second ends the task and the chapter.
    Tap("UIFinger", "btnFinger");
    // With clickTimes 2 the first tap only counts; neither the finger nor the chapter may end on
    // it.
    EXPECT_TRUE(Open("UIFinger"));
    EXPECT_FALSE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
    Tap("UIFinger", "btnFinger");
    Run(0.1);
    EXPECT_FALSE(Open("UIFinger"));
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
}

TEST_F(GuideManagerTest, SetTargetOnAnEmptyListStoresNoTarget) {
    // The task row first, then the first firefighter (none on a fresh station): the finger
    // that follows must not point at the row.
    WriteChapter(GuideID::BeginnerGuide, Beginner(R"(
        {"type": "SetTarget", "settings": {"targetIndex": 5}},
        {"type": "SetTarget", "settings": {"targetIndex": 3}},
        {"type": "ShowUIFinger", "settings": {"target": {"var": "target"}, "isManager": true,
                                               "actionIndex": 100}},)"));
    Boot();
    Run(0.5);
    // Index 3 looks in the list of firefighters, which is empty here, and the warning names that
    // list.
    EXPECT_TRUE(log_.Has(Level::Warning, "GameEntry.AI.firesAI"));
    EXPECT_FALSE(Open("UIFinger"));
    EXPECT_EQ(Guide().CurrentTask(), "ShowUIFinger");
    // Index 5 had stored the task row in this variable. The failed lookup must overwrite it with
    // an invalid id; keeping the old value would open the finger on the row.
    EXPECT_FALSE(Guide().RunningTree()->Variables().Get<engine::ObjectId>("target")->Valid());
}

TEST_F(GuideManagerTest, AHideTimerEndsWithItsFingerAndSparesTheNextOne) {
    WriteChapter(GuideID::BeginnerGuide, Beginner(R"(
        {"type": "ShowUIFinger", "settings": {"targetName": "btnSetting", "isManager": true,
                                               "actionIndex": 100, "needHideUI": true, "hideTime": 2}},
        {"type": "ShowUIFinger", "settings": {"targetName": "btnSetting", "isManager": true,
                                               "actionIndex": 100}},)"));
    Boot();
    Run(0.5);
    ASSERT_TRUE(Open("UIFinger"));
    // This tap comes about 0.5 s into the 2 s hide time, so the timer still has some 1.5 s to go
    // when the second finger opens.
    Tap("UIFinger", "btnFinger");  // the first, before its timer ran out
    Run(0.1);
    ASSERT_TRUE(Open("UIFinger"));  // the second
    // Three seconds carry the game well past the moment the first finger's timer would have fired.
    // The second finger has no hide time, so if it closed, a leftover timer would be the cause.
    Run(3.0);
    EXPECT_TRUE(Open("UIFinger"));
    EXPECT_FALSE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
}

TEST_F(GuideManagerTest, AHideTimerClosesItsOwnFingerOnGameTime) {
    WriteChapter(GuideID::BeginnerGuide, Beginner(R"(
        {"type": "ShowUIFinger", "settings": {"targetName": "btnSetting", "isManager": true,
                                               "actionIndex": 100, "needHideUI": true, "hideTime": 2}},)"));
    Boot();
    Run(0.5);
    ASSERT_TRUE(Open("UIFinger"));
    // At most 1.5 s have passed since the finger opened, short of its 2 s; the next run brings the
    // total to about 3 s.
    Run(1.0);
    EXPECT_TRUE(Open("UIFinger"));
    Run(1.5);
    EXPECT_FALSE(Open("UIFinger"));
    // No tap was made: closing by the timer ends the task as well, and the chapter goes on to its
    // completion.
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
}

TEST_F(GuideManagerTest, TreesTickWhileTheGameIsPausedAndTheChapterUndoesThePause) {
    WriteChapter(GuideID::BeginnerGuide, Beginner(R"(
        {"type": "SetTimescale", "settings": {"scale": 0}},
        {"type": "ShowDialog", "settings": {"Key": ["确定"]}},
        {"type": "SetTimescale", "settings": {"scale": 1}},)"));
    Boot();
    Run(0.5);
    ASSERT_TRUE(Open("UIDialog"));
    EXPECT_EQ(game::GameEntry::Scene()->GetClock().TimeScale(), 0.0);
    // This runs 2.5 s of frames at time scale 0, so the message must type out and take its tap
    // without game time. If it did not, the step that restores the scale would never be reached
    // and the game would stay paused.
    NextMessage();
    Run(0.1);
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
    EXPECT_EQ(game::GameEntry::Scene()->GetClock().TimeScale(), 1.0);
}

TEST_F(GuideManagerTest, AnUnlistedIndexLogsTheErrorAndDoesNothing) {
    WriteChapter(GuideID::BeginnerGuide, Beginner(""));
    Boot();
    Run(0.5);
    // DoAction and SetTarget look an index up in the list of the chapter set here, so they can be
    // tried without a running tree. The beginner chapter is finished first to keep it from
    // interfering.
    Guide().SetGuideID(GuideID::RepairGuide);
    EXPECT_FALSE(Guide().DoAction(7));
    EXPECT_TRUE(log_.Has(Level::Error,
                         "GuideManager DoAction GuideID:修车引导,targetIndex7 没有找到对应的方法"));
    Guide().SetTarget(9);
    EXPECT_TRUE(log_.Has(
        Level::Error, "GuideManager SetTarget GuideID:修车引导,targetIndex9 没有找到对应的方法"));
    EXPECT_FALSE(Open("UIBuilding"));
    // A listed one acts: the repair chapter opens the repair bay with its first point chosen.
    game::UserData::BeginFixGuide.Set(*game::GameEntry::GameData(), true);
    // No frame is run between the call and the check, so the panel has to be opened by the action
    // itself.
    EXPECT_TRUE(Guide().DoAction(0));
    EXPECT_TRUE(Open("UIBuilding"));
}

}  // namespace
}  // namespace guide_test

namespace guide_test {
namespace {

using RestartTest = GuideGame;

TEST_F(RestartTest, AGameLeftMidBeginnerChapterStartsAnewOnAnEmptyStore) {
    // Nothing sets CanFix, so the chapter stays open until the game is left.
    WriteChapter(GuideID::BeginnerGuide,
                 Beginner(R"({"type": "WaitTrue", "settings": {"Key": "CanFix"}},)"));
    Boot();
    Run(0.5);
    ASSERT_EQ(Guide().CurrentTask(), "WaitTrue");
    game::GameEntry::Data()->SetMoney(9999);
    Relaunch();
    Run(0.5);
    // The 9999 set before the relaunch was in the copied save. Seeing 500 instead shows that the
    // store was emptied, not just the chapter restarted.
    EXPECT_EQ(game::GameEntry::Data()->Money(), 500.0);
    EXPECT_EQ(Guide().CurrentTask(), "WaitTrue");
    // One start for each launch, as log_ spans both.
    EXPECT_EQ(Count(log_, "上报埋点:guide_start"), 2u);
}

TEST_F(RestartTest, ASkipTutorialSaveNeverQueuesAChapter) {
    // Every chapter gets a valid tree, so an empty queue cannot be put down to missing files.
    for (int i = 0; i < game::kGuideCount; ++i)
        WriteChapter(
            static_cast<GuideID>(i),
            Chapter(kChapterNames[i], "", game::GuideManager::DoneFlagOf(static_cast<GuideID>(i))));
    // Must come before Boot, which copies it into the host's options.
    skipTutorial_ = true;
    Boot();
    Run(120.0);
    EXPECT_TRUE(Guide().Queue().empty());
    EXPECT_FALSE(Guide().IsInGuide());
    EXPECT_EQ(Count(log_, "上报埋点:guide_start"), 0u);
}

TEST_F(RestartTest, TheFirstRepairPointBoughtCompletesTheRepairChapter) {
    WriteChapter(GuideID::BeginnerGuide, Beginner(""));
    WriteChapter(GuideID::RepairGuide, Chapter("RepairGuide", "", "FixGuide"));
    Boot();
    Run(0.5);
    ASSERT_TRUE(game::GuideManager::IsGuideClear(GuideID::BeginnerGuide));
    // Only the bought point goes into the save. The done flag FixGuide is left unset, so the
    // completion below can come from the purchase alone.
    game::UserData::IsUnlock.Set(*game::GameEntry::GameData(), "修车位1_修车点_1", true);
    Relaunch();
    game::UserData::BeginFixGuide.Set(*game::GameEntry::GameData(), true);
    Run(1.0);
    EXPECT_TRUE(game::GuideManager::IsGuideClear(GuideID::RepairGuide));
    // The repair tree exists but was not run; the chapter was closed when it came due.
    EXPECT_EQ(Count(log_, "guideName****修车引导"), 0u);
}

}  // namespace
}  // namespace guide_test
