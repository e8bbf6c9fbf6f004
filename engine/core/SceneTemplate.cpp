/*
 * Turns scene JSON into a node tree and gives typed, forgiving reads of component settings.
 * SceneTemplate::Parse feeds the text to nlohmann's SAX reader, which calls SceneTemplateParser
 * for the values, keys and brackets it meets; the parser keeps a stack of frames for the
 * containers it is inside and writes straight into the nodes they point at. Settings are built as
 * a small JSON document and wrapped in a shared, read-only Data block. A structure error stops the
 * parse with a path, while a wrong kind inside settings is noticed only when read and just logs a
 * warning.
 */
#include "engine/core/SceneTemplate.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

using Json = nlohmann::json;

// json must be an object. It starts as {}, and FromJson, GetObject, GetObjectList and the parser
// store nothing else in it. Member and Keys rely on this, since they work on named members.
struct TemplateSettings::Data {
    Json json = Json::object();
};

namespace {

// The pointer goes into the shared document, so it is valid only while data keeps that alive. Null
// means the key is missing, which the getters answer without a warning. A member written as null
// is found, so Has gives true for it and GetInt warns.
const Json* Member(const std::shared_ptr<const TemplateSettings::Data>& data,
                   std::string_view key) {
    if (!data) return nullptr;
    auto it = data->json.find(key);
    return it == data->json.end() ? nullptr : &*it;
}

void WrongKind(std::string_view key, const char* wanted) {
    log::Warning(fmt::format("Template setting \"{}\": expected {}", key, wanted));
}

// Changes out only on success: list elements are checked before the assignment, and the object
// form is gathered in v. [1, 2] and [1, "a", 3] fail; {"x": 1} gives (1, 0, 0). Members other than
// x, y and z are ignored, so {} gives the zero vector.
bool ReadVec3(const Json& j, Vec3& out) {
    if (j.is_array()) {
        if (j.size() != 3) return false;
        for (const auto& e : j)
            if (!e.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        return true;
    }
    if (j.is_object()) {
        Vec3 v{};
        for (auto [name, slot] : {std::pair{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}) {
            auto it = j.find(name);
            if (it == j.end()) continue;
            if (!it->is_number()) return false;
            *slot = it->get<float>();
        }
        out = v;
        return true;
    }
    return false;
}

// What counts is how the number is written, not its value: 3 passes, but 3.0 and 1e2 are parsed as
// floating point and refused.
bool IsInt(const Json& j) {
    return j.is_number_integer() || j.is_number_unsigned();
}

}  // namespace

TemplateSettings::TemplateSettings() : data_(std::make_shared<Data>()) {}
TemplateSettings::~TemplateSettings() = default;
// Copies share one const Data, so copying costs a pointer and neither copy can change the other.
// Declaring the copy members leaves the class without implicit moves, so std::move on a
// TemplateSettings copies the pointer and the source keeps its data.
TemplateSettings::TemplateSettings(const TemplateSettings&) = default;
TemplateSettings& TemplateSettings::operator=(const TemplateSettings&) = default;
TemplateSettings::TemplateSettings(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

std::optional<TemplateSettings> TemplateSettings::FromJson(std::string_view text,
                                                           std::string* error) {
    // The last argument turns exceptions off: bad text comes back as a discarded value, which is
    // tested below together with the kind.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = j.is_discarded() ? "not valid JSON" : "settings must be an object";
        return std::nullopt;
    }
    auto data = std::make_shared<Data>();
    data->json = std::move(j);
    return TemplateSettings(std::move(data));
}

bool TemplateSettings::Has(std::string_view key) const {
    return Member(data_, key) != nullptr;
}
bool TemplateSettings::Empty() const {
    return !data_ || data_->json.empty();
}

// nlohmann::json holds object members in a sorted map, so the keys come in sorted order, not file
// order: {"b": 1, "a": 2} gives a, b.
std::vector<std::string> TemplateSettings::Keys() const {
    std::vector<std::string> keys;
    if (data_)
        for (const auto& [k, v] : data_->json.items()) keys.push_back(k);
    return keys;
}

std::string TemplateSettings::GetString(std::string_view key, std::string_view def) const {
    const Json* j = Member(data_, key);
    if (!j) return std::string(def);
    if (!j->is_string()) {
        WrongKind(key, "a string");
        return std::string(def);
    }
    return j->get<std::string>();
}

// An integer is accepted too, so 3 reads as 3.0. Text is not converted: "3" logs a warning and
// gives def.
double TemplateSettings::GetDouble(std::string_view key, double def) const {
    const Json* j = Member(data_, key);
    if (!j) return def;
    if (!j->is_number()) {
        WrongKind(key, "a number");
        return def;
    }
    return j->get<double>();
}

// The kind check and the warning come from GetDouble. A float default passes through double and
// back unchanged.
float TemplateSettings::GetFloat(std::string_view key, float def) const {
    return static_cast<float>(GetDouble(key, def));
}

int TemplateSettings::GetInt(std::string_view key, int def) const {
    const Json* j = Member(data_, key);
    if (!j) return def;
    if (!IsInt(*j)) {
        WrongKind(key, "a whole number");
        return def;
    }
    return j->get<int>();
}

bool TemplateSettings::GetBool(std::string_view key, bool def) const {
    const Json* j = Member(data_, key);
    if (!j) return def;
    // Numbers do not stand in for booleans: 1 logs a warning and gives def.
    if (!j->is_boolean()) {
        WrongKind(key, "true or false");
        return def;
    }
    return j->get<bool>();
}

Vec3 TemplateSettings::GetVec3(std::string_view key, Vec3 def) const {
    const Json* j = Member(data_, key);
    if (!j) return def;
    Vec3 v;
    // A vector is taken whole or not at all: for [1, "a", 3] the caller gets def, not a mix of the
    // two.
    if (!ReadVec3(*j, v)) {
        WrongKind(key, "three numbers");
        return def;
    }
    return v;
}

namespace {
// Does the work of the list getters. read checks one element, fills value and returns false to
// refuse it. Refused elements are dropped with one warning each, so [1, "a", 3] read as ints gives
// 1, 3, and an index into the result need not match the index in the file. T needs a default
// constructor.
template <class T, class Read>
std::vector<T> ReadList(const Json* j, std::string_view key, const char* wanted, Read read) {
    std::vector<T> out;
    if (!j) return out;
    // A lone value is not treated as a list of one: 5 in place of [5] gives a warning and an empty
    // list.
    if (!j->is_array()) {
        WrongKind(key, "a list");
        return out;
    }
    for (const auto& e : *j) {
        T value;
        if (read(e, value)) {
            out.push_back(std::move(value));
        } else {
            WrongKind(key, wanted);
        }
    }
    return out;
}
}  // namespace

std::vector<std::string> TemplateSettings::GetStringList(std::string_view key) const {
    return ReadList<std::string>(Member(data_, key), key, "strings in the list",
                                 [](const Json& e, std::string& v) {
                                     if (!e.is_string()) return false;
                                     v = e.get<std::string>();
                                     return true;
                                 });
}

std::vector<float> TemplateSettings::GetFloatList(std::string_view key) const {
    return ReadList<float>(Member(data_, key), key, "numbers in the list",
                           [](const Json& e, float& v) {
                               if (!e.is_number()) return false;
                               v = e.get<float>();
                               return true;
                           });
}

std::vector<int> TemplateSettings::GetIntList(std::string_view key) const {
    return ReadList<int>(Member(data_, key), key, "whole numbers in the list",
                         [](const Json& e, int& v) {
                             if (!IsInt(e)) return false;
                             v = e.get<int>();
                             return true;
                         });
}

std::vector<Vec3> TemplateSettings::GetVec3List(std::string_view key) const {
    return ReadList<Vec3>(Member(data_, key), key, "three numbers per element",
                          [](const Json& e, Vec3& v) { return ReadVec3(e, v); });
}

TemplateSettings TemplateSettings::GetObject(std::string_view key) const {
    const Json* j = Member(data_, key);
    if (!j) return {};
    if (!j->is_object()) {
        WrongKind(key, "an object");
        return {};
    }
    // The nested object is copied in full into a Data of its own, so the result outlives the
    // settings it came from. The copy is made again on each call, so keep the result when reading
    // several members.
    auto data = std::make_shared<Data>();
    data->json = *j;
    return TemplateSettings(std::move(data));
}

// Like GetObject, gives each accepted element a full copy in its own Data.
std::vector<TemplateSettings> TemplateSettings::GetObjectList(std::string_view key) const {
    return ReadList<TemplateSettings>(Member(data_, key), key, "objects in the list",
                                      [](const Json& e, TemplateSettings& v) {
                                          if (!e.is_object()) return false;
                                          auto data = std::make_shared<Data>();
                                          data->json = e;
                                          v = TemplateSettings(std::move(data));
                                          return true;
                                      });
}

// Members come out in sorted key order, so the text can differ from what was parsed in order and
// spacing.
std::string TemplateSettings::ToJson() const {
    return data_ ? data_->json.dump() : "{}";
}

// ---- the template tree ----
//
// The station template is megabytes of JSON, so it is read in one streaming pass straight into
// TemplateNodes: no document tree is built except for each component's "settings" object, and a
// node's path ("children[2].transform.scale") is only spelled out when something is wrong there.

class SceneTemplateParser final : public nlohmann::json_sax<Json> {
  public:
    // Frames point into root, so it must outlive the parser and stay where it is during the parse.
    // After a failure it is left partly filled, and Parse drops it.
    explicit SceneTemplateParser(TemplateNode& root) : root_(root) {}

    const std::string& Error() const { return error_; }
    bool SawRoot() const { return sawRoot_; }

    // Scalar events are wrapped in Json so that Scalar can check every kind in one switch. A
    // handler that returns false makes sax_parse stop and return false, which is how Fail ends the
    // parse.
    bool null() override { return Scalar(Json()); }
    bool boolean(bool v) override { return Scalar(Json(v)); }
    bool number_integer(number_integer_t v) override { return Scalar(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(Json(v)); }
    bool string(string_t& v) override { return Scalar(Json(std::move(v))); }
    bool binary(binary_t&) override { return Fail({}, "unexpected binary value"); }

    // Keys arrive only inside an object, whose start has already pushed a frame or ended the
    // parse, so frames_ is not empty here. One settingsKey_ serves all depths of a settings
    // object, because the value or bracket that follows uses it at once and a nested key may then
    // overwrite it.
    bool key(string_t& k) override {
        if (frames_.back().kind == Kind::Settings) {
            settingsKey_ = std::move(k);
        } else {
            frames_.back().key = std::move(k);
        }
        return true;
    }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // The library's message is kept as it is, with no node path in front.
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error_ = e.what();
        return false;
    }

  private:
    enum class Kind {
        Node,
        Transform,
        Components,
        Component,
        Children,
        Vec3List,
        Vec3Object,
        Settings,
        Skip
    };
    // The node, comp and vec pointers hold while their frame is open. A children or components
    // vector grows only when its next element starts, and by then the frame of the element before
    // it has been popped. A pointer kept past that point could dangle after the next emplace_back.
    struct Frame {
        explicit Frame(Kind k) : kind(k) {}
        Kind kind;
        TemplateNode* node = nullptr;       // Node, Transform, Components, Children
        TemplateComponent* comp = nullptr;  // Component
        Vec3* vec = nullptr;                // Vec3List, Vec3Object
        std::string key;                    // the member being read, in object frames
        std::string vecName;  // Vec3List, Vec3Object: "position", "rotation" or "scale"
        // Starts at -1 because the list cases add one before they check the element, so the first
        // one is reported as [0].
        int index = -1;       // the element being read, in list frames
        int count = 0;        // numbers read (Vec3List), depth (Skip, Settings)
        bool named = false;   // Node: "name" seen; Component: "type" seen
        Json settings;        // Settings: the object being built
    };

    // The path of the member `leaf` of the innermost frame, as the error messages show it.
    std::string Where(const std::string& leaf) const {
        std::string path;
        auto add = [&path](const std::string& part) {
            if (!path.empty()) path += '.';
            path += part;
        };
        // Frames run from the root inwards, and Node, Component, Settings and Skip add nothing to
        // the path. A bad scale in the third child passes Children with index 2, Node, Transform
        // and Vec3List, which gives "children[2].transform.scale".
        for (const Frame& f : frames_) {
            if (f.kind == Kind::Children) add(fmt::format("children[{}]", f.index));
            if (f.kind == Kind::Components) add(fmt::format("components[{}]", f.index));
            if (f.kind == Kind::Transform) add("transform");
            if (f.kind == Kind::Vec3List || f.kind == Kind::Vec3Object) add(f.vecName);
        }
        if (!leaf.empty()) add(leaf);
        return path;
    }
    // Call this before popping the frame at fault, since the path is read from frames_. A fault in
    // the root node itself has an empty path, so the message stands alone.
    bool Fail(const std::string& leaf, const std::string& what) {
        const std::string where = Where(leaf);
        error_ = where.empty() ? what : where + ": " + what;
        return false;
    }

    static bool IsVec3Member(const std::string& k) {
        return k == "position" || k == "rotation" || k == "scale";
    }
    // Whatever is not position or rotation ends up at scale, so k must have passed IsVec3Member
    // first.
    static Vec3* Vec3Slot(TemplateNode& node, const std::string& k) {
        if (k == "position") return &node.position;
        if (k == "rotation") return &node.rotation;
        return &node.scale;
    }

    bool PushNode(TemplateNode& node) {
        Frame f(Kind::Node);
        f.node = &node;
        frames_.push_back(std::move(f));
        return true;
    }
    bool Push(Kind kind, TemplateNode* node, const std::string& key = {}) {
        Frame f(kind);
        f.node = node;
        f.key = key;
        frames_.push_back(std::move(f));
        return true;
    }

    // A value arriving in the settings document under construction.
    void SettingsValue(Json v) {
        // The innermost open container takes the value. In an object a repeated key keeps the
        // later value.
        Json& into = *settingsStack_.back();
        if (into.is_array()) {
            into.push_back(std::move(v));
        } else {
            into[settingsKey_] = std::move(v);
        }
    }

    bool Scalar(Json v) {
        // With no frame open, the whole document is a bare value such as 5.
        if (frames_.empty()) {
            sawRoot_ = true;
            return Fail({}, "a node must be an object");
        }
        Frame& f = frames_.back();
        switch (f.kind) {
            case Kind::Skip:
                return true;
            case Kind::Settings:
                SettingsValue(std::move(v));
                return true;
            // Members not named here are ignored, as Open does for containers with a Skip frame,
            // so extra members do not fail the parse. A null for a known member does: "tag": null
            // is an error. Members that are absent keep the defaults in TemplateNode.
            case Kind::Node: {
                const std::string& k = f.key;
                if (k == "name") {
                    if (!v.is_string()) return Fail({}, "\"name\" must be a string");
                    f.node->name = v.get<std::string>();
                    f.named = true;
                } else if (k == "active") {
                    if (!v.is_boolean()) return Fail(k, "expected true or false");
                    f.node->active = v.get<bool>();
                } else if (k == "layer") {
                    if (!IsInt(v)) return Fail(k, "expected a whole number");
                    f.node->layer = v.get<int>();
                } else if (k == "tag") {
                    if (!v.is_string()) return Fail(k, "expected a string");
                    f.node->tag = v.get<std::string>();
                } else if (k == "transform") {
                    return Fail(k, "expected an object");
                } else if (k == "components" || k == "children") {
                    return Fail(k, "expected a list");
                }
                return true;
            }
            case Kind::Transform:
                if (IsVec3Member(f.key)) return Fail(f.key, "expected 3 numbers");
                return true;
            case Kind::Vec3List:
                // The count is tested before the write, so a fourth number fails instead of
                // landing past z.
                if (!v.is_number() || f.count >= 3) return Fail({}, "expected 3 numbers");
                (&f.vec->x)[f.count++] = v.get<float>();
                return true;
            case Kind::Vec3Object: {
                float* slot = f.key == "x"   ? &f.vec->x
                              : f.key == "y" ? &f.vec->y
                              : f.key == "z" ? &f.vec->z
                                             : nullptr;
                // A member other than x, y or z is ignored whatever its kind.
                if (!slot) return true;
                if (!v.is_number()) return Fail({}, "expected 3 numbers");
                *slot = v.get<float>();
                return true;
            }
            case Kind::Component:
                if (f.key == "type") {
                    // An empty type is refused here, whereas a node's name may be an empty string.
                    if (!v.is_string() || v.get_ref<const std::string&>().empty())
                        return Fail({}, "\"type\" must be a type name");
                    f.comp->type = v.get<std::string>();
                    f.named = true;
                } else if (f.key == "settings") {
                    return Fail("settings", "expected an object");
                }
                return true;
            case Kind::Components:
                ++f.index;
                return Fail({}, "expected an object");
            case Kind::Children:
                ++f.index;
                return Fail({}, "a node must be an object");
        }
        return true;
    }

    bool Open(bool object) {
        if (frames_.empty()) {
            if (sawRoot_ || !object) {
                sawRoot_ = true;
                return Fail({}, "a node must be an object");
            }
            sawRoot_ = true;
            return PushNode(root_);
        }
        Frame& f = frames_.back();
        switch (f.kind) {
            case Kind::Skip:
                // One frame covers the whole skipped subtree, and count is the number of
                // containers open inside it. For {"a": [1]} the frame starts at 0, the inner list
                // takes it to 1 and back to 0, and the final brace pops it.
                ++f.count;
                return true;
            case Kind::Settings: {
                // Nested settings containers go on settingsStack_, not frames_. For {"a": [1,
                // {"b": 2}]} the stack grows to the settings object, the list and the inner
                // object, and 2 is stored in the last. The pointers hold because a container gains
                // no further element while one inside it is open.
                Json& into = *settingsStack_.back();
                Json fresh = object ? Json::object() : Json::array();
                Json* child;
                if (into.is_array()) {
                    into.push_back(std::move(fresh));
                    child = &into.back();
                } else {
                    child = &(into[settingsKey_] = std::move(fresh));
                }
                settingsStack_.push_back(child);
                ++f.count;
                return true;
            }
            case Kind::Node: {
                const std::string k = f.key;
                TemplateNode* node = f.node;
                if (k == "name") return Fail({}, "\"name\" must be a string");
                if (k == "active") return Fail(k, "expected true or false");
                if (k == "layer") return Fail(k, "expected a whole number");
                if (k == "tag") return Fail(k, "expected a string");
                if (k == "transform") {
                    if (!object) return Fail(k, "expected an object");
                    return Push(Kind::Transform, node);
                }
                if (k == "components") {
                    if (object) return Fail(k, "expected a list");
                    return Push(Kind::Components, node);
                }
                if (k == "children") {
                    if (object) return Fail(k, "expected a list");
                    return Push(Kind::Children, node);
                }
                return Push(Kind::Skip, nullptr);
            }
            case Kind::Transform: {
                if (!IsVec3Member(f.key)) return Push(Kind::Skip, nullptr);
                Vec3* slot = Vec3Slot(*f.node, f.key);
                Frame v(object ? Kind::Vec3Object : Kind::Vec3List);
                v.vecName = f.key;
                // An object form starts from zero: its missing members are 0.
                if (object) *slot = Vec3{};
                v.vec = slot;
                if (!object) {
                    // Read into a scratch copy so a short list leaves nothing half-written.
                    scratch_ = *slot;
                    v.vec = &scratch_;
                    v.count = 0;
                    // One scratch_ and one vecTarget_ are enough, since no container may open
                    // inside a Vec3List. Close copies the result over once three numbers are in.
                    vecTarget_ = slot;
                }
                frames_.push_back(std::move(v));
                return true;
            }
            case Kind::Vec3List:
                return Fail({}, "expected 3 numbers");
            case Kind::Vec3Object: {
                if (f.key == "x" || f.key == "y" || f.key == "z")
                    return Fail({}, "expected 3 numbers");
                return Push(Kind::Skip, nullptr);
            }
            case Kind::Component: {
                if (f.key == "type") return Fail({}, "\"type\" must be a type name");
                if (f.key != "settings") return Push(Kind::Skip, nullptr);
                if (!object) return Fail("settings", "expected an object");
                Frame s(Kind::Settings);
                s.settings = Json::object();
                frames_.push_back(std::move(s));
                // The address is taken after the push, when the settings live in frames_ and no
                // longer in s. It holds until the object closes, because Open pushes no frame
                // while Settings is innermost; a push could move the frames.
                settingsStack_.assign(1, &frames_.back().settings);
                return true;
            }
            case Kind::Components: {
                ++f.index;
                if (!object) return Fail({}, "expected an object");
                // The entry is added before its type is known. If no type follows, Close fails and
                // the whole template is dropped.
                TemplateComponent& comp = f.node->components.emplace_back();
                Frame c(Kind::Component);
                c.comp = &comp;
                frames_.push_back(std::move(c));
                return true;
            }
            case Kind::Children: {
                ++f.index;
                if (!object) return Fail({}, "a node must be an object");
                // The child is built in place inside its parent's vector, so closing it only pops
                // a frame.
                return PushNode(f.node->children.emplace_back());
            }
        }
        return true;
    }

    bool Close() {
        Frame& f = frames_.back();
        switch (f.kind) {
            case Kind::Skip:
                if (f.count-- > 0) return true;
                break;
            case Kind::Settings:
                // Each closing bracket takes one container off, matching the push in Open. For
                // {"a": {}} count is 1 when the first brace closes, so it drops to 0 and returns;
                // the second brace finds 0 and completes the settings.
                settingsStack_.pop_back();
                if (f.count-- > 0) return true;
                {
                    auto data = std::make_shared<TemplateSettings::Data>();
                    // The document is moved out before pop_back destroys the frame that holds it.
                    // After the pop f must not be used, and back() is the Component frame the
                    // settings belong to.
                    data->json = std::move(f.settings);
                    frames_.pop_back();
                    frames_.back().comp->settings = TemplateSettings(std::move(data));
                }
                return true;
            case Kind::Node:
                // Checked at the closing brace because members may come in any order: "name" can
                // follow "children". The frame is still on the stack, so the path in the error
                // includes it.
                if (!f.named) return Fail({}, "\"name\" must be a string");
                break;
            case Kind::Component:
                if (!f.named) return Fail({}, "\"type\" must be a type name");
                break;
            case Kind::Vec3List:
                // A short list such as [1, 2] shows only at its bracket; a long one has already
                // failed in Scalar.
                if (f.count != 3) return Fail({}, "expected 3 numbers");
                *vecTarget_ = scratch_;
                break;
            default:
                break;
        }
        frames_.pop_back();
        return true;
    }

    TemplateNode& root_;
    std::vector<Frame> frames_;
    std::vector<Json*> settingsStack_;  // the open containers of the settings being built
    std::string settingsKey_;
    Vec3 scratch_{};
    Vec3* vecTarget_ = nullptr;
    std::string error_;
    bool sawRoot_ = false;
};

std::optional<SceneTemplate> SceneTemplate::Parse(std::string_view json, std::string* error) {
    SceneTemplate out;
    SceneTemplateParser parser(out.root_);
    // Text after the root's closing brace is an error too, so {"name": "A"} {} is refused.
    const bool ok = Json::sax_parse(json, &parser);
    if (!ok || !parser.SawRoot()) {
        if (error) *error = parser.Error().empty() ? "parse error: empty document" : parser.Error();
        return std::nullopt;
    }
    return out;
}

namespace {
// Counts n and all nodes below it, active or not: a room with two childless children gives 3. The
// recursion goes as deep as the tree.
std::size_t CountNodes(const TemplateNode& n) {
    std::size_t total = 1;
    for (const auto& c : n.children) total += CountNodes(c);
    return total;
}
}  // namespace

// Walks the whole tree on each call, as the count is not stored.
std::size_t SceneTemplate::NodeCount() const {
    return CountNodes(root_);
}

}  // namespace engine
