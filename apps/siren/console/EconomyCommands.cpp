// equipment / building / income / staff / research: the economy as the building panel, the
// research panel and the staff tab drive it. A player action applies the panel's tests first;
// what the panel would refuse answers done:false with its reason and whatever it showed (a tip,
// a panel, log lines); what no button could ask for is an error.
#include <algorithm>
#include <string>

#include "apps/siren/console/ActionAnswer.h"
#include "apps/siren/console/Command.h"
#include "engine/log/Log.h"
#include "game/actions/BuildingActions.h"
#include "game/actions/EquipmentActions.h"
#include "game/actions/ResearchActions.h"
#include "game/actions/StaffActions.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/economy/ResearchManager.h"
#include "game/economy/StaffManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/EventManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/station/RoomGate.h"
#include "game/ui/Refusals.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::BuildingData;
using game::EquipmentData;
using game::GameEntry;

// A key in quotes, for error texts.
std::string Quoted(const std::string& text) {
    // The text goes in unchanged, without escaping, so the result suits a message to be read and
    // not JSON to be parsed.
    std::string q = "\"";
    q += text;
    q += '"';
    return q;
}

// A row by its config key ("火警车库_1") or, for convenience, its identifier
// ("FireGarageSpot_1").
template <class Row, class Id, class Table>
const Row& RowArg(const Json& request, Table& table, const char* what) {
    // The config key is tried first. Only when that misses is the text read as an identifier and
    // turned into its key for a second lookup: "FireGarageSpot_1" finds no row by itself, becomes
    // an enum value, and EnumKey gives the key the table knows. A text that matches neither way is
    // a command error, not a refused action.
    const std::string& id = RequireString(request, "id");
    const Row* row = table.FindQuiet(id);
    if (!row)
        if (auto value = game::EnumFromName<Id>(id)) row = table.FindQuiet(game::EnumKey(*value));
    if (!row) throw CommandError(std::string("unknown ") + what + " " + Quoted(id));
    return *row;
}

const EquipmentData& EquipmentArg(const Json& request) {
    return RowArg<EquipmentData, game::EquipmentID>(request, GameEntry::Data()->EquipmentTable(),
                                                    "equipment");
}
const BuildingData& BuildingArg(const Json& request) {
    return RowArg<BuildingData, game::BuildingID>(request, GameEntry::Data()->BuildingTable(),
                                                  "building");
}

// Accepts only JSON integers, so 3 passes while 3.5 and "3" are errors. Both bounds are inclusive,
// and callers must choose them within the range of int because the result is cast to it.
int RequireInt(const Json& request, const char* name, long long min, long long max) {
    const Json& v = Require(request, name);
    if (!v.is_number_integer())
        throw CommandError(std::string("\"") + name + "\" must be a whole number");
    // Read at 64 bits and compared before it is narrowed: 3000000000 is refused by the range test,
    // where an int would already have lost the value.
    long long n = v.get<long long>();
    if (n < min || n > max)
        throw CommandError(std::string("\"") + name + "\" must be between " + std::to_string(min) +
                           " and " + std::to_string(max));
    return static_cast<int>(n);
}

Json EquipmentInfo(const EquipmentData& e) {
    // A quiet lookup that may find nothing; "building" is then null while the other fields are
    // still answered.
    const BuildingData* room = GameEntry::Data()->BuildingTable().FindQuiet(e.BuidingID);
    return {
        {"level", e.CurLevel()},
        {"maxLevel", e.MaxLevel()},
        {"unlocked", e.IsUnlock()},
        {"unlockRank", e.UnlockRank},
        {"rankOk", e.IsUnlockRank()},
        {"employed", e.IsEmployed()},
        {"costType", e.CostType},
        {"upgradePrice", e.GetUpgradePrice()},
        {"unlockPrice", e.GetUnlockPrice()},
        {"income", e.GetIncome()},
        {"nextIncome", e.GetNextIncome()},
        {"carMoney", e.GetCarMoney()},
        {"reduceTime", e.GetReduceTime()},
        {"building", room ? Json(room->ID) : Json(nullptr)},
    };
}

// The order of the tests decides the answer. "info" returns before the tutorial gate, so equipment
// in a held-back room can still be read, and an unknown op is an error before the gate, so a
// typing mistake is never reported as a tutorial refusal.
Json Equipment(const Json& request, Context& context) {
    const EquipmentData& e = EquipmentArg(request);
    const std::string& op = RequireString(request, "op");
    if (op == "info") return EquipmentInfo(e);
    if (op != "unlock" && op != "upgrade")
        throw CommandError("\"op\" must be unlock, upgrade or info");
    // The tap that opens the building panel ignores the rooms the tutorial has not opened yet.
    if (game::actions::RoomHeldBack(e.BuidingID)) return ActionAnswer(context).Refused("tutorial");
    ActionAnswer answer(context);
    // By now op can only be "unlock" or "upgrade", which is why a two-way choice is enough.
    const game::actions::Result r = op == "unlock" ? game::actions::UnlockEquipment(e).Execute()
                                                   : game::actions::UpgradeEquipment(e).Execute();
    Json out = answer.Of(r);
    // Depends on the check having passed, not on r.done as the room upgrade below does. The level
    // is read after Execute, so it shows what the action left behind.
    if (r.check.Ok()) out["level"] = e.CurLevel();
    return out;
}

Json BuildingInfo(const BuildingData& b) {
    return {
        {"rank", b.CurLevel()},
        {"unlocked", b.IsUnlock()},
        {"employees", b.EmployeeCount()},
        {"maxEmployees", b.GetMaxEmployeeCount()},
        {"rate", b.GetRate()},
        {"salary", game::InComeManager::GetSalary(b)},
        {"income", game::InComeManager::GetIncome(b)},
        {"carMoney", b.GetCarMoney()},
        {"interactionTime", game::InteractionManager::GetInteractionTime(b)},
        {"hireCooldown", b.isHireCD},
    };
}

// Follows the same order as Equipment: find the row, answer "info", refuse unknown ops, apply the
// tutorial gate, then act. Each op passes through one action object, and the extra fields are read
// from the row afterwards.
Json Building(const Json& request, Context& context) {
    const BuildingData& b = BuildingArg(request);
    const std::string& op = RequireString(request, "op");
    if (op == "info") return BuildingInfo(b);
    if (op != "hire" && op != "fire" && op != "upgrade" && op != "unlock")
        throw CommandError("\"op\" must be hire, fire, upgrade, unlock or info");
    // Building a room is not asked for through the room's own panel: no tutorial gate.
    if (op != "unlock" && game::actions::RoomHeldBack(b.ID))
        return ActionAnswer(context).Refused("tutorial");
    ActionAnswer answer(context);
    // Hiring and dismissing report the headcount even when refused, so the caller sees the current
    // number either way.
    if (op == "hire" || op == "fire") {
        const game::actions::Result r = op == "hire" ? game::actions::HireWorker(b).Execute()
                                                     : game::actions::DismissWorker(b).Execute();
        Json out = answer.Of(r);
        out["employees"] = b.EmployeeCount();
        return out;
    }
    if (op == "upgrade") {
        const game::actions::Result r = game::actions::RankUpRoom(b).Execute();
        Json out = answer.Of(r);
        // The rank is added only after a completed upgrade; an answer without it means that the
        // upgrade was not done.
        if (r.done) out["rank"] = b.CurLevel();
        return out;
    }
    // Only "unlock" can reach this line, because the op test above let five names through and the
    // other four have returned. A new op added to that test needs its own branch before here, or
    // it would build the room.
    return answer.Of(game::actions::BuildRoom(b).Execute());
}

// The totals come from InComeManager's own functions and are not summed from the rooms listed
// here. "rooms" is an object keyed by room ID and holds every building row.
Json Income(const Json&, Context&) {
    Json rooms = Json::object();
    for (const BuildingData& b : GameEntry::Data()->GetAllBuildingData())
        rooms[b.ID] = {{"income", game::InComeManager::GetIncome(b)},
                       {"salary", game::InComeManager::GetSalary(b)}};
    return {
        {"all", game::InComeManager::GetAllIncome()},
        {"salary", game::InComeManager::GetAllSalary()},
        {"really", game::InComeManager::GetReallyIncome()},
        {"boost", game::InComeManager::IsIncome()},
        {"rooms", rooms},
    };
}

// A value that exists only for an owned card.
Json Owned(const game::StaffData& card, float value) {
    // Null tells "not owned" apart from a real 0. The caller computes the value before this test
    // runs, so the getters passed in are called for cards at level 0 too.
    return card.CurLevel() > 0 ? Json(value) : Json(nullptr);
}

// Describes a card whether or not it is owned. "canUpgrade" asks the Query of the same action that
// "levelUp" executes, so the upgrade rules are not repeated here.
Json StaffInfo(const game::StaffData& card) {
    std::string room = card.WorkBuildingId();
    // At the top level there is no next step, so needPatch and price are null and their getters
    // are not called. Below it the two differ: a card at level 0 still tells how many fragments it
    // needs, but its price is null.
    const bool top = card.IsMaxLevel();
    return {
        {"level", card.CurLevel()},
        {"fragments", card.CurPatch()},
        {"cumulative", card.CumulativePatch()},
        {"type", card.StaffType},
        {"value", card.CurBuffValue()},
        {"building", room.empty() ? Json(nullptr) : Json(room)},
        {"rarity", card.Rarity},
        {"needPatch", top ? Json(nullptr) : Json(card.CurNeedPatch())},
        {"price", top || card.CurLevel() <= 0 ? Json(nullptr) : Json(card.CurPrice())},
        {"maxLevel", static_cast<int>(card.Patches.size())},
        {"full", card.IsFullPatch()},
        {"canUpgrade", game::actions::LevelUpStaff(card).Query().Ok()},
        {"buildings", card.BuildingIds},
        {"strength", Owned(card, card.CurStrength())},
        {"damage", Owned(card, card.CurDamage())},
        {"attackRate", Owned(card, card.CurAttackRate())},
        {"critDamage", Owned(card, card.CurCritDamage())},
        {"critChance", Owned(card, card.CurCritChance())},
    };
}

// The action's answer followed by the card as it is now.
Json WithInfo(Json answer, const Json& info) {
    // A field of info replaces one of the same name in the answer, so the info functions must not
    // use a name the action's answer needs, such as "done". The answer is taken by value, which
    // leaves the caller's object alone.
    for (const auto& [key, value] : info.items()) answer[key] = value;
    return answer;
}

// "list" comes first because it is the one op without a card; the others share the id lookup below
// it. The op name itself is judged last, so an unknown op without an id is reported as a missing
// id.
Json Staff(const Json& request, Context& context) {
    const std::string& op = RequireString(request, "op");
    if (op == "list") {
        // A stray id is refused and not ignored, so that nobody takes the full list for a filtered
        // one.
        if (HasArg(request, "id")) throw CommandError("\"op\":\"list\" takes no \"id\"");
        Json cards = Json::array();
        for (const game::StaffData& card : GameEntry::Data()->GetAllStaffData())
            cards.push_back(WithInfo({{"id", card.ID}}, StaffInfo(card)));
        return {{"cards", cards}};
    }
    const std::string& id = RequireString(request, "id");
    const game::StaffData* card = GameEntry::Data()->StaffTable().FindQuiet(id);
    if (!card) throw CommandError(std::string("unknown staff card ") + Quoted(id));
    if (op == "info") return StaffInfo(*card);
    if (op == "addPatch") {
        // A developer command: fragments as a chest would give them.
        card->AddPatch(RequireInt(request, "count", 1, 1000000));
        return StaffInfo(*card);
    }
    if (op == "assign") {
        // The room is not looked up in the building table here and goes to the action as written;
        // the identifier form that RowArg accepts is not translated.
        const std::string& room = RequireString(request, "building");
        // An empty room is the staff tab's unassign button. The tab lists only the owned cards
        // that may work in the room: anything else is invalid.
        ActionAnswer answer(context);
        const game::actions::Result r = room.empty()
                                            ? game::actions::UnassignStaff(*card).Execute()
                                            : game::actions::AssignStaff(*card, room).Execute();
        // Execute has a statement of its own above. C++ leaves the order of these two arguments
        // open, but both are built after the action, so the card shows its new state.
        return WithInfo(answer.Of(r), StaffInfo(*card));
    }
    if (op == "levelUp") {
        ActionAnswer answer(context);
        const game::actions::Result r = game::actions::LevelUpStaff(*card).Execute();
        return WithInfo(answer.Of(r), StaffInfo(*card));
    }
    throw CommandError("\"op\" must be list, info, levelUp, assign or addPatch");
}

// The order of the tests matters. An item in progress is "researching" whatever its other flags
// say, and one already unlocked is "researched" even if its condition does not hold. "locked"
// therefore means an unmet condition on an item neither running nor unlocked.
const char* ResearchState(const game::ResearchItemData& item) {
    if (GameEntry::Research()->IsResearching(item)) return "researching";
    if (item.IsUnlocked()) return "researched";
    if (!item.IsConditionMet()) return "locked";
    return "ready";
}

// The prerequisite, null when it holds whatever happens (none, or a target of 0).
Json Prerequisite(const game::ResearchItemData& item) {
    const game::ConditionData* c = item.CurCondition();
    // A target of 2 that is not reached yet gives target 2 with met false; a target of 0 gives
    // null, just as no condition does.
    if (!c || c->Target <= 0) return nullptr;
    return {{"id", c->ID}, {"target", c->Target}, {"met", item.IsConditionMet()}};
}

Json ResearchInfo(const game::ResearchItemData& item) {
    // Remaining time and diamond cost mean something only while the item is being researched, so
    // both are null otherwise. A remaining time below zero is shown as 0.
    const bool running = GameEntry::Research()->IsResearching(item);
    return {
        {"level", item.Level()},
        {"value", item.GetValue()},
        {"state", ResearchState(item)},
        {"remaining", running ? Json(std::max(0, item.RemainingTime())) : Json(nullptr)},
        {"duration", item.Duration},
        {"price", game::ResearchManager::StartPrice(item)},
        {"diamondCost", running ? Json(game::ResearchManager::FinishCost(item)) : Json(nullptr)},
        {"prerequisite", Prerequisite(item)},
    };
}

// The groups keep the order of the research list. "researched" counts the unlocked items among
// "total", so it cannot exceed it, and a group without items answers 0 of 0.
Json ResearchGroups() {
    Json groups = Json::array();
    for (const game::ResearchUIData* g : game::ResearchManager::GroupsInListOrder()) {
        int researched = 0, total = 0;
        for (const game::ResearchItemData* item : game::ResearchManager::ItemsOf(*g)) {
            ++total;
            if (item->IsUnlocked()) ++researched;
        }
        groups.push_back({{"room", g->ID},
                          {"built", game::ResearchManager::IsGroupBuilt(*g)},
                          {"researched", researched},
                          {"total", total},
                          {"badge", game::ResearchManager::GroupBadge(*g)}});
    }
    return {{"groups", groups}};
}

// "slot" and "groups" concern the research as a whole and are answered before the id is required;
// the remaining ops work on one item.
Json Research(const Json& request, Context& context) {
    const std::string& op = RequireString(request, "op");
    if (op == "slot" || op == "groups") {
        if (HasArg(request, "id")) throw CommandError("\"op\":\"" + op + "\" takes no \"id\"");
        if (op == "groups") return ResearchGroups();
        // With no item both fields are null. A remaining of 0 is different: an item is there and
        // its time has run out.
        const game::ResearchItemData* item = GameEntry::Research()->GetShortestItem();
        return {{"item", item ? Json(item->ID) : Json(nullptr)},
                {"remaining", item ? Json(std::max(0, item->RemainingTime())) : Json(nullptr)}};
    }
    const std::string& id = RequireString(request, "id");
    const game::ResearchItemData* item = GameEntry::Data()->ResearchItemTable().FindQuiet(id);
    if (!item) throw CommandError(std::string("unknown research item ") + Quoted(id));
    if (op == "info") return ResearchInfo(*item);
    if (op == "setLevel") {
        // A developer command: the stored level, as finished research leaves it.
        item->SetLevel(RequireInt(request, "level", 0, 1000));
        // Sent after SetLevel, so a listener that reads the item while handling the event finds
        // the new level. This path uses no action, so the refresh has to be asked for here.
        GameEntry::Event()->Send(game::EventID::RefreshResearchItemUI, {game::EventArg(item->ID)});
        return ResearchInfo(*item);
    }
    if (op == "start" || op == "finish") {
        ActionAnswer answer(context);
        // The condition above admits only "start" and "finish", so whatever is not "start" is the
        // finish. The item's info is read after the action has run.
        const game::actions::Result r = op == "start"
                                            ? game::actions::StartResearch(*item).Execute()
                                            : game::actions::FinishResearch(*item).Execute();
        return WithInfo(answer.Of(r), ResearchInfo(*item));
    }
    throw CommandError("\"op\" must be info, start, finish, slot, groups or setLevel");
}

}  // namespace

void RegisterEconomyCommands(CommandTable& table) {
    table["equipment"] = Equipment;
    table["building"] = Building;
    table["income"] = Income;
    table["staff"] = Staff;
    table["research"] = Research;
}

}  // namespace siren::console
