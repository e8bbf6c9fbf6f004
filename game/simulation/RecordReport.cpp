/*
 * Keeps the incident cases by loading the whole set, changing the copy and saving it back; a
 * change that is not followed by SaveRecord() is lost. A case passes through AddRecord(), the
 * pricing UpdateRecord() and Claim(), and is found again by kind and number. Pricing takes the
 * lowest open number, so cases are priced in the order they were opened. The report row is not
 * stored but derived from the case number.
 */
#include "game/simulation/RecordReport.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/json/ObjectText.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/PoliceReportData.h"
#include "game/simulation/RecordStore.h"

namespace game {
namespace {

// Counted in memory only, for successful openings and pricings; they start at 0 with the process
// and go back to 0 in ResetCounts().
int opened = 0;
int priced = 0;

// Kind 1 has its own counter; every other value uses the fire counter.
FixedKey<SaveKind::Int> KeyCounter(int policeType) {
    return policeType == 1 ? UserData::ReportPolice : UserData::ReportFire;
}

// A stored counter at the top of its range stays there: the next number would overflow.
int SaturatingIncrement(int n) {
    return n == std::numeric_limits<int>::max() ? n : n + 1;
}

int CountKind(const RecordReport& set, int policeType) {
    return static_cast<int>(
        std::count_if(set.records.begin(), set.records.end(),
                      [&](const RecordReport_S& r) { return r.policeType == policeType; }));
}

std::vector<const PoliceReportData*> Rows(int policeType) {
    DataManager* data = GameEntry::Data();
    if (!data) return {};
    return data->GetPoliceReportDatasByPoliceType(policeType);
}

}  // namespace

// Lower sorts first. Negating the key puts newer cases ahead, and being priced and being claimed
// each add 100000: open case 12 gives -12, priced case 9 gives 99991, priced and claimed case 5
// gives 199995. The groups stay apart while the numbers in a set lie less than 100000 apart.
int RecordReport_S::GetOrder() const {
    int order = -key;
    if (isComplete) order += 100000;
    if (price != -1) order += 100000;
    return order;
}

RecordReport RecordReport::Instance() {
    return LoadRecordReport();
}

void RecordReport::SaveRecord(const RecordReport& record) {
    SaveRecordReport(record);
}

// Acts only on a full kind and saves the set itself. Unclaimed cases are never dropped, so the
// kind can still be full afterwards.
void RecordReport::RemoveRecord(RecordReport& set, int policeType) {
    if (CountKind(set, policeType) < maxCount) return;
    auto oldest = set.records.end();
    for (auto it = set.records.begin(); it != set.records.end(); ++it)
        if (it->policeType == policeType && it->isComplete &&
            (oldest == set.records.end() || it->key < oldest->key))
            oldest = it;
    if (oldest == set.records.end()) return;
    set.records.erase(oldest);
    SaveRecord(set);
}

void RecordReport::AddRecord(int policeType) {
    if (Rows(policeType).empty()) {
        engine::log::Warning(fmt::format(
            "RecordReport：AddRecord 没有报告配置，不添加报告 policeType:{0}", policeType));
        return;
    }
    RecordReport set = Instance();
    RemoveRecord(set, policeType);
    // With 100 unclaimed cases nothing could be dropped and no case is opened. Checking before
    // GetKey() keeps a number from being used up for nothing.
    if (CountKind(set, policeType) >= maxCount) return;
    RecordReport_S entry;
    entry.key = GetKey(policeType);
    entry.policeType = policeType;
    entry.exist = true;
    // Can hit once the counter stands at the top of its range, since GetKey() then answers the
    // same number each time.
    if (std::find(set.records.begin(), set.records.end(), entry) != set.records.end()) {
        engine::log::Error(fmt::format(
            "RecordReport：AddRecord <color=red>发生错误</color>，重复添加数据key:{0}", entry.key));
        return;
    }
    set.records.push_back(entry);
    SaveRecord(set);
    ++opened;
}

// A price of -1 means open, so it must not be passed as a real price. With no open case of the
// kind nothing is saved or counted.
void RecordReport::UpdateRecord(int policeType, int price) {
    RecordReport set = Instance();
    RecordReport_S* oldest = nullptr;
    for (auto& r : set.records)
        if (r.policeType == policeType && r.price == -1 && !r.isComplete &&
            (!oldest || r.key < oldest->key))
            oldest = &r;
    if (!oldest) return;
    oldest->price = price;
    SaveRecord(set);
    ++priced;
}

bool RecordReport::UpdateRecord(const RecordReport_S& record) {
    RecordReport set = Instance();
    // Matches by kind and number only; the other fields of the caller's copy play no part.
    auto it = std::find(set.records.begin(), set.records.end(), record);
    if (it == set.records.end()) {
        engine::log::Error(fmt::format(
            "RecordReport：UpdateRecord <color=red>发生错误</color>,PoliceType:{0} ,IsComplete阶段",
            record.policeType));
        return false;
    }
    it->isComplete = true;
    SaveRecord(set);
    return true;
}

// Answers the amount and raises EventCount; no balance is changed here, so the caller has to
// credit the result.
double RecordReport::Claim(const RecordReport_S& record) {
    if (record.isComplete || record.price == -1) return 0.0;
    // Only a claim that the set accepted is paid and counted.
    if (!UpdateRecord(record)) return 0.0;
    if (GameDataManager* save = GameEntry::GameData())
        UserData::EventCount.Set(*save, SaturatingIncrement(UserData::EventCount.Get(*save)));
    return record.price;
}

// Each call uses up a number, so call it only to open a case. Without a save it answers 1 and
// stores nothing.
int RecordReport::GetKey(int policeType) {
    GameDataManager* save = GameEntry::GameData();
    if (!save) return 1;
    const int key = KeyCounter(policeType).Get(*save);
    KeyCounter(policeType).Set(*save, SaturatingIncrement(key));
    return key;
}

std::vector<RecordReport_S> RecordReport::GetRecords(int policeType) {
    std::vector<RecordReport_S> out;
    // Binding the member directly keeps the temporary set alive for the whole loop.
    for (const auto& r : Instance().records)
        if (r.policeType == policeType) out.push_back(r);
    return out;
}

std::vector<RecordReport_S> RecordReport::GetPolcieRecords() {
    return GetRecords(1);
}
std::vector<RecordReport_S> RecordReport::GetFireRecords() {
    return GetRecords(0);
}

RecordReport_S RecordReport::GetRecordReport_S(int key, int policeType) {
    for (const auto& r : Instance().records)
        if (r.key == key && r.policeType == policeType) return r;
    engine::log::Error(
        fmt::format("RecordReport=> GetRecordReport_S key:{0},policeType:{1} 获取数据发生错误", key,
                    policeType));
    // Echoes the kind and number asked for; exist is what tells callers that the look-up failed.
    RecordReport_S none;
    none.key = key;
    none.policeType = policeType;
    none.exist = false;
    return none;
}

std::vector<RecordReport_S> RecordReport::Sorted(int policeType) {
    std::vector<RecordReport_S> out = GetRecords(policeType);
    std::stable_sort(out.begin(), out.end(), [](const RecordReport_S& a, const RecordReport_S& b) {
        return a.GetOrder() < b.GetOrder();
    });
    return out;
}

const PoliceReportData* RecordReport::GetRow(const RecordReport_S& record) {
    const std::vector<const PoliceReportData*> rows = Rows(record.policeType);
    if (rows.empty()) return nullptr;
    const int n = static_cast<int>(rows.size());
    // The double modulo keeps the index in range for negative numbers too: with 3 rows, key 7
    // gives row 1 and key -1 gives row 2. Adding, removing or reordering rows changes the text of
    // cases already stored.
    return rows[static_cast<std::size_t>(((record.key % n) + n) % n)];
}

std::string RecordReport::CaseNumber(const RecordReport_S& record, int year) {
    if (record.policeType == 1) return fmt::format("NO.{0}-{1:06d}", year, record.key);
    const PoliceReportData* row = GetRow(record);
    // Without a row the middle part is empty, as in "NO.2024--000012". Six digits is a minimum
    // width; longer numbers print in full.
    return fmt::format("NO.{0}-{1}-{2:06d}", year, row ? row->CasesType : std::string(),
                       record.key);
}

int RecordReport::OpenedCount() {
    return opened;
}
int RecordReport::PricedCount() {
    return priced;
}
void RecordReport::ResetCounts() {
    opened = priced = 0;
}

std::string RecordReport::ToText() const {
    return engine::json::ToText(*this);
}

bool RecordReport::FromText(std::string_view text) {
    // Parsed into a separate set, so a failed read leaves this one untouched.
    RecordReport read;
    if (!engine::json::FromText(text, read)) return false;
    *this = std::move(read);
    return true;
}

}  // namespace game
