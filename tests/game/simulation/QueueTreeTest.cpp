// A tree of the station's tasks drives figures with the staff queue protocol through the
// canteen of the shipped station: two take the two seats of the first table at once, the third
// queues until a seat is free; a call out aborts the queue branch as the tree declares.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopulationFixture.h"
#include "engine/bt/TaskFactory.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeAsset.h"
#include "engine/core/Transform.h"
#include "game/simulation/NPCBase.h"
#include "game/simulation/PointNode.h"
#include "game/simulation/StationTasks.h"
#include "game/station/Animator.h"

namespace population_test {
namespace {

using engine::bt::Status;

// Eats for the "eat" clip at its table seat; called out, it walks to the canteen's door.
class Diner : public NPCBase {
  public:
    int meals = 0;
    void Interaction() override {
        PointNode* seat = GameEntry::Point()->FindNode(curBuildingID, curEquipmentID, BuildIndex);
        SetPos(seat, PathRange::Indoor, [this] {
            PlayAnim("eat", [this] {
                ++meals;
                ExitRoom();
                OnInteraction = false;
            });
        });
    }
    void Go2Destination() override {
        On2Destination = true;
        SetPos(GameEntry::Point()->FindNode("餐厅警察检测点"), PathRange::Indoor,
               [this] { On2Destination = false; });
    }
};

constexpr const char* kTree = R"({
  "root": { "type": "Selector", "children": [
    { "type": "Sequence", "abort": "LowerPriority", "children": [
      { "type": "JudgmentBuildID", "settings": { "b_ID": "PoliceEquipmentRoom" } },
      { "type": "Go2Destination", "settings": { "destinationIndex": 1 } } ] },
    { "type": "Sequence", "children": [
      { "type": "Selector", "children": [
        { "type": "Inverter", "child": { "type": "Judgment2Queue" } },
        { "type": "Go2Queue" } ] },
      { "type": "Go2Interaction", "settings": { "interactionIndex": 2 } } ] } ] }
})";

class QueueTreeTest : public PopulationFixture {
  protected:
    void SetUp() override {
        PopulationFixture::SetUp();
        RegisterStationTasks(factory_);
        std::string error;
        asset_ = engine::bt::TreeAsset::Parse(kTree, "Diner", factory_, &error);
        ASSERT_TRUE(asset_) << error;
        AI();
    }
    Diner* MakeDiner(const char* at) {
        engine::SceneObject* o = scene_.CreateObject("diner");
        o->GetTransform().SetPosition(GameEntry::Point()->FindNode(at)->Position());
        Diner* d = o->AddComponent<Diner>();
        Animator* anim = scene_.CreateObject("model", o)->AddComponent<Animator>();
        anim->AddClip("walk", 1.0f);
        anim->AddClip("idle", 1.0f);
        anim->AddClip("eat", 6.0f);
        d->OnCreate("Diner");
        d->type = NPCType::Police;
        d->curBuildingID = BuildingID::Canteen;
        return d;
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene_.RunFrame(0.05);
            for (auto& t : trees_) t->Tick(0.05f);
        }
    }
    // Frames until the test holds, at most maxFrames of 0.05 s.
    template <class Pred>
    bool TickUntil(Pred done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Tick(1);
        }
        return done();
    }
    engine::bt::TaskFactory factory_;
    std::shared_ptr<const engine::bt::TreeAsset> asset_;
    std::vector<std::unique_ptr<engine::bt::Tree>> trees_;
};

TEST_F(QueueTreeTest, TwoSitDownAtOnceAndTheThirdQueuesUntilASeatIsFree) {
    std::vector<Diner*> diners;
    for (int i = 0; i < 3; ++i) {
        diners.push_back(MakeDiner("餐厅警察排队点5"));
        trees_.push_back(asset_->Instantiate(&diners[i]->Object()));
        trees_.back()->Start();
    }
    Tick(1);
    EXPECT_TRUE(diners[0]->OnInteraction);
    EXPECT_TRUE(diners[1]->OnInteraction);
    EXPECT_EQ(diners[0]->BuildIndex, 0);
    EXPECT_EQ(diners[1]->BuildIndex, 1);
    // The third took a ticket and walks to the front spot of the officers' canteen queue.
    EXPECT_FALSE(diners[2]->OnInteraction);
    EXPECT_EQ(diners[2]->queueNum, 0);
    EXPECT_EQ(Rooms().TakenSlots(EquipmentID::CanteenTables_1), 2);
    // Nobody gets a seat while both are taken.
    ASSERT_TRUE(TickUntil([&] { return diners[0]->meals == 1; }, 1200));
    EXPECT_EQ(diners[2]->meals, 0);
    ASSERT_TRUE(TickUntil([&] { return diners[2]->queueNum == -1; }, 20));  // served from the front
    EXPECT_TRUE(diners[2]->OnInteraction);
    ASSERT_TRUE(TickUntil([&] { return diners[2]->meals == 1; }, 1200));
    EXPECT_EQ(diners[1]->meals, 1);
    EXPECT_EQ(Rooms().TakenSlots(EquipmentID::CanteenTables_1), 0);
    for (auto& t : trees_) EXPECT_EQ(t->Tick(0.05f), Status::Success);
}

TEST_F(QueueTreeTest, ACallOutAbortsTheQueueBranch) {
    std::vector<Diner*> diners;
    for (int i = 0; i < 3; ++i) {
        diners.push_back(MakeDiner("餐厅警察排队点5"));
        trees_.push_back(asset_->Instantiate(&diners[i]->Object()));
        trees_.back()->Start();
    }
    Tick(20);
    ASSERT_EQ(diners[2]->queueNum, 0);
    EXPECT_FALSE(diners[2]->On2Destination);
    diners[2]->curBuildingID = BuildingID::PoliceEquipmentRoom;
    Tick(1);
    EXPECT_TRUE(diners[2]->On2Destination);  // the higher branch took over
    EXPECT_TRUE(TickUntil([&] { return !diners[2]->On2Destination; }, 1200));
    EXPECT_EQ(diners[2]->meals, 0);
}

}  // namespace
}  // namespace population_test
