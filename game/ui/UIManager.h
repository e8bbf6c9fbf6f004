#pragma once
// The panel manager. A shell until the panel framework lands: panels open nowhere yet.
#include "engine/core/Component.h"

namespace game {

class UIManager : public engine::Component {
public:
    static constexpr const char* kClassName = "UIManager";
    void OnInstanceInit() {}
    // Opens a panel by name on a level; the shell only notes the request.
    void OpenUI(const char* panelName) { lastOpened = panelName; }
    const char* lastOpened = nullptr;
};

}  // namespace game
