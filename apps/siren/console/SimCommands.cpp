// agents / cars / records / alarm / alarm.raise: the station's population as the developer
// panel inspects it. Agents and vehicles answer what they hold now; records answer the stored
// sets exactly as saved (enumerations as their integers).
#include <cmath>
#include <string>

#include "apps/siren/console/Command.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonBridge.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/AgentTree.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/EscortCar.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/RecordStore.h"
#include "game/simulation/SoldierAI.h"
#include "game/station/Animator.h"

namespace siren::console {
namespace {

using game::GameEntry;

// Turns a missing population into a command error, so the callers can use the reference without a
// test of their own.
game::AIManager& Population() {
    game::AIManager* ai = GameEntry::AI();
    if (!ai) throw CommandError("the station's population is not running");
    return *ai;
}

// JSON has no NaN or infinity, so such a value is answered as an explicit null.
Json Number(double v) {
    return std::isfinite(v) ? Json(v) : Json(nullptr);
}

// A config key, or null for None.
template <class E>
Json KeyOrNull(E value) {
    // None is caught before the key lookup, so callers see null and not whatever key None might
    // have.
    if (value == E::None) return nullptr;
    return game::EnumKey(value);
}

Json Position(const game::AIComponent& agent) {
    engine::Vec3 p = agent.GetTransform().Position();
    return Json::array({Number(p.x), Number(p.y), Number(p.z)});
}

// The tree task the agent runs now (null without a tree or between tasks).
Json CurrentTask(const game::AIComponent& agent) {
    // An agent without a tree and a tree between tasks both end as an empty name, which is why one
    // test covers the two.
    const auto* tree = agent.Object().GetComponent<game::AgentTree>();
    std::string task = tree ? tree->CurrentTask() : std::string();
    return task.empty() ? Json(nullptr) : Json(task);
}

// The step of the agent's routine (null for the kinds that keep none, or before the first).
Json RoutineStep(const std::string& step) {
    return step.empty() ? Json(nullptr) : Json(step);
}

Json AgentRow(const game::NPCBase& npc) {
    Json row;
    row["kind"] = npc.type == game::NPCType::None ? "None" : game::EnumName(npc.type);
    row["pool"] = npc.PoolName;
    row["building"] = KeyOrNull(npc.curBuildingID);
    row["equipment"] = KeyOrNull(npc.curEquipmentID);
    row["goBack"] = npc.goBack;
    row["stallIndex"] = npc.stallIndex;
    row["isFree"] = npc.isFree;
    row["queueNum"] = npc.queueNum;
    row["position"] = Position(npc);
    const game::Animator* anim = npc.GetAnimator();
    row["anim"] = anim ? Json(anim->CurrentState()) : Json(nullptr);
    row["onDestination"] = npc.On2Destination;
    row["onInteraction"] = npc.OnInteraction;
    Json task = CurrentTask(npc);
    row["task"] = task;
    const auto* crew = dynamic_cast<const game::SoldierAI*>(&npc);
    // Waiting for a seat is step 8 of the vehicle tables from the moment the wait starts; the
    // routine itself marks it only once a seat is found.
    const bool waitingForSeat = task == "Wait2FreeCar";
    row["step"] = !crew ? Json(nullptr) : waitingForSeat ? Json("8") : RoutineStep(crew->lifeStep);
    return row;
}

Json Agents(const Json&, Context&) {
    game::AIManager& ai = Population();
    Json list = Json::array();
    // The lambda is generic because the lists may hold different agent classes. Null entries are
    // skipped, as are agents whose object or one of its parents is inactive.
    auto add = [&](const auto& agents) {
        for (const auto* npc : agents)
            if (npc && npc->Object().ActiveInHierarchy()) list.push_back(AgentRow(*npc));
    };
    add(ai.policesAI);
    add(ai.firesAI);
    add(ai.operatorAI);
    add(ai.interrogatorAI);
    add(ai.criminalAI);
    Json out;
    out["agents"] = std::move(list);
    return out;
}

// Shared by cars that exist in the scene and cars known only by their record, so both give the
// same fields. Task and step are added by the caller.
Json CarRow(game::CarType type, game::CarArea area, game::EquipmentID stall, bool live, int reserve,
            int boarded, bool onDuty, bool needFix) {
    Json row;
    row["type"] = game::EnumName(type);
    row["area"] = area == game::CarArea::None ? Json(nullptr) : Json(game::EnumName(area));
    row["stall"] = KeyOrNull(stall);
    row["live"] = live;
    row["reserveCount"] = reserve;
    row["curGetOnCount"] = boarded;
    row["onDuty"] = onDuty;
    row["isNeedFix"] = needFix;
    return row;
}

Json LiveCar(const game::CarBase& car) {
    Json row = CarRow(car.type, car.curArea, car.e_ID, true, car.reserveCount, car.curGetOnCount,
                      car.OnDuty, car.IsNeedFix);
    row["task"] = CurrentTask(car);
    row["step"] = RoutineStep(car.lifeStep);
    return row;
}

// The order is police cars, fire cars, cars away on a job, then the escort. The live ones are read
// from their objects, the away ones are put together from the save.
Json Cars(const Json&, Context&) {
    game::AIManager& ai = Population();
    Json list = Json::array();
    // A record belongs to a live car only if type and stall both match; the type alone would not
    // tell two cars of one kind apart.
    auto isLive = [&](const game::S_RecordCar& r) {
        for (const game::FireCar* c : ai.fireCars)
            if (c->type == r.type && c->e_ID == r.e_ID) return true;
        for (const game::PoliceCar* c : ai.policeCars)
            if (c->type == r.type && c->e_ID == r.e_ID) return true;
        return false;
    };
    for (const game::PoliceCar* car : ai.policeCars) list.push_back(LiveCar(*car));
    for (const game::FireCar* car : ai.fireCars) list.push_back(LiveCar(*car));
    // Away on a mission: only the record and the crew records on board say where it is.
    const game::RecordNpc crews = game::LoadRecordNpc();
    // A car in the scene may have a record as well, so records with a live car are skipped to
    // avoid listing it twice.
    for (const game::S_RecordCar& r : game::LoadRecordCar().records) {
        if (isLive(r)) continue;
        std::string key = game::EnumKey(r.e_ID);
        // The stall number is the last character of the equipment key: a key ending in 3 gives 3,
        // and an empty key gives -1.
        int stall = key.empty() ? -1 : key.back() - '0';
        // Any type other than FireTruck is taken to carry a police crew.
        game::NPCType crew =
            r.type == game::CarType::FireTruck ? game::NPCType::Fire : game::NPCType::Police;
        // The crew is counted by kind and stall together, since a fire crew and a police crew can
        // share a stall number.
        int aboard = 0;
        for (const game::S_RecordNpc& n : crews.records)
            if (n.type == crew && n.stallIndex == stall) ++aboard;
        // The record supplies type, area and stall. The count of crew aboard fills both crew
        // fields, and on duty and needing no repair are fixed for a car that is away.
        Json row = CarRow(r.type, r.area, r.e_ID, false, aboard, aboard, true, false);
        // Away on its job: no object, so no task; the routine's away step.
        row["task"] = nullptr;
        row["step"] = "4";
        list.push_back(std::move(row));
    }
    // The escort is held apart from the two car lists, so it needs its own line here and is absent
    // when there is none.
    if (const game::EscortCar* escort = ai.Escort()) list.push_back(LiveCar(*escort));
    Json out;
    out["cars"] = std::move(list);
    return out;
}

// The stored text parsed as it is; a set never written reads as its empty form.
// Damaged text (also text nested deeper than any record, which would exhaust the stack when
// the answer is written) answers the empty set.
Json Stored(game::ObjectKey key, const std::string& emptyText) {
    std::string text = key.Text(*GameEntry::GameData());
    Json parsed;
    if (text.empty() || !engine::json::ParseDocument(text, parsed, nullptr))
        return Json::parse(emptyText);
    return parsed;
}

Json Records(const Json&, Context&) {
    Json out;
    out["RecordCar"] = Stored(game::UserData::RecordCar, game::RecordCar{}.ToText());
    out["RecordNpc"] = Stored(game::UserData::RecordNpc, game::RecordNpc{}.ToText());
    out["RecordCriminal"] = Stored(game::UserData::RecordCriminal, game::RecordCriminal{}.ToText());
    return out;
}

// Does for the interaction manager what Population does for the agents: either a usable reference
// or a command error.
game::InteractionManager& Rooms() {
    game::InteractionManager* rooms = GameEntry::Interaction();
    if (!rooms) throw CommandError("the interaction manager is not running");
    return *rooms;
}

// Both alarm commands answer through here, so a caller can compare the state before and after a
// raise field by field.
Json AlarmState(const game::InteractionManager& rooms) {
    Json out;
    out["AlarmCount"] = rooms.AlarmCount();
    out["PoliceTaskCount"] = rooms.PoliceTaskCount();
    out["FireTaskCount"] = rooms.FireTaskCount();
    // The times go through Number because they may not be finite, while the counts are written as
    // they are.
    out["AlarmTime"] = Number(rooms.AlarmTime());
    out["nextAlarmIn"] = Number(rooms.NextAlarmIn());
    return out;
}

Json Alarm(const Json&, Context&) {
    return AlarmState(Rooms());
}

Json AlarmRaise(const Json&, Context&) {
    game::InteractionManager& rooms = Rooms();
    // The alarm is raised before the state is read, so the answer shows its effect. The call
    // reports no result here; a caller has to look at the counts.
    rooms.Alarm();
    return AlarmState(rooms);
}

}  // namespace

// The names are the requests' "cmd" values; assigning to a name already in the table would replace
// its handler.
void RegisterSimCommands(CommandTable& table) {
    table["agents"] = Agents;
    table["cars"] = Cars;
    table["records"] = Records;
    table["alarm"] = Alarm;
    table["alarm.raise"] = AlarmRaise;
}

}  // namespace siren::console
