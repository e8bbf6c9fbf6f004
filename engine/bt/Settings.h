#pragma once
// Typed task settings. A node lists its settings once, in declaration order, and that list
// drives both the check of an asset at load and the filling of each new node:
//
//     class Go2Destination : public engine::bt::Action {
//         int destinationIndex = -1;
//         bool CanInterruption = false;
//         BuildingID b_ID = BuildingID::None;
//         void Settings(engine::bt::SettingVisitor& s) override {
//             s("destinationIndex", destinationIndex);
//             s("CanInterruption", CanInterruption);
//             s("b_ID", b_ID, kBuildingIDNames);   // an enumeration with its names
//         }
//     };
//
// Kinds and their asset form: int (whole number), float (number), bool, string, vec3 ([x,y,z]),
// vec2 ([x,y], kept in a Vec3 with z 0), enumerations (a name from the table, or its integer),
// lists of strings, ints and floats, SharedVar<T> (literal or {"var": name}) and lists of
// SharedAny. The defaults are whatever the node's constructor leaves.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/bt/Blackboard.h"
#include "engine/bt/SharedVar.h"
#include "engine/core/Vec3.h"

namespace engine::bt {

struct EnumName {
    std::string_view name;
    int value;
};

struct EnumRef {
    void* p;
    int (*get)(const void*);
    void (*set)(void*, int);
    std::span<const EnumName> names;
};
struct Vec2Ref {
    Vec3* p;
};
struct SharedRef {
    VarType type;
    void* p;
    void (*bind)(void*, Blackboard::Slot*, std::string);
    // Assigns a literal of `type`.
    void (*assign)(void*, const Value&);
};

using SettingRef = std::variant<int*, float*, bool*, std::string*, Vec3*, Vec2Ref, EnumRef,
                                std::vector<std::string>*, std::vector<int>*, std::vector<float>*,
                                SharedRef, std::vector<SharedAny>*>;

// How a setting kind is described in messages: "a whole number", "one of: A, B", ….
std::string DescribeSetting(const SettingRef& ref);

class SettingVisitor {
  public:
    void operator()(const char* name, int& v) { Field(name, SettingRef{&v}); }
    void operator()(const char* name, float& v) { Field(name, SettingRef{&v}); }
    void operator()(const char* name, bool& v) { Field(name, SettingRef{&v}); }
    void operator()(const char* name, std::string& v) { Field(name, SettingRef{&v}); }
    void operator()(const char* name, Vec3& v) { Field(name, SettingRef{&v}); }
    void operator()(const char* name, std::vector<std::string>& v) { Field(name, SettingRef{&v}); }
    void operator()(const char* name, std::vector<int>& v) { Field(name, SettingRef{&v}); }
    void operator()(const char* name, std::vector<float>& v) { Field(name, SettingRef{&v}); }
    void operator()(const char* name, std::vector<SharedAny>& v) { Field(name, SettingRef{&v}); }
    // Two numbers into x and y.
    void Vec2(const char* name, Vec3& v) { Field(name, SettingRef{Vec2Ref{&v}}); }

    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E& v, std::span<const EnumName> names) {
        Field(name,
              SettingRef{EnumRef{
                  &v, [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); },
                  [](void* p, int x) { *static_cast<E*>(p) = static_cast<E>(x); }, names}});
    }

    template <class T>
    void operator()(const char* name, SharedVar<T>& v) {
        Field(name, SettingRef{SharedRef{VarTraits<T>::kType, &v,
                                         [](void* p, Blackboard::Slot* slot, std::string var) {
                                             static_cast<SharedVar<T>*>(p)->Bind(slot,
                                                                                 std::move(var));
                                         },
                                         [](void* p, const Value& value) {
                                             if (auto x = ValueAs<T>(value))
                                                 static_cast<SharedVar<T>*>(p)->Set(*x);
                                         }}});
    }

    virtual void Field(std::string_view name, const SettingRef& ref) = 0;

  protected:
    ~SettingVisitor() = default;
};

}  // namespace engine::bt
