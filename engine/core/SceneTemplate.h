#pragma once
// Scene templates: a scene tree described in JSON, parsed once and instantiated any number of
// times (Scene::Instantiate). The format is described in docs/scene-format.md:
//   { "name": "Room", "active": true, "layer": 6, "tag": "Build",
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "BuildBase", "settings": { "key": "接线区域" } } ],
//     "children": [ … nodes … ] }
// Only "name" is required; rotation is Euler degrees (x pitch, y yaw, z roll).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"

namespace engine {

// Read access to a component's "settings" object. A missing key gives the default; a value of
// the wrong kind gives the default and a warning naming the key.
class TemplateSettings {
  public:
    TemplateSettings();
    ~TemplateSettings();
    TemplateSettings(const TemplateSettings&);
    TemplateSettings& operator=(const TemplateSettings&);

    // Settings from JSON object text (also what the parser keeps per component). Not an
    // object: nullopt and the reason in *error.
    static std::optional<TemplateSettings> FromJson(std::string_view text,
                                                    std::string* error = nullptr);

    bool Has(std::string_view key) const;
    bool Empty() const;
    std::vector<std::string> Keys() const;

    std::string GetString(std::string_view key, std::string_view def = {}) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    double GetDouble(std::string_view key, double def = 0.0) const;
    // Integral numbers only (3.5 is the wrong kind).
    int GetInt(std::string_view key, int def = 0) const;
    bool GetBool(std::string_view key, bool def = false) const;
    // [x, y, z] or {"x": …, "y": …, "z": …} (missing members 0).
    Vec3 GetVec3(std::string_view key, Vec3 def = {}) const;
    // Lists; elements of the wrong kind are skipped with a warning.
    std::vector<std::string> GetStringList(std::string_view key) const;
    std::vector<float> GetFloatList(std::string_view key) const;
    std::vector<int> GetIntList(std::string_view key) const;
    std::vector<Vec3> GetVec3List(std::string_view key) const;
    // Nested objects; missing gives empty settings.
    TemplateSettings GetObject(std::string_view key) const;
    std::vector<TemplateSettings> GetObjectList(std::string_view key) const;
    // The settings as compact JSON text.
    std::string ToJson() const;

    struct Data;  // opaque: the parsed JSON, defined where it is parsed

  private:
    friend class SceneTemplateParser;
    explicit TemplateSettings(std::shared_ptr<const Data> data);
    std::shared_ptr<const Data> data_;
};

struct TemplateComponent {
    std::string type;
    TemplateSettings settings;
};

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale = Vec3::One();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class SceneTemplate {
  public:
    // The whole text must be one node. On a syntax or structure error: nullopt, and *error says
    // where ("children[2].transform.scale: expected 3 numbers").
    static std::optional<SceneTemplate> Parse(std::string_view json, std::string* error = nullptr);

    const TemplateNode& Root() const { return root_; }
    const std::string& Name() const { return root_.name; }
    std::size_t NodeCount() const;

  private:
    TemplateNode root_;
};

}  // namespace engine
