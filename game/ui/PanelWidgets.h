#pragma once
// The small jobs every panel and list row does on its widgets, by path or unique name: find one
// (a missing widget is a broken template, logged as the warning "<owner>: no widget <name>" so
// the panel lint sees it), show or hide it, write its text, fill or sprite.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/ui/AtlasManager.h"

namespace engine::ui {
class Image;
}

namespace game::widgets {

// Logs that the widget lacks the component asked for.
void MissingKind(const engine::SceneObject& object, std::string_view owner);

// The widget below (or at, for an empty name) `root`; nullptr after the warning.
engine::SceneObject* Find(const engine::SceneObject& root, std::string_view name,
                          std::string_view owner);
template <class T>
T* Find(const engine::SceneObject& root, std::string_view name, std::string_view owner) {
    engine::SceneObject* o = Find(root, name, owner);
    if (!o) return nullptr;
    T* c = o->GetComponent<T>();
    if (!c) MissingKind(*o, owner);
    return c;
}

// Each does nothing for nullptr.
void SetActive(engine::SceneObject* o, bool on);
// Scale 1 shows, 0 hides (and keeps it from the pointer) without touching the active flag.
void SetScale(engine::SceneObject* o, float scale);
void SetText(engine::SceneObject* o, std::string text);
void SetFill(engine::SceneObject* o, float fill);
// The sprite of that atlas, resolved by the atlas manager (an empty name when the atlas lacks
// it; the name as given when there is no atlas manager).
void SetSprite(engine::ui::Image* image, AtlasType atlas, std::string_view sprite);
void SetSprite(engine::SceneObject* o, AtlasType atlas, std::string_view sprite);
// The button's click (a MyButton's long-press action when `longPress`); false when the object
// has no button.
bool OnClick(engine::SceneObject* o, std::function<void()> fn, bool longPress = false);

// The parts one after the other.
std::string Join(std::initializer_list<std::string_view> parts);

// A float as its shortest text with up to seven significant digits ("5", "2.5", "0.04").
std::string ShortFloat(float value);
// At most one decimal, none when it is zero ("12.3", "12").
std::string OneDecimal(float value);

// Lets every LocalizationText below `root` (inactive ones included) write its text into the
// Text widget on its own object, at once and whenever the language changes.
void ConnectLabels(const engine::SceneObject& root);

// `text` with every "**" replaced by `with`.
std::string ReplaceStars(std::string text, std::string_view with, std::string_view stars = "**");

}  // namespace game::widgets
