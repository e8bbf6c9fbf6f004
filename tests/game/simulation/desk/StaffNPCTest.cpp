// Staff walkers from the shipped "StaffNPC" template on the booted station: the card's figure
// alone is shown, the walker paces between its building's two staff nodes with a pause at each
// end, and one without a start node stays put. Fixed figures play their clips.
#include <cmath>

#include "game/economy/StaffData.h"
#include "game/framework/PoolManager.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/simulation/StaffNPC.h"
#include "game/station/Animator.h"
#include "tests/game/simulation/desk/DeskFixture.h"

namespace desktest {
namespace {

class StaffNPCTest : public DeskFixture {
  protected:
    void SetUp() override {
        DeskFixture::SetUp();
        Boot(4);
        walker_ = GameEntry::Pool()->CreateObj<StaffNPC>("StaffNPC");
        ASSERT_NE(walker_, nullptr);
        card_.ID = "Staff_3";
        card_.PrefabName = "Staff_3";
    }
    float DistanceTo(const char* node) {
        PointNode* n = GameEntry::Point()->FindNode(node);
        const engine::Vec3 a = walker_->Object().GetTransform().Position();
        const engine::Vec3 b = n->Object().GetTransform().Position();
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    StaffNPC* walker_ = nullptr;
    StaffData card_;
};

TEST_F(StaffNPCTest, AWalkerShowsItsCardAndPacesBetweenItsTwoNodes) {
    walker_->Init(card_, "大厅员工点");
    ASSERT_NE(walker_->Shown(), nullptr);
    EXPECT_EQ(walker_->Shown()->Name(), "Staff_3");
    int shown = 0;
    for (engine::SceneObject* m : walker_->modles) shown += m->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_LT(DistanceTo("大厅员工点"), 0.5f);
    EXPECT_EQ(walker_->pointNameend, "大厅员工点终点");

    for (int i = 0; i < 2400 && walker_->legs == 0; ++i) Run(kFrame);
    EXPECT_EQ(walker_->legs, 1);
    EXPECT_LT(DistanceTo("大厅员工点终点"), 0.5f);
    // It rests 3 s at the end, then walks back.
    Run(StaffNPC::kPauseSeconds - 0.2);
    EXPECT_LT(DistanceTo("大厅员工点终点"), 0.5f);
    for (int i = 0; i < 2400 && walker_->legs == 1; ++i) Run(kFrame);
    EXPECT_EQ(walker_->legs, 2);
    EXPECT_LT(DistanceTo("大厅员工点"), 0.5f);
}

TEST_F(StaffNPCTest, AWalkerWithoutAStartNodeStaysWhereItIs) {
    walker_->Object().GetTransform().SetPosition({3, 0, 4});
    walker_->Init(card_, "");
    Run(20);
    EXPECT_EQ(walker_->legs, 0);
    const engine::Vec3 p = walker_->Object().GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.z, 4);
    EXPECT_EQ(walker_->Shown()->Name(), "Staff_3");
}

TEST_F(StaffNPCTest, FixedFiguresSitOrHammer) {
    engine::SceneObject& o = *host_->Scene().CreateObject("mechanic");
    auto* figure = o.AddComponent<NormalNPC>();
    figure->Init(false);
    EXPECT_EQ(figure->look, 1);
    EXPECT_FALSE(figure->hammerShown);
    figure->DoFix();
    EXPECT_TRUE(figure->hammerShown);
    figure->FinishFix();
    EXPECT_FALSE(figure->hammerShown);
    figure->Init(true);
    EXPECT_EQ(figure->look, 0);
}

}  // namespace
}  // namespace desktest
