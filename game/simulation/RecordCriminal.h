#pragma once
// Which criminals are in the station: the saved set under the key "RecordCriminal", one entry
// per criminal, duplicates allowed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/FieldVisitor.h"
#include "game/core/ConfigEnums.h"

namespace game {

struct RecordCriminal {
    std::vector<CriminalID> criminals;

    void Fields(engine::json::FieldVisitor& v) { v("criminals", criminals); }
    friend bool operator==(const RecordCriminal&, const RecordCriminal&) = default;

    void Add(CriminalID id) { criminals.push_back(id); }
    // Removes the first occurrence; false when the id is not there.
    bool Remove(CriminalID id);

    // The stored text: {"criminals":[3,7]}.
    std::string ToText() const;
    // As RecordCar::FromText.
    bool FromText(std::string_view text);
};

}  // namespace game
