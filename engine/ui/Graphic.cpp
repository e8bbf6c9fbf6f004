/*
 * Holds the parts of graphics that need more than a plain accessor: loading from a template,
 * clamping, group fading and text measuring. Each Configure passes the current values as
 * fallbacks, and Image and Text run the Graphic part before their own. Text sizes are worked out
 * anew at each call, from the canvas's measurer if there is one and otherwise from a byte-level
 * estimate that needs no font.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSettings.h"

namespace engine::ui {
namespace {

// Letters as the estimate counts them: markup skipped, CJK and full-width forms a whole em.
float EstimateEms(std::string_view text, bool rich) {
    // With markup on, "<b>Hi</b>" counts only the two letters: 2 * 0.5 = 1 em, or 28 units at font
    // size 28.
    float ems = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (rich && ch == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' that is never closed is no tag and counts as an ordinary letter.
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        if (ch < 0x80) {
            ems += 0.5f;
            ++i;
        } else {
            // Lead byte tells the length; everything outside Latin counts as wide.
            const std::size_t len = ch >= 0xF0 ? 4 : ch >= 0xE0 ? 3 : ch >= 0xC0 ? 2 : 1;
            // Three- and four-byte sequences count as wide, two-byte ones as 0.6. A stray
            // continuation byte also adds 0.6 and moves on by one, so the loop always advances.
            ems += len >= 3 ? 1.0f : 0.6f;
            // A sequence cut off at the end may carry i past the size; the loop condition then
            // ends the scan.
            i += len;
        }
    }
    return ems;
}

}  // namespace

float Graphic::EffectiveAlpha() const {
    return color_.a * CanvasGroup::AlphaAt(Object());
}

void Graphic::Configure(const TemplateSettings& s) {
    color_ = settings::GetColor(s, "color", color_);
    raycastTarget_ = s.GetBool("raycastTarget", raycastTarget_);
    material_ = s.GetString("material", material_);
}

void Image::SetSprite(std::string atlas, std::string name) {
    atlas_ = std::move(atlas);
    sprite_ = std::move(name);
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) amount = 0.0f;
    fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

void Image::Configure(const TemplateSettings& s) {
    Graphic::Configure(s);
    sprite_ = s.GetString("sprite", sprite_);
    atlas_ = s.GetString("atlas", atlas_);
    type_ = settings::GetEnum(s, "type", settings::kImageTypes, type_);
    fillMethod_ = settings::GetEnum(s, "fillMethod", settings::kFillMethods, fillMethod_);
    fillOrigin_ = s.GetInt("fillOrigin", fillOrigin_);
    fillClockwise_ = s.GetBool("fillClockwise", fillClockwise_);
    // Goes through the setter so that template values are clamped too.
    SetFillAmount(s.GetFloat("fillAmount", fillAmount_));
    preserveAspect_ = s.GetBool("preserveAspect", preserveAspect_);
}

namespace {

// The client's measurer, when the text sits on a canvas that has one.
const Canvas::TextMeasurer* MeasurerOf(const Text& t) {
    const Widget* w = Widget::Of(t.Object());
    const Canvas* c = w ? w->GetCanvas() : nullptr;
    // An empty std::function tests false, and calling it would throw, so it is treated as no
    // measurer. The pointer refers to the canvas's own member, so use it at once and do not store
    // it.
    return c && c->GetTextMeasurer() ? &c->GetTextMeasurer() : nullptr;
}

}  // namespace

float Text::PreferredWidth() const {
    if (const auto* measure = MeasurerOf(*this)) return (*measure)(*this).x;
    return EstimateEms(text_, richText_) * static_cast<float>(fontSize_);
}

float Text::PreferredHeight() const {
    if (const auto* measure = MeasurerOf(*this)) return (*measure)(*this).y;
    // Size 28 gives 33.6; empty text takes no height.
    return text_.empty() ? 0.0f : static_cast<float>(fontSize_) * 1.2f;
}

void Text::Configure(const TemplateSettings& s) {
    Graphic::Configure(s);
    text_ = s.GetString("text", text_);
    font_ = s.GetString("font", font_);
    // The setter raises zero or negative sizes to 1.
    SetFontSize(s.GetInt("fontSize", fontSize_));
    alignment_ = settings::GetEnum(s, "alignment", settings::kTextAnchors, alignment_);
    richText_ = s.GetBool("richText", richText_);
}

}  // namespace engine::ui
