/*
 * Checks how agents move, animate, show signs over their heads and get recycled, by asking one for
 * something and running the simulation step by step. A step is 0.1 s, so the Run counts are chosen
 * just before and just after a moment is due. Moves go from SetPos over the path graph to an
 * arrival, which sets IsReach and runs the callback. The speed-up is held in the save: a bus event
 * passes a change on to agents, and a starting move looks at it for the effects.
 */
#include <gtest/gtest.h>

#include <string>

#include "SimFixture.h"
#include "engine/bt/Blackboard.h"
#include "engine/log/Log.h"
#include "game/simulation/SharedAI.h"
#include "game/station/ParticleFx.h"

namespace sim_test {
namespace {

using engine::log::Level;

class AIComponentTest : public SimFixture {};

TEST_F(AIComponentTest, AMoveArrivesOnceWithTheIdleStateAndItsCallback) {
    AIComponent* a = MakeAgent(At("大门"));
    int arrived = 0;
    a->SetPos(points_->FindNode("门内"), PathRange::All, [&] { ++arrived; });
    EXPECT_FALSE(a->IsReach);
    EXPECT_EQ(a->GetAnimator()->CurrentState(), "walk");
    // 35 steps are 3.5 s and 8.75 of the 10 units, still on the way; the next ten bring it to 4.5
    // s, past the 4 s needed.
    Run(35);  // 10 units at 2.5 per second: 4 s
    EXPECT_FALSE(a->IsReach);
    EXPECT_EQ(arrived, 0);
    Run(10);
    EXPECT_TRUE(a->IsReach);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(a->GetAnimator()->CurrentState(), "idle");
    EXPECT_NEAR(a->GetTransform().Position().z, 0.0f, 1e-3f);
    // Further steps after the arrival must not run the callback again.
    Run(5);
    EXPECT_EQ(arrived, 1);
}

TEST_F(AIComponentTest, ASecondMoveReplacesTheCallbackAndAStopRunsNone) {
    AIComponent* a = MakeAgent(At("大门"));
    int first = 0, second = 0;
    a->SetPos(At("门内"), PathRange::All, [&] { ++first; });
    Run(5);
    // Given while the first move is still under way: its callback is dropped for good, not run
    // early or kept for later.
    a->SetPos(At("门口"), PathRange::Outdoor, [&] { ++second; });
    Run(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    a->SetPos(At("大门"), PathRange::Outdoor, [&] { ++first; });
    Run(2);
    // A stop counts as arrived for IsReach but does not run the callback, so code waiting for the
    // callback alone would not go on.
    a->SetStop();
    EXPECT_TRUE(a->IsReach);
    Run(60);
    EXPECT_EQ(first, 0);
    // A later move works as usual.
    a->SetPos(At("大门"), PathRange::Outdoor, [&] { ++first; });
    Run(60);
    EXPECT_EQ(first, 1);
}

TEST_F(AIComponentTest, AnUnreachableDestinationCountsAsArrivedWithAWarning) {
    AIComponent* a = MakeAgent(At("大门"));
    int arrived = 0;
    engine::log::Capture cap;
    // No path leads there. The callback runs all the same, so whatever waits for the arrival is
    // not stuck.
    a->SetPos(points_->FindNode("孤岛"), PathRange::All, [&] { ++arrived; });
    Run(1);
    EXPECT_TRUE(a->IsReach);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(
        cap.Has(Level::Warning, "agent AIComponent: no path (unreachable), treated as arrived"));
    // The vehicle graph only: the indoor door is not on it either.
    a->SetPos(At("门内"), PathRange::Staff, [&] { ++arrived; });
    Run(1);
    EXPECT_EQ(arrived, 2);
}

TEST_F(AIComponentTest, SpeedUpQuickensWalkingFiguresOnly) {
    AIComponent* walker = MakeAgent(At("大门"));
    AIComponent* car = MakeAgent(At("车库出口"), false, "car");
    EXPECT_TRUE(walker->isNpc);
    EXPECT_FALSE(car->isNpc);
    EXPECT_FLOAT_EQ(walker->Agent()->MaxSpeed(), 2.5f);

    // The remaining time has to be saved before the event is sent, since the event carries no
    // value itself.
    save_.SetInt("SpeedUpRemainTime", 30);
    bus_.Send(EventID::ChangeSpeedUp);
    // Speed-up multiplies by 1.5: 2.5 becomes 3.75. The car got the same event and keeps 2.5.
    EXPECT_FLOAT_EQ(walker->GetSpeed(), 3.75f);
    EXPECT_FLOAT_EQ(walker->Agent()->MaxSpeed(), 3.75f);
    EXPECT_FLOAT_EQ(car->Agent()->MaxSpeed(), 2.5f);
    walker->ChangeMoveSpeed(true);
    // The faster pace has a base of 4.5, and 4.5 times 1.5 is 6.75. When the speed-up ends below,
    // the figure falls back to 4.5, not to 2.5, because it keeps its pace.
    EXPECT_FLOAT_EQ(walker->Agent()->MaxSpeed(), 6.75f);

    save_.SetInt("SpeedUpRemainTime", 0);
    bus_.Send(EventID::ChangeSpeedUp);
    EXPECT_FLOAT_EQ(walker->Agent()->MaxSpeed(), 4.5f);
    EXPECT_FLOAT_EQ(car->Agent()->MaxSpeed(), 2.5f);
}

TEST_F(AIComponentTest, SpeedUpEffectsPlayShortlyAfterAMoveStartsAndStopOnArrival) {
    AIComponent* a = MakeAgent(At("大门"));
    // Effects under a child of this name belong to the speed-up; "dust" beside it does not and
    // must stay off during the move.
    engine::SceneObject* group = scene_.CreateObject(AIComponent::kSpeedUpFx, &a->Object());
    ParticleFx* speedFx = scene_.CreateObject("trail", group)->AddComponent<ParticleFx>();
    ParticleFx* other = scene_.CreateObject("dust", &a->Object())->AddComponent<ParticleFx>();
    // No event is sent here: the move finds the running speed-up by itself.
    save_.SetInt("SpeedUpRemainTime", 10);
    a->SetPos(At("门口"), PathRange::Outdoor);
    // The effect does not start within SetPos but by the end of the first step.
    EXPECT_FALSE(speedFx->IsPlaying());
    Run(1);
    EXPECT_TRUE(speedFx->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    Run(40);
    EXPECT_TRUE(a->IsReach);
    EXPECT_FALSE(speedFx->IsPlaying());

    a->PlayVFX();
    EXPECT_TRUE(other->IsPlaying());
    a->StopFVX();
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_FALSE(speedFx->IsPlaying());
}

TEST_F(AIComponentTest, AnimationCallbacksWaitTheFirstClipOfThatNameAtPlaybackSpeed) {
    AIComponent* a = MakeAgent(At("大门"));
    EXPECT_FLOAT_EQ(a->GetAnimatorLength("sit"), 1.2f);
    // An unknown clip has length 0, not an error.
    EXPECT_FLOAT_EQ(a->GetAnimatorLength("fly"), 0.0f);
    int done = 0;
    a->PlayAnim("sit", [&] { ++done; });
    EXPECT_EQ(a->GetAnimator()->CurrentState(), "sit");
    // 1.1 s of the 1.2 s clip; two more steps pass its end.
    Run(11);
    EXPECT_EQ(done, 0);
    Run(2);
    EXPECT_EQ(done, 1);

    a->GetAnimator()->speed = 2.0f;
    a->PlayAnim("sit", [&] { ++done; });
    // At double speed the 1.2 s clip takes 0.6 s, so 0.7 s is enough.
    Run(7);
    EXPECT_EQ(done, 2);
}

TEST_F(AIComponentTest, RecyclingCancelsTheAgentsTimersAndLeavesTheBatch) {
    AIComponent* a = MakeAgent(At("大门"));
    int done = 0;
    a->PlayAnim("sit", [&] { ++done; });
    // Two timers are now waiting, due after 1.2 s and 1 s. Two seconds after the recycling neither
    // may have run.
    a->ShowProgress(1.0f, [&] { ++done; });
    EXPECT_TRUE(points_->Batch().Contains(*a->Agent()));
    a->OnRecycle();
    EXPECT_FALSE(points_->Batch().Contains(*a->Agent()));
    EXPECT_FALSE(a->GetHeadTips()->ProgressVisible());
    Run(20);
    EXPECT_EQ(done, 0);
    // An agent coming back from the pool has to join the movement batch again, or it would no
    // longer be moved.
    a->OnCreate("pool");
    EXPECT_TRUE(points_->Batch().Contains(*a->Agent()));
}

TEST_F(AIComponentTest, HeadTipsProgressPayAndIconTimers) {
    AIComponent* a = MakeAgent(At("大门"));
    HeadTips* tips = a->GetHeadTips();
    int filled = 0;
    a->ShowProgress(2.0f, [&] { ++filled; });
    EXPECT_TRUE(tips->ProgressVisible());
    EXPECT_FLOAT_EQ(tips->Progress(), 0.0f);
    Run(10);
    // One of two seconds has passed, so the bar is half full.
    EXPECT_NEAR(tips->Progress(), 0.5f, 0.01f);
    Run(11);
    EXPECT_FALSE(tips->ProgressVisible());
    EXPECT_EQ(filled, 1);
    a->ShowProgress(2.0f, [&] { ++filled; });
    // A time of 0 hides the bar and cancels the one running, callback included: three seconds
    // later the count is still 1.
    a->ShowProgress(0.0f);
    EXPECT_FALSE(tips->ProgressVisible());
    Run(30);
    EXPECT_EQ(filled, 1);

    a->ShowPay(12.9f);
    EXPECT_TRUE(tips->PayVisible());
    // The amount is cut, not rounded: 12.9 shows as 12.
    EXPECT_EQ(tips->PayText(), "+12");
    Run(21);
    EXPECT_FALSE(tips->PayVisible());

    a->ShowImg(BuildingID::Hall);
    EXPECT_FALSE(tips->IconVisible());
    a->ShowImg(BuildingID::Canteen);
    EXPECT_EQ(tips->IconName(), "Img_zy_shitang");
    Run(10);
    a->ShowImg(BuildingID::PoliceGarage);  // restarts the 1.5 s
    Run(10);
    // Two seconds after the first icon but only one after the second: without the restart it would
    // have gone at 1.5 s.
    EXPECT_TRUE(tips->IconVisible());
    EXPECT_EQ(tips->IconName(), "Img_zy_zhaoche");
    Run(6);
    EXPECT_FALSE(tips->IconVisible());
    EXPECT_STREQ(HeadTips::GetIconName(BuildingID::FireWashroom), "Img_zy_wc");
    EXPECT_STREQ(HeadTips::GetIconName(BuildingID::FireEquipmentRoom), "Img_zy_zhuangbeishi");
    // A room without an icon gives a null pointer, so callers must check before using the name.
    EXPECT_EQ(HeadTips::GetIconName(BuildingID::DispatchArea), nullptr);
}

TEST_F(AIComponentTest, EquipmentIndexAndExitRoomGuards) {
    AIComponent* a = MakeAgent(At("大门"));
    engine::log::Capture cap;
    EXPECT_EQ(a->GetEquipmentIndex(), -1);
    EXPECT_TRUE(cap.Has(Level::Error, "NPCBase:GetEquipmentIndex 发生错误"));
    a->SetCurrentEquip(EquipmentID::FireLocker_3);
    // The index is the number at the end of the equipment's name; one without a number, like
    // CanteenKitchen, gives 0.
    EXPECT_EQ(a->GetEquipmentIndex(), 3);
    a->SetCurrentEquip(EquipmentID::CanteenKitchen);
    EXPECT_EQ(a->GetEquipmentIndex(), 0);

    // Refused, as the agent is not in an interaction: an error is logged and its equipment stays.
    a->ExitRoom();
    EXPECT_TRUE(cap.Has(Level::Error, "agentExitRoom:OnInteraction:发生错误"));
    EXPECT_EQ(a->curEquipmentID, EquipmentID::CanteenKitchen);

    a->OnInteraction = true;
    a->ShowProgress(5.0f);
    a->ExitRoom();
    EXPECT_EQ(a->curEquipmentID, EquipmentID::None);
    EXPECT_FALSE(a->GetHeadTips()->ProgressVisible());
    EXPECT_TRUE(a->OnInteraction);  // left to the caller
}

TEST_F(AIComponentTest, IndicesKeepTheirValueForMinusOne) {
    AIComponent* a = MakeAgent(At("大门"));
    a->SetDestinationIndex(3);
    // -1 means "leave as it is", so it cannot be used to clear an index.
    a->SetDestinationIndex(-1);
    a->SetInteractionIndex(2);
    a->SetInteractionIndex(-1);
    EXPECT_EQ(a->destinationIndex, 3);
    EXPECT_EQ(a->interactionIndex, 2);
}

}  // namespace
}  // namespace sim_test

namespace sim_test {
namespace {

TEST_F(AIComponentTest, AnAgentRecycledByAnotherArrivalInTheSameStepGetsNoCallback) {
    AIComponent* first = MakeAgent(At("大门"), true, "first");
    AIComponent* second = MakeAgent(At("大门"), true, "second");
    int secondArrived = 0;
    // Both agents walk the same way at the same speed and arrive in one step. The first one's
    // callback recycles the second before its own arrival is handed out, which must then be
    // dropped.
    first->SetPos(At("门口"), PathRange::Outdoor, [&] { second->OnRecycle(); });
    second->SetPos(At("门口"), PathRange::Outdoor, [&] { ++secondArrived; });
    Run(40);
    EXPECT_TRUE(first->IsReach);
    EXPECT_FALSE(second->IsReach);
    EXPECT_EQ(secondArrived, 0);
}

}  // namespace
}  // namespace sim_test

namespace sim_test {
namespace {

TEST_F(AIComponentTest, SharedAIPassesAnAgentThroughATreeVariableAndForgetsADestroyedOne) {
    AIComponent* a = MakeAgent(At("大门"));
    engine::bt::Blackboard vars;
    ASSERT_TRUE(vars.Declare("agent", engine::bt::VarType::Object));
    SharedAI writer;
    SharedAI reader;
    // Both are bound to the same tree variable, so what the writer sets is what the reader gets.
    writer.Var().Bind(vars.Find("agent"), "agent");
    reader.Var().Bind(vars.Find("agent"), "agent");
    EXPECT_EQ(reader.Get(), nullptr);
    writer.Set(a);
    EXPECT_EQ(reader.Get(), a);
    // This one is not bound to a variable and holds the agent itself.
    SharedAI wrapped = a;
    EXPECT_EQ(wrapped.Get(), a);
    scene_.Destroy(&a->Object());
    // One step lets the destruction take effect. After it both kinds give null instead of a
    // pointer to a dead agent.
    Run(1);
    EXPECT_EQ(reader.Get(), nullptr);
    EXPECT_EQ(wrapped.Get(), nullptr);
}

}  // namespace
}  // namespace sim_test
