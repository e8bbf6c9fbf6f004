#pragma once
// Incident reports: one numbered case per mission, opened when the vehicle leaves, priced when
// its crew gets off at home, paid when the player claims it. The set is stored whole under
// "RecordReport" (kept in memory between flushes, see RecordStore.h); each kind keeps at most
// maxCount cases, and its next case number under "ReportPolice" / "ReportFire".
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/FieldVisitor.h"
#include "game/core/UserData.h"

namespace game {

struct PoliceReportData;

struct RecordReport_S {
    int key = 0;
    int price = -1;
    // 1 police, 0 fire.
    int policeType = 0;
    bool isComplete = false;
    // False for the entry a failed look-up answers.
    bool exist = false;

    void Fields(engine::json::FieldVisitor& v) {
        v("key", key);
        v("price", price);
        v("policeType", policeType);
        v("isComplete", isComplete);
        v("exist", exist);
    }
    // Two entries are the same case when kind and number agree.
    friend bool operator==(const RecordReport_S& a, const RecordReport_S& b) {
        return a.key == b.key && a.policeType == b.policeType;
    }
    // Panel order, ascending: open cases, then priced, then claimed; newest first in each.
    int GetOrder() const;
    bool IsOpen() const { return price == -1; }
    bool CanClaim() const { return !isComplete && price != -1; }
};

class RecordReport {
  public:
    static constexpr int maxCount = 100;
    static constexpr ObjectKey kStoreKey = UserData::RecordReport;

    std::vector<RecordReport_S> records;
    void Fields(engine::json::FieldVisitor& v) { v("records", records); }

    // The stored set (empty when missing or unreadable) and writing it back.
    static RecordReport Instance();
    static void SaveRecord(const RecordReport& record);

    // A vehicle of that kind left on a mission: opens the next case. A kind that has no report
    // rows opens none (its case text could not be chosen) and logs a warning.
    static void AddRecord(int policeType);
    // A vehicle of that kind came back: the oldest open case gets its price.
    static void UpdateRecord(int policeType, int price);
    // Marks the case claimed; false (with an error line) when the set does not hold it.
    static bool UpdateRecord(const RecordReport_S& record);
    // Pays a case that is ready: "EventCount" + 1 and marks it claimed. Answers the amount, 0 for
    // an open, claimed or unknown case (which counts nothing).
    static double Claim(const RecordReport_S& record);
    // The next case number of that kind; stores it plus one.
    static int GetKey(int policeType);
    static std::vector<RecordReport_S> GetPolcieRecords();
    static std::vector<RecordReport_S> GetFireRecords();
    static std::vector<RecordReport_S> GetRecords(int policeType);
    static RecordReport_S GetRecordReport_S(int key, int policeType);
    // The entries of a kind sorted for the panel.
    static std::vector<RecordReport_S> Sorted(int policeType);

    // The report row of a case (number mod rows of its kind), or null when the kind has none.
    static const PoliceReportData* GetRow(const RecordReport_S& record);
    // "NO.2024-000012" (police) or "NO.2024-A-000012" (fire, with the row's case code).
    static std::string CaseNumber(const RecordReport_S& record, int year);

    // Figures since start-up (for the console's run summary).
    static int OpenedCount();
    static int PricedCount();
    static void ResetCounts();

    std::string ToText() const;
    bool FromText(std::string_view text);

  private:
    // Makes room in a full kind by dropping its oldest claimed case.
    static void RemoveRecord(RecordReport& set, int policeType);
};

}  // namespace game
