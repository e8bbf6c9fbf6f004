#include "game/station/TemplateLint.h"

#include <functional>

#include "engine/core/SceneTemplate.h"

namespace game {

namespace {

bool HoldsComponent(const engine::TemplateNode& n, const std::string& type) {
    for (const auto& c : n.components)
        if (c.type == type) return true;
    return false;
}

bool HasGeometry(const engine::TemplateNode& n) {
    if (HoldsComponent(n, "MeshRenderer")) return true;
    for (const auto& c : n.children)
        if (HasGeometry(c)) return true;
    return false;
}

const engine::TemplateNode* ChildNamed(const engine::TemplateNode& n, const std::string& name) {
    for (const auto& c : n.children)
        if (c.name == name) return &c;
    return nullptr;
}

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

}  // namespace

std::vector<std::string> LintPoolTemplate(const engine::TemplateNode& root) {
    std::vector<std::string> problems;
    const bool person = HoldsAny(root, {"PoliceNpc", "FireNPC", "OperatorNPC", "InterrogatorNPC",
                                        "CriminalNPC", "StaffNPC"});
    const bool garageCar = HoldsAny(root, {"PoliceCar", "FireCar"});
    const bool vehicle = garageCar || HoldsComponent(root, "EscortCar");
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
    if (garageCar) {
        const engine::TemplateNode* bodies = ChildNamed(root, "车");
        const engine::TemplateNode* parts = ChildNamed(root, "部件");
        if (!bodies || bodies->children.empty()) problem("no body models under \"车\"");
        if (!parts || parts->children.size() != 20)
            problem("\"部件\" does not hold 20 part models");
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
