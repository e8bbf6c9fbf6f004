// equipment / building / income / staff / research: the economy as the building panel, the
// research panel and the staff tab drive it. A player action applies the panel's tests first;
// what the panel would refuse answers done:false with its reason and whatever it showed (a tip,
// a panel, log lines); what no button could ask for is an error.
#include <algorithm>
#include <string>

#include "apps/siren/console/Command.h"
#include "game/framework/AsLocalization.h"
#include "engine/log/Log.h"
#include "game/boot/ConfigEnums.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/economy/InComeManager.h"
#include "game/framework/EventManager.h"
#include "game/progression/StaffManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::BuildingData;
using game::EquipmentData;
using game::GameEntry;

// A key in quotes, for error texts.
std::string Quoted(const std::string& text) {
    std::string q = "\"";
    q += text;
    q += '"';
    return q;
}

// A row by its config key ("火警车库_1") or, for convenience, its identifier
// ("FireGarageSpot_1").
template <class Row, class Id, class Table>
const Row& RowArg(const Json& request, Table& table, const char* what) {
    // The key is tried first. If it finds no row, the text is read as an identifier and turned
    // into its key for a second lookup: FireGarageSpot_1 becomes 火警车库_1. If both fail, the error
    // quotes the text as it was sent. The returned reference points at the table's row.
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

// Reads a whole number and checks it against both bounds, which are themselves allowed. 3.0 is
// refused because JSON parsing stores it as a floating-point value. The bounds must fit in an int,
// since the cast at the end relies on them.
int RequireInt(const Json& request, const char* name, long long min, long long max) {
    const Json& v = Require(request, name);
    if (!v.is_number_integer())
        throw CommandError(std::string("\"") + name + "\" must be a whole number");
    long long n = v.get<long long>();
    if (n < min || n > max)
        throw CommandError(std::string("\"") + name + "\" must be between " + std::to_string(min) +
                           " and " + std::to_string(max));
    return static_cast<int>(n);
}

// What an action showed: the tip and the log lines written while it ran.
class Outcome {
  public:
    // Notes the next log line number and the count of tips shown so far, so an Outcome must be
    // made before the action whose effects it reports.
    explicit Outcome(Context& context)
        : context_(context),
          firstLine_(engine::log::NextLineNumber()),
          tips_(game::TipsManager::Instance()->ShownCount()) {}

    // Compares the present state with the notes from the constructor. Fields with nothing to say
    // are left out, so a success without reason, panel, tip or log lines is just {"done":true}.
    Json Answer(bool done, const char* reason = nullptr, const char* panel = nullptr) const {
        Json out = Json::object();
        out["done"] = done;
        if (reason) out["reason"] = reason;
        if (panel) out["panel"] = panel;
        game::TipsManager& tips = *game::TipsManager::Instance();
        // The count is compared, not the key, so the same tip shown a second time is still
        // reported. If several were shown, only the last appears.
        if (tips.ShownCount() != tips_) {
            out["tip"] = game::UtilExtension::AsLocalization(tips.LastKey());
            out["tipKey"] = tips.LastKey();
        }
        Json lines = Json::array();
        for (const auto& e : context_.ring.Since(firstLine_, engine::log::Level::Info).lines)
            lines.push_back(e.text);
        if (!lines.empty()) out["log"] = lines;
        return out;
    }

  private:
    Context& context_;
    std::uint64_t firstLine_;
    std::uint64_t tips_;
};

// The tap that opens the building panel ignores the rooms the tutorial has not opened yet: the
// police rooms before "BeginPoliceGuide", the repair bay before "FixGuide" and "BeginFixGuide".
bool RoomClosed(const std::string& roomKey) {
    auto id = game::FindEnumByKey<game::BuildingID>(roomKey);
    // A key that names no known building does not count as closed, so the caller's own tests
    // decide.
    if (!id) return false;
    const game::GameDataManager& save = *GameEntry::GameData();
    auto value = static_cast<int>(*id);
    // The range test relies on the enum's order: a building placed between PoliceLounge and
    // PoliceGarage falls under the same tutorial flag.
    if (value >= static_cast<int>(game::BuildingID::PoliceLounge) &&
        value <= static_cast<int>(game::BuildingID::PoliceGarage))
        return !save.GetBool("BeginPoliceGuide");
    // Both flags must be set to open the bay; one alone keeps it closed.
    if (*id == game::BuildingID::RepairBay)
        return !save.GetBool("FixGuide") || !save.GetBool("BeginFixGuide");
    return false;
}

// The "Un" buttons of a price the player cannot pay: money goes to the lack-of-money handler,
// diamonds to the diamond bonus panel.
const char* ShowCannotPay(int costType) {
    // Does the button's effect and returns the panel name that goes into the answer. The money
    // branch calls the tips manager and reports a panel by name; the other opens its panel itself.
    if (costType == 1) {
        game::TipsManager::Instance()->ShowUnMoney();
        return "UIGovtSubsidies";
    }
    GameEntry::UI()->OpenUI("UIDiamondBonus");
    return "UIDiamondBonus";
}

Json EquipmentInfo(const EquipmentData& e) {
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

// Runs one equipment action. Requests that make no sense in the present state, such as unlocking
// twice, throw; requests the panel would turn down answer done:false with a reason. The state is
// read again after the action, so done tells what happened and not merely that the call was made.
Json Equipment(const Json& request, Context& context) {
    const EquipmentData& e = EquipmentArg(request);
    const std::string& op = RequireString(request, "op");
    // Answered before the tutorial test, so equipment in closed rooms can still be inspected.
    if (op == "info") return EquipmentInfo(e);
    // Nothing runs between making this Outcome and asking it, so the answer is just done and the
    // reason.
    if ((op == "unlock" || op == "upgrade") && RoomClosed(e.BuidingID))
        return Outcome(context).Answer(false, "tutorial");
    if (op == "unlock") {
        if (e.IsUnlock()) throw CommandError(Quoted(e.ID) + " is already unlocked");
        Outcome outcome(context);
        // The panel offers the buy button only when the rank allows it and the price is covered.
        if (!e.IsUnlockRank()) return outcome.Answer(false, "rank", ShowCannotPay(e.CostType));
        // ShowCannotPay is an argument, so it has run before Answer looks for tips and log lines,
        // and what it showed is included.
        if (!e.CanUnlock()) return outcome.Answer(false, "money", ShowCannotPay(e.CostType));
        e.DoUnlock();
        Json out = outcome.Answer(e.IsUnlock());
        out["level"] = e.CurLevel();
        return out;
    }
    if (op == "upgrade") {
        if (!e.IsUnlock()) throw CommandError(Quoted(e.ID) + " is not unlocked");
        Outcome outcome(context);
        if (e.IsMaxLevel()) return outcome.Answer(false, "maxLevel");
        if (!e.CanUpgrade()) return outcome.Answer(false, "money", ShowCannotPay(e.CostType));
        int before = e.CurLevel();
        e.DoUpgrade();
        // Level 3 before and 4 after gives true; an upgrade that left the level at 3 gives false.
        Json out = outcome.Answer(e.CurLevel() > before);
        out["level"] = e.CurLevel();
        return out;
    }
    throw CommandError("\"op\" must be unlock, upgrade or info");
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

void RequireWorkers(const BuildingData& b) {
    if (!b.NeedEmployee) throw CommandError(Quoted(b.ID) + " has no workers to hire or dismiss");
}

// Runs one room action in the same shape as Equipment: requests no button could make throw, then
// an Outcome is made, then the panel's tests run in order and the first that fails gives the
// reason.
Json Building(const Json& request, Context& context) {
    const BuildingData& b = BuildingArg(request);
    const std::string& op = RequireString(request, "op");
    if (op == "info") return BuildingInfo(b);
    if ((op == "hire" || op == "fire" || op == "upgrade") && RoomClosed(b.ID))
        return Outcome(context).Answer(false, "tutorial");
    if (op == "hire") {
        RequireWorkers(b);
        // When hiring is not possible, a room at its limit answers full and any other case answers
        // money: 3 of 3 workers give full, 2 of 3 give money.
        Outcome outcome(context);
        // The panel shows the hire button only while hiring is possible; the other one does
        // nothing.
        if (!b.CanHire())
            return outcome.Answer(false,
                                  b.EmployeeCount() >= b.GetMaxEmployeeCount() ? "full" : "money");
        int before = b.EmployeeCount();
        b.Hire();
        Json out = outcome.Answer(b.EmployeeCount() > before);
        out["employees"] = b.EmployeeCount();
        return out;
    }
    if (op == "fire") {
        RequireWorkers(b);
        Outcome outcome(context);
        int before = b.EmployeeCount();
        b.Fire();
        Json out = outcome.Answer(b.EmployeeCount() < before);
        out["employees"] = b.EmployeeCount();
        return out;
    }
    if (op == "upgrade") {
        Outcome outcome(context);
        // The order decides the reason: a room at its top rank answers maxRank even if its
        // equipment or research would also hold it back.
        if (b.IsMaxLevel()) return outcome.Answer(false, "maxRank");
        if (!b.CanUnlock()) return outcome.Answer(false, "equipment");
        if (!b.CanUpgrade()) {
            // The panel sends the player to the room's rank research.
            GameEntry::UI()->OpenUI("UIResearchMain");
            GameEntry::UI()->OpenUI("UIResearch");
            return outcome.Answer(false, "research", "UIResearch");
        }
        b.DoUpgrade();
        Json out = outcome.Answer(true);
        out["rank"] = b.CurLevel();
        return out;
    }
    if (op == "unlock") {
        if (b.IsUnlock()) throw CommandError(Quoted(b.ID) + " is already built");
        Outcome outcome(context);
        const game::DataManager& data = *GameEntry::Data();
        // Money equal to the price is enough: with a price of 500, 500 goes on and 499 is refused.
        if (data.Money() < b.UnlockPrice) {
            GameEntry::UI()->OpenUI("UIDiamondBonus");
            return outcome.Answer(false, "money", "UIDiamondBonus");
        }
        // The price is taken here in a call of its own, after the test above and before the room
        // is unlocked, so the test and both calls belong together.
        data.UseMoney(b.UnlockPrice);
        b.DoUnlock();
        return outcome.Answer(true);
    }
    throw CommandError("\"op\" must be hire, fire, upgrade, unlock or info");
}

// Ignores its request. The rooms object maps each building's ID to its own income and salary,
// while the top-level figures come from the manager's own calls and not from adding up the rooms.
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

Json StaffInfo(const game::StaffData& card) {
    // An empty room id means the card works nowhere and is answered as null.
    std::string room = card.WorkBuildingId();
    return {
        {"level", card.CurLevel()},
        {"fragments", card.CurPatch()},
        {"cumulative", card.CumulativePatch()},
        {"type", card.StaffType},
        {"value", card.CurBuffValue()},
        {"building", room.empty() ? Json(nullptr) : Json(room)},
    };
}

// Handles one staff card. Unlike equipment and buildings, the card is found by its key alone,
// without the identifier fallback. Each successful op ends in StaffInfo, read after the change, so
// the caller sees the new state.
Json Staff(const Json& request, Context&) {
    const std::string& id = RequireString(request, "id");
    const game::StaffData* card = GameEntry::Data()->StaffTable().FindQuiet(id);
    if (!card) throw CommandError(std::string("unknown staff card ") + Quoted(id));
    const std::string& op = RequireString(request, "op");
    if (op == "info") return StaffInfo(*card);
    if (op == "addPatch") {
        // A developer command: fragments as a chest would give them.
        card->AddPatch(RequireInt(request, "count", 1, 1000000));
        return StaffInfo(*card);
    }
    if (op == "assign") {
        const std::string& room = RequireString(request, "building");
        // An empty string asks for unassigning, but the field itself must be there: leaving it out
        // is an error.
        if (room.empty()) {
            // The staff tab's unassign button.
            if (card->WorkBuildingId().empty()) throw CommandError(Quoted(id) + " works nowhere");
            game::StaffManager::UnassignStaff(*card);
            return StaffInfo(*card);
        }
        if (!GameEntry::Data()->BuildingTable().FindQuiet(room))
            throw CommandError(std::string("unknown building ") + Quoted(room));
        // The staff tab lists only the owned cards that may work in the room.
        if (card->CurLevel() <= 0) throw CommandError(Quoted(id) + " is not owned");
        const auto& rooms = card->BuildingIds;
        if (std::find(rooms.begin(), rooms.end(), room) == rooms.end())
            throw CommandError(Quoted(id) + " cannot work in " + Quoted(room));
        game::StaffManager::AssignStaff(*card, room);
        return StaffInfo(*card);
    }
    throw CommandError("\"op\" must be info, addPatch or assign");
}

// setLevel and info share the closing answer, which is read last and so shows the level just
// stored.
Json Research(const Json& request, Context&) {
    const std::string& id = RequireString(request, "id");
    const game::ResearchItemData* item = GameEntry::Data()->ResearchItemTable().FindQuiet(id);
    if (!item) throw CommandError(std::string("unknown research item ") + Quoted(id));
    const std::string& op = RequireString(request, "op");
    if (op == "setLevel") {
        // A developer command: the stored level, as finished research leaves it.
        item->SetLevel(RequireInt(request, "level", 0, 1000));
        // Sent after the level is stored, so a listener that reads the item finds the new value.
        GameEntry::Event()->Send(game::EventID::RefreshResearchItemUI, {game::EventArg(item->ID)});
    } else if (op != "info") {
        throw CommandError("\"op\" must be info or setLevel");
    }
    return {{"level", item->Level()}, {"value", item->GetValue()}};
}

}  // namespace

void RegisterEconomyCommands(CommandTable& table) {
    // Assignment through [] replaces an entry of the same name, so these names must differ from
    // those of the other command groups.
    table["equipment"] = Equipment;
    table["building"] = Building;
    table["income"] = Income;
    table["staff"] = Staff;
    table["research"] = Research;
}

}  // namespace siren::console
