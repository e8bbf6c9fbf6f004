/*
 * Builds a whole economy in memory before each test: the free builder functions make table rows,
 * the fixture loads them into the data manager, and the global registry is pointed at the
 * fixture's own members so that static code finds them. Tests press a button helper, which runs
 * the real action, then read back money, levels and the recorded events. Rows hold the fixed
 * values, while progress such as an unlock is written to the memory save. SetUp has to run before
 * a row or action is used, so a derived fixture calls it first.
 */
#pragma once
// A small station built in code for the economy tests: a memory save, the bus (every event is
// recorded), the tables, a scene for timers, and the registry pointing at them. Tables are set
// per test; the default one is a fire garage with three stalls and a dispatch room with two
// desks and a diamond-priced decoration.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/actions/BuildingActions.h"
#include "game/actions/EquipmentActions.h"
#include "game/actions/StaffActions.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/SingleInstance.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/ui/Refusals.h"
#include "game/ui/UIManager.h"

namespace economy_test {

using namespace game;

// One event as received, with its arguments kept so that they can be read after sending is over.
struct SentEvent {
    EventID id;
    EventArgs args;
};

// The number of upgrade prices is also the highest level: three prices give a MaxLevel of 3.
inline EquipmentData Equip(std::string id, std::string room, float unlockPrice,
                           std::vector<float> upgradePrices) {
    EquipmentData e;
    e.ID = std::move(id);
    e.BuidingID = std::move(room);
    e.UnlockPrice = unlockPrice;
    e.UpgradePrice = std::move(upgradePrices);
    // Type 1 is paid in money. The decoration below overrides it with 2, which is paid in
    // diamonds.
    e.CostType = 1;
    e.UnlockRank = 1;
    return e;
}

// The player actions as their buttons run them: a refusal shows its tip and alternative.
inline actions::Result Press(actions::Result r) {
    // Runs for successes as well. The result is handed on unchanged, so a test can still check
    // done and the reason.
    ShowRefusal(r.check);
    return r;
}
inline actions::Result Unlock(const EquipmentData& e) {
    return Press(actions::UnlockEquipment(e).Execute());
}
inline actions::Result Upgrade(const EquipmentData& e) {
    return Press(actions::UpgradeEquipment(e).Execute());
}
inline actions::Result Hire(const BuildingData& b) {
    return Press(actions::HireWorker(b).Execute());
}
inline actions::Result Fire(const BuildingData& b) {
    return Press(actions::DismissWorker(b).Execute());
}
inline actions::Result RankUp(const BuildingData& b) {
    return Press(actions::RankUpRoom(b).Execute());
}
inline actions::Result Build(const BuildingData& b) {
    return Press(actions::BuildRoom(b).Execute());
}
// Returns void because ASSERT_TRUE needs that. A failure leaves this helper only, and the calling
// test goes on.
inline void Assign(const StaffData& card, std::string_view room) {
    ASSERT_TRUE(actions::AssignStaff(card, room).Execute().done);
}
inline void Unassign(const StaffData& card) {
    ASSERT_TRUE(actions::UnassignStaff(card).Execute().done);
}

inline BuildingData Room(std::string id, std::vector<std::string> equipments) {
    BuildingData b;
    b.ID = std::move(id);
    b.Built = true;
    b.Equipments = std::move(equipments);
    return b;
}

// Each entry of values belongs to one card level: {25, 30} means 25 at level 1 and 30 at level 2.
inline StaffData Card(std::string id, int type, std::vector<float> values,
                      std::vector<std::string> rooms) {
    StaffData s;
    s.ID = std::move(id);
    s.StaffType = type;
    s.DefaValue = std::move(values);
    s.Patches = {10, 20, 30};
    s.Prices = {5, 8};
    s.BuildingIds = std::move(rooms);
    return s;
}

// The value is a percentage, and values for one room add up: 10 and 20 give a factor of 1.3.
inline ResearchItemData Research(std::string id, float value) {
    ResearchItemData r;
    r.ID = std::move(id);
    r.Value = value;
    r.Duration = 60;
    return r;
}

// Unlike research, the increase is a fraction: 0.5 adds 50 %. addOffline is in seconds on top of
// the basic 36000, so 3600 gives a cap of 39600.
inline HeadquartersRankData Rank(int n, float increase, int addOffline) {
    HeadquartersRankData r;
    r.ID = std::string("Rank").append(std::to_string(n));
    r.Increase = increase;
    r.AddOffline = addOffline;
    r.Call = 2;
    return r;
}

class EconomyFixture : public testing::Test {
  protected:
    void SetUp() override {
        // A fixed time keeps the results independent of the real clock. It moves only when a test
        // advances it.
        engine::DeviceClock().SetManual(1.8e9);
        Registry& r = GameEntry::Slots();
        r.Scene = &scene_;
        r.GameData = &save_;
        r.Event = &bus_;
        r.Data = &data_;
        r.UI = CreateManager<UIManager>(scene_);
        // One listener per event id, all writing to the same list, so the list keeps the order of
        // sending across ids.
        for (EventID id : kAllEventIDs)
            bus_.Register(id, this, [this](int key, const EventArgs& args) {
                events_.push_back({static_cast<EventID>(key), args});
            });
        SetDefaultTables();
    }
    // Also runs after a failed test. Registry and device clock outlive the fixture, so both must
    // be reset here for the next test.
    void TearDown() override {
        GameEntry::Clear();
        engine::DeviceClock().UseSystem();
    }

    // Tests change rows by index, so keep the order: stalls at 0 to 2, desk 1 at 3, desk 2 at 4,
    // decoration at 5; garage before dispatch.
    void SetDefaultTables() {
        std::vector<EquipmentData> equipment;
        for (int i = 1; i <= 3; ++i) {
            EquipmentData stall = Equip(std::string("火警车库_").append(std::to_string(i)),
                                        "火警车库", 100.0f * i, {10, 20, 30});
            // Entries are steps that add up: vehicle income is 2, 5 and 9 at levels 1 to 3, and
            // the time saved 5, 6 and 7.
            stall.CarIncome = {2, 3, 4};
            stall.ReduceTime = {5, 1, 1};
            stall.Messages = {4, 2, 1};
            stall.Number = 2;
            equipment.push_back(stall);
        }
        EquipmentData desk1 = Equip("接线区域接线桌_1", "接线区域", 50, {100, 200, 300});
        // The default covers level 1, so three levels need two additions: 10, then 15, then 21.
        desk1.DefaultIncome = 10;
        desk1.AddInCome = {5, 6};
        desk1.Number = 1;
        desk1.DefaultUnlock = true;
        equipment.push_back(desk1);
        EquipmentData desk2 = Equip("接线区域接线桌_2", "接线区域", 1999, {1999, 300, 400});
        desk2.DefaultIncome = 20;
        desk2.AddInCome = {7, 8};
        desk2.Number = 1;
        equipment.push_back(desk2);
        EquipmentData decor = Equip("接线区域装饰", "接线区域", 50, {60, 70});
        decor.CostType = 2;
        equipment.push_back(decor);

        BuildingData garage = Room("火警车库", {"火警车库_1", "火警车库_2", "火警车库_3"});
        garage.RecruitPrice = 80;
        garage.Salary = 1;
        garage.NeedEmployee = true;
        garage.DefaultTime = 60;
        BuildingData dispatch =
            Room("接线区域", {"接线区域接线桌_1", "接线区域接线桌_2", "接线区域装饰"});
        dispatch.RecruitPrice = 50;
        dispatch.Salary = 0.5f;
        dispatch.NeedEmployee = true;
        dispatch.DefaultTime = 16;

        SetTables({garage, dispatch}, equipment);
        data_.StaffTable().Assign(
            {Card("staff_1", 1, {25, 30}, {"接线区域", "火警车库"}),
             Card("staff_2", 3, {50}, {"接线区域"}), Card("staff_3", 2, {20}, {"火警车库"})},
            &EnumTableOf(StaffID{}));
        data_.ResearchItemTable().Assign(
            {Research("接线区域收益1", 10), Research("接线区域收益2", 20),
             Research("火警车库效率1", 10), Research("火警车库效率2", 15),
             Research("接线区域Rank2", 1), Research("接线区域Rank3", 1)},
            &EnumTableOf(ResearchItemID{}));
        data_.HeadquartersRankTable().Assign({Rank(1, 0, 0), Rank(2, 0.5f, 3600), Rank(3, 1, 7200)},
                                             &EnumTableOf(HeadquartersRankID{}));
        MapData area;
        std::vector<MapData> areas;
        for (int i = 1; i <= 3; ++i) {
            area.ID = std::string("板块").append(std::to_string(i));
            areas.push_back(area);
        }
        data_.MapTable().Assign(areas, &EnumTableOf(MapID{}));
    }

    // Replaces both tables but leaves staff, research and ranks alone. Fetch rows again through E
    // and B afterwards.
    void SetTables(std::vector<BuildingData> rooms, std::vector<EquipmentData> equipment) {
        data_.BuildingTable().Assign(std::move(rooms), &EnumTableOf(BuildingID{}));
        data_.EquipmentTable().Assign(std::move(equipment), &EnumTableOf(EquipmentID{}));
    }

    // The pointer is not checked, so the id must be in the current tables. Const rows are enough,
    // as the setters for level and unlock are const.
    const EquipmentData& E(const char* id) { return *data_.GetEquipmentData(std::string_view(id)); }
    const BuildingData& B(const char* id) { return *data_.GetBuildingData(std::string_view(id)); }
    const StaffData& S(const char* id) { return *data_.GetStaffData(std::string_view(id)); }

    // Runs frames of game time, 0.1 s each.
    void RunSeconds(double seconds) {
        // Ten steps of 0.1 add up to slightly less than 1, so without the margin one second would
        // run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) scene_.RunFrame(0.1);
    }

    std::vector<EventID> EventIds() const {
        std::vector<EventID> ids;
        for (const auto& e : events_) ids.push_back(e.id);
        return ids;
    }
    // The EquipmentID keys of the RefreshEmployee events so far, in order.
    std::vector<std::string> EmployeeSpots() const {
        std::vector<std::string> spots;
        for (const auto& e : events_)
            if (e.id == EventID::RefreshEmployee)
                spots.push_back(EnumKey(e.args.at(0).AsEnum<EquipmentID>()));
        return spots;
    }

    // Members are built in this order: the store before the save that points at it, the assets
    // before the data manager that takes them.
    engine::prefs::MemoryStore store_;
    GameDataManager save_{&store_};
    EventManager bus_;
    // No files are read from here; the rows come from the tables set in code.
    engine::assets::AssetStore assets_{"/nonexistent"};
    DataManager data_{assets_};
    std::vector<SentEvent> events_;
    // Last, so that it goes first: its components let go of the registry before it is cleared.
    engine::Scene scene_;
};

}  // namespace economy_test
