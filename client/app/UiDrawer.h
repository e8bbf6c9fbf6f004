#pragma once
// Draws the game's widget tree: every visible graphic of a canvas in its draw order, through the
// UI batcher. Images show their sprite, which the client draws procedurally from the sprite's
// name (SpriteBook: a shape and an icon of the icon font), tinted by the image's colour, filled to
// the image's fill amount when it is a filled image; texts are set in the font atlas at the
// canvas's scale with their alignment and <color=…> markup; masks clip what is below them; canvas
// groups fade what is below them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/SpriteBook.h"
#include "client/render/Color.h"
#include "client/render/FontAtlas.h"
#include "client/render/RenderSettings.h"
#include "client/render/UiBatcher.h"
#include "engine/core/ObjectId.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Canvas;
class Graphic;
class Text;
class Widget;
}  // namespace engine::ui
namespace client::render {
class OrthoCamera;
class ParticleSystem;
}  // namespace client::render

namespace client::gl {
class Texture2D;
}

namespace client::app {

// A run of text in one colour, from rich-text markup.
struct TextRun {
    std::string text;
    render::Color color;
    bool hasColor = false;
};
// Splits markup into runs: <color=#RRGGBB[AA]> or <color=name> … </color> colour their runs;
// every other tag (<b>, <size=…>, …) is dropped. Without rich text the string is one run.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText);

// Lines of runs broken so that none is wider than `maxWidth`: after spaces and around CJK
// characters (Chinese breaks between any two of them). A word wider than the line stays whole on
// a line of its own; spaces where a line breaks are dropped.
using TextLines = std::vector<std::vector<TextRun>>;
TextLines WrapText(const TextLines& lines, float maxWidth,
                   const std::function<float(std::string_view)>& width);

// A text laid out in its rectangle (target pixels, origin top left, y down) exactly as the
// drawer draws it: the pixel size, each run at its pen position (the top of its line), and the
// box its glyphs' ink covers.
struct PlacedRun {
    TextRun run;
    float x = 0, y = 0;
};
struct TextPlacement {
    int pixelSize = 0;
    int lines = 0;
    std::vector<PlacedRun> runs;
    render::UiRect ink;  // w and h 0 when nothing shows
    bool hasInk = false;
};
TextPlacement PlaceText(render::FontAtlas& font, const engine::ui::Text& text,
                        const render::UiRect& rect, float scale);

class UiDrawer {
  public:
    struct Stats {
        int graphics = 0;
        int texts = 0;
        int skeletons = 0;  // 2D skeletons drawn (SkeletonDrawer)
        int icons = 0;      // pictograms drawn over sprites
        int pictures = 0;   // widgets drawn as a picture (SetPictures)
    };

    // Needs a current GL context. `assetsDir` is where a font copy may be (see FontAtlas).
    static std::unique_ptr<UiDrawer> Create(const std::string& assetsDir,
                                            std::string* error = nullptr);
    ~UiDrawer();

    render::FontAtlas& Font() { return *font_; }
    const SpriteBook& Sprites() const { return sprites_; }
    render::UiBatcher& Batcher() { return *batcher_; }
    // Gives the canvas this font's text measurements.
    void AttachMeasurer(engine::ui::Canvas& canvas);
    // Draws the canvas over what the target holds.
    void Draw(const engine::ui::Canvas& canvas, const render::FrameTarget& target);
    // Widget trees in the world (head bubbles: progress bars, "+N", icons): a widget whose
    // object hangs under a scene object that is not a widget. Each faces the camera at the
    // screen point of its object, its size in the world given by its object's scale (0.015
    // world units per widget unit makes a 100-unit bubble 1.5 units wide), nearer ones over
    // farther ones. Drawn over the 3D pass, under the screen UI.
    void DrawWorldWidgets(const engine::Scene& scene, const render::OrthoCamera& camera,
                          const render::FrameTarget& target);
    int LastWorldWidgets() const { return worldWidgets_; }
    // Particles of effects inside the canvas (positions and sizes in canvas units) as soft
    // discs over the interface.
    void DrawParticles(const std::vector<const render::ParticleSystem*>& systems,
                       const engine::ui::Canvas& canvas, const render::FrameTarget& target);
    const Stats& LastStats() const { return stats_; }
    // Widgets drawn as a picture made elsewhere (a panel's 3D model): for such a widget the
    // function gives the picture, which replaces its graphic; nullptr for the others.
    using PictureSource = std::function<const gl::Texture2D*(const engine::SceneObject& widget)>;
    void SetPictures(PictureSource source) { pictures_ = std::move(source); }

    // The room signs of the station (objects named "Sign_" + a room key, generated with the
    // map): each room's pictogram and localised name on a plate at the sign's screen point, the
    // text a fixed height in the world (so it grows and shrinks with the zoom, never below a
    // readable 12 px nor above 30 px at 960 px of height). Drawn over the 3D pass, under the
    // screen UI (RoomSigns.cpp).
    void DrawRoomSigns(const engine::Scene& scene, const render::OrthoCamera& camera,
                       const render::FrameTarget& target);
    struct DrawnSign {
        std::string room;  // the room key
        std::string name;  // as written
        render::UiRect plate;
    };
    // The signs the last DrawRoomSigns drew (those inside the view).
    const std::vector<DrawnSign>& LastSigns() const { return signs_; }
    // World units of a sign's text height.
    static constexpr float kSignTextHeight = 0.85f;

  private:
    UiDrawer() = default;
    void DrawText(const engine::ui::Text& text, const render::UiRect& rect, float scale,
                  float alpha);
    void DrawGraphic(const engine::ui::Graphic& g, const render::UiRect& rect,
                     std::optional<render::UiRect> clip, float alpha, float scale);
    void SetClip(std::optional<render::UiRect> clip);
    void DrawIcon(const SpriteLook& look, const render::UiRect& rect, render::Color tint);
    // A sprite's look (its shape, then its pictogram) in the rectangle.
    void DrawLook(const SpriteLook& look, const render::UiRect& rect, render::Color tint,
                  float scale);

    PictureSource pictures_;
    std::unique_ptr<render::FontAtlas> font_;
    std::unique_ptr<render::FontAtlas> icons_;  // the icon font; none: sprites without icons
    SpriteBook sprites_;
    std::unique_ptr<render::UiBatcher> batcher_;
    std::unique_ptr<gl::Texture2D> rounded_, circle_;
    std::unique_ptr<class SkeletonDrawer> skeletons_;
    Stats stats_;
    std::optional<render::UiRect> clip_;
    int worldWidgets_ = 0;
    std::vector<const engine::ui::Widget*> worldRoots_;  // DrawWorldWidgets
    std::uint64_t worldRootsVersion_ = ~std::uint64_t{0};
    std::vector<engine::ObjectId> signObjects_;
    int sinceSignScan_ = -1;
    std::vector<DrawnSign> signs_;
};

}  // namespace client::app
