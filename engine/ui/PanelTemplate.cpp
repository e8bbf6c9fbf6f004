#include "engine/ui/PanelTemplate.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSettings.h"

namespace engine::ui {

using Json = nlohmann::json;

namespace {

// ---- the schema of the built-in widget kinds ----

enum class Type { Bool, Number, Int, String, Pair, PairOrNumber, Color, Enum, Padding, Object };

struct Member {
    std::string_view key;
    Type type;
    std::span<const std::string_view> names{};  // Enum
    std::span<const Member> members{};          // Object
};

constexpr Member kColorBlock[] = {
    {"normal", Type::Color},   {"highlighted", Type::Color}, {"pressed", Type::Color},
    {"disabled", Type::Color}, {"multiplier", Type::Number},
};
constexpr Member kSpriteState[] = {
    {"highlighted", Type::String}, {"pressed", Type::String}, {"disabled", Type::String}};

#define SIREN_GRAPHIC                                        \
    {"color", Type::Color}, {"raycastTarget", Type::Bool}, { \
        "material", Type::String                             \
    }
#define SIREN_SELECTABLE                                                                          \
    {"interactable", Type::Bool}, {"transition", Type::Enum, settings::kTransitions},             \
        {"colors", Type::Object, {}, kColorBlock}, {"sprites", Type::Object, {}, kSpriteState}, { \
        "targetGraphic", Type::String                                                             \
    }

constexpr Member kImage[] = {SIREN_GRAPHIC,
                             {"sprite", Type::String},
                             {"atlas", Type::String},
                             {"type", Type::Enum, settings::kImageTypes},
                             {"fillMethod", Type::Enum, settings::kFillMethods},
                             {"fillOrigin", Type::Int},
                             {"fillClockwise", Type::Bool},
                             {"fillAmount", Type::Number},
                             {"preserveAspect", Type::Bool}};
constexpr Member kText[] = {SIREN_GRAPHIC,
                            {"text", Type::String},
                            {"font", Type::String},
                            {"fontSize", Type::Int},
                            {"alignment", Type::Enum, settings::kTextAnchors},
                            {"richText", Type::Bool}};
constexpr Member kButton[] = {SIREN_SELECTABLE};
constexpr Member kToggle[] = {
    SIREN_SELECTABLE, {"isOn", Type::Bool}, {"graphic", Type::String}, {"group", Type::String}};
constexpr Member kToggleGroup[] = {{"allowSwitchOff", Type::Bool}};
constexpr Member kSlider[] = {SIREN_SELECTABLE,
                              {"minValue", Type::Number},
                              {"maxValue", Type::Number},
                              {"value", Type::Number},
                              {"wholeNumbers", Type::Bool},
                              {"direction", Type::Enum, settings::kSliderDirections},
                              {"fillRect", Type::String},
                              {"handleRect", Type::String}};
constexpr Member kScrollRect[] = {{"content", Type::String},
                                  {"viewport", Type::String},
                                  {"horizontal", Type::Bool},
                                  {"vertical", Type::Bool}};
constexpr Member kCanvasGroup[] = {{"alpha", Type::Number},
                                   {"interactable", Type::Bool},
                                   {"blocksRaycasts", Type::Bool},
                                   {"ignoreParentGroups", Type::Bool}};
constexpr Member kMask[] = {{"showMaskGraphic", Type::Bool}};
constexpr Member kLayoutGroup[] = {{"direction", Type::Enum, settings::kLayoutDirections},
                                   {"padding", Type::Padding},
                                   {"spacing", Type::PairOrNumber},
                                   {"childAlignment", Type::Enum, settings::kTextAnchors},
                                   {"cellSize", Type::Pair},
                                   {"columns", Type::Int},
                                   {"expandCrossAxis", Type::Bool},
                                   {"fitWidth", Type::Bool},
                                   {"fitHeight", Type::Bool}};

#undef SIREN_GRAPHIC
#undef SIREN_SELECTABLE

struct Kind {
    std::string_view name;
    std::span<const Member> members;
    bool graphic;
    std::unique_ptr<Component> (*make)();
};

template <class T>
std::unique_ptr<Component> Make() {
    return std::make_unique<T>();
}

const Kind kKinds[] = {
    {"Image", kImage, true, &Make<Image>},
    {"Text", kText, true, &Make<Text>},
    {"Button", kButton, false, &Make<Button>},
    {"Toggle", kToggle, false, &Make<Toggle>},
    {"ToggleGroup", kToggleGroup, false, &Make<ToggleGroup>},
    {"Slider", kSlider, false, &Make<Slider>},
    {"ScrollRect", kScrollRect, false, &Make<ScrollRect>},
    {"CanvasGroup", kCanvasGroup, false, &Make<CanvasGroup>},
    {"Mask", kMask, false, &Make<Mask>},
    {"LayoutGroup", kLayoutGroup, false, &Make<LayoutGroup>},
    {"SafeArea", {}, false, &Make<SafeArea>},
};

const Kind* FindKind(std::string_view name) {
    for (const Kind& k : kKinds)
        if (k.name == name) return &k;
    return nullptr;
}

// ---- parsing ----

struct ParseError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& where, std::string_view what) {
    throw ParseError{where.empty() ? std::string(what) : where + ": " + std::string(what)};
}

std::string Join(const std::string& path, std::string_view member) {
    std::string out = path;
    if (!out.empty()) out += '.';
    out += member;
    return out;
}

bool IsNote(std::string_view key) {
    return !key.empty() && key.front() == '_';
}

bool IsInt(const Json& j) {
    return j.is_number_integer() || j.is_number_unsigned();
}

Json Numbers(const Json& j, std::size_t n, const std::string& where, std::string_view what) {
    if (!j.is_array() || j.size() != n) Fail(where, what);
    for (const Json& e : j)
        if (!e.is_number()) Fail(where, what);
    return j;
}

Vec2 ReadPair(const Json& j, const std::string& where) {
    Numbers(j, 2, where, "expected 2 numbers");
    return {j[0].get<float>(), j[1].get<float>()};
}

std::string NameList(std::span<const std::string_view> names) {
    std::string out;
    for (std::string_view n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// Checks a member and returns it in the form Configure reads.
Json Normalize(const Member& m, const Json& j, const std::string& where);

Json NormalizeObject(std::span<const Member> members, const Json& j, const std::string& where,
                     std::string_view skip = {}) {
    if (!j.is_object()) Fail(where, "expected an object");
    Json out = Json::object();
    for (const auto& [key, value] : j.items()) {
        if (IsNote(key) || key == skip) continue;
        const Member* m = nullptr;
        for (const Member& candidate : members)
            if (candidate.key == key) m = &candidate;
        if (!m) Fail(Join(where, key), "unknown member");
        out[key] = Normalize(*m, value, Join(where, key));
    }
    return out;
}

Json Normalize(const Member& m, const Json& j, const std::string& where) {
    switch (m.type) {
        case Type::Bool:
            if (!j.is_boolean()) Fail(where, "expected true or false");
            return j;
        case Type::Number:
            if (!j.is_number()) Fail(where, "expected a number");
            return j;
        case Type::Int:
            if (!IsInt(j)) Fail(where, "expected a whole number");
            return j;
        case Type::String:
            if (!j.is_string()) Fail(where, "expected a string");
            return j;
        case Type::Pair:
            return Numbers(j, 2, where, "expected 2 numbers");
        case Type::PairOrNumber:
            if (j.is_number()) return Json::array({j, j});
            return Numbers(j, 2, where, "expected a number or 2 numbers");
        case Type::Padding:
            return Numbers(j, 4, where, "expected 4 numbers [left, right, top, bottom]");
        case Type::Color: {
            if (j.is_string()) {
                const auto c = Color::FromHex(j.get<std::string>());
                if (!c) Fail(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return Json::array({c->r, c->g, c->b, c->a});
            }
            if (j.is_array() && j.size() == 3) return Numbers(j, 3, where, "expected a colour");
            return Numbers(j, 4, where,
                           "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or 3 or 4 numbers");
        }
        case Type::Enum: {
            if (!j.is_string() || settings::IndexOf(m.names, j.get<std::string>()) < 0)
                Fail(where, fmt::format("expected one of {}", NameList(m.names)));
            return j;
        }
        case Type::Object:
            return NormalizeObject(m.members, j, where);
    }
    return j;
}

TemplateSettings ToSettings(const Json& j) {
    auto s = TemplateSettings::FromJson(j.dump());
    return s ? *s : TemplateSettings();
}

void ReadRect(const Json& j, const std::string& where, RectSpec& out) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (const auto& [key, value] : j.items()) {
        if (IsNote(key)) continue;
        const std::string at = Join(where, key);
        if (key == "anchorMin")
            out.anchorMin = ReadPair(value, at);
        else if (key == "anchorMax")
            out.anchorMax = ReadPair(value, at);
        else if (key == "pivot")
            out.pivot = ReadPair(value, at);
        else if (key == "position")
            out.position = ReadPair(value, at);
        else if (key == "size")
            out.size = ReadPair(value, at);
        else if (key == "scale") {
            if (value.is_number())
                out.scale = {value.get<float>(), value.get<float>()};
            else
                out.scale = ReadPair(value, at);
        } else if (key == "rotation") {
            if (!value.is_number()) Fail(at, "expected a number");
            out.rotation = value.get<float>();
        } else if (key == "ignoreLayout") {
            if (!value.is_boolean()) Fail(at, "expected true or false");
            out.ignoreLayout = value.get<bool>();
        } else if (key == "stretch") {
            if (!value.is_boolean()) Fail(at, "expected true or false");
            if (value.get<bool>()) {
                out.anchorMin = {0.0f, 0.0f};
                out.anchorMax = {1.0f, 1.0f};
                out.size = {0.0f, 0.0f};
            }
        } else {
            Fail(at, "unknown member");
        }
    }
}

void ReadWidgets(const Json& j, const std::string& where, std::vector<WidgetDesc>& out) {
    if (!j.is_array()) Fail(where, "expected a list");
    bool haveGraphic = false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = fmt::format("{}[{}]", where, i);
        const Json& w = j[i];
        if (!w.is_object()) Fail(at, "expected an object");
        auto kindIt = w.find("kind");
        if (kindIt == w.end() || !kindIt->is_string()) Fail(at, "\"kind\" is required");
        const std::string kindName = kindIt->get<std::string>();
        const Kind* kind = FindKind(kindName);
        if (!kind) Fail(at, fmt::format("unknown widget kind \"{}\"", kindName));
        for (const WidgetDesc& earlier : out)
            if (earlier.kind == kindName)
                Fail(at, fmt::format("a second {} on one node", kindName));
        if (kind->graphic && haveGraphic) Fail(at, "a node draws one graphic (Image or Text)");
        haveGraphic = haveGraphic || kind->graphic;
        out.push_back({kindName, ToSettings(NormalizeObject(kind->members, w, at, "kind"))});
    }
}

void ReadComponents(const Json& j, const std::string& where, std::vector<TemplateComponent>& out) {
    if (!j.is_array()) Fail(where, "expected a list");
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = fmt::format("{}[{}]", where, i);
        const Json& c = j[i];
        if (!c.is_object()) Fail(at, "expected an object");
        auto type = c.find("type");
        if (type == c.end() || !type->is_string() || type->get<std::string>().empty())
            Fail(at, "\"type\" is required");
        TemplateComponent entry{type->get<std::string>(), TemplateSettings()};
        for (const auto& [key, value] : c.items()) {
            if (key == "type" || IsNote(key)) continue;
            if (key != "settings") Fail(Join(at, key), "unknown member");
            if (!value.is_object()) Fail(Join(at, key), "expected an object");
            entry.settings = ToSettings(value);
        }
        out.push_back(std::move(entry));
    }
}

void ReadNode(const Json& j, const std::string& where, bool isRoot, PanelNode& out) {
    if (!j.is_object()) Fail(where, "expected an object");
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
        Fail(Join(where, "name"), "a non-empty string is required");
    out.name = name->get<std::string>();
    if (out.name.find('/') != std::string::npos)
        Fail(Join(where, "name"), "names cannot contain '/'");
    if (isRoot) {
        out.rect.anchorMin = {0.0f, 0.0f};
        out.rect.anchorMax = {1.0f, 1.0f};
        out.rect.size = {0.0f, 0.0f};
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "name" || IsNote(key)) continue;
        const std::string at = Join(where, key);
        if (key == "active") {
            if (!value.is_boolean()) Fail(at, "expected true or false");
            out.active = value.get<bool>();
        } else if (key == "rect") {
            if (isRoot) out.rect = RectSpec{};
            ReadRect(value, at, out.rect);
        } else if (key == "widgets") {
            ReadWidgets(value, at, out.widgets);
        } else if (key == "components") {
            ReadComponents(value, at, out.components);
        } else if (key == "children") {
            if (!value.is_array()) Fail(at, "expected a list");
            out.children.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                ReadNode(value[i], Join(where, fmt::format("children[{}]", i)), false,
                         out.children[i]);
        } else {
            Fail(at, "unknown member");
        }
    }
}

std::size_t CountNodes(const PanelNode& n) {
    std::size_t total = 1;
    for (const PanelNode& c : n.children) total += CountNodes(c);
    return total;
}

// ---- instantiation ----

void Build(Scene& scene, const PanelNode& node, SceneObject& obj, std::vector<Toggle*>& toggles) {
    Widget& w = Widget::Ensure(obj);
    w.SetAnchors(node.rect.anchorMin, node.rect.anchorMax);
    w.SetPivot(node.rect.pivot);
    w.SetSizeDelta(node.rect.size);
    w.SetAnchoredPosition(node.rect.position);
    w.SetLocalScale(node.rect.scale);
    w.SetRotation(node.rect.rotation);
    w.SetIgnoreLayout(node.rect.ignoreLayout);
    for (const WidgetDesc& spec : node.widgets) {
        const Kind* kind = FindKind(spec.kind);
        if (!kind) continue;  // Parse let no unknown kind through
        Component* c = obj.AddComponent(kind->make());
        c->Configure(spec.settings);
        if (auto* t = dynamic_cast<Toggle*>(c)) toggles.push_back(t);
    }
    for (const TemplateComponent& entry : node.components) {
        std::unique_ptr<Component> owned = scene.GetFactory().Create(entry.type);
        if (!owned) {
            log::Warning(fmt::format("Panel template: unknown component type \"{}\" on \"{}\"",
                                     entry.type, node.name));
            continue;
        }
        Component* c = obj.AddComponent(std::move(owned));
        c->Configure(entry.settings);
        if (auto* t = dynamic_cast<Toggle*>(c)) toggles.push_back(t);
    }
    for (const PanelNode& childNode : node.children) {
        SceneObject* child = scene.CreateObject(childNode.name, &obj);
        child->SetActive(childNode.active);
        Build(scene, childNode, *child, toggles);
    }
}

}  // namespace

std::optional<PanelTemplate> PanelTemplate::Parse(std::string_view json, std::string* error) {
    Json j;
    try {
        j = Json::parse(json);
    } catch (const Json::parse_error& e) {
        if (error) *error = fmt::format("not valid JSON: {}", e.what());
        return std::nullopt;
    }
    PanelTemplate out;
    try {
        ReadNode(j, "", true, out.root_);
    } catch (const ParseError& e) {
        if (error) *error = e.message;
        return std::nullopt;
    }
    return out;
}

std::optional<PanelTemplate> PanelTemplate::Load(const assets::AssetStore& store,
                                                 std::string_view name, std::string* error) {
    const std::string file = assets::AssetPath("Panels", name);
    std::string text, why;
    if (!store.ReadText(file, text, &why)) {
        if (error) *error = fmt::format("{}: {}", file, why);
        return std::nullopt;
    }
    auto parsed = Parse(text, &why);
    if (!parsed) {
        if (error) *error = fmt::format("{}: {}", file, why);
        return std::nullopt;
    }
    return parsed;
}

const std::vector<std::string>& PanelTemplate::WidgetKinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Kind& k : kKinds) out.emplace_back(k.name);
        return out;
    }();
    return names;
}

std::size_t PanelTemplate::NodeCount() const {
    return CountNodes(root_);
}

SceneObject* PanelTemplate::Instantiate(Scene& scene, SceneObject* parent, bool activate) const {
    SceneObject* root = scene.CreateObject(root_.name, parent);
    // Built inactive so that nothing wakes before the whole tree and its settings exist.
    root->SetActive(false);
    std::vector<Toggle*> toggles;
    Build(scene, root_, *root, toggles);
    for (Toggle* t : toggles)
        if (ToggleGroup* g = t->Group()) t->SetGroup(g);
    if (activate && root_.active) root->SetActive(true);
    return root;
}

}  // namespace engine::ui
