/*
 * Removes entries from the list of criminals and converts the list to and from JSON, replacing it
 * only after a successful parse.
 */
#include "game/simulation/RecordCriminal.h"

#include <algorithm>

#include "engine/json/ObjectText.h"

namespace game {

bool RecordCriminal::Remove(CriminalID id) {
    auto it = std::find(criminals.begin(), criminals.end(), id);
    if (it == criminals.end()) return false;
    // One entry goes: removing 3 from [3,7,3] leaves [7,3].
    criminals.erase(it);
    return true;
}

std::string RecordCriminal::ToText() const {
    return engine::json::ToText(*this);
}

bool RecordCriminal::FromText(std::string_view text) {
    RecordCriminal read;
    if (!engine::json::FromText(text, read)) return false;
    *this = std::move(read);
    return true;
}

}  // namespace game
