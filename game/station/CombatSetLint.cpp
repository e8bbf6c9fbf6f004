/*
 * Checks a map template, before a scene is built from it, for the nodes and components a combat
 * drill needs. The helpers search the template tree by node name or component type; LintCombatSet
 * runs them and gathers one line per problem, so an empty result means nothing was missing.
 * CombatSeats derives the seat count that LintCombatSet takes.
 */
#include "game/station/CombatSetLint.h"

#include <algorithm>
#include <functional>

#include "engine/core/SceneTemplate.h"
#include "game/economy/CombatData.h"

namespace game {

namespace {

using engine::TemplateNode;

// Depth first, with n itself tested before its children; when a name occurs twice, the first in
// that order is the one checked.
const TemplateNode* FindNamed(const TemplateNode& n, const std::string& name) {
    if (n.name == name) return &n;
    for (const TemplateNode& c : n.children)
        if (const TemplateNode* d = FindNamed(c, name)) return d;
    return nullptr;
}

bool Holds(const TemplateNode& n, const std::string& type) {
    for (const auto& c : n.components)
        if (c.type == type) return true;
    return false;
}

// Tests descendants only, not n, so an effect sitting on "TX_Pr_waiwei" itself does not satisfy
// the lint.
bool AnyBelow(const TemplateNode& n, const std::function<bool(const TemplateNode&)>& test) {
    for (const TemplateNode& c : n.children)
        if (test(c) || AnyBelow(c, test)) return true;
    return false;
}

}  // namespace

std::vector<std::string> LintCombatSet(const TemplateNode& map, int seats) {
    std::vector<std::string> out;
    // Hands the node back so the caller can look at its components; on null the && skips that
    // second check, and a missing node gives one line, not two.
    auto need = [&](const std::string& name) {
        const TemplateNode* n = FindNamed(map, name);
        if (!n) out.push_back("the combat set lacks \"" + name + "\"");
        return n;
    };
    for (int i = 1; i <= seats; ++i) need("警察战斗点_" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) need("敌人战斗点_" + std::to_string(i));
    if (const TemplateNode* camera = need("ComBatCamera"); camera && !Holds(*camera, "Camera"))
        out.push_back("\"ComBatCamera\" has no Camera");
    if (const TemplateNode* fx = need("TX_Pr_waiwei");
        fx && !AnyBelow(*fx, [](const TemplateNode& n) { return Holds(n, "ParticleFx"); }))
        out.push_back("\"TX_Pr_waiwei\" holds no effect (ParticleFx)");
    const TemplateNode* row = need("CombatSeats");
    // Without the row the seats are not searched, which keeps one missing parent from adding two
    // more lines per seat.
    if (!row) return out;
    for (int i = 1; i <= seats; ++i) {
        const std::string n = std::to_string(i);
        const TemplateNode* seat = FindNamed(*row, "Seat_" + n);
        const TemplateNode* walker = FindNamed(*row, "SeatNpc_" + n);
        if (!seat ||
            !AnyBelow(*seat, [](const TemplateNode& c) { return Holds(c, "MeshRenderer"); }))
            out.push_back("seat " + n + " has no marker \"Seat_" + n + "\" with geometry");
        if (!walker || !Holds(*walker, "StaffNPC"))
            out.push_back("seat " + n + " has no staff walker \"SeatNpc_" + n + "\" (StaffNPC)");
    }
    return out;
}

int CombatSeats(const std::vector<const CombatData*>& rows) {
    int seats = 0;
    for (const CombatData* row : rows) seats = std::max(seats, row->StaffLimit);
    return seats;
}

}  // namespace game
