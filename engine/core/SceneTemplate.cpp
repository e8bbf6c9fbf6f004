#include "engine/core/SceneTemplate.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

using Json = nlohmann::json;

struct TemplateSettings::Data {
    Json json = Json::object();
};

namespace {

const Json* Member(const std::shared_ptr<const TemplateSettings::Data>& data,
                   std::string_view key) {
    if (!data) return nullptr;
    auto it = data->json.find(key);
    return it == data->json.end() ? nullptr : &*it;
}

void WrongKind(std::string_view key, const char* wanted) {
    log::Warning(fmt::format("Template setting \"{}\": expected {}", key, wanted));
}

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

bool IsInt(const Json& j) {
    return j.is_number_integer() || j.is_number_unsigned();
}

}  // namespace

TemplateSettings::TemplateSettings() : data_(std::make_shared<Data>()) {}
TemplateSettings::~TemplateSettings() = default;
TemplateSettings::TemplateSettings(const TemplateSettings&) = default;
TemplateSettings& TemplateSettings::operator=(const TemplateSettings&) = default;
TemplateSettings::TemplateSettings(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

std::optional<TemplateSettings> TemplateSettings::FromJson(std::string_view text,
                                                           std::string* error) {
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

double TemplateSettings::GetDouble(std::string_view key, double def) const {
    const Json* j = Member(data_, key);
    if (!j) return def;
    if (!j->is_number()) {
        WrongKind(key, "a number");
        return def;
    }
    return j->get<double>();
}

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
    if (!ReadVec3(*j, v)) {
        WrongKind(key, "three numbers");
        return def;
    }
    return v;
}

namespace {
template <class T, class Read>
std::vector<T> ReadList(const Json* j, std::string_view key, const char* wanted, Read read) {
    std::vector<T> out;
    if (!j) return out;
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
    auto data = std::make_shared<Data>();
    data->json = *j;
    return TemplateSettings(std::move(data));
}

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

std::string TemplateSettings::ToJson() const {
    return data_ ? data_->json.dump() : "{}";
}

// ---- the template tree ----

namespace {

struct ParseError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw ParseError{path.empty() ? what : path + ": " + what};
}

std::string Join(const std::string& path, const std::string& part) {
    return path.empty() ? part : path + "." + part;
}

Vec3 NodeVec3(const Json& t, const char* name, const std::string& path, Vec3 def) {
    auto it = t.find(name);
    if (it == t.end()) return def;
    Vec3 v;
    if (!ReadVec3(*it, v)) Fail(Join(path, name), "expected 3 numbers");
    return v;
}

}  // namespace

class SceneTemplateParser {
public:
    static void Node(const Json& j, const std::string& path, TemplateNode& out) {
        if (!j.is_object()) Fail(path, "a node must be an object");
        auto name = j.find("name");
        if (name == j.end() || !name->is_string()) Fail(path, "\"name\" must be a string");
        out.name = name->get<std::string>();
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) Fail(Join(path, "active"), "expected true or false");
            out.active = it->get<bool>();
        }
        if (auto it = j.find("layer"); it != j.end()) {
            if (!IsInt(*it)) Fail(Join(path, "layer"), "expected a whole number");
            out.layer = it->get<int>();
        }
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) Fail(Join(path, "tag"), "expected a string");
            out.tag = it->get<std::string>();
        }
        if (auto it = j.find("transform"); it != j.end()) {
            const std::string tpath = Join(path, "transform");
            if (!it->is_object()) Fail(tpath, "expected an object");
            out.position = NodeVec3(*it, "position", tpath, out.position);
            out.rotation = NodeVec3(*it, "rotation", tpath, out.rotation);
            out.scale = NodeVec3(*it, "scale", tpath, out.scale);
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) Fail(Join(path, "components"), "expected a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string cpath = Join(path, fmt::format("components[{}]", i));
                const Json& c = (*it)[i];
                if (!c.is_object()) Fail(cpath, "expected an object");
                auto type = c.find("type");
                if (type == c.end() || !type->is_string() || type->get<std::string>().empty())
                    Fail(cpath, "\"type\" must be a type name");
                TemplateComponent comp;
                comp.type = type->get<std::string>();
                auto data = std::make_shared<TemplateSettings::Data>();
                if (auto s = c.find("settings"); s != c.end()) {
                    if (!s->is_object()) Fail(Join(cpath, "settings"), "expected an object");
                    data->json = *s;
                }
                comp.settings = TemplateSettings(std::move(data));
                out.components.push_back(std::move(comp));
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) Fail(Join(path, "children"), "expected a list");
            out.children.resize(it->size());
            for (std::size_t i = 0; i < it->size(); ++i)
                Node((*it)[i], Join(path, fmt::format("children[{}]", i)), out.children[i]);
        }
    }
};

std::optional<SceneTemplate> SceneTemplate::Parse(std::string_view json, std::string* error) {
    Json j;
    try {
        j = Json::parse(json);
    } catch (const Json::parse_error& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    SceneTemplate out;
    try {
        SceneTemplateParser::Node(j, "", out.root_);
    } catch (const ParseError& e) {
        if (error) *error = e.message;
        return std::nullopt;
    }
    return out;
}

namespace {
std::size_t CountNodes(const TemplateNode& n) {
    std::size_t total = 1;
    for (const auto& c : n.children) total += CountNodes(c);
    return total;
}
}  // namespace

std::size_t SceneTemplate::NodeCount() const {
    return CountNodes(root_);
}

}  // namespace engine
