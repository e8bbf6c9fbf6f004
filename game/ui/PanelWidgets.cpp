/*
 * Gives panels and rows null-tolerant helpers over the engine's widgets, plus a few text
 * formatters. A lookup warns once at the point of failure and returns nullptr, and the setters
 * accept that nullptr, so a call such as SetText(Find(...), ...) needs no test between the two.
 */
#include "game/ui/PanelWidgets.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPath.h"
#include "game/core/GameEntry.h"
#include "game/framework/LocalizationText.h"
#include "game/ui/MyButton.h"

namespace game::widgets {

engine::SceneObject* Find(const engine::SceneObject& root, std::string_view name,
                          std::string_view owner) {
    // An empty name means the root itself. The const_cast lets callers holding a const object
    // still change its widgets.
    if (name.empty()) return const_cast<engine::SceneObject*>(&root);
    engine::SceneObject* o = engine::ui::WidgetPath::Resolve(root, name);
    if (!o) {
        std::string line(owner);
        line += ": no widget ";
        line += name;
        engine::log::Warning(line);
    }
    return o;
}

void MissingKind(const engine::SceneObject& object, std::string_view owner) {
    std::string line(owner);
    line += ": widget ";
    line += object.Name();
    line += " is of another kind";
    engine::log::Warning(line);
}

void SetActive(engine::SceneObject* o, bool on) {
    // Comparing first spares the object a repeated SetActive, which matters for callers that set
    // the same state on each frame.
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

void SetScale(engine::SceneObject* o, float scale) {
    if (o) engine::ui::Widget::Ensure(*o).SetLocalScale({scale, scale});
}

void SetText(engine::SceneObject* o, std::string text) {
    if (!o) return;
    if (auto* t = o->GetComponent<engine::ui::Text>()) t->SetText(std::move(text));
}

void SetFill(engine::SceneObject* o, float fill) {
    if (!o) return;
    if (auto* i = o->GetComponent<engine::ui::Image>()) i->SetFillAmount(fill);
}

void SetSprite(engine::ui::Image* image, AtlasType atlas, std::string_view sprite) {
    if (!image) return;
    std::string name(sprite);
    if (AtlasManager* atlases = GameEntry::Atlas()) {
        auto ref = atlases->LoadSprite(atlas, sprite);
        // A failed lookup clears the name, so the image does not keep the sprite of the row's
        // previous use.
        name = ref ? ref->name : std::string();
    }
    image->SetSprite(AtlasTypeName(atlas), std::move(name));
}

void SetSprite(engine::SceneObject* o, AtlasType atlas, std::string_view sprite) {
    if (o) SetSprite(o->GetComponent<engine::ui::Image>(), atlas, sprite);
}

bool OnClick(engine::SceneObject* o, std::function<void()> fn, bool longPress) {
    if (!o) return false;
    // An object without a MyButton falls through to the plain button, so asking for a long press
    // there still connects the ordinary click.
    if (longPress) {
        if (auto* my = o->GetComponent<MyButton>()) {
            my->OnLongPrass.AddListener(std::move(fn));
            return true;
        }
    }
    auto* button = o->GetComponent<engine::ui::Button>();
    if (!button) return false;
    button->onClick.AddListener(std::move(fn));
    return true;
}

void ConnectLabels(const engine::SceneObject& root) {
    for (LocalizationText* label : root.GetComponentsInChildren<LocalizationText>(true)) {
        auto* text = label->Object().GetComponent<engine::ui::Text>();
        if (!text) continue;
        // The sink goes in before Refresh, or the first text would have nowhere to go. It holds a
        // bare pointer to a Text on the label's own object.
        label->SetTextSink([text](const std::string& value) { text->SetText(value); });
        label->Refresh();
    }
}

std::string Join(std::initializer_list<std::string_view> parts) {
    std::size_t n = 0;
    for (std::string_view p : parts) n += p.size();
    std::string out;
    out.reserve(n);
    for (std::string_view p : parts) out.append(p);
    return out;
}

std::string ShortFloat(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

std::string OneDecimal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    std::string s = buf;
    // 12.04 prints as "12.0" and becomes "12"; -0.04 prints as "-0.0", becomes "-0" and then "0".
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

std::string ReplaceStars(std::string text, std::string_view with, std::string_view stars) {
    // The search resumes behind the inserted text, so stars inside `with` are not replaced again.
    // `stars` must not be empty, because an empty pattern matches at every position and the loop
    // would not end.
    for (std::size_t at = text.find(stars); at != std::string::npos;
         at = text.find(stars, at + with.size()))
        text.replace(at, stars.size(), with);
    return text;
}

}  // namespace game::widgets
