// Texts by key in the player's language: column choice, fallbacks, the missing-key line, the
// stored language, ChangeLanguage, and the self-refreshing text widget.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/core/SingleInstance.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/LocalizationManager.h"
#include "game/framework/LocalizationText.h"
#include "game/framework/ServiceRig.h"

using engine::log::Level;
using game::LocalizationManager;
using game::LocalizationText;
using game::SystemLanguage;

namespace {

class LocalizationTest : public testing::Test {
  protected:
    // The language passed in stands for the one the device reports. The manager is also put into
    // the registry, where AsLocalization and the text widget can find it.
    LocalizationManager& Make(SystemLanguage device = SystemLanguage::English) {
        auto* loc = game::CreateManager<LocalizationManager>(*rig.scene, device);
        game::GameEntry::Slots().Localization = loc;
        return *loc;
    }

    testsupport::ServiceRig rig;
};

}  // namespace

TEST_F(LocalizationTest, PicksTheColumnOfTheLanguageAndFallsBackToEnglish) {
    engine::log::Capture log;
    LocalizationManager& loc = Make();
    // Each row is a key, a language and the text expected. A language without a column, or with an
    // empty one, gives the English text: German for the first key gives "Level".
    struct Case {
        const char* key;
        SystemLanguage language;
        const char* text;
    } cases[] = {
        {"等级", SystemLanguage::English, "Level"},
        {"等级", SystemLanguage::Chinese, "等级"},
        {"等级", SystemLanguage::ChineseSimplified, "等级"},
        {"等级", SystemLanguage::ChineseTraditional, "等級"},
        {"等级", SystemLanguage::French, "Niveau"},
        {"等级", static_cast<SystemLanguage>(16), "Level"},              // Greek: no column
        {"等级", SystemLanguage::German, "Level"},                       // empty column
        {"noTraditional", SystemLanguage::ChineseTraditional, "Plain"},  // not the simplified text
        {"onlyEnglish", SystemLanguage::Chinese, "Only English"},
        {"dup", SystemLanguage::English, "Second"},  // the last row wins
        {"dup", SystemLanguage::Chinese, "第二"},
        {"lowerCaseMembers", SystemLanguage::Chinese, "照样读"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loc.GetValue(c.key, c.language), c.text)
            << c.key << " in " << static_cast<int>(c.language);
    // Falling back to English is normal and must not be logged as an error.
    EXPECT_EQ(log.Count(Level::Error), 0u);
    EXPECT_EQ(loc.Rows().size(), 6u);
}

TEST_F(LocalizationTest, AnEmptyKeyIsEmptyAndAMissingKeyShowsItself) {
    LocalizationManager& loc = Make();
    engine::log::Capture log;
    // An empty key is taken as no text wanted, so it gives no log line, unlike a key that is not
    // in the table.
    EXPECT_EQ(loc.GetValue(""), "");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(loc.GetValue("不存在的键"), "不存在的键");
    EXPECT_EQ(log.Lines().size(), 1u);
    // The line carries the key inside colour markup, and the returned text is the bare key, so a
    // gap shows on screen and in the log.
    EXPECT_TRUE(log.Has(Level::Error, "不存在Key为<color=red>不存在的键</color>的多语言字段"));
    // Keys match exactly.
    EXPECT_EQ(loc.GetValue("DUP"), "DUP");
}

TEST_F(LocalizationTest, TheLanguageIsTheStoredOneElseTheDevicesOne) {
    {
        LocalizationManager& loc = Make(SystemLanguage::ChineseSimplified);
        EXPECT_EQ(loc.CurLanguage(), SystemLanguage::ChineseSimplified);
        EXPECT_EQ(loc.GetValue("等级"), "等级");
        EXPECT_EQ(game::UtilExtension::AsLocalization("等级"), "等级");
        EXPECT_FALSE(rig.store.HasKey("Language"));  // following the device stores nothing
        // The first manager has to go before a second one is made on the same rig. Destroy takes
        // effect with the next frame, hence the call to Frame.
        rig.scene->Destroy(&loc.Object());
        rig.Frame();
    }
    // The device still reports Chinese for the second manager, so an English result can only come
    // from this stored value.
    rig.store.SetInt("Language", static_cast<int>(SystemLanguage::English));
    LocalizationManager& loc = Make(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(loc.CurLanguage(), SystemLanguage::English);
    EXPECT_EQ(game::UtilExtension::AsLocalization("等级"), "Level");
}

TEST_F(LocalizationTest, ChangeLanguageStoresItAndSendsLanguageChangedOnce) {
    LocalizationManager& loc = Make();
    int sent = 0;
    // The check inside the handler fixes the order: the new language must be in force before the
    // event goes out, or listeners would redraw with the old texts.
    rig.event.Register(game::EventID::LanguageChanged, this, [&](int, const game::EventArgs&) {
        ++sent;
        // Listeners already read the new language.
        EXPECT_EQ(loc.GetValue("等级"), "等級");
    });
    loc.ChangeLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(loc.CurLanguage(), SystemLanguage::ChineseTraditional);
    // The language is saved as the number of its enum value, so renumbering the enum would change
    // what existing saves mean.
    EXPECT_EQ(rig.store.GetInt("Language"), 41);
}

TEST_F(LocalizationTest, AMissingTableIsLoggedAndEveryKeyShowsItself) {
    // The root is changed before Make, because the table is loaded while the manager is created.
    rig.assets.SetRoot(std::string(SIREN_TEST_FIXTURES) +
                       "/config/broken");  // no Localization.json there
    engine::log::Capture log;
    LocalizationManager& loc = Make();
    EXPECT_TRUE(log.Contains(Level::Error, "配置表JsonData/Localization.json加载失败:"));
    // This is the key itself and not the Chinese text, which happens to be spelled the same: the
    // language here is English and there is no table.
    EXPECT_EQ(loc.GetValue("等级"), "等级");
}

TEST_F(LocalizationTest, TheTextWidgetFollowsTheLanguageAndListensToThatEventAlone) {
    LocalizationManager& loc = Make();
    engine::SceneObject* label = rig.scene->CreateObject("Label");
    auto* text = label->AddComponent<LocalizationText>();
    // The key is set before the first frame, since the widget looks up its text when it starts.
    text->Key = "等级";
    std::vector<std::string> shown;
    // The sink records what is shown. The list compared later begins with an empty string, so the
    // sink also gets the text from before the first lookup.
    text->SetTextSink([&](const std::string& t) { shown.push_back(t); });
    // Counted first, so that the checks measure what this widget adds and do not depend on other
    // listeners.
    std::size_t before = rig.event.HandlerCount(game::EventID::LanguageChanged);
    rig.Frame();  // starts
    EXPECT_EQ(text->Text(), "Level");
    EXPECT_TRUE(text->m_isRegister);
    EXPECT_EQ(rig.event.HandlerCount(game::EventID::LanguageChanged), before + 1);
    EXPECT_EQ(rig.event.HandlerCount(game::EventID::RefreshDataUI), 0u);

    // No frame is run after this: the event reaches the widget inside the call, and its text has
    // changed by the time the call returns.
    loc.ChangeLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(text->Text(), "等级");
    EXPECT_EQ(text->Language, SystemLanguage::Chinese);
    // A new key is looked up at once, in the language the widget took over from the last change.
    text->ChangeKey("dup");
    EXPECT_EQ(text->Text(), "第二");
    EXPECT_EQ(shown, (std::vector<std::string>{"", "Level", "等级", "第二"}));

    rig.scene->Destroy(label);
    rig.Frame();
    // The widget must unregister when it is destroyed; otherwise the bus would keep a callback
    // into an object that is gone.
    EXPECT_EQ(rig.event.HandlerCount(game::EventID::LanguageChanged), before);
}

TEST_F(LocalizationTest, WithoutTheManagerTheWidgetNeitherRefreshesNorRegisters) {
    // Make is not called, so the registry has no localization manager when the widget starts. It
    // then stays empty and unregistered instead of failing.
    auto* text = rig.scene->CreateObject("Label")->AddComponent<LocalizationText>();
    text->Key = "等级";
    rig.Frame();
    EXPECT_FALSE(text->m_isRegister);
    EXPECT_EQ(text->Text(), "");
    EXPECT_EQ(rig.event.HandlerCount(game::EventID::LanguageChanged), 0u);
}

TEST(LanguageFromCode, MapsHostCodes) {
    // Region and encoding do not matter for English, and case does not matter at all. Chinese is
    // simplified unless the code has TW or Hant: "zh_CN.UTF-8" is simplified and "zh-Hant-HK"
    // traditional. Other codes give Unknown.
    struct Case {
        const char* code;
        SystemLanguage language;
    } cases[] = {
        {"en", SystemLanguage::English},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"FR", SystemLanguage::French},
        {"el", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(game::LanguageFromCode(c.code), c.language) << c.code;
}
