// A waiting-job counter over a room the station does not count for logs its error and shows
// nothing; as an effects holder it switches its particle objects, all or those under a parent.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/framework/EventManager.h"
#include "game/station/ParticleFx.h"
#include "game/ui/UITaskNumber.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

class UITaskNumberTest : public HudGame {
  protected:
    game::UITaskNumber& Counter(const char* room) {
        engine::Scene& scene = *game::GameEntry::Scene();
        engine::SceneObject* o = scene.CreateObject("counter");
        for (const char* parent : {"Left", "Right"}) {
            engine::SceneObject* p = scene.CreateObject(parent, o);
            scene.CreateObject("fx", p)->AddComponent<game::ParticleFx>();
        }
        auto* c = o->AddComponent<game::UITaskNumber>();
        c->b_ID = room;
        return *c;
    }
};

TEST_F(UITaskNumberTest, ACounterOverAnotherRoomLogsItsErrorAndShowsNothing) {
    engine::log::Capture log;
    game::UITaskNumber& c = Counter("餐厅");
    Run(0.1);
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "UITaskNumber b_ID没有赋值"));
    EXPECT_EQ(c.texNumber(), "");
    game::GameEntry::Event()->Send(game::EventID::RefreshTaskCount, game::NoArgs());
    EXPECT_EQ(log.Count(engine::log::Level::Error), 2u);
}

TEST_F(UITaskNumberTest, TheEffectsSwitchAllOrThoseUnderANamedParent) {
    game::UITaskNumber& c = Counter("接线区域");
    Run(0.1);
    auto fx = c.Object().GetComponentsInChildren<game::ParticleFx>(true);
    ASSERT_EQ(fx.size(), 2u);
    c.SetEffects(false);
    for (auto* f : fx) EXPECT_FALSE(f->Object().ActiveSelf());
    c.SetEffects(true, "Right");
    EXPECT_FALSE(fx[0]->Object().ActiveSelf());
    EXPECT_TRUE(fx[1]->Object().ActiveSelf());
    EXPECT_TRUE(fx[1]->IsPlaying());
}

}  // namespace
}  // namespace ui_test
