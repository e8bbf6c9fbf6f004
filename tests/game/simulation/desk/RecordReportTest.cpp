// Incident reports on a small report table: numbering per kind, pricing the oldest open case,
// the 100-case capacity, claims (only a claim that pays counts), panel order and case numbers,
// and a kind without report rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/simulation/RecordReport.h"
#include "support/TempDir.h"

namespace {

using namespace game;
using engine::log::Level;

// RecordReport is called statically and reaches its save and tables through the GameEntry slots,
// so the fixture fills those slots with a memory-backed save and a DataManager reading a temporary
// folder. Each test thus starts with an empty save and a known table.
class RecordReportTest : public testing::Test {
  protected:
    // rows: the report table's text.
    void Load(const std::string& rows) {
        // Can be called again within a test: the table, asset store and DataManager are replaced
        // and the slot is pointed at the new manager, while the save and its cases stay.
        dir_ = std::make_unique<testsupport::TempDir>("siren-reports-");
        const std::filesystem::path root = dir_->Path();
        std::filesystem::create_directories(root / "JsonData");
        // The stream is a temporary that closes at the end of this statement, so the table is
        // fully written before the asset store is made.
        std::ofstream(root / "JsonData" / "PoliceReport.json") << rows;
        assets_ = std::make_unique<engine::assets::AssetStore>(root);
        data_ = std::make_unique<DataManager>(*assets_);
        {
            engine::log::Capture quiet;  // the other tables are missing here
            data_->OnInstanceInit();
        }
        Registry& r = GameEntry::Slots();
        r.GameData = &save_;
        r.Data = data_.get();
        // The opened and priced counts belong to RecordReport and not to the fixture, so they
        // would carry over from an earlier test.
        RecordReport::ResetCounts();
    }
    void SetUp() override {
        // Two rows for fire (type 0) and one for police (type 1). The number of rows per kind
        // matters to the case-number test, which picks a row by remainder.
        Load(R"([{"ID":"Firefight_1","CasesType":"K","Origin":"o1","Result":"r1","PoliceType":0},
                 {"ID":"Firefight_2","CasesType":"A","Origin":"o2","Result":"r2","PoliceType":0},
                 {"ID":"Police_1","CasesType":"P","Origin":"p1","Result":"q1","PoliceType":1}])");
    }
    // The slots hold plain pointers to this fixture's members and must be emptied before those are
    // destroyed.
    void TearDown() override { GameEntry::Clear(); }
    RecordReport_S Case(int key, int type) { return RecordReport::GetRecordReport_S(key, type); }
    int EventCount() { return save_.GetInt("EventCount", 0); }

    // Declaration order matters: save_ is built on the address of store_, and data_ refers to
    // assets_. Members are destroyed in reverse, so each user goes before what it uses.
    std::unique_ptr<testsupport::TempDir> dir_;
    engine::prefs::MemoryStore store_;
    GameDataManager save_{&store_};
    std::unique_ptr<engine::assets::AssetStore> assets_;
    std::unique_ptr<DataManager> data_;
};

TEST_F(RecordReportTest, CasesAreNumberedPerKindAndTheOldestOpenOneIsPricedFirst) {
    RecordReport::AddRecord(1);
    RecordReport::AddRecord(1);
    RecordReport::AddRecord(0);
    store_.Flush();  // the set reaches the store at its flush
    // Keys run separately for each kind, so police has 1 and 2 while fire starts again at 1. A
    // price of -1 marks a case as still open.
    EXPECT_EQ(save_.GetString("RecordReport"),
              R"({"records":[{"key":1,"price":-1,"policeType":1,"isComplete":false,"exist":true},)"
              R"({"key":2,"price":-1,"policeType":1,"isComplete":false,"exist":true},)"
              R"({"key":1,"price":-1,"policeType":0,"isComplete":false,"exist":true}]})");
    // The counters hold the next number to give out, not the number of cases: two police cases
    // leave 3, one fire case leaves 2.
    EXPECT_EQ(save_.GetInt("ReportPolice"), 3);
    EXPECT_EQ(save_.GetInt("ReportFire"), 2);

    // Whichever wagon comes back first values case 1.
    RecordReport::UpdateRecord(1, 80);
    EXPECT_EQ(Case(1, 1).price, 80);
    EXPECT_EQ(Case(2, 1).price, -1);
    // Case 1 already has its price, so this value passes on to case 2 instead of overwriting 80.
    RecordReport::UpdateRecord(1, 50);
    EXPECT_EQ(Case(2, 1).price, 50);
    // No open case left: nothing changes.
    RecordReport::UpdateRecord(1, 999);
    EXPECT_EQ(RecordReport::GetPolcieRecords().size(), 2u);
    EXPECT_EQ(Case(1, 1).price, 80);
    EXPECT_EQ(Case(1, 0).price, -1);
    // Three cases were added and two priced; the update with 999 found no open case and is not
    // counted.
    EXPECT_EQ(RecordReport::OpenedCount(), 3);
    EXPECT_EQ(RecordReport::PricedCount(), 2);
}

TEST_F(RecordReportTest, AFullKindDropsItsOldestClaimedCaseOrTheNewCase) {
    for (int i = 0; i < RecordReport::maxCount; ++i) RecordReport::AddRecord(0);
    // Capacity is kept per kind: the police case still fits while fire is full.
    RecordReport::AddRecord(1);
    // Full, nothing claimed: the new fire case is dropped silently.
    RecordReport::AddRecord(0);
    EXPECT_EQ(RecordReport::GetFireRecords().size(), 100u);
    EXPECT_EQ(RecordReport::GetFireRecords().back().key, 100);

    // Passing an entry to this overload claims it, although the test never sets isComplete. Two
    // are claimed so that the next addition has to choose the older one, case 7, and leave case 9.
    for (int key : {7, 9}) {
        RecordReport_S c = Case(key, 0);
        c.price = 10;
        ASSERT_TRUE(RecordReport::UpdateRecord(c));
    }
    RecordReport::AddRecord(0);
    const auto fire = RecordReport::GetFireRecords();
    ASSERT_EQ(fire.size(), 100u);
    EXPECT_EQ(fire.back().key, 101);  // the dropped case used no number
    // Looking up a key that is gone logs an error and returns an entry with exist false, so the
    // capture has to be in place before the lookup.
    engine::log::Capture log;
    EXPECT_FALSE(Case(7, 0).exist);
    EXPECT_TRUE(log.Has(Level::Error,
                        "RecordReport=> GetRecordReport_S key:7,policeType:0 获取数据发生错误"));
    EXPECT_TRUE(Case(9, 0).exist);
    EXPECT_EQ(RecordReport::GetPolcieRecords().size(), 1u);
}

TEST_F(RecordReportTest, OnlyClaimsThatPayCountTowardsTheEventCount) {
    // Four cases but three prices, so case 4 stays open. Claiming the whole list pays 50 + 80 +
    // 120 and nothing for case 4, and raises the event count by 3.
    for (int i = 0; i < 4; ++i) RecordReport::AddRecord(1);
    for (int price : {50, 80, 120}) RecordReport::UpdateRecord(1, price);
    double sum = 0;
    for (const RecordReport_S& c : RecordReport::Sorted(1)) sum += RecordReport::Claim(c);
    EXPECT_EQ(sum, 250);
    EXPECT_EQ(EventCount(), 3);

    struct Row {
        const char* name;
        RecordReport_S entry;
    };
    RecordReport_S open = Case(4, 1);
    RecordReport_S claimed = Case(1, 1);
    RecordReport_S unknown;  // priced, but the set does not hold it
    unknown.key = 77;
    unknown.policeType = 1;
    unknown.price = 500;
    unknown.exist = true;
    // Each entry fails for a different reason: no price yet, already claimed, or not in the set. A
    // refused claim returns 0 and leaves the event count alone.
    for (const Row& row : {Row{"open", open}, Row{"claimed", claimed}, Row{"unknown", unknown}}) {
        engine::log::Capture log;
        EXPECT_EQ(RecordReport::Claim(row.entry), 0.0) << row.name;
        EXPECT_EQ(EventCount(), 3) << row.name;
    }
    engine::log::Capture log;
    RecordReport::Claim(unknown);
    EXPECT_TRUE(log.Has(
        Level::Error,
        "RecordReport：UpdateRecord <color=red>发生错误</color>,PoliceType:1 ,IsComplete阶段"));
}

TEST_F(RecordReportTest, ThePanelOrderPutsOpenCasesFirstThenReadyThenClaimedNewestFirst) {
    for (int i = 0; i < 6; ++i) RecordReport::AddRecord(0);
    RecordReport::UpdateRecord(0, 10);  // 1
    RecordReport::UpdateRecord(0, 10);  // 2
    RecordReport::UpdateRecord(0, 10);  // 3
    RecordReport::Claim(Case(1, 0));
    RecordReport::Claim(Case(2, 0));
    std::vector<int> keys;
    for (const RecordReport_S& c : RecordReport::Sorted(0)) keys.push_back(c.key);
    // Cases 4 to 6 are open, 3 is priced and 1 and 2 are claimed. Sorting by ascending GetOrder
    // gives -6, -5, -4, 99997, 199998, 199999: the offset separates the groups and the negated key
    // puts the newest first within each.
    EXPECT_EQ(keys, (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Case(6, 0).GetOrder(), -6);
    EXPECT_EQ(Case(3, 0).GetOrder(), 100000 - 3);
    EXPECT_EQ(Case(2, 0).GetOrder(), 200000 - 2);
}

TEST_F(RecordReportTest, CaseNumbersCarryTheYearTheFireCodeAndSixDigits) {
    RecordReport_S fire;
    fire.key = 12;
    fire.policeType = 0;
    RecordReport_S police = fire;
    police.policeType = 1;
    // 12 mod 2 fire rows is row 0 ("K"); 13 is row 1 ("A").
    EXPECT_EQ(RecordReport::CaseNumber(fire, 2024), "NO.2024-K-000012");
    fire.key = 13;
    EXPECT_EQ(RecordReport::CaseNumber(fire, 2024), "NO.2024-A-000013");
    // The same key 12 gives no letter for a police case, only the year and the padded number.
    EXPECT_EQ(RecordReport::CaseNumber(police, 2024), "NO.2024-000012");
}

TEST_F(RecordReportTest, AKindWithoutReportRowsOpensNoCaseAndWarns) {
    // Replaces the table from SetUp with one that has only a fire row, leaving police without any.
    Load(R"([{"ID":"Firefight_1","CasesType":"K","Origin":"o1","Result":"r1","PoliceType":0}])");
    engine::log::Capture log;
    RecordReport::AddRecord(1);
    EXPECT_TRUE(log.Contains(Level::Warning, "RecordReport：AddRecord 没有报告配置"));
    EXPECT_TRUE(RecordReport::GetPolcieRecords().empty());
    // The default of 1 is what an unused counter reads as, so getting 1 means the refused case did
    // not advance it.
    EXPECT_EQ(save_.GetInt("ReportPolice", 1), 1);  // no number used up
    EXPECT_EQ(RecordReport::OpenedCount(), 0);
    RecordReport::AddRecord(0);
    EXPECT_EQ(RecordReport::GetFireRecords().size(), 1u);
}

}  // namespace

// Adding one to the largest int would overflow, which is undefined behaviour in C++, so both the
// case counters and the event count have to stop there.
TEST_F(RecordReportTest, CountersAtTheTopOfTheirRangeStayThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // The next case number of each kind.
    for (const char* counter : {"ReportFire", "ReportPolice"}) {
        SCOPED_TRACE(counter);
        save_.SetInt(counter, kTop);
        const int kind = std::string(counter) == "ReportPolice" ? 1 : 0;
        EXPECT_EQ(RecordReport::GetKey(kind), kTop);
        EXPECT_EQ(save_.GetInt(counter, 1), kTop);
        // At the top the same number is handed out again, so keys are no longer unique there.
        EXPECT_EQ(RecordReport::GetKey(kind), kTop);
    }
    // The incidents counted by a paying claim.
    save_.SetInt("EventCount", kTop);
    // The fire counter is still at its top from the loop above, and a case must nevertheless open,
    // take a price and pay its 40 while the event count stands still.
    RecordReport::AddRecord(0);
    RecordReport::UpdateRecord(0, 40);
    double paid = 0;
    for (const RecordReport_S& c : RecordReport::Sorted(0)) paid += RecordReport::Claim(c);
    EXPECT_EQ(paid, 40);
    EXPECT_EQ(EventCount(), kTop);
}
