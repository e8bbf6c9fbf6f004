// The panel kit: the hook order, reuse, levels, hiding, closing, and how failures are reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelKit.h"

namespace engine::ui {
namespace {

using testing::kCommon;
using testing::kPopup;
using testing::kTop;
using testing::UiScene;

// The key lets the journal show which data a hook was given.
struct DialogData : PanelData {
    explicit DialogData(std::string k) : key(std::move(k)) {}
    std::string key;
};

using Journal = std::vector<std::string>;

// Writes every hook into a journal; its close button closes it, as a pop-up's does.
class Recorder : public Panel {
  public:
    // The journal is borrowed, so it has to outlive the panel, whose last hooks still write to it.
    explicit Recorder(Journal& journal) : journal_(&journal) {}
    Button* close = nullptr;
    // Has to be set before the panel is opened, since OnInit runs inside Open.
    bool closeInInit = false;

  protected:
    void OnInit(const std::shared_ptr<PanelData>& data) override {
        Note("OnInit", data);
        // The result is null when the template has no such widget, so the listener is added only
        // after a check.
        close = FindWidget<Button>("btnClose");
        if (close)
            close->onClick.AddListener([this] {
                journal_->push_back(PanelName() + ".click");
                // The panel closes while its own button is still sending the click. The click is
                // noted first, so the journal shows that the close hooks come after it, inside the
                // handler.
                Kit()->Close(*this);
            });
        if (closeInInit) Kit()->Close(*this);
    }
    void OnOpen(const std::shared_ptr<PanelData>& data) override { Note("OnOpen", data); }
    void OnShow() override { journal_->push_back(PanelName() + ".OnShow"); }
    void OnHide() override { journal_->push_back(PanelName() + ".OnHide"); }
    // Only ClearUIComponents sets the pointer back to null. If it ever ran before OnClose, the
    // suffix would appear in the journal and the comparisons would fail.
    void OnClose() override {
        // The widgets are still there to unbind.
        journal_->push_back(PanelName() + ".OnClose" + (close ? "" : " (no widgets)"));
    }
    void ClearUIComponents() override {
        close = nullptr;
        journal_->push_back(PanelName() + ".ClearUIComponents");
    }

  private:
    // An open without data arrives as a null pointer. The cast then gives null too, and the line
    // reads "-", as in "UIDialogBox.OnInit(-)".
    void Note(const char* hook, const std::shared_ptr<PanelData>& data) {
        auto* d = dynamic_cast<DialogData*>(data.get());
        std::string line = PanelName();
        line += '.';
        line += hook;
        line += '(';
        line += d ? d->key : "-";
        line += ')';
        journal_->push_back(line);
    }
    Journal* journal_;
};

// A typed panel, as the game writes them.
class UIHud : public Panel {
  public:
    // The typed Open and Get take the panel's name from here. The tests open this panel without
    // registering it first.
    static constexpr const char* Name = "UIHud";
};

struct Kit {
    // Members are destroyed from last to first. The panel kit holds on to the canvas and the
    // store, so both are declared before it and go after it.
    UiScene ui;
    assets::AssetStore store{std::filesystem::path(SIREN_TEST_FIXTURES) / "ui"};
    Journal journal;  // outlives the kit, which closes what is open as it goes
    PanelKit kit{*ui.canvas, store};

    // UIHud is left out on purpose of the typed open. UIBadKind is in the list so that its failure
    // comes from its template and not from a missing registration. The factories capture this, so
    // a Kit has to stay where it was made.
    Kit() {
        for (const char* name : {"UIDialogBox", "UIShowcase", "UIBadKind"})
            kit.Register(name, [this] { return std::make_unique<Recorder>(journal); });
    }
    // Hands over the journal and leaves it empty, so each check sees only the hooks since the last
    // call.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST(PanelKit, HooksRunInOrderAndAnOpenPanelIsReused) {
    Kit k;
    Panel* first = k.kit.Open("UIDialogBox", kPopup, std::make_shared<DialogData>("a"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(k.Take(),
              (Journal{"UIDialogBox.OnInit(a)", "UIDialogBox.OnOpen(a)", "UIDialogBox.OnShow"}));
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->Level(), kPopup);
    EXPECT_EQ(first->Object().Parent(), &k.ui.Level(kPopup));

    // The second open returns the same panel and skips OnInit. Setup done there, such as adding
    // listeners, therefore happens once for each panel built.
    Panel* again = k.kit.Open("UIDialogBox", kPopup, std::make_shared<DialogData>("b"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(k.Take(), (Journal{"UIDialogBox.OnOpen(b)", "UIDialogBox.OnShow"}));
    // The data of the newest open replaces what the panel held before.
    EXPECT_EQ(dynamic_cast<DialogData*>(first->Data().get())->key, "b");

    EXPECT_TRUE(k.kit.Hide("UIDialogBox"));
    // The result says whether anything changed, and a call that changes nothing runs no hook. The
    // journal below has one line for each change only.
    EXPECT_FALSE(k.kit.Hide("UIDialogBox"));
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_TRUE(k.kit.Show("UIDialogBox"));
    EXPECT_FALSE(k.kit.Show("UIDialogBox"));
    // Opening a hidden panel shows it again.
    k.kit.Hide("UIDialogBox");
    // This open passes no data, so the hook gets null and not the "b" from before.
    k.kit.Open("UIDialogBox", kPopup);
    EXPECT_TRUE(first->Object().ActiveSelf());
    EXPECT_EQ(k.Take(), (Journal{"UIDialogBox.OnHide", "UIDialogBox.OnShow", "UIDialogBox.OnHide",
                                 "UIDialogBox.OnOpen(-)", "UIDialogBox.OnShow"}));

    // The id is copied while the panel is alive; after Close the pointer must not be used.
    const ObjectId root = first->Object().Id();
    EXPECT_TRUE(k.kit.Close("UIDialogBox"));
    EXPECT_EQ(k.Take(), (Journal{"UIDialogBox.OnClose", "UIDialogBox.ClearUIComponents"}));
    EXPECT_EQ(k.kit.Get("UIDialogBox"), nullptr);
    // The object can no longer be found right after the close, before any frame has run.
    EXPECT_EQ(k.ui.scene.FindObject(root), nullptr);
    EXPECT_FALSE(k.kit.Close("UIDialogBox"));
    k.ui.scene.RunFrame(1.0 / 60);

    // After a close the next open builds a new one.
    Panel* fresh = k.kit.Open("UIDialogBox", kPopup);
    // A new id shows that the widgets were built again, and the OnInit below that the panel was
    // too.
    EXPECT_NE(fresh->Object().Id(), root);
    EXPECT_EQ(k.Take().front(), "UIDialogBox.OnInit(-)");
}

TEST(PanelKit, LevelsAndDrawOrder) {
    Kit k;
    Panel* dialog = k.kit.Open("UIDialogBox", kPopup);
    Panel* showcase = k.kit.Open("UIShowcase", kPopup);
    UIHud* hud = k.kit.Open<UIHud>(kCommon);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(k.kit.Get<UIHud>(), hud);
    // The list runs from back to front, by level first and then by order within the level. The HUD
    // was opened last but comes first, since its level is the lowest.
    EXPECT_EQ(k.kit.OpenPanels(), (std::vector<Panel*>{hud, dialog, showcase}));
    // Re-opening brings a panel to the front of its level, or moves it to another level.
    k.kit.Open("UIDialogBox", kPopup);
    EXPECT_EQ(k.kit.OpenPanels(), (std::vector<Panel*>{hud, showcase, dialog}));
    k.kit.Open("UIShowcase", kTop);
    EXPECT_EQ(showcase->Level(), kTop);
    EXPECT_EQ(k.ui.canvas->LevelOf(showcase->Object()), kTop);
    // The move takes the showcase out of the pop-up level, so it is drawn after the dialog
    // although the dialog was brought to the front a moment ago.
    EXPECT_EQ(k.kit.OpenPanels(), (std::vector<Panel*>{hud, dialog, showcase}));

    k.Take();
    k.kit.CloseAll();
    EXPECT_TRUE(k.kit.OpenPanels().empty());
    // Panels are closed from the front to the back: the showcase on the top level goes before the
    // dialog beneath it. The HUD is closed as well but writes no journal.
    EXPECT_EQ(k.Take(), (Journal{"UIShowcase.OnClose", "UIShowcase.ClearUIComponents",
                                 "UIDialogBox.OnClose", "UIDialogBox.ClearUIComponents"}));
}

TEST(PanelKit, AHiddenPanelGetsNoTapsAndACoverBlocksWhatIsBeneath) {
    Kit k;
    UIHud* hud = k.kit.Open<UIHud>(kCommon);
    int shop = 0;
    hud->FindWidget<Button>("btnShop")->onClick.AddListener([&] { ++shop; });
    auto* dialog = dynamic_cast<Recorder*>(k.kit.Open("UIDialogBox", kPopup));
    ASSERT_NE(dialog->close, nullptr);

    // The dialog's full-screen shade covers the HUD: the tap lands, on nothing that acts.
    TapResult r = k.ui.canvas->Tap(*hud->FindWidget("btnShop"));
    EXPECT_TRUE(r.delivered);
    EXPECT_TRUE(r.covered);
    // The shade stops the tap but has nothing that handles it, so delivered and covered are both
    // true while the receiver is null.
    EXPECT_EQ(r.receiver, nullptr);
    EXPECT_EQ(shop, 0);
    EXPECT_TRUE(
        k.ui.canvas->IsOverUI(hud->FindWidget("btnShop")->GetComponent<Widget>()->ScreenCenter()));

    k.kit.Hide("UIDialogBox");
    // Drops the hooks from opening and hiding, so that an empty journal after the press means that
    // the hidden panel heard nothing.
    k.Take();
    // The panel still exists while it is hidden, so its button can be named, but the tap is
    // refused.
    r = k.ui.canvas->Tap(dialog->close->Object());
    EXPECT_FALSE(r.delivered);
    EXPECT_EQ(r.error, "\"btnClose\" is not visible (inactive)");
    // A real press where the button was reaches the HUD beneath, never the hidden panel.
    const input::ScreenPoint where = k.ui.At({540, 760});
    k.ui.canvas->PointerDown(where);
    k.ui.canvas->PointerUp(where);
    EXPECT_TRUE(k.Take().empty());
    // The same tap that was covered before now reaches the shop button, with nothing changed but
    // the hidden dialog.
    EXPECT_TRUE(k.ui.canvas->Tap(*hud->FindWidget("btnShop")).delivered);
    EXPECT_EQ(shop, 1);
}

TEST(PanelKit, APanelMayCloseItselfFromItsOwnButtonOrHooks) {
    Kit k;
    auto* dialog = dynamic_cast<Recorder*>(k.kit.Open("UIDialogBox", kPopup));
    k.Take();
    TapResult r = k.ui.canvas->Tap(dialog->close->Object());
    // The result is still filled in properly although the button's panel was closed during the
    // tap. The dialog pointer must not be used from here on.
    EXPECT_TRUE(r.delivered);
    EXPECT_EQ(k.Take(), (Journal{"UIDialogBox.click", "UIDialogBox.OnClose",
                                 "UIDialogBox.ClearUIComponents"}));
    EXPECT_FALSE(k.kit.IsOpen("UIDialogBox"));
    // Runs the frame in which the closed objects are freed, to show that nothing still refers to
    // them.
    k.ui.scene.RunFrame(1.0 / 60);

    // Closed from inside OnInit: the open fails, no further hooks.
    k.kit.Register("UIDialogBox", [&k] {
        auto p = std::make_unique<Recorder>(k.journal);
        // Registering the name again replaced the factory from the fixture, so this flag reaches
        // the next panel that is opened.
        p->closeInInit = true;
        return p;
    });
    EXPECT_EQ(k.kit.Open("UIDialogBox", kPopup), nullptr);
    // The close hooks run even though the panel was never shown, so what OnInit set up is
    // released. OnOpen and OnShow are missing, as the open stops after OnInit.
    EXPECT_EQ(k.Take(), (Journal{"UIDialogBox.OnInit(-)", "UIDialogBox.OnClose",
                                 "UIDialogBox.ClearUIComponents"}));
}

TEST(PanelKit, TapsByPanelAndPath) {
    Kit k;
    k.kit.Open("UIDialogBox", kPopup);
    k.Take();
    struct Case {
        const char* panel;
        const char* widget;
        const char* error;
    } refusals[] = {
        {"UIShowcase", "btnClose", "panel \"UIShowcase\" is not open"},
        {"UIDialogBox", "btnOk", "no widget named \"btnOk\" in \"UIDialogBox\""},
        {"UIDialogBox", "Bg/btnClose[1]", "no widget at \"Bg/btnClose[1]\" in \"UIDialogBox\""},
        {"UIDialogBox", "Bg", "\"Bg\" takes no taps"},
    };
    for (const Case& c : refusals) {
        // Checks go from the outside in: the panel must be open, the widget must be found, and
        // then the canvas may still refuse it, as it does for "Bg".
        const TapResult r = k.kit.Tap(c.panel, c.widget);
        EXPECT_FALSE(r.delivered) << c.widget;
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_TRUE(k.Take().empty());
    ASSERT_TRUE(k.kit.Press("UIDialogBox", "Bg/btnClose").delivered);
    EXPECT_TRUE(k.Take().empty());  // the click comes with the release
    // The press was made through the kit but is held by the canvas, so it is let go there.
    k.ui.canvas->Release();
    EXPECT_EQ(k.Take().front(), "UIDialogBox.click");
}

TEST(PanelKit, FailuresNameThePanel) {
    Kit k;
    // Has to exist before the first failing open, as it gathers what is logged from here on.
    log::Capture logs;
    EXPECT_EQ(k.kit.Open("UIWho", kPopup), nullptr);
    EXPECT_TRUE(logs.Has(log::Level::Error,
                         "Panel \"UIWho\": no panel type is registered under this name"));
    EXPECT_EQ(k.kit.Open("UIBadKind", kPopup), nullptr);
    // The message gives the panel, the template and the place inside it, so the author of the
    // template can go straight to the bad entry.
    EXPECT_TRUE(logs.Has(log::Level::Error,
                         "Panel \"UIBadKind\": Panels/UIBadKind.json: children[1].widgets[0]: "
                         "unknown widget kind \"Imgae\""));
    EXPECT_EQ(k.kit.Open("UIDialogBox", 7), nullptr);
    EXPECT_TRUE(logs.Has(log::Level::Error, "Panel \"UIDialogBox\": there is no level 7"));
    // No hook ran in any of the three failures, including the last, where both the panel type and
    // its template are good and only the level is wrong.
    EXPECT_TRUE(k.journal.empty());
    EXPECT_TRUE(k.kit.OpenPanels().empty());
    // Nothing was left behind on the levels.
    for (const CanvasLevel& l : k.ui.canvas->Levels())
        EXPECT_EQ(k.ui.canvas->LevelObject(l.id)->ChildCount(), 0u);
}

TEST(PanelKit, APanelDestroyedBehindTheKitsBackIsForgotten) {
    Kit k;
    Panel* dialog = k.kit.Open("UIDialogBox", kPopup);
    k.Take();
    // The object is destroyed through the scene, without the kit being told, as when other code
    // removes a whole branch.
    k.ui.scene.Destroy(&dialog->Object());
    k.ui.scene.RunFrame(1.0 / 60);  // freed now
    // The panel may be freed memory by now. The test only hands the pointer over to be looked up
    // and does not read through it.
    EXPECT_FALSE(k.kit.IsLive(dialog));
    EXPECT_EQ(k.kit.Get("UIDialogBox"), nullptr);
    EXPECT_TRUE(k.kit.OpenPanels().empty());
    EXPECT_TRUE(k.Take().empty());  // no hooks on a dead panel
    // The name is free again, so the next open builds a new panel and does not hand back the dead
    // one.
    EXPECT_NE(k.kit.Open("UIDialogBox", kPopup), nullptr);
}

TEST(PanelKit, TemplatesAreParsedOnceAndRowsInstantiatedByName) {
    Kit k;
    std::string error;
    const PanelTemplate* a = k.kit.GetTemplate("CaptainItem", &error);
    ASSERT_NE(a, nullptr) << error;
    // Getting the same address back shows that the parsed template is kept, so making many rows
    // does not parse the file again.
    EXPECT_EQ(k.kit.GetTemplate("CaptainItem"), a);
    // A row template needs no registered panel type; it becomes plain objects under the given
    // parent.
    SceneObject* row = k.kit.Instantiate("CaptainItem", &k.ui.Level(kPopup));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Find("txtStaffLv")->GetComponent<Text>()->GetText(), "1");
    EXPECT_EQ(k.kit.Instantiate("UINothing", &k.ui.Level(kPopup), &error), nullptr);
    // rfind with a start of 0 can match only at the beginning, so this tests the prefix. The rest
    // of the message is left open.
    EXPECT_EQ(error.rfind("Panels/UINothing.json: ", 0), 0u);
}

TEST(PanelKit, GoingAwayClosesWhatIsOpen) {
    // The scene, the store and the journal are made outside the inner block because the kit uses
    // all three while it is being destroyed.
    UiScene ui;
    assets::AssetStore store{std::filesystem::path(SIREN_TEST_FIXTURES) / "ui"};
    Journal journal;
    {
        PanelKit kit(*ui.canvas, store);
        kit.Register("UIDialogBox", [&] { return std::make_unique<Recorder>(journal); });
        kit.Open("UIDialogBox", kPopup);
        // Clears the hooks of the open, so only those run by the kit's destructor at the end of
        // the block are left to compare.
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"UIDialogBox.OnClose", "UIDialogBox.ClearUIComponents"}));
}

}  // namespace
}  // namespace engine::ui
