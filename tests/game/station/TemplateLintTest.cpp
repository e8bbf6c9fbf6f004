// The lint of the people's and vehicles' pool templates: every shipped one passes; a template
// stripped of what the client draws or the code switches fails with a line naming it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/SceneTemplate.h"
#include "game/station/TemplateLint.h"

namespace {

// Reads and parses anew on each call and returns by value, so a test can strip its copy without
// affecting the next one.
engine::SceneTemplate Shipped(const char* name) {
    engine::assets::AssetStore assets;
    std::string text, error;
    EXPECT_TRUE(assets.ReadText(engine::assets::AssetPath("Prefabs", name), text, &error)) << error;
    auto tmpl = engine::SceneTemplate::Parse(text, &error);
    EXPECT_TRUE(tmpl.has_value()) << error;
    return *tmpl;
}

// Matches the full line, including the template name in front, so a problem of another kind cannot
// satisfy a check.
bool HasProblem(const std::vector<std::string>& problems, const std::string& line) {
    for (const auto& p : problems)
        if (p == line) return true;
    return false;
}

// Drops matching children first and then descends into those that remain, so a dropped node takes
// its whole subtree along. The node passed in is not tested itself.
void StripNodes(engine::TemplateNode& n,
                const std::function<bool(const engine::TemplateNode&)>& drop) {
    std::erase_if(n.children, drop);
    for (auto& c : n.children) StripNodes(c, drop);
}

const char* const kPoolTemplates[] = {"PoliceNpc",   "FireNPC",  "OperatorNPC", "InterrogatorNPC",
                                      "CriminalNPC", "StaffNPC", "PoliceCar",   "FireCar",
                                      "EscortCar",   "CombatNpc"};

TEST(TemplateLint, EveryShippedPersonAndVehicleHasGeometryAndItsParts) {
    for (const char* name : kPoolTemplates) {
        engine::SceneTemplate t = Shipped(name);
        // Comparing with an empty list, rather than asking for empty(), makes gtest print the
        // unexpected lines.
        EXPECT_EQ(game::LintPoolTemplate(t.Root()), std::vector<std::string>{}) << name;
    }
}

TEST(TemplateLint, ATemplateWithoutGeometryOrItsPartsIsNamed) {
    for (const char* name : kPoolTemplates) {
        engine::TemplateNode bare = Shipped(name).Root();
        // Removes any node that draws, along with whatever hangs below it. Other parts may vanish
        // too, so only the presence of the geometry line is checked.
        StripNodes(bare, [](const engine::TemplateNode& c) {
            for (const auto& comp : c.components)
                if (comp.type == "MeshRenderer") return true;
            return false;
        });
        EXPECT_TRUE(
            HasProblem(game::LintPoolTemplate(bare),
                       std::string(name) + ": no geometry (no MeshRenderer in the template)"))
            << name;
    }
    engine::TemplateNode officer = Shipped("PoliceNpc").Root();
    StripNodes(officer, [](const engine::TemplateNode& c) { return c.name == "Mod_shadow_juese"; });
    EXPECT_TRUE(HasProblem(game::LintPoolTemplate(officer),
                           "PoliceNpc: no blob shadow \"Mod_shadow_juese\" under \"model\""));
    engine::TemplateNode wagon = Shipped("PoliceCar").Root();
    StripNodes(wagon, [](const engine::TemplateNode& c) {
        // Taking a single part away is enough to break the demand for 20, so the check has to
        // count and not merely find some.
        return c.name == "part19" || c.name == "TX_Pr_Gas";
    });
    const auto problems = game::LintPoolTemplate(wagon);
    EXPECT_TRUE(HasProblem(problems, "PoliceCar: \"部件\" does not hold 20 part models"));
    EXPECT_TRUE(HasProblem(problems, "PoliceCar: no effect \"TX_Pr_Gas\""));
    // The drill's figure without its enemy looks, its flash and the shot of one clip.
    engine::TemplateNode fighter = Shipped("CombatNpc").Root();
    StripNodes(fighter, [](const engine::TemplateNode& c) {
        // rfind with position 0 can match only at the start, so this is a prefix test that catches
        // all the enemy looks whatever their ending.
        return c.name.rfind("look_enemy", 0) == 0 || c.name == "TX_Pr_qianghuo1";
    });
    for (auto& part : fighter.children)
        if (part.name == "model")
            for (auto& comp : part.components)
                if (comp.type == "Animator") {
                    std::string error;
                    // Parsing a small throwaway template is a short way to build a component with
                    // new settings. policeShot_1 has no event and enemyDie is left out, while the
                    // other three shots and policeDie are complete, so the clips account for
                    // exactly two problems.
                    auto edited = engine::SceneTemplate::Parse(
                        R"({"name":"m","components":[{"type":"Animator","settings":{"clips":[
                            {"name":"policeShot_1","length":0.6},
                            {"name":"policeShot_2","length":0.6,"events":[{"time":0.2,"function":"Shot"}]},
                            {"name":"enemyShot_1","length":0.6,"events":[{"time":0.2,"function":"Shot"}]},
                            {"name":"enemyShot_2","length":0.6,"events":[{"time":0.2,"function":"Shot"}]},
                            {"name":"policeDie","length":1}]}}]})",
                        &error);
                    ASSERT_TRUE(edited) << error;
                    // comp is a reference into fighter, so this replaces the figure's own
                    // Animator, settings and all.
                    comp = edited->Root().components[0];
                }
    const auto figureProblems = game::LintPoolTemplate(fighter);
    for (const char* line : {"CombatNpc: no enemy look (\"look_enemy…\") under \"model\"",
                             "CombatNpc: no effect \"TX_Pr_qianghuo1\"",
                             "CombatNpc: clip \"policeShot_1\" has no \"Shot\" event",
                             "CombatNpc: no clip \"enemyDie\""})
        EXPECT_TRUE(HasProblem(figureProblems, line)) << line;
    // Two lines from the stripped nodes and two from the clips. A fifth would mean that an intact
    // clip or part was blamed.
    EXPECT_EQ(figureProblems.size(), 4u);
    // Templates that are neither are not checked.
    engine::TemplateNode piece = Shipped("TX_AddMoney").Root();
    // An empty answer can thus also mean that a template was not examined, so a new kind of person
    // or vehicle needs a failing case as well as a passing one.
    EXPECT_TRUE(game::LintPoolTemplate(piece).empty());
}

}  // namespace
