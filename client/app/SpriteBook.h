#pragma once
// How the client draws a sprite: the looks of assets/Sprites/SpriteLooks.json (written by
// tools/gen_sprites.py), one per sprite name the panels and the data tables use. A look is a
// shape in a colour and, for pictograms, a glyph of the icon font drawn over it. A name the
// table lacks falls back to a look guessed from the name (LookOfSprite), so a new sprite still
// shows before its look is written.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "client/render/Color.h"

namespace client::app {

// A sprite's look: its shape, its base colour and an optional icon.
struct SpriteLook {
    enum class Shape { RoundedRect, Circle, Plain, None };
    Shape shape = Shape::RoundedRect;
    render::Color color = render::Color::White();
    char32_t icon = 0;  // a code point of the icon font; 0: none
    render::Color iconColor = render::Color::White();
    float iconScale = 0.62f;  // of the shape's shorter side
};
// The look guessed from a name alone (circles for icons and coins, backgrounds paper-white, the
// palette by what the name says or by a hash of it).
SpriteLook LookOfSprite(std::string_view atlas, std::string_view sprite);

class SpriteBook {
  public:
    // Reads a looks file; nullopt with the reason when it cannot be read or has a bad look.
    static std::optional<SpriteBook> Load(const std::string& file, std::string* error = nullptr);
    // `assetsDir`/Sprites/SpriteLooks.json (the shipped assets when empty).
    static std::string DefaultFile(const std::string& assetsDir = {});
    // The icon font's file: `assetsDir`/Fonts/<name> when there, else the Debian package's.
    std::string IconFontFile(const std::string& assetsDir = {}) const;

    // The table's look, or nullptr.
    const SpriteLook* Find(std::string_view sprite) const;
    // The table's look, or the one guessed from the name.
    SpriteLook Look(std::string_view atlas, std::string_view sprite) const;
    std::size_t Size() const { return looks_.size(); }

  private:
    std::unordered_map<std::string, SpriteLook> looks_;
    std::string iconFont_;
};

}  // namespace client::app
