#pragma once
// The configuration objects, each read from "Configs/" + its type name + ".json".
#include <string_view>

#include "engine/json/FieldVisitor.h"

namespace game {

// No fields yet; the file must still hold one JSON object.
struct GameConfig {
    void Fields(engine::json::FieldVisitor&) {}
    static constexpr std::string_view kTypeName = "GameConfig";
};

// Debug switches.
struct TestConfig {
    bool ShowTestButton = true;  // show the debug button
    bool AdOpen = false;         // the debug panel's advert toggle
    bool ShowFPS = false;
    bool ShowConsole = false;

    void Fields(engine::json::FieldVisitor& v) {
        v("ShowTestButton", ShowTestButton);
        v("AdOpen", AdOpen);
        v("ShowFPS", ShowFPS);
        v("ShowConsole", ShowConsole);
    }
    static constexpr std::string_view kTypeName = "TestConfig";
};

}  // namespace game
