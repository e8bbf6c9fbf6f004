#pragma once
// Panel templates: a widget tree described in JSON (docs/panel-format.md), parsed once and
// instantiated any number of times — whole panels from "Panels/<Name>.json", and pooled rows
// or effects the same way. Parsing is strict: an unknown widget kind, an unknown member or a
// member of the wrong kind rejects the template with an error naming the place
// ("children[1].widgets[0]: unknown widget kind \"Imgae\""). Members starting with '_' are
// notes and ignored.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneTemplate.h"
#include "engine/ui/Geometry.h"

namespace engine {
class Scene;
class SceneObject;
namespace assets {
class AssetStore;
}
}  // namespace engine

namespace engine::ui {

// The rectangle of a node as written ("rect" member); unset members keep the widget defaults.
struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    bool ignoreLayout = false;
};

// One built-in widget on a node: its kind ("Image", "Button", …) and its members.
struct WidgetDesc {
    std::string kind;
    TemplateSettings settings;
};

struct PanelNode {
    std::string name;
    bool active = true;
    RectSpec rect;
    std::vector<WidgetDesc> widgets;
    // Behaviours made through the scene's component factory, as in scene templates.
    std::vector<TemplateComponent> components;
    std::vector<PanelNode> children;
};

class PanelTemplate {
  public:
    // The whole text is one node; the root without a "rect" fills its parent. On an error:
    // nullopt and *error names the place.
    static std::optional<PanelTemplate> Parse(std::string_view json, std::string* error = nullptr);
    // Reads "Panels/<name>.json" and parses it; errors start with the file's name.
    static std::optional<PanelTemplate> Load(const assets::AssetStore& store, std::string_view name,
                                             std::string* error = nullptr);
    // The built-in widget kinds, in the order the format document lists them.
    static const std::vector<std::string>& WidgetKinds();

    const PanelNode& Root() const { return root_; }
    const std::string& Name() const { return root_.name; }
    std::size_t NodeCount() const;

    // A copy of the tree under `parent` (a scene root when nullptr): every node gets a Widget,
    // its widgets and its components (configured with their settings); components wake once the
    // whole tree exists. With `activate` false the new root is left inactive (the panel kit
    // activates it when it shows the panel). A component type the scene's factory does not
    // know logs a warning and is left out.
    SceneObject* Instantiate(Scene& scene, SceneObject* parent = nullptr,
                             bool activate = true) const;

  private:
    PanelNode root_;
};

}  // namespace engine::ui
