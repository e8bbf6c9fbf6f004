// The effects' looks as data: the shipped table gives each kind its look and loop, first match
// winning; a broken table is refused with where it is broken.
#include <gtest/gtest.h>

#include <string>

#include "client/app/EffectLooks.h"
#include "client/app/WorldDrawer.h"

namespace client::app {
namespace {

TEST(EffectLooks, TheShippedTableGivesEachEffectItsLookAndLoop) {
    const EffectLookTable& t = EffectLookTable::Shipped();
    EXPECT_GT(t.Size(), 10u);
    struct Case {
        const char* name;
        bool loops;
        bool once;  // a one-time burst (no rate)
    };
    for (Case c : {Case{"TX_Pr_Wash", true, false}, Case{"TX_Pr_Gas", true, false},
                   Case{"TX_Pr_xiaofangcheBroken", true, false}, Case{"Siren_1", true, false},
                   Case{"TX_Pr_SpeedUp", true, false}, Case{"TX_Pr_FixCar", true, false},
                   Case{"TX_Pr_levelUpgys", false, true}, Case{"TX_Pr_Land", false, true},
                   Case{"TX_Pr_Unlock", false, true}, Case{"TX_Pr_Unjxj", false, true}}) {
        EXPECT_EQ(EffectLoops(c.name), c.loops) << c.name;
        const render::ParticleSettings look = EffectLook(c.name);
        EXPECT_EQ(look.loop, c.loops) << c.name;
        EXPECT_EQ(look.burst > 0, c.once) << c.name;
    }
    // Steam is pale, exhaust greenish grey, breakdown smoke dark; an unlock is a bright gold burst.
    EXPECT_GT(EffectLook("TX_Pr_Wash").startColor.b, 0.9f);
    EXPECT_LT(EffectLook("TX_Pr_xiaofangcheBroken").startColor.r, 0.3f);
    const render::ParticleSettings unlock = EffectLook("TX_Pr_Unlock");
    EXPECT_TRUE(unlock.additive);
    EXPECT_GE(unlock.burst, 60);
    EXPECT_GT(unlock.startColor.r, 0.9f);
}

TEST(EffectLooks, FirstMatchWinsAndABrokenTableIsRefused) {
    auto t = EffectLookTable::Parse(R"({"effects": [
        {"match": ["Wash"], "loops": true, "kind": "stream", "from": "#FFFFFF", "rate": 5},
        {"match": ["Wash", "Gas"], "kind": "burst", "burst": 7},
        {"match": [], "kind": "burst", "burst": 3}]})");
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(t->For("TX_Pr_Wash").loops);
    EXPECT_FLOAT_EQ(t->For("TX_Pr_Wash").look.rate, 5.0f);
    EXPECT_EQ(t->For("TX_Pr_Gas").look.burst, 7);
    EXPECT_EQ(t->For("anything").look.burst, 3);
    struct Bad {
        const char* text;
        const char* says;
    };
    for (Bad b : {Bad{"[]", "effects"}, Bad{R"({"effects": [{"kind": "fog"}]})", "effects[0].kind"},
                  Bad{R"({"effects": [{"from": "red"}]})", "effects[0]: a colour"},
                  Bad{R"({"effects": [{}, {"match": "Wash"}]})", "effects[1].match"}}) {
        std::string why;
        EXPECT_FALSE(EffectLookTable::Parse(b.text, &why).has_value()) << b.text;
        EXPECT_NE(why.find(b.says), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace client::app
