#include "game/ui/StandInPanels.h"

#include <memory>
#include <vector>

#include "engine/ui/PanelKit.h"

namespace game {

void RegisterStandInPanels(engine::ui::PanelKit& kit) {
    struct StandIn {
        const char* name;
        bool hidesTaskPage;
        bool showsReportMark;
    };
    static constexpr StandIn kPlain[] = {
        {"UISetting", false, false},
    };
    for (const StandIn& s : kPlain)
        kit.Register(s.name, [s] {
            auto p = std::make_unique<TitlePanel>();
            p->hidesTaskPage = s.hidesTaskPage;
            p->showsReportMark = s.showsReportMark;
            return p;
        });
    kit.Register("UIShop", [] {
        auto p = std::make_unique<TitlePanelOf<UIShopData>>();
        p->hidesTaskPage = true;
        return p;
    });
}

}  // namespace game
