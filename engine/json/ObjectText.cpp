/*
 * Writes a record as the text of one JSON object and fills a record from such text. FromText
 * checks the parse and the root's type before ReadRecord touches the record.
 */
#include "engine/json/ObjectText.h"

#include <set>

#include "engine/json/JsonBridge.h"
#include "engine/log/Log.h"

namespace engine::json {

std::string ToText(RecordRef obj) {
    return ToObjectText(obj);
}

bool FromText(std::string_view text, RecordRef obj, std::string* error) {
    Json doc;
    if (!ParseDocument(text, doc, error)) return false;
    if (!doc.is_object()) {
        if (error) *error = std::string("expected a JSON object, found ") + doc.type_name();
        return false;
    }
    // Limits warnings to one per path and call; elements of one list share a path.
    std::set<std::string> warned;
    ReadRules rules;
    rules.onWrongType = [&](const std::string& path, std::string_view found) {
        if (!warned.insert(path).second) return;
        engine::log::Warning("object text: member \"" + path + "\" has the wrong type (" +
                             std::string(found) + "); the field keeps its value");
    };
    ReadRecord(doc, obj, rules);
    return true;
}

}  // namespace engine::json
