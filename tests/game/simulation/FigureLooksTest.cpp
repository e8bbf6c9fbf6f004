// The looks of the shipped people: an officer or firefighter wears the uniform of its gender with
// the duty head on duty and its own head off duty, the bathing look in the shower; the officer's
// baton goes with the equipment; a criminal's handcuffs follow its flag. Read from the real
// templates, so a template the code cannot switch fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "game/core/GameEntry.h"
#include "game/host/ComponentTypes.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/PoliceNpc.h"

namespace {

using namespace game;

// Puts real figure templates into a scene, calls the switch methods on their components and then
// reads back which child objects are active. Shipped turns a template name into an instantiated
// object, and Shown and HeadOn turn the object tree into strings, so a comparison also catches a
// second look or head left active. The component types have to be registered before a template is
// loaded, and the scene sits in the global GameEntry slots from SetUp until TearDown.
class FigureLooksTest : public testing::Test {
  protected:
    void SetUp() override {
        RegisterComponentTypes(scene_.GetFactory());
        // GameEntry holds only a pointer to this fixture's member, so TearDown has to clear it
        // before the next test builds a new scene.
        GameEntry::Slots().Scene = &scene_;
    }
    void TearDown() override { GameEntry::Clear(); }

    engine::SceneObject* Shipped(const char* name) {
        std::string text, error;
        // EXPECT does not stop the helper: after a failed read the parse still runs, and a failed
        // parse ends in a null return. The tests therefore assert on the pointer before using it.
        EXPECT_TRUE(assets_.ReadText(engine::assets::AssetPath("Prefabs", name), text, &error))
            << error;
        auto tmpl = engine::SceneTemplate::Parse(text, &error);
        EXPECT_TRUE(tmpl.has_value()) << error;
        return tmpl ? scene_.Instantiate(*tmpl) : nullptr;
    }
    // The names of the active looks, each with its active heads: "look_man_uniform:head_3".
    static std::vector<std::string> Shown(engine::SceneObject& figure) {
        std::vector<std::string> out;
        engine::SceneObject* model = figure.Find("model");
        for (std::size_t i = 0; model && i < model->ChildCount(); ++i) {
            engine::SceneObject* look = model->Child(i);
            // rfind with position 0 can match only at the start of the name, which makes it a
            // prefix test. ActiveSelf reads the child's own flag, not that of its parents.
            if (look->Name().rfind("look_", 0) != 0 || !look->ActiveSelf()) continue;
            std::string s = look->Name();
            for (std::size_t h = 0; h < look->ChildCount(); ++h)
                if (look->Child(h)->Name().rfind("head_", 0) == 0 && look->Child(h)->ActiveSelf())
                    s += ":" + look->Child(h)->Name();
            out.push_back(s);
        }
        return out;
    }
    // The head shown on a look that is hidden (switched along with the shown one).
    static std::string HeadOn(engine::SceneObject& figure, const char* look) {
        // A look that is not found leaves the string empty. Two active heads would run together as
        // "head_1head_3", so either case fails the comparison with one name.
        engine::SceneObject* l = figure.Find(std::string("model/") + look);
        std::string s;
        for (std::size_t h = 0; l && h < l->ChildCount(); ++h)
            if (l->Child(h)->Name().rfind("head_", 0) == 0 && l->Child(h)->ActiveSelf())
                s += l->Child(h)->Name();
        return s;
    }

    engine::assets::AssetStore assets_;
    engine::Scene scene_;
};

TEST_F(FigureLooksTest, OfficersAndFirefightersSwitchUniformDutyHeadAndBath) {
    struct Case {
        bool man;
        int head;
        const char* uniform;
        const char* bath;
        const char* otherUniform;
    };
    // Two kinds times two genders gives four figures. Their own heads are 1 and 2, never the duty
    // head 3, so a head that failed to switch shows up.
    for (const char* kind : {"PoliceNpc", "FireNPC"})
        for (Case c :
             {Case{true, 1, "look_man_uniform", "look_man_bath", "look_woman_uniform"},
              Case{false, 2, "look_woman_uniform", "look_woman_bath", "look_man_uniform"}}) {
            engine::SceneObject* o = Shipped(kind);
            ASSERT_NE(o, nullptr);
            SoldierAI* s = o->GetComponent<SoldierAI>();
            ASSERT_NE(s, nullptr) << kind;
            s->isMan = c.man;
            s->headIndex = c.head;
            const std::string own = "head_" + std::to_string(c.head);
            s->WearEquipment(true);
            EXPECT_EQ(Shown(*o), std::vector<std::string>{std::string(c.uniform) + ":head_3"})
                << kind;
            // Shown skips hidden looks, so the other gender's uniform is checked separately: its
            // head has to follow the duty state even while nobody sees it.
            EXPECT_EQ(HeadOn(*o, c.otherUniform), "head_3") << kind;
            s->WearEquipment(false);
            EXPECT_EQ(Shown(*o), std::vector<std::string>{std::string(c.uniform) + ":" + own})
                << kind;
            // The bath is entered off duty, so the figure's own head is expected on the bath look
            // and again on the uniform afterwards.
            s->Bath(true);
            EXPECT_EQ(Shown(*o), std::vector<std::string>{std::string(c.bath) + ":" + own}) << kind;
            s->Bath(false);
            EXPECT_EQ(Shown(*o), std::vector<std::string>{std::string(c.uniform) + ":" + own})
                << kind;
            scene_.Destroy(o);
        }
}

TEST_F(FigureLooksTest, TheBatonGoesWithTheEquipmentAndTheCuffsWithTheirFlag) {
    engine::SceneObject* officer = Shipped("PoliceNpc");
    ASSERT_NE(officer, nullptr);
    auto* police = officer->GetComponent<PoliceNpc>();
    engine::SceneObject* baton = officer->FindChild("spontoon");
    ASSERT_NE(baton, nullptr);
    police->WearEquipment(true);
    EXPECT_TRUE(baton->ActiveSelf());
    police->WearEquipment(false);
    EXPECT_FALSE(baton->ActiveSelf());

    engine::SceneObject* suspect = Shipped("CriminalNPC");
    ASSERT_NE(suspect, nullptr);
    auto* criminal = suspect->GetComponent<CriminalNPC>();
    engine::SceneObject* cuffs = suspect->FindChild("cuffs");
    ASSERT_NE(cuffs, nullptr);
    // Hiding first and showing second tests both directions whatever state the template starts in.
    // The object and the flag are compared separately because they are two values that must agree.
    criminal->ShowHandcuffs(false);
    EXPECT_FALSE(cuffs->ActiveSelf());
    EXPECT_FALSE(criminal->handcuffsShown);
    criminal->ShowHandcuffs(true);
    EXPECT_TRUE(cuffs->ActiveSelf());
    EXPECT_TRUE(criminal->handcuffsShown);
}

}  // namespace
