#pragma once
// A tree's shared variables: typed values by name, read and written by tasks (through
// SharedVar settings or directly) and by code outside the tree (a manager setting "target").
// Values written between ticks are what the conditionals see on the next tick.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Vec3.h"

namespace engine::bt {

// Object: the id of a scene object or component (safe after it is gone: a look-up finds
// nothing). Pointer: a typed non-owning pointer for what has no id; the setter guarantees it
// stays valid while stored.
enum class VarType : std::uint8_t { Int, Float, Bool, String, Vec3, Object, Pointer };

// "int", "float", "bool", "string", "vec3", "object", "pointer" (the asset's names).
std::string_view VarTypeName(VarType type);
bool ParseVarType(std::string_view name, VarType& out);

struct OpaquePtr {
    void* ptr = nullptr;
    const std::type_info* type = nullptr;  // of the pointee; nullptr for a null pointer
    friend bool operator==(const OpaquePtr& a, const OpaquePtr& b) { return a.ptr == b.ptr; }
};

// The alternatives are in VarType order.
using Value = std::variant<int, float, bool, std::string, Vec3, ObjectId, OpaquePtr>;

inline VarType TypeOf(const Value& v) {
    return static_cast<VarType>(v.index());
}
// The zero of a type: 0, 0.0, false, "", origin, no object, null.
Value DefaultValue(VarType type);

// Which VarType a C++ type maps to, and how it goes in and out of a Value.
template <class T>
struct VarTraits;
template <>
struct VarTraits<int> {
    static constexpr VarType kType = VarType::Int;
};
template <>
struct VarTraits<float> {
    static constexpr VarType kType = VarType::Float;
};
template <>
struct VarTraits<bool> {
    static constexpr VarType kType = VarType::Bool;
};
template <>
struct VarTraits<std::string> {
    static constexpr VarType kType = VarType::String;
};
template <>
struct VarTraits<Vec3> {
    static constexpr VarType kType = VarType::Vec3;
};
template <>
struct VarTraits<ObjectId> {
    static constexpr VarType kType = VarType::Object;
};
template <class U>
struct VarTraits<U*> {
    static constexpr VarType kType = VarType::Pointer;
};

// Value -> T; nullopt for another type (and, for pointers, another pointee type).
template <class T>
std::optional<T> ValueAs(const Value& v) {
    if constexpr (std::is_pointer_v<T>) {
        const auto* p = std::get_if<OpaquePtr>(&v);
        if (!p) return std::nullopt;
        if (!p->ptr) return static_cast<T>(nullptr);
        if (*p->type != typeid(std::remove_pointer_t<T>)) return std::nullopt;
        return static_cast<T>(p->ptr);
    } else {
        const auto* p = std::get_if<T>(&v);
        if (!p) return std::nullopt;
        return *p;
    }
}
template <class T>
Value ToValue(const T& v) {
    if constexpr (std::is_pointer_v<T>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        return OpaquePtr{const_cast<U*>(v), v ? &typeid(std::remove_pointer_t<T>) : nullptr};
    } else {
        return Value{v};
    }
}

class Blackboard {
  public:
    struct Slot {
        Value value;
        // Counts writes, so a watcher can tell that something changed.
        std::uint64_t version = 0;
    };

    // Declares a variable holding the type's zero, or `initial`. Declaring an existing name
    // again with the same type keeps its value; with another type it is refused (false).
    bool Declare(std::string_view name, VarType type);
    bool Declare(std::string_view name, Value initial);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::optional<VarType> TypeOf(std::string_view name) const;
    std::size_t Size() const { return slots_.size(); }
    std::vector<std::string> Names() const;

    // Writes a variable, declaring it when missing. Refused (false) when it holds another type.
    template <class T>
    bool Set(std::string_view name, const T& value) {
        return SetValue(name, ToValue(value));
    }
    bool SetValue(std::string_view name, Value value);
    // Set for a std::string from a literal.
    bool Set(std::string_view name, const char* value) { return Set(name, std::string(value)); }

    // nullopt when missing or of another type.
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        const Slot* s = Find(name);
        return s ? ValueAs<T>(s->value) : std::nullopt;
    }
    const Value* GetValue(std::string_view name) const {
        const Slot* s = Find(name);
        return s ? &s->value : nullptr;
    }

    // Stable for the board's life (variables are never removed).
    Slot* Find(std::string_view name);
    const Slot* Find(std::string_view name) const;

  private:
    std::map<std::string, std::unique_ptr<Slot>, std::less<>> slots_;
};

}  // namespace engine::bt
