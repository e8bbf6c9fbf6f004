#pragma once
// The table reader: a config table file is one JSON array of row objects.
// Member names match fields without regard to ASCII letter case (when two members match one
// field the later wins); missing members keep the field's default; unknown members are ignored;
// a value of the wrong JSON type (or out of the field's range) keeps the default and logs one
// warning per table and field; an element that is not an object is skipped with a warning.
// Nested records follow the same rules. Nothing here throws.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/FieldVisitor.h"

namespace engine::json {

// Where the rows go: cleared first, then one default row appended per element.
struct TableRef {
    void* p;
    void (*clear)(void*);
    RecordRef (*append)(void*);
};

// Reads the rows of `text` into `rows`. `what` names the table in warnings (e.g. its file).
// Text that does not parse, or is not an array, is a failure: false, no rows, reason in *error.
bool ReadTable(std::string_view text, std::string_view what, TableRef rows,
               std::string* error = nullptr);

template <Record T>
bool ReadTable(std::string_view text, std::string_view what, std::vector<T>& rows,
               std::string* error = nullptr) {
    TableRef ref{
        &rows, [](void* p) { static_cast<std::vector<T>*>(p)->clear(); },
        [](void* p) { return MakeRecordRef(static_cast<std::vector<T>*>(p)->emplace_back()); }};
    return ReadTable(text, what, ref, error);
}

}  // namespace engine::json
