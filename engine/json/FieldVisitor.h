#pragma once
// Field lists: a type names its fields once, in declaration order, and that one list drives
// every JSON rule set (the table reader and the object text):
//
//     struct S_Example {
//         std::int32_t Count = 0;
//         std::vector<std::string> Keys;
//         void Fields(engine::json::FieldVisitor& v) { v("Count", Count); v("Keys", Keys); }
//     };
//
// Supported field types: std::int32_t, float, double, bool, std::string, enumerations with a
// 32-bit underlying type (stored as their integer), records (types with a `Fields` member),
// std::vector and std::optional of any of these (std::vector<bool> excepted).
// This header is light on purpose: the JSON library stays inside the .cpp files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::json {

class FieldVisitor;
struct ValueRef;

// A record names its fields through `void Fields(FieldVisitor&)`.
template <class T>
concept Record = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

// Type-erased references to one field, handed to the visitors. Built by MakeRef.
struct EnumRef {
    void* p;
    std::int32_t (*get)(const void*);
    void (*set)(void*, std::int32_t);
};
struct RecordRef {
    void* p;
    void (*fields)(void*, FieldVisitor&);
};
struct ListRef {
    void* p;
    std::size_t (*size)(const void*);
    void (*clear)(void*);
    ValueRef (*at)(void*, std::size_t);
    // Appends a default element and returns a reference to it.
    ValueRef (*append)(void*);
};
struct OptionalRef {
    void* p;
    bool (*has)(const void*);
    void (*reset)(void*);
    ValueRef (*get)(void*);
    // Makes the optional hold a default value and returns a reference to it.
    ValueRef (*emplace)(void*);
};

struct ValueRef {
    std::variant<std::int32_t*, float*, double*, bool*, std::string*, EnumRef, RecordRef, ListRef,
                 OptionalRef>
        v;
};

template <class T>
ValueRef MakeRef(T& field);

// Receives the fields of one record, in declaration order.
class FieldVisitor {
  public:
    // The form a `Fields` list uses: v("Name", Name).
    template <class T>
    void operator()(const char* name, T& field) {
        Field(name, MakeRef(field));
    }
    virtual void Field(const char* name, const ValueRef& ref) = 0;

  protected:
    ~FieldVisitor() = default;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class>
inline constexpr bool kUnsupported = false;
}  // namespace detail

// A reference to a whole record, for the functions that read or write one.
template <Record T>
RecordRef MakeRecordRef(T& obj) {
    return RecordRef{&obj, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); }};
}

template <class T>
ValueRef MakeRef(T& field) {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string>) {
        return ValueRef{&field};
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(std::is_same_v<std::underlying_type_t<T>, std::int32_t>,
                      "enumeration fields are stored as 32-bit integers");
        return ValueRef{EnumRef{
            &field,
            [](const void* p) { return static_cast<std::int32_t>(*static_cast<const T*>(p)); },
            [](void* p, std::int32_t x) { *static_cast<T*>(p) = static_cast<T>(x); }}};
    } else if constexpr (Record<T>) {
        return ValueRef{MakeRecordRef(field)};
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename T::value_type;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> fields are not supported");
        return ValueRef{
            ListRef{&field, [](const void* p) { return static_cast<const T*>(p)->size(); },
                    [](void* p) { static_cast<T*>(p)->clear(); },
                    [](void* p, std::size_t i) { return MakeRef((*static_cast<T*>(p))[i]); },
                    [](void* p) { return MakeRef(static_cast<T*>(p)->emplace_back()); }}};
    } else if constexpr (detail::IsOptional<T>::value) {
        return ValueRef{
            OptionalRef{&field, [](const void* p) { return static_cast<const T*>(p)->has_value(); },
                        [](void* p) { static_cast<T*>(p)->reset(); },
                        [](void* p) { return MakeRef(**static_cast<T*>(p)); },
                        [](void* p) { return MakeRef(static_cast<T*>(p)->emplace()); }}};
    } else {
        static_assert(detail::kUnsupported<T>, "unsupported field type");
    }
}

}  // namespace engine::json
