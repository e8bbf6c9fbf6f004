// The tree tasks of vehicles, crews, the lift and partner figures, on the real managers: a crew
// member's tree reserves a seat, a vehicle's tree waits for its crew and tests its stop, an
// operator reads its hire once, the lift hands out four places per trip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PopulationFixture.h"
#include "engine/bt/TaskFactory.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeAsset.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/PoliceNpc.h"
#include "game/simulation/StationTasks.h"

namespace population_test {
namespace {

using engine::bt::Status;
using engine::log::Level;

// Parses small behaviour trees from JSON text, binds them to pooled figures or vehicles and ticks
// them by hand. The outcome is read from the returned status and from the state the task changed
// in the managers, such as reservations or lift places. The station tasks must be in the factory
// before a text is parsed, because the type names are resolved through it. A task that has
// finished is run again with Restart, while a running one is simply ticked on.
class FleetTasksTest : public PopulationFixture {
  protected:
    void SetUp() override {
        PopulationFixture::SetUp();
        RegisterStationTasks(factory_);
    }
    // Returns a tree that is already started, or null after a recorded failure if the text does
    // not parse. The owner is the object whose components the tasks look up.
    std::unique_ptr<engine::bt::Tree> Tree(const std::string& text, engine::SceneObject* owner) {
        std::string error;
        auto asset = engine::bt::TreeAsset::Parse(text, "test", factory_, &error);
        EXPECT_TRUE(asset) << error;
        if (!asset) return nullptr;
        // The fixture keeps a share of the asset, so it outlives the trees, which are locals of
        // the tests.
        assets_keep_.push_back(asset);
        auto tree = asset->Instantiate(owner);
        tree->Start();
        return tree;
    }
    engine::bt::TaskFactory factory_;
    std::vector<std::shared_ptr<const engine::bt::TreeAsset>> assets_keep_;
};

TEST_F(FleetTasksTest, ACrewMemberWaitsForAFreeVehicleAndTheVehicleForItsCrew) {
    AIManager& ai = AI();
    auto* officer = GameEntry::Pool()->CreateObj<PoliceNpc>("PoliceNpc");
    officer->Init(NPCType::Police, BuildingID::PoliceEquipmentRoom, EquipmentID::None, false, 0,
                  false);
    auto crewTree =
        Tree(R"({"root": {"type": "Wait2FreeCar", "settings": {"type": "PatrolWagon"}}})",
             &officer->Object());
    // With no vehicle to reserve the task keeps running instead of failing, so the same tree can
    // succeed on a later tick without a restart.
    EXPECT_EQ(crewTree->Tick(0.1f), Status::Running);  // no wagon yet
    ai.UnlockBuild(EquipmentID::PoliceGarageSpot_1);
    PoliceCar* wagon = ai.policeCars.at(0);
    EXPECT_EQ(crewTree->Tick(0.1f), Status::Success);
    EXPECT_EQ(officer->curCar, wagon);
    // The tick itself made the reservation. It is separate from boarding: the wagon still has
    // nobody on board when the loop below starts.
    EXPECT_EQ(wagon->reserveCount, 1);

    // The wagon: parked at its start point, it waits for four on board.
    auto carTree = Tree(R"({"root": {"type": "Sequence", "children": [
        {"type": "JudgmentCarArea", "settings": {"area": "StartPoint"}},
        {"type": "Wait2Go"}]}})",
                        &wagon->Object());
    // Boarding 1, 2 and 3 leaves the sequence at its second child; the fourth lets it finish. The
    // single reservation made above plays no part in this count.
    for (int i = 0; i < 3; ++i) {
        wagon->GetOn();
        EXPECT_EQ(carTree->Tick(0.1f), Status::Running);
    }
    wagon->GetOn();
    EXPECT_EQ(carTree->Tick(0.1f), Status::Success);
    wagon->curArea = CarArea::EndPoint;
    // The sequence has finished, so it must be restarted to test the area again. Four are still on
    // board, yet the first child now fails and the wait is not what decides.
    carTree->Restart();
    EXPECT_EQ(carTree->Tick(0.1f), Status::Failure);
}

TEST_F(FleetTasksTest, VehicleAndPartnerTasksOnTheWrongAgentLogAndFail) {
    auto* officer = GameEntry::Pool()->CreateObj<PoliceNpc>("PoliceNpc");
    struct Case {
        const char* tree;
        const char* message;
    };
    const Case cases[] = {
        {R"({"root": {"type": "Wait2Go"}})", "不存在CarBase组件，无法使用JWait2Go行为"},
        {R"({"root": {"type": "JudgmentCarArea", "settings": {"area": "EndPoint"}}})",
         "不存在CarBase组件，无法使用JudgmentCarArea行为"},
        {R"({"root": {"type": "Wait2Lift"}})", "不存在FireNPC组件，无法使用Wait2Lift行为"},
        {R"({"root": {"type": "Wait2GetOn"}})",
         "不存在InterrogatorNPC组件，无法使用Wait2GetOn行为"},
        {R"({"root": {"type": "Wait2Result"}})", "不存在CriminalNPC组件，无法使用Wait2Result行为"},
        {R"({"root": {"type": "JudgmentResult"}})",
         "不存在CriminalNPC组件，无法使用JudgmentResult行为"},
        {R"({"root": {"type": "JudgmentHire"}})",
         "不存在OperatorNPC组件，无法使用JudgmentHire行为"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier case's message from satisfying the check.
        // It is opened before the tree is built, so messages from the start as well as from the
        // tick are caught.
        engine::log::Capture cap;
        auto tree = Tree(c.tree, &officer->Object());
        EXPECT_EQ(tree->Tick(0.1f), Status::Failure) << c.tree;
        EXPECT_TRUE(cap.Has(Level::Error, c.message)) << c.tree;
    }
    engine::log::Capture cap;
    // No tick is needed here: a setting that was left out is already reported while the tree is
    // built and started.
    Tree(R"({"root": {"type": "Wait2FreeCar"}})", &officer->Object());
    EXPECT_TRUE(cap.Has(Level::Error, "Wait2FreeCar: 没有对type进行赋值"));
    Tree(R"({"root": {"type": "JudgmentCarArea"}})", &officer->Object());
    EXPECT_TRUE(cap.Has(Level::Error, "JudgmentCarArea，没有赋值area"));
}

TEST_F(FleetTasksTest, JudgmentHireIsTrueOnlyForTheFirstPassAfterAHire) {
    AI().OnHire(EquipmentID::DispatchDesk_1);
    OperatorNPC* op = AI().operatorAI.at(0);
    auto tree = Tree(R"({"root": {"type": "JudgmentHire"}})", &op->Object());
    EXPECT_EQ(tree->Tick(0.1f), Status::Success);
    // The operator stays the same and only the task runs again, so the second result shows that
    // the first pass used up the hire.
    tree->Restart();
    EXPECT_EQ(tree->Tick(0.1f), Status::Failure);
}

TEST_F(FleetTasksTest, TheLiftHandsOutFourPlacesAndALateFirefighterWaitsForTheNextTrip) {
    InteractionManager& rooms = Rooms();
    std::vector<FireNPC*> crew;
    std::vector<std::unique_ptr<engine::bt::Tree>> trees;
    for (int i = 0; i < 5; ++i) {
        auto* f = GameEntry::Pool()->CreateObj<FireNPC>("FireNPC");
        f->Init(NPCType::Fire, BuildingID::FireEquipmentRoom, EquipmentID::None, true, 0, false);
        f->PoliceFinish(false, 1, 1);
        crew.push_back(f);
        trees.push_back(Tree(R"({"root": {"type": "Wait2Lift"}})", &f->Object()));
    }
    // The tick order decides who rides: trees 0 to 3 take the four places and start the lift, so
    // tree 4 finds it full. All five report Running, which is why the places are checked on the
    // manager.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(trees[i]->Tick(0.1f), Status::Running);
    EXPECT_EQ(rooms.fires.size(), 4u);
    EXPECT_TRUE(rooms.isLefttUping);  // the fourth place filled it
    EXPECT_FALSE(crew[4]->isOnLeft);
    EXPECT_EQ(rooms.leftWaitCount, 4);
    // Down, up, riders set down; then the fifth takes place 1 of the next trip.
    RunSeconds(2.1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(trees[i]->Tick(0.1f), Status::Success) << i;
    // Ticked while the lift is not yet ready for a new trip, the fifth keeps waiting and takes no
    // place.
    EXPECT_EQ(trees[4]->Tick(0.1f), Status::Running);
    EXPECT_FALSE(crew[4]->isOnLeft);
    RunSeconds(5.0);
    EXPECT_EQ(trees[4]->Tick(0.1f), Status::Running);
    EXPECT_TRUE(crew[4]->isOnLeft);
    // The count has started over for the new trip: 1, not 5, and the four earlier riders are gone
    // from the list.
    EXPECT_EQ(rooms.leftWaitCount, 1);
    EXPECT_EQ(rooms.fires, std::vector<FireNPC*>{crew[4]});
}

TEST_F(FleetTasksTest, TheInterrogatorsTasksReadItsCriminal) {
    save_.SetBool("PoliceGuide", true);
    AI().OnHire(EquipmentID::Interrogation1);
    InterrogatorNPC* interrogator = AI().interrogatorAI.at(0);
    CriminalNPC* criminal = AI().AddCriminal(true);
    auto waitTree = Tree(R"({"root": {"type": "Wait2GetOn"}})", &interrogator->Object());
    // With isInterrogator set the task judges the criminal held in the interrogator's npc; without
    // it, as in the next tree, it judges its own owner.
    auto verdict =
        Tree(R"({"root": {"type": "JudgmentResult", "settings": {"isInterrogator": true}}})",
             &interrogator->Object());
    auto own = Tree(R"({"root": {"type": "JudgmentResult"}})", &criminal->Object());
    auto sit = Tree(R"({"root": {"type": "Wait2Result"}})", &criminal->Object());
    // Assigned after the trees have started, so the tasks have to read npc when they are ticked
    // and not keep what they saw at the start.
    interrogator->npc = criminal;
    criminal->isCriminal = true;
    EXPECT_EQ(waitTree->Tick(0.1f), Status::Running);
    EXPECT_EQ(verdict->Tick(0.1f), Status::Success);
    EXPECT_EQ(own->Tick(0.1f), Status::Success);
    criminal->isGetOn = true;
    // This tree was still running and needs no restart, unlike the verdict tree below, which has
    // already finished.
    EXPECT_EQ(waitTree->Tick(0.1f), Status::Success);
    criminal->isCriminal = false;
    own->Restart();
    EXPECT_EQ(own->Tick(0.1f), Status::Failure);
    // The criminal has no result yet in this test, so its wait must go on and must not end by
    // itself after some ticks.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sit->Tick(0.1f), Status::Running);
}

}  // namespace
}  // namespace population_test
