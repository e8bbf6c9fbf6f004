/*
 * Decides how a named sprite is drawn: shape, colour and an optional icon glyph. Load reads a JSON
 * table of looks, and Look answers from that table first, falling back to LookOfSprite, which
 * derives a look from words in the name. The book also works out where the looks file and the icon
 * font are found.
 */
#include "client/app/SpriteBook.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace client::app {

namespace {

using render::Color;

bool NameHas(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

std::string NameLower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The game's palette, for names that say nothing about their colour.
const Color kNamePalette[] = {
    {0.25f, 0.52f, 0.90f, 1.0f},  // police blue
    {0.90f, 0.36f, 0.25f, 1.0f},  // fire red
    {0.96f, 0.62f, 0.22f, 1.0f},  // orange
    {0.86f, 0.78f, 0.64f, 1.0f},  // warm neutral
    {0.36f, 0.76f, 0.42f, 1.0f},  // money green
    {0.30f, 0.82f, 0.92f, 1.0f},  // diamond cyan
};

// Matching is exact, case included; no value makes Load reject the entry.
std::optional<SpriteLook::Shape> ShapeNamed(const std::string& s) {
    if (s == "RoundedRect") return SpriteLook::Shape::RoundedRect;
    if (s == "Circle") return SpriteLook::Shape::Circle;
    if (s == "Plain") return SpriteLook::Shape::Plain;
    if (s == "None") return SpriteLook::Shape::None;
    return std::nullopt;
}

}  // namespace

// The first matching branch sets the colour, so the order of the tests is part of the result:
// "btn_money" comes out gold and round because "money" is tested before "btn". New words have to
// be placed with that in mind.
SpriteLook LookOfSprite(std::string_view atlas, std::string_view sprite) {
    SpriteLook look;
    const std::string n = NameLower(sprite);
    const bool round = NameHas(n, "icon") || NameHas(n, "coin") || NameHas(n, "money") ||
                       NameHas(n, "jinbi") || NameHas(n, "diamond") || NameHas(n, "zuanshi") ||
                       NameHas(n, "dot") || NameHas(n, "point") || NameHas(n, "circle") ||
                       NameHas(n, "round") || NameHas(n, "head") || NameHas(n, "ring") ||
                       NameHas(n, "close");
    // A first choice by name; the background and mask branches below replace it.
    look.shape = round ? SpriteLook::Shape::Circle : SpriteLook::Shape::RoundedRect;
    auto ends = [&](std::string_view suffix) {
        return n.size() >= suffix.size() &&
               n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // Has to come before the "bg" test, which this name would also pass.
    if (NameHas(n, "loading_bg")) {
        look.color = {0.17f, 0.33f, 0.60f, 1.0f};
        look.shape = SpriteLook::Shape::Plain;
    } else if (NameHas(n, "bg") || NameHas(n, "panel") || NameHas(n, "kuang") ||
               NameHas(n, "bubble")) {
        // Backgrounds: the main screen's bars are dark pills, panels paper-white.
        look.shape = SpriteLook::Shape::RoundedRect;
        look.color = NameHas(n, "zjm") ? Color{0.10f, 0.16f, 0.28f, 0.78f}
                                       : Color{0.97f, 0.95f, 0.90f, 1.0f};
    } else if (ends("_f") || NameHas(n, "fill")) {
        // Tested ahead of the colour words, so "red_f" is a fill and not red.
        look.color = {0.36f, 0.82f, 0.36f, 1.0f};  // a bar's fill
    } else if (ends("_b") || NameHas(n, "back")) {
        look.color = {0.18f, 0.22f, 0.30f, 1.0f};  // a bar's track
    } else if (NameHas(n, "money") || NameHas(n, "coin") || NameHas(n, "jinbi") ||
               NameHas(n, "gold")) {
        look.color = {0.98f, 0.78f, 0.20f, 1.0f};
    } else if (NameHas(n, "diamond") || NameHas(n, "zuanshi")) {
        look.color = {0.35f, 0.90f, 1.00f, 1.0f};
    } else if (NameHas(n, "red") || NameHas(n, "close")) {
        look.color = {0.92f, 0.33f, 0.28f, 1.0f};
    } else if (NameHas(n, "green") || NameHas(n, "tick") || NameHas(n, "upgrade") ||
               NameHas(n, "levelup")) {
        look.color = {0.33f, 0.78f, 0.36f, 1.0f};
    } else if (NameHas(n, "yellow") || NameHas(n, "orange") || NameHas(n, "buy")) {
        look.color = {0.98f, 0.70f, 0.20f, 1.0f};
    } else if (NameHas(n, "gray") || NameHas(n, "grey") || NameHas(n, "hui") ||
               NameHas(n, "lock") || (NameHas(n, "tab") && !NameHas(n, "_on"))) {
        look.color = {0.62f, 0.64f, 0.68f, 1.0f};
    } else if (NameHas(n, "btn") || NameHas(n, "button") || NameHas(n, "anniu") ||
               NameHas(n, "blue") || NameHas(n, "tab")) {
        // A tab name with "_on" gets here, since the grey branch above takes only tabs without it.
        look.color = {0.27f, 0.56f, 0.95f, 1.0f};
    } else if (NameHas(n, "mask") || NameHas(n, "black")) {
        look.color = {0.0f, 0.0f, 0.0f, 0.6f};
        look.shape = SpriteLook::Shape::Plain;
    } else {
        // A 32-bit FNV-1a hash of the atlas and the lowered name, so the same pair gets the same
        // palette colour on each run. The remainder by the palette's length keeps the index in
        // range, but adding or removing a colour reshuffles the choices.
        std::uint32_t h = 2166136261u;
        for (char c : atlas) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        for (char c : n) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        look.color = kNamePalette[h % (sizeof(kNamePalette) / sizeof(kNamePalette[0]))];
    }
    return look;
}

// All or nothing: the first bad entry drops the whole book, and the error, if asked for, names the
// file and the entry.
std::optional<SpriteBook> SpriteBook::Load(const std::string& file, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<SpriteBook> {
        if (error) *error = file + ": " + std::move(why);
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("looks") || !j["looks"].is_object())
        return fail("not a looks file (an object with \"looks\")");
    SpriteBook book;
    book.iconFont_ = j.value("iconFont", "");
    const float defaultScale = j.value("iconScale", 0.62f);
    for (const auto& [name, v] : j["looks"].items()) {
        if (!v.is_object()) return fail(name + ": not an object");
        SpriteLook look;
        const auto shape = ShapeNamed(v.value("shape", ""));
        // An absent shape reads as empty text and fails here, so each entry must give one; the
        // same holds for the colour below.
        if (!shape) return fail(name + ": unknown shape \"" + v.value("shape", "") + "\"");
        look.shape = *shape;
        const auto color = Color::FromHex(v.value("color", ""));
        if (!color) return fail(name + ": bad colour");
        look.color = *color;
        // Icon colour and scale are read only alongside a code point; without one they are
        // ignored.
        if (v.contains("codepoint")) {
            const std::string cp = v.value("codepoint", "");
            char* end = nullptr;
            const unsigned long value = std::strtoul(cp.c_str(), &end, 16);
            // The whole text must be hexadecimal: "E88A" gives 59530, while "E88Z" stops at the Z
            // and is refused. 0x10FFFF is the last Unicode code point.
            if (cp.empty() || *end != '\0' || value == 0 || value > 0x10FFFF)
                return fail(name + ": bad code point \"" + cp + "\"");
            look.icon = static_cast<char32_t>(value);
            const auto ic = Color::FromHex(v.value("iconColor", "#FFFFFF"));
            if (!ic) return fail(name + ": bad icon colour");
            look.iconColor = *ic;
            // The entry's own scale wins over the file's, which itself defaults to 0.62.
            look.iconScale = v.value("iconScale", defaultScale);
        }
        book.looks_.emplace(name, look);
    }
    return book;
}

std::string SpriteBook::DefaultFile(const std::string& assetsDir) {
    // An empty directory means the one set at build time.
    const std::string dir = assetsDir.empty() ? std::string(SIREN_DEFAULT_ASSETS) : assetsDir;
    return (std::filesystem::path(dir) / "Sprites" / "SpriteLooks.json").string();
}

std::string SpriteBook::IconFontFile(const std::string& assetsDir) const {
    const std::string name =
        iconFont_.empty() ? std::string("MaterialIcons-Regular.ttf") : iconFont_;
    // A font shipped with the assets goes first. The error code overload makes a path that can't
    // be examined count as absent instead of throwing.
    if (!assetsDir.empty()) {
        const auto shipped = std::filesystem::path(assetsDir) / "Fonts" / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
    }
    const std::filesystem::path installed(SIREN_FONT_ICONS);
    // The font is looked for beside the one configured at build time, under the name chosen above.
    // This path is returned without checking that the file exists.
    return installed.empty() ? name : (installed.parent_path() / name).string();
}

// Looks up the name exactly as written, without lowering it. The pointer leads into the book's own
// table, so it must not outlive the book.
const SpriteLook* SpriteBook::Find(std::string_view sprite) const {
    auto it = looks_.find(std::string(sprite));
    return it == looks_.end() ? nullptr : &it->second;
}

// The atlas plays a part only in the fallback; listed looks go by sprite name alone, so equal
// names in two atlases share one.
SpriteLook SpriteBook::Look(std::string_view atlas, std::string_view sprite) const {
    if (const SpriteLook* look = Find(sprite)) return *look;
    return LookOfSprite(atlas, sprite);
}

}  // namespace client::app
