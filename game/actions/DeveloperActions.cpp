/*
 * Applies the values typed into the developer panel and levels up all research at once. A typed
 * text passes through ParseDecimal or ParseWhole twice: Query parses it to judge it, and Execute
 * parses it again to use it, which is why Execute ignores the parsers' return values. Both parsers
 * write their output only on success. Changes go to DataManager, the scene clock or the save, and
 * refresh events follow the changes they announce.
 */
#include "game/actions/DeveloperActions.h"

#include <locale.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchManager.h"
#include "game/framework/EventManager.h"

namespace game::actions {
namespace {

// The text without the spaces around it.
std::string Trimmed(const std::string& text) {
    // Text made only of spaces and tabs gives an empty string, which both parsers turn down.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void SendRefresh(EventID id) {
    if (EventManager* bus = GameEntry::Event()) bus->Send(id);
}

std::string TaskKey(long long n) {
    return "task_" + std::to_string(n);
}

}  // namespace

bool ParseDecimal(const std::string& text, double& out) {
    const std::string t = Trimmed(text);
    if (t.empty()) return false;
    // Only digits, one point, a sign and an exponent: strtod would also take "nan", "inf" and
    // hexadecimal forms.
    if (t.find_first_not_of("0123456789.+-eE") != std::string::npos) return false;
    // Created on the first call and kept for the life of the program. With it the decimal point is
    // a point whatever locale the process runs in, so "1.5" reads the same everywhere.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* end = nullptr;
    errno = 0;
    const double v = strtod_l(t.c_str(), &end, c);
    // The character filter still lets through texts such as "1.5.2", where parsing stops after
    // "1.5"; comparing `end` with the end of the text catches these. A value too large for a
    // double, such as "1e400", sets errno to ERANGE, so errno has to be cleared before the call.
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseWhole(const std::string& text, long long& out) {
    const std::string t = Trimmed(text);
    if (t.empty() || t.find_first_not_of("0123456789+-") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    // "3-4" passes the filter but stops after "3", so `end` falls short and it is rejected. A
    // number beyond the range of long long is caught by ERANGE and not taken as the nearest limit.
    if (end != t.c_str() + t.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

int SetDeveloperField::RankRows() {
    const DataManager* data = GameEntry::Data();
    if (!data) return 1;
    // The shortest table decides, so a rank up to this number has a row in all three. Sizes of 12,
    // 10 and 11 give 10; an empty table would give 0, which the return raises to 1 so that
    // ClampRank keeps a valid range.
    const std::size_t rows =
        std::min({data->GetAllMapData().size(), data->GetAllHeadquartersRankData().size(),
                  data->GetAllRankRequirmentData().size()});
    return std::max(1, static_cast<int>(rows));
}

int SetDeveloperField::ClampRank(long long typed) {
    // Clamped while still a long long, so a huge number cannot wrap in the cast to int. With 10
    // rows, 0 and -5 become 1, and 99 becomes 10.
    return static_cast<int>(std::clamp<long long>(typed, 1, RankRows()));
}

Check SetDeveloperField::Query() const {
    double decimal = 0;
    long long whole = 0;
    switch (field_) {
        case DeveloperField::Money:
            if (!ParseDecimal(text_, decimal)) return Check::Reject("not a number");
            if (decimal < 0) return Check::Reject("money cannot be negative");
            return Check::Allow();
        case DeveloperField::Speed:
            if (!ParseDecimal(text_, decimal)) return Check::Reject("not a number");
            if (decimal < 0 || decimal > kMaxSpeed)
                return Check::Reject("the speed runs from 0 to 10");
            return Check::Allow();
        case DeveloperField::Diamond:
            if (!ParseWhole(text_, whole)) return Check::Reject("not a whole number");
            if (whole < 0) return Check::Reject("diamonds cannot be negative");
            // ParseWhole accepts the whole range of long long, so the upper limit needs its own
            // test.
            if (whole > INT_MAX) return Check::Reject("too many diamonds");
            return Check::Allow();
        case DeveloperField::Rank:
            if (!ParseWhole(text_, whole)) return Check::Reject("not a whole number");
            // No range test here: Execute clamps whatever whole number was typed.
            return Check::Allow();
        case DeveloperField::Task:
            if (!ParseWhole(text_, whole)) return Check::Reject("not a whole number");
            // The key is built from the parsed number, not from the text, so "+007" looks up
            // "task_7".
            if (whole < 1 || !GameEntry::Data()->GetTaskData(TaskKey(whole)))
                return Check::Reject("no task " + Quoted(TaskKey(whole)));
            return Check::Allow();
    }
    return Check::Reject("unknown field");
}

Result SetDeveloperField::Execute() const {
    Result r{Query()};
    if (!r.check.Ok()) return r;
    DataManager& data = *GameEntry::Data();
    double decimal = 0;
    long long whole = 0;
    switch (field_) {
        case DeveloperField::Money:
            ParseDecimal(text_, decimal);
            data.SetMoney(decimal);
            SendRefresh(EventID::RefreshDataUI);
            break;
        case DeveloperField::Speed:
            ParseDecimal(text_, decimal);
            if (engine::Scene* scene = GameEntry::Scene()) scene->GetClock().SetTimeScale(decimal);
            break;
        case DeveloperField::Diamond:
            ParseWhole(text_, whole);
            // Spending the full balance first leaves only the new amount after the add: with 30
            // held and 50 typed, 30 are spent and 50 added.
            data.UseDiamond(data.Diamond());
            data.AddDiamond(static_cast<double>(whole));
            break;
        case DeveloperField::Rank: {
            ParseWhole(text_, whole);
            r.before = data.PrestigeLevel();
            data.SetPrestigeLevel(ClampRank(whole));
            // Read back after the clamp, so the result shows the rank that was applied, not the
            // one typed.
            r.after = data.PrestigeLevel();
            SendRefresh(EventID::RefreshDataUI);
            break;
        }
        case DeveloperField::Task: {
            ParseWhole(text_, whole);
            GameDataManager& save = *GameEntry::GameData();
            const TaskData& target = *data.GetTaskData(TaskKey(whole));
            // Clears the flags of all tasks before marking the earlier ones, so tasks from the
            // target on end up unset even if they were done before. For a typed 4, "task_1" to
            // "task_3" finish as true, and "task_4" and later as false.
            for (const TaskData& task : data.GetAllTaskData())
                if (UserData::TaskID.Get(save, task.ID)) UserData::TaskID.Set(save, task.ID, false);
            r.before = UserData::TaskStateID.Get(save);
            UserData::TaskStateID.Set(save, target.StateID);
            r.after = target.StateID;
            // Starts at 1 and stops before the target; numbers without a row in the table are
            // skipped, so no flag is saved for them.
            for (long long n = 1; n < whole; ++n)
                if (data.GetTaskData(TaskKey(n))) UserData::TaskID.Set(save, TaskKey(n), true);
            SendRefresh(EventID::RefreshDataUI);
            SendRefresh(EventID::RefreshTaskUI);
            break;
        }
    }
    r.done = true;
    return r;
}

Result LevelUpAllResearch::Execute() const {
    Result r{Query()};
    ResearchManager* slot = GameEntry::Research();
    for (const ResearchItemData& item : GameEntry::Data()->GetAllResearchItemData()) {
        // Asked before the level-up, so the answer describes the slot as it was and cannot be
        // affected by the new level.
        const bool inSlot = slot && slot->IsResearching(item);
        item.DoLevelUp();
        // Levelled while under research: it is done, so the slot must not hold it any more.
        if (inSlot) slot->RecycleItem(item);
    }
    SendRefresh(EventID::RefreshDataUI);
    r.done = true;
    return r;
}

}  // namespace game::actions
