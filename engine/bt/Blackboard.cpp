/*
 * Stores named variables whose type is fixed when they are first declared. Declare and SetValue
 * both create missing names; on an existing name Declare leaves the value alone, while SetValue
 * replaces it if the type matches.
 */
#include "engine/bt/Blackboard.h"

namespace engine::bt {

namespace {
// Indexed by VarType, so the order must follow the enum, and the bound in ParseVarType must follow
// the length.
constexpr std::string_view kTypeNames[] = {"int",  "float",  "bool",   "string",
                                           "vec3", "object", "pointer"};
}

std::string_view VarTypeName(VarType type) {
    return kTypeNames[static_cast<int>(type)];
}

bool ParseVarType(std::string_view name, VarType& out) {
    for (int i = 0; i < 7; ++i)
        if (kTypeNames[i] == name) {
            out = static_cast<VarType>(i);
            return true;
        }
    return false;
}

Value DefaultValue(VarType type) {
    // The type of each literal selects the variant alternative: a plain 0 in the Float case would
    // declare an int.
    switch (type) {
        case VarType::Int:
            return 0;
        case VarType::Float:
            return 0.0f;
        case VarType::Bool:
            return false;
        case VarType::String:
            return std::string();
        case VarType::Vec3:
            return Vec3{};
        case VarType::Object:
            return ObjectId{};
        case VarType::Pointer:
            return OpaquePtr{};
    }
    return 0;
}

bool Blackboard::Declare(std::string_view name, VarType type) {
    return Declare(name, DefaultValue(type));
}

bool Blackboard::Declare(std::string_view name, Value initial) {
    // The bt:: prefix is needed because the member TypeOf hides the free function.
    if (Slot* s = Find(name)) return bt::TypeOf(s->value) == bt::TypeOf(initial);
    auto slot = std::make_unique<Slot>();
    slot->value = std::move(initial);
    slots_.emplace(std::string(name), std::move(slot));
    return true;
}

std::optional<VarType> Blackboard::TypeOf(std::string_view name) const {
    const Slot* s = Find(name);
    if (!s) return std::nullopt;
    return bt::TypeOf(s->value);
}

std::vector<std::string> Blackboard::Names() const {
    std::vector<std::string> out;
    // The map is ordered, so names come out sorted.
    for (const auto& [k, v] : slots_) out.push_back(k);
    return out;
}

bool Blackboard::SetValue(std::string_view name, Value value) {
    Slot* s = Find(name);
    if (!s) return Declare(name, std::move(value));
    // Only the VarType is compared: a Pointer variable accepts a pointer to another class, and
    // ValueAs checks the pointee on reading.
    if (bt::TypeOf(s->value) != bt::TypeOf(value)) return false;
    s->value = std::move(value);
    // Counts writes of an equal value too; declaring leaves it at 0.
    ++s->version;
    return true;
}

Blackboard::Slot* Blackboard::Find(std::string_view name) {
    auto it = slots_.find(name);
    return it == slots_.end() ? nullptr : it->second.get();
}

const Blackboard::Slot* Blackboard::Find(std::string_view name) const {
    auto it = slots_.find(name);
    return it == slots_.end() ? nullptr : it->second.get();
}

}  // namespace engine::bt
