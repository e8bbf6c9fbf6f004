#pragma once
// Field lists to and from nlohmann::json values. Include this from .cpp files only: it pulls
// in the JSON library, which the public headers keep out.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/FieldVisitor.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

// How deep arrays and objects may nest in a document: object text and tables need a few
// levels; text nested far deeper is damaged (and would exhaust the stack of whatever walks it).
inline constexpr int kMaxDocumentDepth = 64;

// Parses a whole document; false with the parser's message in *error (nothing throws), also
// for nesting deeper than kMaxDocumentDepth.
bool ParseDocument(std::string_view text, Json& out, std::string* error);

// A record as a JSON object, fields in declaration order (the object-text form).
Json ToJsonValue(RecordRef obj);
// The same object as compact text, written without building the document: what
// ToJsonValue(obj).dump() gives (invalid UTF-8 replaced by U+FFFD), only faster.
std::string ToObjectText(RecordRef obj);
Json ToJsonValue(const ValueRef& value);

// How ReadRecord matches and reports.
struct ReadRules {
    // Match member names without regard to ASCII letter case (the table reader).
    bool caseInsensitive = false;
    // Called for a member whose JSON type or range does not fit its field; `path` is the
    // dotted field path ("RewardDatas.RewardNum"), `found` the JSON type name.
    std::function<void(const std::string& path, std::string_view found)> onWrongType;
};

// Fills the record's fields from a JSON object (which the caller has checked is an object).
// Missing and null members keep the field; a wrong-typed scalar keeps the field; a list with a
// wrong-typed element is left empty; an optional of the wrong type is left empty.
void ReadRecord(const Json& object, RecordRef obj, const ReadRules& rules,
                const std::string& prefix = {});

}  // namespace engine::json
