#pragma once
// What a widget draws. A Graphic has a colour (alpha included), an optional material name (the
// grey-out looks) and the raycast-target flag: only raycast targets are hit by the pointer, and
// a hit one blocks everything drawn beneath it. Image shows a sprite by name, optionally filled
// to a fraction; Text shows a string in a font by name. Pixels come from the client's batcher.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine::ui {

class Graphic : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Empty: the default look.
    const std::string& Material() const { return material_; }
    void SetMaterial(std::string name) { material_ = std::move(name); }
    // Its alpha times the alpha of every canvas group above it.
    float EffectiveAlpha() const;

    // Template members: color, raycastTarget, material.
    void Configure(const TemplateSettings& s) override;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    Color color_ = Color::White();
    bool raycastTarget_;
    std::string material_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  public:
    Image() : Graphic(true) {}

    // The sprite's name, and the atlas it is looked up in (empty: a loose sprite).
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    const std::string& Atlas() const { return atlas_; }
    void SetAtlas(std::string name) { atlas_ = std::move(name); }
    // Sets both; an empty name shows the colour alone.
    void SetSprite(std::string atlas, std::string name);

    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // Which edge or corner the fill starts from (0 left/bottom …), as the fill method counts.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    // In [0, 1]; out-of-range and NaN values are clamped (NaN reads 0). Drawn only when the
    // type is Filled, but always kept.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Template members: those of Graphic, sprite, atlas, type, fillMethod, fillOrigin,
    // fillClockwise, fillAmount, preserveAspect.
    void Configure(const TemplateSettings& s) override;

  private:
    std::string sprite_;
    std::string atlas_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    // Labels do not catch the pointer unless told to, so they never block what lies beneath.
    Text() : Graphic(false) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Font() const { return font_; }
    void SetFont(std::string name) { font_ = std::move(name); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // <color=…>, <b>, <size=…> tags are markup rather than letters.
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }

    // Width and height of the text on one line at its font size, in canvas units: the canvas's
    // text measurer when the client set one, else an estimate (half an em per Latin letter, a
    // whole em per CJK character).
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Template members: those of Graphic, text, font, fontSize, alignment, richText.
    void Configure(const TemplateSettings& s) override;

  private:
    std::string text_;
    std::string font_;
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool richText_ = true;
};

}  // namespace engine::ui
