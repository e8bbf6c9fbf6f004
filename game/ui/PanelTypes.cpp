#include "game/ui/PanelTypes.h"

#include <memory>

#include "engine/ui/PanelKit.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIDialog.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIReport.h"

namespace game {

void RegisterPanelTypes(engine::ui::PanelKit& kit) {
    kit.Register<UILoading>();
    kit.Register<UIDialog>();
    kit.Register<UIReport>();
    kit.Register<UIReportDetails>();
    // Screens whose own logic comes later open as a title (and a close button where the
    // template has one).
    for (const char* name : {"UIMain"})
        kit.Register(name, [] { return std::make_unique<TitlePanel>(); });
}

}  // namespace game
