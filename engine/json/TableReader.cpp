/*
 * Fills a row container from a JSON array, appending one row per object element and letting
 * ReadRecord set its fields. The container is emptied before parsing, so a failed read leaves no
 * rows, not the previous ones.
 */
#include "engine/json/TableReader.h"

#include <set>

#include "engine/json/JsonBridge.h"
#include "engine/log/Log.h"

namespace engine::json {

bool ReadTable(std::string_view text, std::string_view what, TableRef rows, std::string* error) {
    rows.clear(rows.p);
    Json doc;
    if (!ParseDocument(text, doc, error)) return false;
    if (!doc.is_array()) {
        if (error) *error = std::string("expected a JSON array of rows, found ") + doc.type_name();
        return false;
    }

    // One warning per table and field, however many rows share the fault.
    std::set<std::string> warned;
    ReadRules rules;
    rules.caseInsensitive = true;
    rules.onWrongType = [&](const std::string& path, std::string_view found) {
        if (!warned.insert(path).second) return;
        engine::log::Warning(std::string(what) + ": field \"" + path + "\" has the wrong type (" +
                             std::string(found) + "); the default is kept");
    };

    std::size_t skipped = 0;
    for (const Json& element : doc) {
        if (!element.is_object()) {
            ++skipped;
            continue;
        }
        // A row is appended only after the object check, so a skipped element leaves no default
        // row behind: [{}, 5, {}] gives two rows and one skipped.
        ReadRecord(element, rows.append(rows.p), rules);
    }
    if (skipped > 0)
        engine::log::Warning(std::string(what) + ": " + std::to_string(skipped) +
                             " element(s) are not row objects and were skipped");
    return true;
}

}  // namespace engine::json
