// The playable client on a booted game, drawn offscreen: the station and the HUD appear, text
// lands inside its widgets in English and Chinese, and effect objects play when switched on.
// Frames are compared by content (colours present, ink inside a box), never pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <algorithm>
#include <tuple>
#include "client/app/ClientApp.h"
#include "client/app/DrawnStats.h"
#include "client/app/MoneyPops.h"
#include "client/app/TaskCounters.h"
#include "client/app/UiDrawer.h"
#include "client/app/WorldDrawer.h"
#include "client/render/FontAtlas.h"
#include "client/render/MeshRenderer.h"
#include "client/render/Utf8.h"
#include "client/support/GlSession.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTemplate.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/core/EnumTable.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/Util.h"
#include "game/host/GameHost.h"
#include "game/simulation/CarBase.h"
#include "game/station/Animator.h"
#include "game/station/BuildBase.h"
#include "game/station/CameraManager.h"
#include "game/station/LayerBase.h"
#include "game/station/MapManager.h"
#include "game/station/ParticleFx.h"
#include "game/station/TouchCamera.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITaskNumber.h"
#include "support/DailyRewardOptOut.h"

namespace client::app {
namespace {

using client::testing::CountPixels;
using client::testing::PixelRect;
using client::testing::SaveShot;

// Pixels that differ between two frames of the same size within a rectangle.
int Differing(const gl::Image& a, const gl::Image& b, PixelRect r, int tolerance = 40) {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(a.height, r.y + r.h); ++y)
        for (int x = std::max(0, r.x); x < std::min(a.width, r.x + r.w); ++x) {
            const gl::Rgba p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > tolerance) ++n;
        }
    return n;
}

// The ground point at the middle of the view.
engine::Vec3 ViewCentre(const ClientApp& app) {
    const render::OrthoCamera cam = app.View();
    const engine::Vec3 f = cam.Forward();
    return cam.position + f * (-cam.position.y / f.y);
}

PixelRect ScreenBox(const engine::ui::Widget& w, int screenHeight) {
    const engine::ui::Rect r = w.ScreenRect();
    return {static_cast<int>(r.x), static_cast<int>(screenHeight - (r.y + r.height)),
            static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
}

class ClientFrame : public client::testing::GlTest {
  protected:
    static void TearDownTestSuite() { app_.reset(); }

    // One booted game for the suite (booting is the slow part).
    ClientApp& App() {
        if (!app_) {
            game::HostOptions ho;
            ho.seed = 7;
            ho.skipTutorial = true;
            auto save = std::make_unique<engine::prefs::MemoryStore>();
            testsupport::SkipDailyRewardPanel(*save, engine::DeviceClock().Now());
            auto host = std::make_unique<game::GameHost>(std::move(save), ho);
            ClientOptions co;
            co.window = window_;
            co.fixedStep = true;
            app_ = std::make_unique<ClientApp>();
            std::string error;
            EXPECT_TRUE(app_->Init(co, std::move(host), &error)) << error;
            // Boot without drawing every frame, then draw a few.
            EXPECT_TRUE(app_->Host().RunUntilBooted(60.0));
            for (int i = 0; i < 3; ++i) app_->Frame();
        }
        return *app_;
    }

    static std::unique_ptr<ClientApp> app_;
};
std::unique_ptr<ClientApp> ClientFrame::app_;

TEST_F(ClientFrame, ANewGameShowsTheStationUnderTheHud) {
    ClientApp& app = App();
    app.Frame();
    const gl::Image frame = app.Capture();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    SaveShot(frame, "client_station");
    EXPECT_GT(app.LastFrameStats().primitives, 100);

    // The diorama, not an empty ground: many colours, most of the view away from the sky
    // colour, the station's floors and furniture in several hue families.
    std::set<int> colours;
    int sky = 0;
    const render::Color bg = app.View().background;
    for (int y = 0; y < frame.height; y += 4)
        for (int x = 0; x < frame.width; x += 4) {
            const gl::Rgba p = frame.At(x, y);
            colours.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
            if (client::testing::Near(p,
                                      {render::Color::To8(bg.r), render::Color::To8(bg.g),
                                       render::Color::To8(bg.b), 255},
                                      6))
                ++sky;
        }
    EXPECT_GT(colours.size(), 8u);
    EXPECT_LT(sky, (frame.width / 4) * (frame.height / 4) / 10);

    // Every text the open panels show is drawn inside its own box: given a colour nothing else
    // has, that colour appears there.
    std::vector<std::pair<engine::ui::Text*, engine::ui::Color>> texts;
    game::GameEntry::UI()->GetCanvas().VisitDrawOrder([&](engine::ui::Graphic& g) {
        auto* text = dynamic_cast<engine::ui::Text*>(&g);
        if (!text || text->GetText().empty() || g.EffectiveAlpha() < 0.5f) return;
        texts.push_back({text, text->GetColor()});
        text->SetColor({1.0f, 0.0f, 1.0f, 1.0f});
    });
    ASSERT_FALSE(texts.empty());
    app.Redraw();
    const gl::Image inked = app.Capture();
    for (auto& [text, colour] : texts) {
        const PixelRect box = ScreenBox(*engine::ui::Widget::Of(text->Object()), frame.height);
        // Texts parked off the screen (the bonus buttons before their cool-downs) draw nowhere.
        const bool onScreen = box.x >= 0 && box.y >= 0 && box.x + box.w <= frame.width &&
                              box.y + box.h <= frame.height;
        if (!onScreen) {
            text->SetColor(colour);
            continue;
        }
        EXPECT_GT(
            CountPixels(inked, box, [](gl::Rgba p) { return p.r > 150 && p.b > 150 && p.g < 90; })
                .matching,
            20)
            << "no ink for \"" << text->GetText() << "\"";
        text->SetColor(colour);
    }
}

// The HUD's buttons are pictograms: a white glyph on the button's colour, not a blank tile.
TEST_F(ClientFrame, TheHudButtonsShowTheirPictograms) {
    ClientApp& app = App();
    app.Frame();
    const gl::Image frame = app.Capture();
    auto* hud = game::GameEntry::UI()->GetUI("UIMain");
    ASSERT_NE(hud, nullptr);
    int buttons = 0;
    for (const char* name : {"btnIncome", "btnResearch", "btnEmployee", "btnCriminal", "btnShop",
                             "btnOrder", "btnReport", "btnSetting"}) {
        SCOPED_TRACE(name);
        const engine::ui::Widget* w = engine::ui::Widget::Of(*hud->FindWidget(name));
        ASSERT_NE(w, nullptr);
        const PixelRect box = ScreenBox(*w, frame.height);
        const auto white =
            CountPixels(frame, box, [](gl::Rgba p) { return p.r > 225 && p.g > 225 && p.b > 225; });
        // The glyph (a thin trend line at the least) covers part of the button, far from all.
        EXPECT_GT(white.Share(), 0.025) << "no pictogram";
        EXPECT_LT(white.Share(), 0.6);
        ++buttons;
    }
    EXPECT_EQ(buttons, 8);
    // The frame's texts all fit; a label made too long for its box is the one reported.
    EXPECT_EQ(app.OverflowingTexts(), std::vector<std::string>{});
    auto* money = hud->FindWidget<engine::ui::Text>("texMoney");
    ASSERT_NE(money, nullptr);
    const std::string was = money->GetText();
    money->SetText("123456789012345678901234567890");
    const std::vector<std::string> over = app.OverflowingTexts();
    // The screenshot's drawn-stats file carries the same list.
    const nlohmann::json drawn = CollectDrawnStats(app).ToJson();
    money->SetText(was);
    ASSERT_TRUE(drawn.contains("overflowingTexts")) << drawn.dump();
    EXPECT_EQ(drawn["overflowingTexts"], nlohmann::json(over));
    EXPECT_EQ(CollectDrawnStats(app).ToJson()["overflowingTexts"], nlohmann::json::array());
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NE(over[0].find("UIMain/Massage/Money/texMoney \"1234567890"), std::string::npos)
        << over[0];
    // Icons drawn: at least those buttons, the money and the diamond.
    EXPECT_GE(app.Ui().LastStats().icons, 10);
}

TEST_F(ClientFrame, AnUpgradedLevelModelShowsWhereItsEquipmentStands) {
    ClientApp& app = App();
    engine::Scene& scene = app.Host().Scene();
    // A piece of equipment in view showing its first level model, with a higher one to go to.
    const int w = 540, h = 960;
    engine::SceneObject *first = nullptr, *top = nullptr;
    engine::Vec3 at;
    for (auto* b : scene.FindComponents<game::BuildBase>()) {
        engine::SceneObject* lv1 = b->Object().FindChild("Lv1");
        engine::SceneObject* lv5 = b->Object().FindChild("Lv5");
        if (!lv1 || !lv5 || !lv1->ActiveInHierarchy()) continue;
        at = app.View().WorldToScreen(b->Object().GetTransform().Position(), w, h);
        if (at.x > 60 && at.x < w - 60 && at.y > 60 && at.y < h - 60) {
            first = lv1;
            top = lv5;
            break;
        }
    }
    ASSERT_NE(first, nullptr) << "no equipment in view";
    app.SetUiVisible(false);
    app.Redraw();
    const gl::Image before = app.Capture();
    first->SetActive(false);
    top->SetActive(true);
    app.Redraw();
    const gl::Image after = app.Capture();
    SaveShot(after, "client_upgraded");
    EXPECT_GT(Differing(after, before, client::testing::Around(at.x, at.y, 60)), 50);
    // Nothing changes far from it.
    const int far = at.y * 2 < h ? h - 80 : 40;
    EXPECT_EQ(Differing(after, before, {0, far, w, 40}), 0);
    top->SetActive(false);
    first->SetActive(true);
    app.SetUiVisible(true);
}

// A purchase as a player makes it: the building panel open on the fire garage, the next stall
// picked. The camera frames the stall in the band the panel and the HUD leave free; buying it
// bursts there and its price falls from it as "−N"; the next half-minute credit rises "+N" over
// the rooms that earn.
TEST_F(ClientFrame, APurchaseIsFramedAboveThePanelAndPopsItsPrice) {
    ClientApp& app = App();
    const int w = 540, h = 960;
    game::MapManager* map = game::GameEntry::Map();
    game::UIManager* ui = game::GameEntry::UI();
    ASSERT_NE(map, nullptr);
    game::GameEntry::Data()->SetMoney(1e6);
    game::CameraManager* cam = game::GameEntry::Camera();
    cam->Rig()->GetTransform().SetPosition(
        cam->GetMovePosition(game::EnumKey(game::BuildingID::FireGarage)));
    app.Frame();
    const auto tap = map->ScreenPointOf(game::BuildingID::FireGarage);
    ASSERT_TRUE(tap.has_value());
    app.QueueInput({InputEvent::Kind::PointerDown, tap->x, h - tap->y});
    app.QueueInput({InputEvent::Kind::PointerUp, tap->x, h - tap->y});
    for (int i = 0; i < 40; ++i) app.Frame();
    auto* panel = ui->GetUI<game::UIBuilding>();
    ASSERT_NE(panel, nullptr) << "the room tap opened no building panel";
    const std::string key = game::EnumKey(game::EquipmentID::FireGarageSpot_2);
    panel->SelectItem(key);
    for (int i = 0; i < 30; ++i) app.Frame();
    game::BuildBase* stall = map->GetBuildBase(key);
    ASSERT_NE(stall, nullptr);
    const engine::Vec3 at =
        app.View().WorldToScreen(stall->Object().GetTransform().Position(), w, h);
    const engine::ui::Widget* bg = engine::ui::Widget::Of(*panel->Object().FindChild("Bg"));
    ASSERT_NE(bg, nullptr);
    const PixelRect body = ScreenBox(*bg, h);
    // Above the panel's body, clear of every widget, on the screen.
    EXPECT_LT(at.y, body.y - 10) << "the stall at " << at.x << "," << at.y;
    EXPECT_GT(at.y, 20.0f);
    EXPECT_GT(at.x, 20.0f);
    EXPECT_LT(at.x, w - 20.0f);
    EXPECT_FALSE(ui->GetCanvas().IsOverUI({at.x, static_cast<float>(h) - at.y}))
        << "the stall at " << at.x << "," << at.y << " is under a widget";

    const double before = game::GameEntry::Data()->Money();
    panel->Buy();
    const double price = before - game::GameEntry::Data()->Money();
    ASSERT_GT(price, 0.0) << "the purchase charged nothing";
    for (int i = 0; i < 6; ++i) app.Frame();
    SaveShot(app.Capture(), "client_purchase");
    ASSERT_EQ(app.Pops().Live().size(), 1u);
    EXPECT_EQ(app.Pops().Live()[0].text, SpentText(price));
    EXPECT_TRUE(app.Pops().Live()[0].spent);
    EXPECT_EQ(app.Pops().LastStats().spent, 1);
    EXPECT_GE(app.World().LastStats().burstsRunning, 1);
    // The price shows where the stall is: red ink above it, in the free band.
    const int red =
        CountPixels(app.Capture(), client::testing::Around(at.x, at.y - 40, 70), [](gl::Rgba c) {
            return c.r > 200 && c.g < 120 && c.b < 110;
        }).matching;
    EXPECT_GT(red, 30);
    // A pop lives a second and a half.
    for (int i = 0; i < 100; ++i) app.Frame();
    EXPECT_TRUE(app.Pops().Live().empty());

    ui->CloseUI<game::UIBuilding>();
    // Over the dispatch area, which earns.
    cam->Rig()->GetTransform().SetPosition(
        cam->GetMovePosition(game::EnumKey(game::BuildingID::DispatchArea)));
    cam->SetSize(22.0f);
    // The next credit, at most 30 s of game time away (the game alone, undrawn, then a frame).
    const int paid = game::InComeManager::Instance()->CreditsPaid();
    for (int i = 0; i < 310 && game::InComeManager::Instance()->CreditsPaid() == paid; ++i)
        app.Host().RunFrame(0.1);
    ASSERT_GT(game::InComeManager::Instance()->CreditsPaid(), paid);
    app.Frame();
    int earned = 0;
    for (const MoneyPops::Pop& p : app.Pops().Live()) {
        EXPECT_FALSE(p.spent);
        EXPECT_EQ(p.text.rfind('+', 0), 0u) << p.text;
        ++earned;
    }
    EXPECT_GE(earned, 2) << "the rooms that earn";
    EXPECT_GE(app.Pops().LastStats().earned, 1) << "none over the dispatch area";
    SaveShot(app.Capture(), "client_credit");
}

// The dispatch area's waiting-call counter writes its count on its board, white on the dark
// board where the board shows.
TEST_F(ClientFrame, TheWaitingJobCounterShowsItsCountOnItsBoard) {
    ClientApp& app = App();
    const int w = 540, h = 960;
    game::UITaskNumber* counter = nullptr;
    for (auto* c : app.Host().Scene().FindComponents<game::UITaskNumber>())
        if (c->Room() == game::BuildingID::DispatchArea) counter = c;
    ASSERT_NE(counter, nullptr);
    game::CameraManager* cam = game::GameEntry::Camera();
    const engine::Vec3 board = counter->Object().GetTransform().Position();
    cam->Rig()->GetTransform().SetPosition({board.x, 449.0f, board.z});
    cam->SetSize(15.0f);
    app.SetUiVisible(false);
    app.Frame();
    app.Frame();
    ASSERT_FALSE(counter->texNumber().empty());
    const auto& drawn = app.Counters().LastDrawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), counter->texNumber()), drawn.end());
    const engine::Vec3 at = app.View().WorldToScreen(board, w, h);
    const gl::Image shot = app.Capture();
    SaveShot(shot, "client_counter");
    // The board is dark; its middle holds the white figures.
    const int white = CountPixels(shot, client::testing::Around(at.x, at.y, 20), [](gl::Rgba c) {
                          return c.r > 220 && c.g > 220 && c.b > 220;
                      }).matching;
    EXPECT_GT(white, 20);
    app.SetUiVisible(true);
}

// The income rate under the money box reads over whatever the station shows there (it was a
// faint green over the trees): a dark pill behind light green figures, clear of the money box.
TEST_F(ClientFrame, TheIncomeRateReadsOnItsOwnPill) {
    ClientApp& app = App();
    const int h = 960;
    app.Frame();
    auto* main = game::GameEntry::UI()->GetUI("UIMain");
    ASSERT_NE(main, nullptr);
    const engine::SceneObject* text = main->Object().FindChild("texIncome");
    const engine::SceneObject* money = main->Object().FindChild("Money");
    ASSERT_TRUE(text && money);
    const PixelRect r = ScreenBox(*engine::ui::Widget::Of(*text), h);
    const PixelRect m = ScreenBox(*engine::ui::Widget::Of(*money), h);
    EXPECT_GE(r.y, m.y + m.h) << "the income line overlaps the money box";
    const gl::Image shot = app.Capture();
    const auto dark =
        CountPixels(shot, r, [](gl::Rgba c) { return c.r < 90 && c.g < 100 && c.b < 120; });
    EXPECT_GT(dark.Share(), 0.4);
    const int ink = CountPixels(shot, r, [](gl::Rgba c) {
                        return c.g > 170 && c.g > c.r + 40 && c.g > c.b + 30;
                    }).matching;
    EXPECT_GT(ink, 40);
}

// Every room has a sign, its pictogram and name: at the start's view over the dispatch area the
// dispatch area's and its neighbours' signs are drawn, readable and clear of the interface.
TEST_F(ClientFrame, RoomSignsNameTheRoomsAtTheStartView) {
    ClientApp& app = App();
    const int h = 960;
    game::CameraManager* cam = game::GameEntry::Camera();
    game::BuildBase* desk = game::GameEntry::Map()->GetBuildBase("接线区域接线桌_2");
    ASSERT_NE(desk, nullptr);
    const engine::Vec3 at = desk->Object().GetTransform().Position();
    cam->Rig()->GetTransform().SetPosition({at.x, 449.0f, at.z});
    cam->SetSize(22.0f);
    app.Frame();
    app.Frame();
    SaveShot(app.Capture(), "client_signs");
    const auto& signs = app.Ui().LastSigns();
    const auto dispatch =
        std::find_if(signs.begin(), signs.end(),
                     [](const UiDrawer::DrawnSign& s) { return s.room == "接线区域"; });
    ASSERT_NE(dispatch, signs.end()) << "no sign over the dispatch area";
    EXPECT_EQ(dispatch->name, game::UtilExtension::AsLocalization("接线区域"));
    EXPECT_NE(dispatch->name, "接线区域") << "the sign shows the key, not its English name";
    const render::UiRect p = dispatch->plate;
    EXPECT_GE(p.h, 16.0f);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x + p.w, 540.0f);
    for (float fx : {0.02f, 0.5f, 0.98f})
        for (float fy : {0.1f, 0.9f})
            EXPECT_FALSE(game::GameEntry::UI()->GetCanvas().IsOverUI(
                {p.x + p.w * fx, static_cast<float>(h) - (p.y + p.h * fy)}))
                << "the dispatch area's sign is under the interface at " << fx << "," << fy;
    EXPECT_GE(signs.size(), 2u) << "a neighbour's sign";
}

TEST_F(ClientFrame, TheWheelZoomsTheGamesCameraButNotOverAWidget) {
    ClientApp& app = App();
    game::CameraManager* cm = game::GameEntry::Camera();
    ASSERT_NE(cm, nullptr);
    engine::ui::Canvas& canvas = game::GameEntry::UI()->GetCanvas();
    // A widget in the lower half catches the pointer there.
    engine::SceneObject* pad = app.Host().Scene().CreateObject("pad", canvas.LevelObject(100));
    auto& w = engine::ui::Widget::Ensure(*pad);
    w.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    w.SetSizeDelta({0, 0});
    pad->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.01f});
    app.Frame();
    auto wheel = [&](float notches, float y) {
        InputEvent e{InputEvent::Kind::Wheel, 270, y};
        e.wheel = notches;
        app.QueueInput(e);
        app.Frame();
        return cm->OrthographicSize();
    };
    const float start = cm->OrthographicSize();
    EXPECT_FLOAT_EQ(wheel(1, 800), start);  // over the widget: nothing
    const float out = wheel(-1, 200);       // a notch back zooms out
    EXPECT_NEAR(out, std::min(start / 0.9f, cm->MaxSize()), 0.05f);
    EXPECT_LT(wheel(2, 200), out);             // two forward zoom in
    EXPECT_GE(wheel(50, 200), 10.0f - 1e-3f);  // never past the touch camera's limit
    app.Host().Scene().Destroy(pad);
    app.Frame();
}

TEST_F(ClientFrame, OffscreenFramesAreFinishedOneByOne) {
    ClientApp& app = App();  // drawing into a window it does not present to
    const std::uint64_t waits = app.OffscreenWaits();
    for (int i = 0; i < 3; ++i) app.Frame();
    EXPECT_EQ(app.OffscreenWaits(), waits + 3);
}

TEST_F(ClientFrame, AWheelNotchIsOneStepAboutTheCursor) {
    ClientApp& app = App();
    game::CameraManager* cm = game::GameEntry::Camera();
    ASSERT_NE(cm, nullptr);
    const float h = static_cast<float>(app.GetWindow()->FramebufferHeight());
    // A point of the station away from the HUD, in window pixels (origin top left).
    const float x = 400, y = h * 0.4f;
    ASSERT_FALSE(game::GameEntry::UI()->GetCanvas().IsOverUI({x, h - y}));
    const float start = cm->OrthographicSize();
    const engine::Vec3 before = game::station::GroundPoint(*cm, {x, h - y});
    InputEvent e{InputEvent::Kind::Wheel, x, y};
    e.wheel = 1;  // GLFW's one notch away from the user
    app.QueueInput(e);
    app.Frame();
    EXPECT_NEAR(cm->OrthographicSize(), start * InputRouter::kWheelStep, 1e-3f);
    const engine::Vec3 after = game::station::GroundPoint(*cm, {x, h - y});
    EXPECT_NEAR(after.x, before.x, 0.05f);
    EXPECT_NEAR(after.z, before.z, 0.05f);
    std::printf("wheel: one notch %.2f → %.2f (×%.3f) about (%.0f, %.0f)\n", start,
                cm->OrthographicSize(), cm->OrthographicSize() / start, x, y);
    e.wheel = -1;  // and back
    app.QueueInput(e);
    app.Frame();
    EXPECT_NEAR(cm->OrthographicSize(), start, 1e-2f);
}

TEST_F(ClientFrame, LatinAndChineseTextInkTheirBoxes) {
    ClientApp& app = App();
    engine::ui::Canvas& canvas = game::GameEntry::UI()->GetCanvas();
    engine::SceneObject* top = canvas.LevelObject(100);
    ASSERT_NE(top, nullptr);
    struct Case {
        const char* text;
        int font;  // the font the first letter must come from: 0 DejaVu, 1 the CJK face
        float y;
    } cases[] = {{"Income 1.25K/min", 0, 600}, {"警察局 收入", 1, 900}, {"火警车库 升级", 1, 1200}};
    std::vector<engine::SceneObject*> made;
    for (const Case& c : cases) {
        engine::SceneObject* o = app.Host().Scene().CreateObject("testText", top);
        auto& w = engine::ui::Widget::Ensure(*o);
        w.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        w.SetSizeDelta({900, 120});
        w.SetAnchoredPosition({0, c.y});
        auto* t = o->AddComponent<engine::ui::Text>();
        t->SetText(c.text);
        t->SetFontSize(72);
        t->SetColor({0.05f, 0.05f, 0.05f, 1.0f});
        made.push_back(o);
        const char32_t first = render::DecodeUtf8(c.text).front();
        EXPECT_EQ(app.Ui().Font().FontFor(first), c.font) << c.text;
    }
    app.Redraw();
    const gl::Image shown = app.Capture();
    SaveShot(shown, "client_text");
    for (engine::SceneObject* o : made) o->SetActive(false);
    app.Redraw();
    const gl::Image hidden = app.Capture();
    for (std::size_t i = 0; i < made.size(); ++i) {
        const PixelRect box = ScreenBox(*engine::ui::Widget::Of(*made[i]), shown.height);
        // Dark ink inside the box, none above it.
        EXPECT_GT(Differing(shown, hidden, box), 150) << cases[i].text;
        EXPECT_EQ(Differing(shown, hidden, {box.x, box.y - 40, box.w, 30}), 0) << cases[i].text;
    }
    for (engine::SceneObject* o : made) app.Host().Scene().Destroy(o);
}

TEST_F(ClientFrame, EffectObjectsPlayWhenSwitchedOnAndStopWhenOff) {
    ClientApp& app = App();
    engine::Scene& scene = app.Host().Scene();
    engine::SceneObject* map = scene.FindRoot("Map");
    ASSERT_NE(map, nullptr);
    WorldDrawer& world = app.World();
    auto running = [&](engine::SceneObject* o) { return world.EffectRunning(o->Id()); };
    auto advance = [&](int frames) {
        for (int i = 0; i < frames; ++i) world.UpdateEffects(scene, 1.0f / 60.0f);
    };

    // A bare effect object: quiet while off, plays when switched on.
    engine::SceneObject* burst = scene.CreateObject("TX_Pr_Unlock", map);
    engine::SceneObject* loop = scene.CreateObject("TX_Pr_Wash", map);
    burst->SetActive(false);
    loop->SetActive(false);
    app.Frame();
    EXPECT_FALSE(running(burst));
    EXPECT_FALSE(running(loop));
    burst->SetActive(true);
    loop->SetActive(true);
    app.Frame();
    EXPECT_TRUE(running(burst));
    EXPECT_TRUE(running(loop));
    EXPECT_GT(world.LastStats().particles, 0);
    // The burst dies out within a few seconds; the shower steams on until switched off.
    advance(180);
    EXPECT_FALSE(running(burst));
    EXPECT_TRUE(running(loop));
    loop->SetActive(false);
    advance(120);
    EXPECT_FALSE(running(loop));
    // One that was on when the map appeared stays quiet until switched off and on.
    engine::SceneObject* shipped = nullptr;
    map->VisitPreOrder([&](engine::SceneObject& o) {
        if (!shipped && o.Name() == "TX_Pr_Unlock" && o.ActiveInHierarchy() &&
            !o.GetComponentInChildren<game::ParticleFx>(true))
            shipped = &o;
    });
    if (shipped) {
        EXPECT_FALSE(running(shipped));
        shipped->SetActive(false);
        advance(1);
        shipped->SetActive(true);
        advance(1);
        EXPECT_TRUE(running(shipped));
    }
    scene.Destroy(burst);
    scene.Destroy(loop);

    // A flagged system plays while its flag is up; the effect object above it is not an
    // effect of its own then.
    engine::SceneObject* gas = scene.CreateObject("TX_Pr_Gas", map);
    engine::SceneObject* ps = scene.CreateObject("ps", gas);
    auto* fx = ps->AddComponent<game::ParticleFx>();
    app.Frame();
    EXPECT_FALSE(running(ps));
    EXPECT_FALSE(running(gas));
    fx->Play();
    advance(1);
    EXPECT_TRUE(running(ps));
    EXPECT_FALSE(running(gas));
    advance(300);  // a looping kind runs on
    EXPECT_TRUE(running(ps));
    fx->Stop();
    advance(120);
    EXPECT_FALSE(running(ps));
    // Playing but on a switched-off object: nothing.
    fx->Play();
    gas->SetActive(false);
    advance(2);
    EXPECT_FALSE(running(ps));
    scene.Destroy(gas);
    app.Frame();

    // Fired while the game ran undrawn (a console's advance, a whole station bought at once):
    // by the next drawn frame the bursts have played out, not all sparkling at once; a plume
    // that is on runs on.
    engine::SceneObject* late = scene.CreateObject("TX_Pr_Unlock", map);
    engine::SceneObject* steam = scene.CreateObject("TX_Pr_Wash", map);
    late->SetActive(false);
    steam->SetActive(false);
    app.Frame();
    late->SetActive(true);
    steam->SetActive(true);
    for (int i = 0; i < 200; ++i) app.Host().RunFrame(0.1);
    app.Frame();
    EXPECT_FALSE(running(late));
    EXPECT_TRUE(running(steam));
    scene.Destroy(late);
    scene.Destroy(steam);
    app.Frame();

    EXPECT_TRUE(EffectLoops("TX_Pr_Gas"));
    EXPECT_FALSE(EffectLoops("TX_Pr_levelUpgys"));
}

TEST_F(ClientFrame, AParticleSystemInsideTheCanvasBurstsOverTheInterface) {
    ClientApp& app = App();
    engine::Scene& scene = app.Host().Scene();
    engine::ui::Canvas& canvas = game::GameEntry::UI()->GetCanvas();
    // The HUD's money burst: a flagged system under a widget at the canvas's middle.
    engine::SceneObject* burst = scene.CreateObject("TX_Pr_Money", canvas.LevelObject(100));
    engine::ui::Widget::Ensure(*burst).SetSizeDelta({100, 100});
    engine::SceneObject* ps = scene.CreateObject("ps", burst);
    auto* fx = ps->AddComponent<game::ParticleFx>();
    app.Frame();
    const gl::Image before = app.Capture();
    EXPECT_TRUE(app.World().UiEffects().empty());
    fx->Play();
    app.Frame();
    app.Frame();
    const gl::Image after = app.Capture();
    SaveShot(after, "client_ui_burst");
    ASSERT_EQ(app.World().UiEffects().size(), 1u);
    // Discs around the middle of the screen, in canvas units scaled to the screen.
    const float reach = 8.0f * WorldDrawer::kUiEffectScale * canvas.ScaleFactor() * 0.1f;
    EXPECT_GT(
        Differing(after, before, client::testing::Around(270, 480, static_cast<int>(reach) + 20)),
        30);
    fx->Stop();
    scene.Destroy(burst);
    app.Frame();
}

TEST_F(ClientFrame, HeadBubblesFaceTheCameraAboveTheirFigure) {
    ClientApp& app = App();
    engine::Scene& scene = app.Host().Scene();
    const engine::Vec3 target = ViewCentre(app);
    // A figure standing in view with a bubble 2 units above its head: a red bar 100×40
    // widget units at 0.05 world units each (5 × 2 units on the ground's scale).
    engine::SceneObject* figure = scene.CreateObject("figure");
    figure->GetTransform().SetPosition({target.x + 4.0f, 0.0f, target.z});
    engine::SceneObject* bubble = scene.CreateObject("bubble", figure);
    auto& w = engine::ui::Widget::Ensure(*bubble);
    w.SetSizeDelta({100, 40});
    w.SetAnchoredPosition({0, 0});
    bubble->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    w.SetLocalScale({0.05f, 0.05f});
    auto* image = bubble->AddComponent<engine::ui::Image>();
    image->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    auto* label = scene.CreateObject("label", bubble);
    engine::ui::Widget::Ensure(*label).SetStretch();
    label->AddComponent<engine::ui::Text>()->SetText("+25");

    app.SetUiVisible(false);
    app.Redraw();
    const gl::Image shown = app.Capture();
    SaveShot(shown, "client_bubble");
    EXPECT_EQ(app.Ui().LastWorldWidgets(), 1);
    const engine::Vec3 at =
        app.View().WorldToScreen(bubble->GetTransform().Position(), shown.width, shown.height);
    const float px = shown.height / (2.0f * app.View().size);  // pixels per world unit
    auto red = [](gl::Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    const PixelRect bar{static_cast<int>(at.x - 2.5f * px), static_cast<int>(at.y - px),
                        static_cast<int>(5.0f * px), static_cast<int>(2.0f * px)};
    const auto inside = CountPixels(shown, bar, red);
    // Red fills the bar's box (its label is white on top), and stays inside it.
    EXPECT_GT(inside.Share(), 0.6);
    EXPECT_EQ(CountPixels(shown, {bar.x, bar.y + bar.h + 4, bar.w, bar.h}, red).matching, 0);
    EXPECT_GT(CountPixels(shown, bar, [](gl::Rgba p) { return p.r > 200 && p.g > 200; }).matching,
              10);

    // A widget below a plain object inside the screen's canvas is no bubble.
    engine::ui::Canvas& canvas = game::GameEntry::UI()->GetCanvas();
    engine::SceneObject* plain = scene.CreateObject("plain", canvas.LevelObject(100));
    engine::SceneObject* inner = scene.CreateObject("inner", plain);
    engine::ui::Widget::Ensure(*inner).SetSizeDelta({50, 50});
    inner->AddComponent<engine::ui::Image>();
    app.Redraw();
    EXPECT_EQ(app.Ui().LastWorldWidgets(), 1);
    scene.Destroy(plain);

    // Gone with its figure.
    figure->SetActive(false);
    app.Redraw();
    EXPECT_EQ(CountPixels(app.Capture(), bar, red).matching, 0);
    app.SetUiVisible(true);
    scene.Destroy(figure);
    app.Frame();
}

TEST_F(ClientFrame, FiguresTakeThePoseOfTheirAnimationState) {
    ClientApp& app = App();
    engine::Scene& scene = app.Host().Scene();
    const engine::Vec3 target = ViewCentre(app);
    engine::SceneObject* figure = scene.CreateObject("figure");
    figure->GetTransform().SetPosition({target.x, 0.0f, target.z - 3.0f});
    auto* body = figure->AddComponent<render::MeshRenderer>();
    body->SetKind(render::PrimitiveKind::Capsule);
    body->SetSize({0.6f, 1.8f, 0.6f});
    body->SetOffset({0.0f, 0.9f, 0.0f});
    body->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    auto* animator = figure->AddComponent<game::Animator>();
    animator->AddClip("lie", 2.0f);
    // Seen straight from above for this test (the game's camera is tilted and turned).
    engine::SceneObject* lens = game::GameEntry::Camera()->MainCamera();
    ASSERT_NE(lens, nullptr);
    const engine::Vec3 lensAt = lens->GetTransform().LocalPosition();
    const engine::Quat lensTurn = lens->GetTransform().LocalRotation();
    lens->GetTransform().SetLocalPosition({});
    lens->GetTransform().SetLocalRotation(engine::Quat::FromEuler({90.0f, 0.0f, 0.0f}));
    const float lensSize = game::GameEntry::Camera()->OrthographicSize();
    game::GameEntry::Camera()->SetSize(15.0f);

    // Rows and columns of the frame with the figure's red in them.
    auto footprint = [&] {
        app.Frame();
        const gl::Image img = app.Capture();
        SaveShot(img, "client_pose_" + animator->CurrentState());
        int top = img.height, bottom = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const gl::Rgba p = img.At(x, y);
                if (p.r > 120 && p.g < 40 && p.b < 40) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        return bottom - top;
    };
    const int standing = footprint();
    animator->CrossFade("lie");
    const int lying = footprint();
    EXPECT_GE(app.World().LastStats().posedFigures, 1);
    // Seen from above, a figure lying along the ground is longer than one standing up.
    EXPECT_GT(standing, 10);
    EXPECT_GT(lying, standing * 1.3);
    lens->GetTransform().SetLocalPosition(lensAt);
    lens->GetTransform().SetLocalRotation(lensTurn);
    game::GameEntry::Camera()->SetSize(lensSize);
    scene.Destroy(figure);
    app.Frame();
}

TEST_F(ClientFrame, AVehicleOnAMissionFlashesItsLightBarRedAndBlueInTurn) {
    ClientApp& app = App();
    engine::Scene& scene = app.Host().Scene();
    engine::assets::AssetStore assets;
    std::string text, error;
    ASSERT_TRUE(assets.ReadText(engine::assets::AssetPath("Prefabs", "PoliceCar"), text, &error))
        << error;
    auto tmpl = engine::SceneTemplate::Parse(text, &error);
    ASSERT_TRUE(tmpl) << error;
    engine::SceneObject* wagon = scene.Instantiate(*tmpl);
    ASSERT_NE(wagon, nullptr);
    auto* car = wagon->GetComponent<game::CarBase>();
    ASSERT_NE(car, nullptr);
    const engine::Vec3 at = ViewCentre(app);
    wagon->GetTransform().SetPosition({at.x, 0.3f, at.z});
    app.SetUiVisible(false);
    // Bright red and bright blue pixels of each frame over a second of game time.
    auto flashes = [&](bool mission) {
        car->OnDuty = mission;
        int redFrames = 0, blueFrames = 0, brightest = 0;
        for (int i = 0; i < 60; ++i) {
            app.Frame();
            const gl::Image img = app.Capture();
            // Around the light bar on the wagon's roof.
            const engine::Vec3 bar = app.View().WorldToScreen(
                wagon->GetTransform().TransformPoint({0.0f, 2.4f, 0.4f}), img.width, img.height);
            const PixelRect box{static_cast<int>(bar.x) - 30, static_cast<int>(bar.y) - 30, 60, 60};
            const int red = CountPixels(img, box, [](gl::Rgba p) {
                                return p.r > 225 && p.g < 150 && p.b < 150;
                            }).matching;
            const int blue =
                CountPixels(img, box, [](gl::Rgba p) { return p.b > 225 && p.r < 120; }).matching;
            redFrames += red > 2 * blue + 4;
            blueFrames += blue > 2 * red + 4;
            brightest = std::max({brightest, red, blue});
        }
        return std::tuple{redFrames, blueFrames, brightest};
    };
    const auto [redOn, blueOn, litOn] = flashes(true);
    EXPECT_GT(redOn, 10);
    EXPECT_GT(blueOn, 10);
    // Parked, both halves glow alike: no frame is a red or a blue flash.
    const auto [redOff, blueOff, litOff] = flashes(false);
    EXPECT_LT(redOff + blueOff, 5) << litOn << " " << litOff;
    app.SetUiVisible(true);
    scene.Destroy(wagon);
    app.Frame();
}

// A player watching a garage sees its vehicle drive out along the apron to the road, and sees
// it come home: while it is off its stall, leaving and returning, the drawn stats count it on the
// screen of the view it started in.
TEST_F(ClientFrame, AVehicleIsSeenLeavingItsGarageAndComingHome) {
    ClientApp& app = App();
    engine::Scene& scene = app.Host().Scene();
    game::CameraManager* cm = game::GameEntry::Camera();
    ASSERT_NE(cm, nullptr);
    auto truck = [&]() -> game::CarBase* {
        for (game::CarBase* c : scene.FindComponents<game::CarBase>())
            if (c->type == game::CarType::FireTruck) return c;
        return nullptr;
    };
    game::CarBase* parked = truck();
    ASSERT_NE(parked, nullptr);
    const engine::Vec3 stall = parked->GetTransform().Position();
    // The garage's own view, as a tap on it frames it.
    cm->Move2Pos(cm->GetMovePosition("火警车库"), 30.0f);
    for (int i = 0; i < 90; ++i) app.Frame();
    const engine::Vec3 view = ViewCentre(app);
    app.World().SetCollectDrawn(true);
    // Game time runs undrawn until the truck is at `step`; then each drawn frame of that step
    // tells whether it was seen on the screen while off its stall.
    auto watch = [&](const std::string& step) {
        int seen = 0, offStall = 0;
        for (int i = 0; i < 60 * 600; ++i) {  // at most ten minutes of game time
            game::CarBase* c = truck();
            if (c && c->lifeStep == step) break;
            app.Host().RunFrame(1.0 / 60.0);
        }
        for (int i = 0; i < 60 * 30; ++i) {
            game::CarBase* c = truck();
            if (!c || c->lifeStep != step) break;
            app.Frame();
            if (engine::Vec3::Distance(c->GetTransform().Position(), stall) < 4.0f) continue;
            ++offStall;
            const auto& drawn = app.World().DrawnEntities();
            auto it = drawn.find(&c->Object());
            if (it != drawn.end() && it->second.kind == "fireTruck" &&
                CountsAsSeen(it->second.minX, it->second.minY, it->second.maxX, it->second.maxY,
                             app.World().LastTargetWidth(), app.World().LastTargetHeight(),
                             nullptr))
                ++seen;
        }
        return std::pair{seen, offStall};
    };
    const auto [seenOut, framesOut] = watch("3");     // outbound
    const auto [seenHome, framesHome] = watch("5a");  // the ordinary return
    app.World().SetCollectDrawn(false);
    // Half a second or more of each drive shows (the rest is down the road, out of view).
    EXPECT_GE(seenOut, 30) << framesOut << " frames off the stall";
    EXPECT_GE(seenHome, 30) << framesHome << " frames off the stall";
    // It drove there: not all of it is in view, and the view never moved.
    EXPECT_LT(seenOut, framesOut);
    EXPECT_LT(engine::Vec3::Distance(ViewCentre(app), view), 0.5f);
}

TEST(RichText, RunsFollowColourTagsAndDropOtherMarkup) {
    auto runs = ParseRichText("a<color=#FF0000>b<b>c</b></color><size=40>d</size><x>", true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "bc");
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_FLOAT_EQ(runs[1].color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[1].color.g, 0.0f);
    // Unknown tags are letters; a close without an open is dropped.
    EXPECT_EQ(runs[2].text, "d<x>");
    EXPECT_EQ(ParseRichText("<color=#00FF00>x", false)[0].text, "<color=#00FF00>x");
    EXPECT_EQ(ParseRichText("</color>5", true)[0].text, "5");
}

TEST(SpriteLooks, NamesPickShapesAndThePalette) {
    EXPECT_EQ(LookOfSprite("IconAtlas", "icon_money").shape, SpriteLook::Shape::Circle);
    EXPECT_EQ(LookOfSprite("UIAtlas", "Img_loading_bg").shape, SpriteLook::Shape::Plain);
    EXPECT_EQ(LookOfSprite("UIAtlas", "btn_upgrade").shape, SpriteLook::Shape::RoundedRect);
    // Money reads gold, diamonds cyan, a bar's fill green over a dark track.
    const auto money = LookOfSprite("UIAtlas", "img_money").color;
    EXPECT_GT(money.r, money.b + 0.5f);
    const auto diamond = LookOfSprite("UIAtlas", "img_diamond").color;
    EXPECT_GT(diamond.b, diamond.r + 0.4f);
    const auto fill = LookOfSprite("UIAtlas", "Img_loading_f").color;
    const auto track = LookOfSprite("UIAtlas", "Img_loading_b").color;
    EXPECT_GT(fill.g, track.g + 0.4f);
    // The main screen's money bar is a dark pill, not a coin; buttons say their colour.
    const auto bar = LookOfSprite("UIAtlas", "Img_zjm_money_bg");
    EXPECT_EQ(bar.shape, SpriteLook::Shape::RoundedRect);
    EXPECT_LT(bar.color.r + bar.color.g + bar.color.b, 1.0f);
    struct Case {
        const char* name;
        float r, g, b;  // which channel leads
    } cases[] = {{"Img_ty_btn_green", 0, 1, 0}, {"Img_ty_btn_red", 1, 0, 0},
                 {"Img_ty_btn_blue", 0, 0, 1},  {"Img_ty_close", 1, 0, 0},
                 {"Img_ty_redpoint", 1, 0, 0},  {"Img_ty_btn_normal", 0, 0, 1}};
    for (const Case& c : cases) {
        const auto col = LookOfSprite("UIAtlas", c.name).color;
        const float lead = c.r * col.r + c.g * col.g + c.b * col.b;
        EXPECT_GT(lead, (1 - c.r) * col.r + 0.15f) << c.name;
        EXPECT_GT(lead, (1 - c.g) * col.g + 0.15f) << c.name;
        EXPECT_GT(lead, (1 - c.b) * col.b + 0.15f) << c.name;
    }
    EXPECT_EQ(LookOfSprite("UIAtlas", "Img_ty_redpoint").shape, SpriteLook::Shape::Circle);
    // The same name always looks the same.
    EXPECT_EQ(LookOfSprite("IconAtlas", "zz_1").color, LookOfSprite("IconAtlas", "zz_1").color);
}

}  // namespace
}  // namespace client::app

namespace client::app {
namespace {

TEST(QualityTiers, TheGameSettingsPickTheShadowPass) {
    game::Util util;
    struct Case {
        game::QualityLevel level;
        bool shadows, soft;
        int resolution;  // 0: left as the renderer's default
    } cases[] = {
        {game::QualityLevel::Low, false, false, 0},
        {game::QualityLevel::Mid, true, false, 1024},
        {game::QualityLevel::High, true, true, 4096},
    };
    for (const Case& c : cases) {
        util.SetQualitySettings(c.level);
        const render::RenderQuality q = RenderQualityOf(&util.Quality());
        EXPECT_EQ(q.shadows.enabled, c.shadows) << static_cast<int>(c.level);
        if (c.shadows) {
            EXPECT_EQ(q.shadows.soft, c.soft) << static_cast<int>(c.level);
            EXPECT_EQ(q.shadows.resolution, c.resolution) << static_cast<int>(c.level);
        }
    }
}

}  // namespace
}  // namespace client::app

namespace client::app {
namespace {

// Ten pixels a code point.
float Width(std::string_view s) {
    float n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += 10;
    return n;
}

std::vector<std::string> Texts(const TextLines& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string t;
        for (const TextRun& r : line) t += r.text;
        out.push_back(t);
    }
    return out;
}

TEST(TextWrap, LinesBreakAtSpacesAndBetweenChineseCharacters) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> expected;
    } cases[] = {
        {"Hire more staff now", 100, {"Hire more", "staff now"}},
        {"Hire more staff now", 1000, {"Hire more staff now"}},
        {"Unbreakablelongword here", 60, {"Unbreakablelongword", "here"}},
        {"警察局收入提升", 30, {"警察局", "收入提", "升"}},
        {"升级 Lv2 now", 40, {"升级", "Lv2", "now"}},
        {"a  b", 10, {"a", "b"}},
        {"", 50, {""}},
    };
    for (const Case& c : cases) {
        TextLines in = {{{c.text, render::Color::White(), false}}};
        EXPECT_EQ(Texts(WrapText(in, c.width, Width)), c.expected) << c.text;
    }
    // Runs keep their colours across the break; given lines stay lines.
    TextLines in = {
        {{"gold ", render::Color::White(), false}, {"income", render::Color{1, 0.8f, 0, 1}, true}},
        {{"next", render::Color::White(), false}}};
    TextLines out = WrapText(in, 60, Width);
    ASSERT_EQ(Texts(out), (std::vector<std::string>{"gold", "income", "next"}));
    EXPECT_TRUE(out[1][0].hasColor);
    EXPECT_FALSE(out[0][0].hasColor);
    // A word split over colour runs ("by 6%." with "6%" coloured) breaks as one word: the full
    // stop never starts a line of its own.
    const render::Color green{0.4f, 0.9f, 0.5f, 1};
    TextLines split = {{{"room by ", render::Color::White(), false},
                        {"6%", green, true},
                        {".", render::Color::White(), false}}};
    EXPECT_EQ(Texts(WrapText(split, 105, Width)), (std::vector<std::string>{"room by", "6%."}));
    EXPECT_EQ(Texts(WrapText(split, 1000, Width)), (std::vector<std::string>{"room by 6%."}));
}

}  // namespace
}  // namespace client::app
