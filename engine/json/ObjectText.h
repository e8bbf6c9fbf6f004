#pragma once
// The object text: the form saved objects and configuration objects take.
// Writing: one JSON object of the record's fields in declaration order, named exactly as the
// fields; enumerations as integers, booleans as true/false, strings as JSON strings, lists as
// arrays, nested records as objects, an empty optional as null.
// Reading: member names must match exactly (case-sensitive); missing members keep the field's
// current value, unknown members are ignored, a member of the wrong JSON type keeps the field
// and logs a warning. Nothing here throws.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/FieldVisitor.h"

namespace engine::json {

// The object text of a record.
std::string ToText(RecordRef obj);
template <Record T>
std::string ToText(const T& obj) {
    // The writer only reads through the reference.
    return ToText(MakeRecordRef(const_cast<T&>(obj)));
}

// Fills `obj` from object text. Text that is not one JSON object is a failure: false, `obj`
// untouched, and the reason in *error when given.
bool FromText(std::string_view text, RecordRef obj, std::string* error = nullptr);
template <Record T>
bool FromText(std::string_view text, T& obj, std::string* error = nullptr) {
    return FromText(text, MakeRecordRef(obj), error);
}

// A new default-constructed T filled from the text; empty on failure.
template <Record T>
std::optional<T> ParseObject(std::string_view text, std::string* error = nullptr) {
    T obj{};
    if (!FromText(text, obj, error)) return std::nullopt;
    return obj;
}

}  // namespace engine::json
