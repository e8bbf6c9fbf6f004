// The layout check on the shipped panels: every panel and the HUD, on every screen shape the game
// supports, in English and in Chinese, with texts measured by the font the client draws with.
// A failure names the panel, the widget, the screen and the language.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/LayoutCheck.h"
#include "client/app/UiDrawer.h"
#include "client/render/FontAtlas.h"
#include "client/support/GlSession.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchManager.h"
#include "game/host/GameHost.h"
#include "game/progression/CombatManager.h"
#include "game/simulation/RecordReport.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/CombatPanels.h"
#include "game/ui/EmployeePanels.h"
#include "game/ui/ResearchPanels.h"
#include "game/ui/StandInPanels.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIGM.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewArea.h"
#include "support/DailyRewardOptOut.h"

namespace client::app {
namespace {

struct Shape {
    int w, h;
};
// Phones from small to large, a tablet, a tall full-HD phone and a landscape monitor.
constexpr Shape kShapes[] = {{360, 800},  {390, 844},   {412, 915},  {540, 960},
                             {768, 1024}, {1080, 1920}, {1920, 1080}};

class LayoutCheckTest : public client::testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (!window_) return;
        font_ = render::FontAtlas::Create(render::FontAtlas::DefaultFontFiles());
        ASSERT_NE(font_, nullptr);
    }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }
    void Boot(const std::string& lang) {
        engine::DeviceClock().SetManual(1.8e9);
        game::HostOptions options;
        options.seed = 5;
        options.skipTutorial = true;
        options.deviceLanguage = lang;
        auto save = std::make_unique<engine::prefs::MemoryStore>();
        testsupport::SkipDailyRewardPanel(*save, engine::DeviceClock().Now());
        host_ = std::make_unique<game::GameHost>(std::move(save), options);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
        // Incident reports to list: two cases, one of them priced (both looks of a row).
        for (int i = 0; i < 2; ++i) game::RecordReport::AddRecord(1);
        game::RecordReport::UpdateRecord(1, 80);
        engine::ui::Canvas& canvas = UI().GetCanvas();
        render::FontAtlas* font = font_.get();
        canvas.SetTextMeasurer([font](const engine::ui::Text& t) {
            std::string plain;
            for (const TextRun& run : ParseRichText(t.GetText(), t.RichText())) plain += run.text;
            const render::FontAtlas::TextSize s = font->Measure(plain, t.FontSize());
            return engine::ui::Vec2{s.width, s.height};
        });
    }
    void Run(double seconds) {
        for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) host_->RunFrame(1.0 / 60.0);
    }
    game::UIManager& UI() { return *game::GameEntry::UI(); }

    // The problems on screen now, one line each, with the screen and language named.
    std::string Check(const Shape& s, const std::string& lang, const std::string& what,
                      LayoutCheckOptions options = {}) {
        // 12 CSS pixels on the 390-wide phone; the other shapes are held to fit only.
        if (s.w == 390 && s.h == 844) options.minTextPixels = 12.0f;
        std::string out;
        for (const LayoutProblem& p : CheckLayout(UI().GetCanvas(), *font_, options))
            out += std::to_string(s.w) + "x" + std::to_string(s.h) + " " + lang + " (" + what +
                   ") " + p.ToString() + "\n";
        return out;
    }
    game::UIBase* Open(const char* name, std::shared_ptr<engine::ui::PanelData> data = {}) {
        game::UIBase* p =
            UI().OpenUI(std::string_view(name), game::DefaultLevelOf(name), std::move(data));
        Run(0.6);  // past the opening animation
        return p;
    }
    void Close(game::UIBase* panel) {
        UI().CloseUI(panel);
        Run(0.6);
    }

    // The drill's pop-ups: the tenth level's (its final reward), the picker with the cards
    // owned, both results and the way back.
    std::string CheckDrillPanels(const Shape& s, const std::string& lang) {
        std::string out;
        game::CombatManager& combat = *game::GameEntry::Combat();
        auto level = std::make_shared<game::UICombatPopupData>();
        level->_level = 9;
        level->_data = combat.TierRows().back();
        if (game::UIBase* p = Open("UICombatPopup", level)) {
            out += Check(s, lang, "UICombatPopup level 10");
            Close(p);
        }
        for (const char* name : {"UICombatChose", "UICombatVictory", "UICombatFailure"}) {
            game::UIBase* p = Open(name);
            if (!p) {
                out += std::string(name) + " did not open\n";
                continue;
            }
            out += Check(s, lang, name);
            Close(p);
        }
        combat.ExitChoose();
        UI().GetUI<game::UIMain>()->RefreshCombatUI(false);
        auto back = std::make_shared<game::UICombatLoadingData>();
        back->policeTask = false;
        if (game::UIBase* p = Open("UICombatLoading", back)) {
            out += Check(s, lang, "UICombatLoading");
            Close(p);
        }
        return out;
    }

    // Every panel in turn over the HUD, on one screen.
    std::string CheckEveryPanel(const Shape& s, const std::string& lang) {
        UI().GetCanvas().SetScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
        Run(0.1);
        std::string out = Check(s, lang, "HUD");
        auto* hud = UI().GetUI<game::UIMain>();
        hud->ShowReallyIncome();
        Run(0.1);
        out += Check(s, lang, "HUD with the income tips");
        Run(3.5);
        // The bonus buttons where they slide to when their bonus is on offer.
        const char* bonuses[] = {"btnDiamond", "btnGovt", "btnPolice", "btnSpeedUp"};
        for (const char* name : bonuses) {
            engine::ui::Widget& w = *engine::ui::Widget::Of(*hud->FindWidget(name));
            w.SetAnchoredPosition({0.0f, w.AnchoredPosition().y});
        }
        out += Check(s, lang, "HUD with every bonus on offer");
        for (const char* name : bonuses) {
            engine::ui::Widget& w = *engine::ui::Widget::Of(*hud->FindWidget(name));
            w.SetAnchoredPosition({250.0f, w.AnchoredPosition().y});
        }
        hud->RefreshCombatUI(true);
        Run(0.1);
        out += Check(s, lang, "HUD during a drill");
        hud->RefreshCombatUI(false);
        Run(0.1);
        for (const char* name :
             {"UISetting", "UIShop", "UIGovtSubsidies", "UIDiamondBonus", "UIPoliceBonus",
              "UIIncomeMultiplier", "UISpeedUp_AD", "UIResearchMain", "UIHeadquartersRank",
              "UIEmployeeMain", "UIReport", "UIOrder", "UIRewardPanel", "UICriminar", "UICombat",
              "UIOffLineIncome", "UISpeedUp", "UIResearchBusy"}) {
            game::UIBase* p = Open(name);
            if (!p) {
                out += std::string(name) + " did not open\n";
                continue;
            }
            out += Check(s, lang, name);
            // The police tab (the cases made at the start), then a case in full.
            if (std::string(name) == "UIReport") {
                UI().Kit().Tap("UIReport", "btnPolice");
                Run(0.1);
                out += Check(s, lang, "UIReport police");
                // The first case shown (rows given back to the pool stay, inactive).
                std::string first;
                for (int i = 0; i < 20 && first.empty(); ++i) {
                    const std::string path =
                        "transBg/svList/rtContent/UIReportItem[" + std::to_string(i) + "]";
                    if (engine::SceneObject* row = p->FindWidget(path);
                        row && row->ActiveInHierarchy())
                        first = path;
                }
                if (first.empty()) {
                    out += "UIReport shows no case to open\n";
                } else if (const engine::ui::TapResult tap = UI().Kit().Tap("UIReport", first);
                           !tap.delivered || tap.covered) {
                    out += std::to_string(s.w) + "x" + std::to_string(s.h) + " " + lang +
                           " UIReport: its first case takes no tap: " + tap.error + "\n";
                } else {
                    Run(0.6);
                    out += Check(s, lang, "UIReportDetails");
                    if (game::UIBase* details = UI().GetUI("UIReportDetails")) Close(details);
                }
            }
            Close(p);
        }
        out += CheckDrillPanels(s, lang);
        // The developer panel over everything, its log tool on (the frame counter's box reaches
        // below the screen's edge by design: it is left off here).
        if (game::UIGM* gm = game::UIGM::RevealEntry()) {
            gm->ShowGMPanel();
            gm->OnToggleLog();
            Run(0.1);
            out += Check(s, lang, "UIGM");
            gm->OnToggleLog();
            Close(gm);
        } else {
            out += "UIGM did not open\n";
        }
        auto area = std::make_shared<game::UINewAreaData>();
        area->m_ID = game::DataManager::NewAreaOf(2);
        if (game::UIBase* p = Open("UINewArea", area)) {
            out += Check(s, lang, "UINewArea");
            Close(p);
        }
        const auto& pages = game::GameEntry::Data()->GetAllResearchUIData();
        if (!pages.empty()) {
            auto d = std::make_shared<game::UIResearchData>();
            d->data = &pages.front();
            if (game::UIBase* p = Open("UIResearch", d)) {
                out += Check(s, lang, "UIResearch");
                Close(p);
            }
        }
        for (const game::BuildingData& room : game::GameEntry::Data()->GetAllBuildingData()) {
            auto d = std::make_shared<game::UIBuildingData>();
            d->b_ID = room.GetBuildingID();
            auto* panel = dynamic_cast<game::UIBuilding*>(Open("UIBuilding", d));
            if (!panel) {
                out += "UIBuilding " + room.ID + " did not open\n";
                continue;
            }
            out += Check(s, lang, "UIBuilding " + room.ID + " upgrade");
            if (panel->items.size() > 1) {
                panel->SelectItem(panel->items.back());
                Run(0.1);
                out += Check(s, lang, "UIBuilding " + room.ID + " last item");
            }
            panel->ChangeCaptain(true);
            Run(0.1);
            out += Check(s, lang, "UIBuilding " + room.ID + " staff");
            panel->ChangeUpgrade(true);
            Close(panel);
        }
        return out;
    }

    // The card page, then a research group with a ready, a locked and a running item selected,
    // then the busy dialog on the running one.
    std::string CheckCardAndResearchPages(const Shape& s, const std::string& lang) {
        UI().GetCanvas().SetScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
        Run(0.1);
        std::string out;
        const auto& pages = game::GameEntry::Data()->GetAllResearchUIData();
        if (!pages.empty()) {
            // A group's page with a ready item, a locked one and one under research selected,
            // then the busy dialog on that one.
            const auto items =
                game::GameEntry::Data()->GetResearchItemDatasByID(pages.front().StudyID);
            game::ResearchManager& slot = *game::GameEntry::Research();
            if (!slot.IsBusy() && items.size() > 2) {
                items[2]->SetInBuilding(true);
                items[2]->SetBuildDate(engine::DeviceClock().Now());
                slot.SetItem(*items[2]);
            }
            const game::ResearchItemData* selected[] = {items.empty() ? nullptr : items.front(),
                                                        items.size() > 3 ? items[3] : nullptr,
                                                        slot.GetShortestItem()};
            for (const game::ResearchItemData* item : selected) {
                auto d = std::make_shared<game::UIResearchData>();
                d->data = &pages.front();
                d->Default = item;
                if (game::UIBase* p = Open("UIResearch", d)) {
                    out += Check(s, lang, "UIResearch " + (item ? item->ID : std::string("-")));
                    Close(p);
                }
            }
            auto busy = std::make_shared<game::UIResearchBusyData>();
            busy->r_data = slot.GetShortestItem();
            if (game::UIBase* p = Open("UIResearchBusy", busy)) {
                out += Check(s, lang, "UIResearchBusy");
                Close(p);
            }
        }
        auto card = std::make_shared<game::UIEmployeeSubpageData>();
        card->Data = game::GameEntry::Data()->GetStaffData(std::string_view("staff_9"));
        if (game::UIBase* p = Open("UIEmployeeSubpage", card)) {
            out += Check(s, lang, "UIEmployeeSubpage");
            Close(p);
        }
        return out;
    }

    std::unique_ptr<render::FontAtlas> font_;
    std::unique_ptr<game::GameHost> host_;
};

TEST_F(LayoutCheckTest, EveryPanelFitsEveryScreenInEnglishAndChinese) {
    if (!window_) GTEST_SKIP();
    for (const std::string lang : {"en", "zh"}) {
        Boot(lang);
        std::string problems;
        for (const Shape& s : kShapes) problems += CheckEveryPanel(s, lang);
        EXPECT_EQ(problems, "");
        host_.reset();
    }
}

TEST_F(LayoutCheckTest, TheCardAndResearchPagesFitEveryScreenInEnglishAndChinese) {
    if (!window_) GTEST_SKIP();
    for (const std::string lang : {"en", "zh"}) {
        Boot(lang);
        std::string problems;
        for (const Shape& s : kShapes) problems += CheckCardAndResearchPages(s, lang);
        EXPECT_EQ(problems, "");
        host_.reset();
    }
}

TEST_F(LayoutCheckTest, TheHudKeepsInsideForcedSafeInsets) {
    if (!window_) GTEST_SKIP();
    Boot("en");
    engine::ui::Canvas& canvas = UI().GetCanvas();
    struct Case {
        Shape screen;
        engine::ui::ScreenInsets insets;
    } cases[] = {
        {{1170, 2532}, {0, 141, 0, 102}},   // a notched phone upright, at pixel ratio 3
        {{2532, 1170}, {141, 0, 141, 63}},  // the same phone on its side
        {{390, 844}, {12, 47, 12, 34}},
    };
    for (const Case& c : cases) {
        const Shape s = c.screen;
        canvas.SetScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
        canvas.SetSafeInsets(c.insets);
        Run(0.1);
        LayoutCheckOptions options;
        options.safePanels = {"UIMain"};
        std::string outside;
        for (const LayoutProblem& p : CheckLayout(canvas, *font_, options))
            if (p.kind == LayoutProblem::Kind::OutsideSafeArea) outside += p.ToString() + "\n";
        EXPECT_EQ(outside, "") << s.w << "x" << s.h;
        // The top bar's setting button sits just below the top inset, the bottom bar just above
        // the bottom one: the HUD moved with the insets instead of merely fitting anyway.
        auto* hud = UI().GetUI<game::UIMain>();
        ASSERT_NE(hud, nullptr);
        const engine::ui::Rect setting =
            engine::ui::Widget::Of(*hud->FindWidget("btnSetting"))->ScreenRect();
        EXPECT_LE(setting.y + setting.height, s.h - c.insets.top + 0.5f);
        EXPECT_GE(setting.y + setting.height, s.h - c.insets.top - 0.2f * s.h);
        const engine::ui::Rect shop =
            engine::ui::Widget::Of(*hud->FindWidget("btnShop"))->ScreenRect();
        EXPECT_GE(shop.y, c.insets.bottom - 0.5f);
        EXPECT_GE(shop.x, c.insets.left - 0.5f);
    }
    canvas.SetSafeInsets({});
}

// The check itself on a small canvas of its own: each kind of problem is found and named.
TEST_F(LayoutCheckTest, FindsAndNamesEachKindOfProblem) {
    if (!window_) GTEST_SKIP();
    engine::Scene scene;
    engine::ui::CanvasSettings settings;
    settings.screenSize = {1080, 1920};
    settings.levels = {{0, "Common"}};
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene, settings);
    engine::SceneObject* panel = scene.CreateObject("Panel", canvas->LevelObject(0));
    engine::ui::Widget::Ensure(*panel).SetStretch();
    auto box = [&](const char* name, engine::SceneObject* parent, engine::ui::Vec2 pos,
                   engine::ui::Vec2 size) {
        engine::SceneObject* o = scene.CreateObject(name, parent);
        engine::ui::Widget& w = engine::ui::Widget::Ensure(*o);
        w.SetAnchoredPosition(pos);
        w.SetSizeDelta(size);
        return o;
    };
    auto label = [&](const char* name, engine::SceneObject* parent, engine::ui::Vec2 pos,
                     engine::ui::Vec2 size, const char* value, int fontSize) {
        engine::SceneObject* o = box(name, parent, pos, size);
        auto* t = o->AddComponent<engine::ui::Text>();
        t->SetText(value);
        t->SetFontSize(fontSize);
        return o;
    };
    // A backdrop holding a fitting label: no problem.
    engine::SceneObject* card = box("card", panel, {0, 600}, {600, 200});
    card->AddComponent<engine::ui::Image>()->SetSprite("UIAtlas", "Img_ty_panel");
    label("fits", card, {0, 0}, {500, 80}, "Fits", 40);
    // Spills out of its box.
    label("spills", panel, {0, 200}, {100, 60}, "Double vehicle income", 40);
    // A dot over a label beside it.
    label("unassigned", panel, {0, -200}, {400, 60}, "Unassigned", 40);
    box("dot", panel, {-60, -200}, {60, 60})
        ->AddComponent<engine::ui::Image>()
        ->SetSprite("UIAtlas", "Img_jzsj_shuijiao");
    // Too small where a minimum is asked.
    label("tiny", panel, {0, -500}, {400, 60}, "tiny", 20);
    // Half off the right edge.
    box("cut", panel, {540, -700}, {200, 100})->AddComponent<engine::ui::Image>();
    // Wholly off screen: parked, not cut.
    box("parked", panel, {900, -700}, {200, 100})->AddComponent<engine::ui::Image>();
    // The bonus character walking over a label covers it for a moment: not a layout fault.
    label("walkedOver", panel, {0, -350}, {400, 60}, "Claim", 40);
    engine::SceneObject* walker = box("CopperMan", panel, {0, -350}, {120, 120});
    box("imgCopperManAd", walker, {0, 0}, {60, 60})
        ->AddComponent<engine::ui::Image>()
        ->SetSprite("UIAtlas", "Img_jzsj_shuijiao");

    LayoutCheckOptions options;
    options.minTextPixels = 24.0f;
    std::vector<std::string> found;
    for (const LayoutProblem& p : CheckLayout(*canvas, *font_, options))
        found.push_back(std::string(KindName(p.kind)) + " " + p.panel + "/" + p.widget);
    const std::vector<std::string> want = {
        "overflow Panel/spills",
        "too small Panel/tiny",
        "off canvas Panel/cut",
        "overlap Panel/unassigned",
    };
    for (const std::string& w : want)
        EXPECT_NE(std::find(found.begin(), found.end(), w), found.end()) << w;
    EXPECT_EQ(found.size(), want.size()) << ::testing::PrintToString(found);
    // The message names the text and by how much.
    const auto all = CheckLayout(*canvas, *font_, options);
    ASSERT_FALSE(all.empty());
    EXPECT_NE(all.front().ToString().find("\"Double vehicle income\": text overflows its box by"),
              std::string::npos)
        << all.front().ToString();
    EXPECT_EQ(OverflowingTexts(*canvas, *font_).size(), 1u);
}

}  // namespace
}  // namespace client::app
