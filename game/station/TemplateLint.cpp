/*
 * Checks one template tree for what the station's people and vehicles must carry and returns a
 * line of text for each gap. The component types on the root decide which checks run: a fighter
 * goes through the person checks and the combat ones, and a root of no listed type through none.
 * One-level and recursive lookups do the searching, and findings go through one callback, so
 * checking carries on after a gap and one call can report several.
 */
#include "game/station/TemplateLint.h"

#include <functional>
#include <string_view>

#include "engine/core/SceneTemplate.h"

namespace game {

namespace {

bool HoldsComponent(const engine::TemplateNode& n, const std::string& type) {
    for (const auto& c : n.components)
        if (c.type == type) return true;
    return false;
}

// One renderer anywhere in the tree is enough, the node itself included; the search stops at the
// first.
bool HasGeometry(const engine::TemplateNode& n) {
    if (HoldsComponent(n, "MeshRenderer")) return true;
    for (const auto& c : n.children)
        if (HasGeometry(c)) return true;
    return false;
}

// Looks at direct children only, for parts that must sit at a fixed place. Below is the lookup for
// parts that may sit at any depth.
const engine::TemplateNode* ChildNamed(const engine::TemplateNode& n, const std::string& name) {
    for (const auto& c : n.children)
        if (c.name == name) return &c;
    return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling, and n itself is not
// compared.
const engine::TemplateNode* Below(const engine::TemplateNode& n, const std::string& name) {
    for (const auto& c : n.children) {
        if (c.name == name) return &c;
        if (const auto* d = Below(c, name)) return d;
    }
    return nullptr;
}

bool HoldsAny(const engine::TemplateNode& n, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (HoldsComponent(n, t)) return true;
    return false;
}

// The drill's figure: both look families, the muzzle flash, the clips the fight plays, a "Shot"
// event on each shooting clip and the ShotEvent that receives it.
void LintCombatFigure(const engine::TemplateNode& root,
                      const std::function<void(const std::string&)>& problem) {
    const engine::TemplateNode* model = ChildNamed(root, "model");
    if (!model) return;  // reported with the people's checks
    int police = 0, enemy = 0;
    for (const auto& c : model->children) {
        // rfind with position 0 is a prefix test, and its bool adds 0 or 1: "look_police_2"
        // counts, "old_look_police" does not.
        police += c.name.rfind("look_police", 0) == 0;
        enemy += c.name.rfind("look_enemy", 0) == 0;
    }
    if (police == 0) problem("no fighter look (\"look_police…\") under \"model\"");
    if (enemy == 0) problem("no enemy look (\"look_enemy…\") under \"model\"");
    if (!Below(root, "TX_Pr_qianghuo1")) problem("no effect \"TX_Pr_qianghuo1\"");
    if (!HoldsComponent(*model, "ShotEvent")) problem("no ShotEvent on \"model\"");
    // Without an Animator the list stays empty and each of the six names below is reported as
    // missing. The clip pointers taken later point into this copy, so it must outlive the loop.
    std::vector<engine::TemplateSettings> clips;
    for (const auto& c : model->components)
        if (c.type == "Animator") clips = c.settings.GetObjectList("clips");
    for (const char* name :
         {"policeShot_1", "policeShot_2", "enemyShot_1", "enemyShot_2", "policeDie", "enemyDie"}) {
        const engine::TemplateSettings* clip = nullptr;
        for (const auto& c : clips)
            if (c.GetString("name") == name) clip = &c;
        if (!clip) {
            problem(std::string("no clip \"") + name + "\"");
            continue;
        }
        // "policeDie" and "enemyDie" end here: they have to exist but need no event.
        if (std::string_view(name).find("Shot") == std::string_view::npos) continue;
        bool shot = false;
        for (const auto& e : clip->GetObjectList("events"))
            shot = shot || e.GetString("function") == "Shot";
        if (!shot) problem(std::string("clip \"") + name + "\" has no \"Shot\" event");
    }
}

}  // namespace

std::vector<std::string> LintPoolTemplate(const engine::TemplateNode& root) {
    std::vector<std::string> problems;
    const bool fighter = HoldsComponent(root, "CombatNpc");
    const bool person = fighter || HoldsAny(root, {"PoliceNpc", "FireNPC", "OperatorNPC",
                                                   "InterrogatorNPC", "CriminalNPC", "StaffNPC"});
    const bool garageCar = HoldsAny(root, {"PoliceCar", "FireCar"});
    const bool vehicle = garageCar || HoldsComponent(root, "EscortCar");
    // An empty result therefore means either no gaps or a template that is not checked.
    if (!person && !vehicle) return problems;
    auto problem = [&](const std::string& what) { problems.push_back(root.name + ": " + what); };
    if (!HasGeometry(root)) problem("no geometry (no MeshRenderer in the template)");

    if (person) {
        const engine::TemplateNode* model = ChildNamed(root, "model");
        if (!model || !HoldsComponent(*model, "Animator")) {
            problem("no \"model\" child with an Animator");
        } else {
            if (!ChildNamed(*model, "Mod_shadow_juese"))
                problem("no blob shadow \"Mod_shadow_juese\" under \"model\"");
            // Both kinds of look add to one count, so two "look_" children and three figures make
            // 5. Only a total of 0 is reported here; a look without geometry still counts and gets
            // its own line.
            int looks = 0;
            for (const auto& c : model->children)
                if (c.name.rfind("look_", 0) == 0) {
                    ++looks;
                    if (!HasGeometry(c)) problem("look \"" + c.name + "\" has no geometry");
                }
            if (const auto* figures = Below(*model, "figures"))
                for (const auto& c : figures->children) {
                    ++looks;
                    if (!HasGeometry(c)) problem("figure \"" + c.name + "\" has no geometry");
                }
            if (looks == 0) problem("no look (\"look_…\" or \"figures\") under \"model\"");
        }
    }
    if (fighter) LintCombatFigure(root, problem);
    if (garageCar) {
        const engine::TemplateNode* bodies = ChildNamed(root, "车");
        const engine::TemplateNode* parts = ChildNamed(root, "部件");
        if (!bodies || bodies->children.empty()) problem("no body models under \"车\"");
        // The count must match exactly: 19 and 21 parts are both reported.
        if (!parts || parts->children.size() != 20)
            problem("\"部件\" does not hold 20 part models");
        // A missing set was reported just above, so it is skipped here.
        for (const auto* set : {bodies, parts})
            if (set)
                for (const auto& c : set->children)
                    if (!HasGeometry(c)) problem("\"" + c.name + "\" has no geometry");
        for (const char* fx : {"TX_Pr_Gas", "TX_Pr_xiaofangcheBroken"})
            if (!Below(root, fx)) problem(std::string("no effect \"") + fx + "\"");
    }
    return problems;
}

}  // namespace game
