// The population manager: hiring and dismissal, crews, the canteen, criminals, the restore of
// figures, and the record each figure keeps in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PopulationFixture.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PoliceNpc.h"

namespace population_test {
namespace {

using engine::log::Level;

// Sets up people in two ways: Crew makes live figures that stand in the manager's list, while
// AddRecords writes to the store alone, which is how crew members away with a vehicle look to the
// manager.
class PopulationTest : public PopulationFixture {
  protected:
    // Crew figures made as the restore makes them (one record each), appended to their list.
    template <class T>
    std::vector<T*> Crew(NPCType type, BuildingID room, int count, bool free) {
        std::vector<T*> made;
        // A reference, so that the figures land in the manager's own list and not in a copy. The
        // call to AI() also creates the managers on first use.
        auto& list = type == NPCType::Fire ? AI().firesAI : AI().policesAI;
        for (int i = 0; i < count; ++i) {
            T* npc =
                GameEntry::Pool()->CreateObj<T>(type == NPCType::Fire ? "FireNPC" : "PoliceNpc");
            npc->Init(type, room, EquipmentID::None, false, 0, free);
            list.push_back(npc);
            made.push_back(npc);
        }
        return made;
    }
    // Adds count equal records to those already stored, without making a figure. A stall other
    // than 0 ties them to a vehicle's place; stall 0 is what figures inside the station carry.
    void AddRecords(NPCType type, BuildingID room, int stall, int count, bool goBack = true) {
        RecordNpc set = Npcs();
        for (int i = 0; i < count; ++i) set.AddRecord(type, room, EquipmentID::None, goBack, stall);
        SaveRecordNpc(set);
    }
};

TEST_F(PopulationTest, AGarageHireAddsFourRecordsAtOnceAndFourFreeFiguresAFifthOfASecondApart) {
    AIManager& ai = AI();
    const std::size_t before = Npcs().records.size();
    ai.OnHire(EquipmentID::FireGarageSpot_1);
    EXPECT_EQ(Npcs().records.size(), before + 4);
    EXPECT_EQ(ai.firesAI.size(), 1u);  // the first one at once
    // Seven frames of 0.05 s leave the first figure alone; the two frames after them bring the
    // second, so it comes between 0.35 s and 0.45 s after the hire.
    RunSeconds(0.35);
    EXPECT_EQ(ai.firesAI.size(), 1u);
    RunSeconds(0.1);
    EXPECT_EQ(ai.firesAI.size(), 2u);
    RunSeconds(1.0);
    ASSERT_EQ(ai.firesAI.size(), 4u);
    // The figures that came later must take over the records written at the hire. If each added
    // its own, the store would grow past four and the headcount would be wrong after a restore.
    EXPECT_EQ(Npcs().records.size(), before + 4);
    for (SoldierAI* s : ai.firesAI) {
        EXPECT_TRUE(s->IsFree());
        EXPECT_EQ(s->curBuildingID, BuildingID::FireLounge);
        EXPECT_EQ(s->record, (S_RecordNpc{NPCType::Fire, BuildingID::FireLounge, EquipmentID::None,
                                          false, 0}));
    }
    // Operators and interrogators come one per hire, at their desk or room.
    ai.OnHire(EquipmentID::DispatchDesk_2);
    ai.OnHire(EquipmentID::Interrogation1);
    ASSERT_EQ(ai.operatorAI.size(), 1u);
    // Tells a new operator from a restored one, for whom the flag is false.
    EXPECT_TRUE(ai.operatorAI[0]->isHire);
    EXPECT_EQ(ai.operatorAI[0]->e_ID, EquipmentID::DispatchDesk_2);
    ASSERT_EQ(ai.interrogatorAI.size(), 1u);
    EXPECT_EQ(Npcs().Count(NPCType::Operator), 1);
    EXPECT_EQ(Npcs().Count(NPCType::Interrogator), 1);
}

TEST_F(PopulationTest, AFreeCrewIsTheFirstFourAndMovesToTheBack) {
    AIManager& ai = AI();
    auto officers = Crew<PoliceNpc>(NPCType::Police, BuildingID::PoliceLounge, 5, true);
    // This is more than a question: a yes also takes the crew. The first four free officers are
    // sent to the equipment room and moved to the end of the list, so the order 0 1 2 3 4 becomes
    // 4 0 1 2 3.
    EXPECT_TRUE(ai.IsFree(NPCType::Police));
    ASSERT_EQ(ai.policesAI.size(), 5u);
    EXPECT_EQ(ai.policesAI[0], officers[4]);
    EXPECT_TRUE(officers[4]->IsFree());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ai.policesAI[i + 1], officers[i]);
        EXPECT_FALSE(officers[i]->IsFree());
        EXPECT_EQ(officers[i]->curBuildingID, BuildingID::PoliceEquipmentRoom);
    }
    // One free officer is no crew.
    EXPECT_FALSE(ai.IsFree(NPCType::Police));

    engine::log::Capture log;
    EXPECT_TRUE(ai.GetFree(NPCType::Operator).empty());
    EXPECT_TRUE(log.Has(Level::Error, "AIManager:GetFree Operator参数错误"));
}

TEST_F(PopulationTest, AFireCrewIsFourFreeFirefightersInTheLounge) {
    AIManager& ai = AI();
    // Past the first chapter: its crews leave one a frame while the chapter runs.
    save_.SetInt("BeginnerGuidance", 1);
    Crew<FireNPC>(NPCType::Fire, BuildingID::FireLounge, 3, true);
    auto away = Crew<FireNPC>(NPCType::Fire, BuildingID::Canteen, 1, true);
    away[0]->isFree = true;
    EXPECT_TRUE(ai.GetFree(NPCType::Fire).empty());
    save_.SetInt("FireTaskCount", 1);
    RunSeconds(0.1);
    EXPECT_EQ(Rooms().FireTaskCount(), 1);  // nobody left

    // A fourth one in the lounge: the per-frame dispatch takes the task.
    Crew<FireNPC>(NPCType::Fire, BuildingID::FireLounge, 1, true);
    RunSeconds(0.1);
    EXPECT_EQ(Rooms().FireTaskCount(), 0);
    EXPECT_EQ(std::count_if(
                  ai.firesAI.begin(), ai.firesAI.end(),
                  [](SoldierAI* s) { return s->curBuildingID == BuildingID::FireEquipmentRoom; }),
              4);
}

// Police and fire have separate switches: the first yes for fire comes after the one for police,
// and a further police call does not disturb the fire sequence. A kind without a switch gets no
// and an error.
TEST_F(PopulationTest, TheCanteenAlternatesPerKindStartingWithYes) {
    AIManager& ai = AI();
    EXPECT_TRUE(ai.Is2Canteen(NPCType::Police));
    EXPECT_TRUE(ai.Is2Canteen(NPCType::Fire));
    EXPECT_FALSE(ai.Is2Canteen(NPCType::Police));
    EXPECT_TRUE(ai.Is2Canteen(NPCType::Police));
    EXPECT_FALSE(ai.Is2Canteen(NPCType::Fire));
    engine::log::Capture log;
    EXPECT_FALSE(ai.Is2Canteen(NPCType::Operator));
    EXPECT_TRUE(log.Has(Level::Error, "AIManager Is2Canteen :type 参数错误"));
}

TEST_F(PopulationTest, DismissingACrewWithSixPresentRemovesTheFourAtTheFront) {
    AIManager& ai = AI();
    auto crew = Crew<FireNPC>(NPCType::Fire, BuildingID::FireLounge, 6, true);
    // One garage spot stands for four people, so six figures and six records both shrink to two.
    // Those at the front go first, which leaves the fifth and sixth in their old order.
    ai.OnFire(EquipmentID::FireGarageSpot_1);
    ASSERT_EQ(ai.firesAI.size(), 2u);
    EXPECT_EQ(ai.firesAI[0], crew[4]);
    EXPECT_EQ(ai.firesAI[1], crew[5]);
    EXPECT_EQ(Npcs().Count(NPCType::Fire), 2);
    EXPECT_FALSE(crew[0]->Object().ActiveSelf());
}

TEST_F(PopulationTest, DismissingWhileMostOfTheCrewIsAwayDropsAwayRecordsAndRenumbersTheRest) {
    AIManager& ai = AI();
    Crew<FireNPC>(NPCType::Fire, BuildingID::FireLounge, 3, true);
    AddRecords(NPCType::Fire, BuildingID::FireGarage, 1, 1);
    AddRecords(NPCType::Fire, BuildingID::FireGarage, 3, 4);
    // Three are present and five away, in stall 1 and stall 3. The dismissal takes the three and
    // one away record, and the four left close up into stall 1: 3 + 5 - 4 = 4.
    ai.OnFire(EquipmentID::FireGarageSpot_1);
    EXPECT_TRUE(ai.firesAI.empty());
    EXPECT_EQ(CountNpc(NPCType::Fire, 0), 0);
    EXPECT_EQ(CountNpc(NPCType::Fire, 3), 0);
    EXPECT_EQ(CountNpc(NPCType::Fire, 1), 4);

    // Too few away records to drop: logged, and what there is goes.
    Crew<FireNPC>(NPCType::Fire, BuildingID::FireLounge, 1, true);
    engine::log::Capture log;
    // One present and four away make five, so one away record is left, still in stall 1.
    ai.OnFire(EquipmentID::FireGarageSpot_1);
    EXPECT_EQ(CountNpc(NPCType::Fire, 1), 1);
    // Now a single record faces a dismissal of four; it is removed all the same, and the mismatch
    // is logged.
    ai.OnFire(EquipmentID::FireGarageSpot_1);
    EXPECT_TRUE(log.Has(Level::Error, "AIManager:OnFire 发生错误，解雇火警车库 数据对不上"));
    EXPECT_EQ(Npcs().Count(NPCType::Fire), 0);
}

TEST_F(PopulationTest, DismissingAnOperatorPoolsItAndAnUnknownDeskIsLogged) {
    AIManager& ai = AI();
    ai.OnHire(EquipmentID::DispatchDesk_1);
    OperatorNPC* op = ai.operatorAI.at(0);
    ai.OnFire(EquipmentID::DispatchDesk_1);
    EXPECT_TRUE(ai.operatorAI.empty());
    // The pointer can still be read after the dismissal because the figure goes back to the pool
    // switched off and is not destroyed.
    EXPECT_FALSE(op->Object().ActiveSelf());
    EXPECT_EQ(Npcs().Count(NPCType::Operator), 0);
    engine::log::Capture log;
    ai.OnFire(EquipmentID::DispatchDesk_1);
    EXPECT_TRUE(log.Has(Level::Error, "AIManager:OnFire 发生错误，找不到ID为：接线区域接线桌_1"));
}

TEST_F(PopulationTest, AFigureLeavingAQueueMovesTheOnesBehindItUpInItsLaneOnly) {
    AIManager& ai = AI();
    auto crew = Crew<PoliceNpc>(NPCType::Police, BuildingID::PoliceWashroom, 4, false);
    crew[1]->goBack = true;
    // The numbers run over both lanes here, so the figure in the other lane holds 1, a number that
    // would change if the lane were ignored.
    for (int i = 0; i < 4; ++i) crew[i]->queueNum = i;
    ai.OnFire(BuildingID::PoliceWashroom, NPCType::Police, 0, false);
    EXPECT_EQ(crew[1]->queueNum, 1);  // the other lane
    EXPECT_EQ(crew[2]->queueNum, 1);
    EXPECT_EQ(crew[3]->queueNum, 2);
}

TEST_F(PopulationTest, CriminalIdsComeFromTheMapRowAndSkipCaughtOnes) {
    AIManager& ai = AI();
    data_.SetPrestigeLevel(3);
    const int kinds = data_.GetMapDataAtLevel(3)->Criminal;
    // With one kind, the last free id and the fallback id 1 would be the same and the checks below
    // could not tell them apart.
    ASSERT_GE(kinds, 2);
    for (int k = 1; k < kinds; ++k)
        save_.SetBool("犯人" + std::to_string(k) + "IsCatchCriminal", true);
    // One id is left uncaught, so ten calls in a row must give it; a single call might hit it by
    // luck.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(static_cast<int>(ai.GetCriminalID()), kinds);
    save_.SetBool("犯人" + std::to_string(kinds) + "IsCatchCriminal", true);
    // When all kinds of the row are caught, the answer falls back to id 1 instead of failing.
    EXPECT_EQ(static_cast<int>(ai.GetCriminalID()), 1);
}

TEST_F(PopulationTest, CriminalsAreRecordedOnlyAfterThePoliceTutorial) {
    AIManager& ai = AI();
    CriminalNPC* early = ai.AddCriminal(false, 2);
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->isCriminal);  // always guilty in the tutorial
    EXPECT_TRUE(LoadRecordCriminal().criminals.empty());
    save_.SetBool("PoliceGuide", true);
    CriminalNPC* later = ai.AddCriminal(false, 2);
    EXPECT_EQ(LoadRecordCriminal().criminals, std::vector<CriminalID>{later->c_ID});
    ai.AddWaitAI(later);
    engine::log::Capture log;
    // The second entry of the same criminal is refused with an error. The capture opens after the
    // first entry, so the error cannot come from that one.
    ai.AddWaitAI(later);
    EXPECT_TRUE(log.Has(Level::Error, "AIManager: AddWaitAI 发生错误"));
    EXPECT_EQ(ai.GetWaitNpc(), later);
    // Removal clears both the waiting place and the stored record; otherwise a criminal who is
    // gone would still be handed out or come back at the next restore.
    ai.RemoveCriminal(later);
    EXPECT_EQ(ai.GetWaitNpc(), nullptr);
    EXPECT_TRUE(LoadRecordCriminal().criminals.empty());
    ai.RemoveCriminal(later);
    EXPECT_TRUE(log.Has(Level::Error, "AIManager: RemoveCriminal 发生错误"));
    // An interrogator claims the first seated criminal once.
    early->isSeek = true;
    // The claim is used up by the first call, so two interrogators cannot get the same criminal.
    // This one was never recorded, which does not stop it from being claimed.
    EXPECT_EQ(ai.SeekCriminal(), early);
    EXPECT_EQ(ai.SeekCriminal(), nullptr);
}

TEST_F(PopulationTest, NoCriminalIsBroughtWithSixteenPresentAndOneWithoutAChairWaits) {
    AIManager& ai = AI();
    save_.SetBool("PoliceGuide", true);
    for (int i = 0; i < 16; ++i) ai.AddCriminal(true);  // restored: each sits down at once
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(ai.IsCriminal());
    // Chairs count from 1 and are given in order, so the criminal at list index 3 sits on chair 4,
    // the one freed further down.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ai.criminalAI[i]->chairIndex, i + 1);
    // A seventeenth finds every chair taken: no chair number, it goes through the reception.
    CriminalNPC* extra = ai.AddCriminal(true);
    // -1 means no chair, which stays apart from the chair numbers 1 to 16.
    EXPECT_EQ(extra->chairIndex, -1);
    EXPECT_TRUE(extra->Judgment2Destination());
    // A chair freed by the interrogator is taken by the next one asking.
    ai.criminalAI[3]->SetInterrogatorIndex(1, nullptr);
    extra->GetChair();
    EXPECT_EQ(extra->chairIndex, 4);
}

TEST_F(PopulationTest, RestoreKeepsStationFiguresAndRestartsPartlyBoardedCrews) {
    B(BuildingID::FireGarage).SetEmployeeCount(2);
    AddRecords(NPCType::Fire, BuildingID::FireLounge, 0, 1, false);
    AddRecords(NPCType::Fire, BuildingID::FireGarage, 2, 3);
    AddRecords(NPCType::Fire, BuildingID::FireGarage, 3, 4);
    RecordNpc set = Npcs();
    set.AddRecord(NPCType::Operator, BuildingID::DispatchArea, EquipmentID::DispatchDesk_1, false,
                  0);
    SaveRecordNpc(set);
    B(BuildingID::DispatchArea).SetEmployeeCount(1);
    engine::log::Capture log;
    AIManager& ai = AI();
    ai.Init();
    // One resting, three back in the equipment room on the way out (at the back of the list).
    ASSERT_EQ(ai.firesAI.size(), 4u);
    EXPECT_EQ(ai.firesAI[0]->curBuildingID, BuildingID::FireLounge);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(ai.firesAI[i]->curBuildingID, BuildingID::FireEquipmentRoom);
        EXPECT_FALSE(ai.firesAI[i]->goBack);
    }
    EXPECT_EQ(CountNpc(NPCType::Fire, 2), 0);
    EXPECT_EQ(CountNpc(NPCType::Fire, 3), 4);  // a full crew stays with its vehicle
    EXPECT_EQ(Npcs().Count(NPCType::Fire), 8);
    ASSERT_EQ(ai.operatorAI.size(), 1u);
    EXPECT_FALSE(ai.operatorAI[0]->isHire);
    EXPECT_EQ(Npcs().Count(NPCType::Operator), 1);
    // Records and staffing agree.
    EXPECT_FALSE(log.Has(Level::Error, "NPC记录人数对不上"));
}

TEST_F(PopulationTest, RecordsBeyondTheStaffingSpawnNoFigureAndAreKept) {
    // A damaged save: thousands of figure records for a station staffed with one operator and
    // one fire crew.
    B(BuildingID::DispatchArea).SetEmployeeCount(1);
    B(BuildingID::FireGarage).SetEmployeeCount(1);
    RecordNpc set;
    const int kMany = 3000;
    set.AddRecord(NPCType::Operator, BuildingID::DispatchArea, EquipmentID::DispatchDesk_1, false,
                  0);
    for (int i = 0; i < kMany; ++i) {
        set.AddRecord(NPCType::Fire, BuildingID::FireLounge, EquipmentID::None, false, 0);
        set.AddRecord(NPCType::Police, BuildingID::PoliceLounge, EquipmentID::None, false, 0);
    }
    SaveRecordNpc(set);
    engine::log::Capture log;
    AIManager& ai = AI();
    ai.Init();
    EXPECT_EQ(ai.operatorAI.size(), 1u);
    EXPECT_EQ(ai.firesAI.size(), 4u);
    EXPECT_EQ(ai.policesAI.size(), 0u);
    // Nothing repaired: each restored figure took its record over, the rest are still there.
    EXPECT_EQ(Npcs().records.size(), 1u + 2u * kMany);
    EXPECT_FALSE(log.Has(Level::Error, "AIManager 接线区域NPC记录人数对不上"));
    EXPECT_TRUE(log.Has(Level::Error, "AIManager 火警车库NPC记录人数对不上"));
    EXPECT_TRUE(log.Has(Level::Error, "AIManager 警察车库NPC记录人数对不上"));
}

TEST_F(PopulationTest, RestoredOfficersOnTheWayOutStandBehindTheRestingOnes) {
    RecordNpc set;
    set.AddRecord(NPCType::Police, BuildingID::PoliceEquipmentRoom, EquipmentID::None, false, 0);
    set.AddRecord(NPCType::Police, BuildingID::PoliceEquipmentRoom, EquipmentID::None, true, 0);
    set.AddRecord(NPCType::Police, BuildingID::PoliceLounge, EquipmentID::None, false, 0);
    SaveRecordNpc(set);
    B(BuildingID::PoliceGarage).SetEmployeeCount(1);
    AIManager& ai = AI();
    ai.Init();
    ASSERT_EQ(ai.policesAI.size(), 3u);
    EXPECT_EQ(ai.policesAI[0]->curBuildingID, BuildingID::PoliceEquipmentRoom);
    EXPECT_TRUE(ai.policesAI[0]->goBack);  // coming back: stays in place
    EXPECT_EQ(ai.policesAI[1]->curBuildingID, BuildingID::PoliceLounge);
    EXPECT_TRUE(ai.policesAI[1]->IsFree());
    EXPECT_EQ(ai.policesAI[2]->curBuildingID, BuildingID::PoliceEquipmentRoom);
    EXPECT_FALSE(ai.policesAI[2]->goBack);
    EXPECT_FALSE(ai.policesAI[2]->IsFree());
    // Each restored figure holds exactly its one record again.
    EXPECT_EQ(Npcs().records.size(), 3u);
}

TEST_F(PopulationTest, RestoredCriminalsGetNewIdsAndKeepTheirCount) {
    // Criminals are put on record just when this flag is set, so the check of the stored ids needs
    // it.
    save_.SetBool("PoliceGuide", true);
    RecordCriminal set;
    set.Add(static_cast<CriminalID>(9));
    set.Add(static_cast<CriminalID>(9));
    SaveRecordCriminal(set);
    AIManager& ai = AI();
    ai.Init();
    EXPECT_EQ(ai.criminalAI.size(), 2u);
    // The first map row has one kind of criminal.
    EXPECT_EQ(LoadRecordCriminal().criminals,
              (std::vector<CriminalID>{CriminalID{1}, CriminalID{1}}));
}

TEST_F(PopulationTest, AFigureRecordsEachRoomItEntersAndDropsItOnDismissal) {
    AIManager& ai = AI();
    auto crew = Crew<FireNPC>(NPCType::Fire, BuildingID::FireLounge, 1, true);
    FireNPC* f = crew[0];
    // Despite its name, this call sends a firefighter to the fire equipment room. The lounge
    // record is replaced, not joined by a second one.
    f->Police();
    EXPECT_EQ(Npcs().records,
              (std::vector<S_RecordNpc>{
                  {NPCType::Fire, BuildingID::FireEquipmentRoom, EquipmentID::None, false, 0}}));
    // Set free, a firefighter is back in the fire lounge on record, so it can be sent again.
    f->SetFree();
    EXPECT_EQ(Npcs().records, (std::vector<S_RecordNpc>{{NPCType::Fire, BuildingID::FireLounge,
                                                         EquipmentID::None, false, 0}}));
    EXPECT_TRUE(f->IsFree());
    EXPECT_EQ(ai.GetFree(NPCType::Fire).size(), 0u);  // one is no crew, but it counts
    // A record that does not match the figure's room is left alone.
    f->record.b_ID = BuildingID::Canteen;
    engine::log::Capture log;
    // The figure's own record now names the canteen while it stands elsewhere, so nothing is
    // deleted: the store keeps its one entry and the mismatch is logged.
    f->CompleteAction();
    EXPECT_TRUE(log.Has(Level::Error, "NPCBase:CompleteAction :删除数据对不上"));
    EXPECT_EQ(Npcs().records.size(), 1u);
}

TEST_F(PopulationTest, TimersAFigureStartedDoNotOutliveItsDismissal) {
    AIManager& ai = AI();
    auto crew = Crew<PoliceNpc>(NPCType::Police, BuildingID::PoliceLounge, 1, true);
    PoliceNpc* p = crew[0];
    int fired = 0;
    p->StartAgentTimer(1.0, [&] { ++fired; });
    p->BeginShowImg();
    EXPECT_TRUE(scene_.GetTimers().IsRunning(p->showImgTimer));
    // A copy of the handle, because the check after the recycling must ask about this very timer,
    // whatever the figure's field holds by then.
    const engine::TimerHandle icon = p->showImgTimer;
    // The figure is recycled directly and not through OnFire, so it is taken off the list by hand;
    // otherwise the manager would keep a pooled figure among its officers.
    ai.policesAI.clear();
    p->RecycleSelf();
    EXPECT_FALSE(scene_.GetTimers().IsRunning(icon));
    // The pool hands the same object out again; the old timer must not reach the new figure.
    PoliceNpc* again = GameEntry::Pool()->CreateObj<PoliceNpc>("PoliceNpc");
    EXPECT_EQ(again, p);
    // Two seconds are well past the one second of the timer, so if it were still alive it would
    // have fired on the reused figure.
    RunSeconds(2.0);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace population_test
