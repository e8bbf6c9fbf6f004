// The sprite looks: every sprite name the panels and the data tables use has a look in
// assets/Sprites/SpriteLooks.json, the pictograms carry an icon that the icon font has, and a
// damaged looks file is refused with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/app/SpriteBook.h"
#include "client/render/FontAtlas.h"
#include "client/support/GlSession.h"

namespace client::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsing with the library's defaults throws on malformed text, and a file that fails to open
// reads as empty input, which is malformed too. A bad or absent file therefore fails the calling
// test instead of giving an empty document.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Every string value of the named members, anywhere in the document.
void Collect(const json& j, const std::set<std::string>& members, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            // Only non-empty strings count, so a blank member never becomes a name to look up.
            if (members.count(k) && v.is_string() && !v.get<std::string>().empty())
                out.insert(v.get<std::string>());
            // The walk goes on into every value, matched or not, so a "sprite" deep inside nested
            // children is found as well. Strings and numbers fit neither branch and end the
            // recursion.
            Collect(v, members, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) Collect(v, members, out);
    }
}

const fs::path kAssets = SIREN_DEFAULT_ASSETS;

// A function that returns a value cannot use ASSERT, so a failed load is recorded with EXPECT and
// a default book is handed back; the caller then goes on without dereferencing an empty result.
SpriteBook Book() {
    std::string error;
    auto book = SpriteBook::Load(SpriteBook::DefaultFile(), &error);
    EXPECT_TRUE(book) << error;
    return book ? *book : SpriteBook{};
}

// Being a set, the result holds a name once however often the file uses it.
std::set<std::string> Names(const fs::path& file, const std::set<std::string>& members) {
    std::set<std::string> out;
    Collect(ReadJson(file), members, out);
    return out;
}

TEST(SpriteBook, EveryNameThePanelsAndTablesShowHasALook) {
    const SpriteBook book = Book();
    std::set<std::string> names;
    // The iterator does not descend into subfolders, and each entry is parsed as JSON: anything
    // else put in this folder makes the test throw.
    for (const auto& f : fs::directory_iterator(kAssets / "Panels")) {
        const auto n = Names(f.path(), {"sprite"});
        names.insert(n.begin(), n.end());
    }
    for (const auto& f : fs::directory_iterator(kAssets / "JsonData")) {
        const auto n = Names(f.path(), {"Icon", "IconName", "JobIcon"});
        names.insert(n.begin(), n.end());
    }
    // Names the code composes: cards by rarity, the badge by tier, the head tips' places, the
    // headquarters task.
    for (int rarity = 1; rarity <= 4; ++rarity)
        names.insert("Img_jzsj_card" + std::to_string(rarity));
    for (int tier = 1; tier <= 10; ++tier) names.insert("Img_zbdj_rank" + std::to_string(tier));
    for (const char* n : {"Img_zy_shitang", "Img_zy_zhuangbeishi", "Img_zy_wc", "Img_zy_zhaoche",
                          "Img_jzsj_jbt", "Img_jzsj_shuijiao"})
        names.insert(n);
    // Guards against passing on nothing. The composed names above are at most 4 + 10 + 6 = 20, so
    // over 130 must have come from the JSON files; renaming a member there would trip this.
    ASSERT_GT(names.size(), 150u);
    std::string missing;
    // Misses are gathered rather than asserted one by one, so a single failure lists them all.
    for (const std::string& n : names)
        if (!book.Find(n)) missing += n + " ";
    EXPECT_EQ(missing, "");
}

TEST(SpriteBook, PictogramsSayWhatTheyAre) {
    const SpriteBook book = Book();
    // Each kind of pictogram, with what must hold of its icons.
    std::vector<std::string> hud = {
        "Img_zjm_income", "Img_zjm_research", "Img_zjm_employee",      "Img_zjm_criminal",
        "Img_zjm_order",  "Img_zjm_shop",     "Img_zjm_report_btn",    "Img_zjm_setting",
        "Img_zjm_online", "Img_zjm_combat",   "Img_zjm_diamond_bonus", "Img_zjm_govt",
        "Img_zjm_police", "Img_zjm_speedup"};
    const auto equipment = Names(kAssets / "JsonData" / "Equipment.json", {"Icon"});
    const auto rooms = Names(kAssets / "JsonData" / "Building.json", {"Icon"});
    const auto staff = Names(kAssets / "JsonData" / "Staff.json", {"IconName"});
    const auto chests = Names(kAssets / "JsonData" / "DailyReward.json", {"IconName"});
    struct Group {
        const char* what;
        std::vector<std::string> names;
        bool distinct;  // every one a different icon
    } groups[] = {
        {"HUD buttons", hud, true},
        {"equipment tiles", {equipment.begin(), equipment.end()}, false},
        {"rooms (task targets)", {rooms.begin(), rooms.end()}, false},
        {"staff portraits", {staff.begin(), staff.end()}, false},
        {"chests", {chests.begin(), chests.end()}, false},
        {"currencies", {"Img_ty_money", "Img_ty_diamond"}, true},
        {"rank badges", {"Img_zbdj_rank1", "Img_zbdj_rank2", "Img_zbdj_rank3"}, false},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.what);
        ASSERT_FALSE(g.names.empty());
        std::set<char32_t> icons;
        for (const std::string& n : g.names) {
            const SpriteLook* look = book.Find(n);
            // Fatal, because the look is dereferenced right below and again after the loop.
            ASSERT_NE(look, nullptr) << n;
            // An icon of 0 stands for a look without a pictogram.
            EXPECT_NE(look->icon, 0u) << n << " has no pictogram";
            icons.insert(look->icon);
        }
        if (g.distinct) {
            // The set drops repeats, so the sizes agree only when no two names share an icon: the
            // 14 HUD names need 14 code points.
            EXPECT_EQ(icons.size(), g.names.size());
        }
    }
    // Equipment of different kinds shows different things; badges differ by colour.
    EXPECT_GT(std::set<std::string>(equipment.begin(), equipment.end()).size(), 20u);
    std::set<char32_t> equipmentIcons;
    // Find is dereferenced unchecked here: the equipment group above has already ended the test if
    // one of these names had no look.
    for (const std::string& n : equipment) equipmentIcons.insert(book.Find(n)->icon);
    EXPECT_GT(equipmentIcons.size(), 20u);
    // A garage's vehicle stall is no washroom stall (the fire-truck stall's task row showed one).
    EXPECT_NE(book.Find("Icon_stall")->icon, book.Find("Icon_toilet")->icon);
    EXPECT_NE(book.Find("Img_zbdj_rank1")->color, book.Find("Img_zbdj_rank3")->color);
}

class SpriteIcons : public client::testing::GlTest {};

TEST_F(SpriteIcons, EveryIconIsAGlyphOfTheIconFont) {
    if (!window_) GTEST_SKIP();
    const SpriteBook book = Book();
    std::string error;
    auto font = render::FontAtlas::Create({book.IconFontFile()}, &error);
    ASSERT_NE(font, nullptr) << error;
    // The raw file supplies the names to walk; the looks themselves still come from the loaded
    // book.
    const json looks = ReadJson(SpriteBook::DefaultFile())["looks"];
    int icons = 0;
    for (const auto& [name, v] : looks.items()) {
        const SpriteLook* look = book.Find(name);
        ASSERT_NE(look, nullptr);
        if (!look->icon) continue;
        ++icons;
        // The atlas is created with the icon font alone, so index 0 means that font has the glyph.
        EXPECT_EQ(font->FontFor(look->icon), 0) << name;
        const render::FontAtlas::Glyph& g = font->GetGlyph(look->icon, 48);
        // Having a glyph is not enough, as it could be blank: at size 48 it must also be more than
        // 10 wide.
        EXPECT_GT(g.x1 - g.x0, 10.0f) << name << " draws almost nothing";
    }
    // Looks without an icon are skipped above, so this count proves the loop really checked a good
    // number of glyphs.
    EXPECT_GT(icons, 120);
}

TEST(SpriteBook, ADamagedFileIsRefusedWithItsReason) {
    const fs::path dir = fs::temp_directory_path() / "siren-sprite-book-test";
    fs::create_directories(dir);
    // Each reason is matched as a part of the error. For a fault in a single look it starts with
    // that look's key, such as "a:" or "b:".
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not json", "not a looks file"},
        {R"({"looks": []})", "not a looks file"},
        {R"({"looks": {"a": {"shape": "Star", "color": "#FFFFFF"}}})", "a: unknown shape \"Star\""},
        {R"({"looks": {"b": {"shape": "Circle", "color": "red"}}})", "b: bad colour"},
        {R"({"looks": {"c": {"shape": "Circle", "color": "#FFFFFF", "codepoint": "zz"}}})",
         "c: bad code point"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / "looks.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it. Opening truncates, so nothing of the previous case remains.
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(SpriteBook::Load(file.string(), &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // This name is never written, which separates a file that cannot be read from one with bad
    // content.
    EXPECT_FALSE(SpriteBook::Load((dir / "missing.json").string(), &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace client::app
