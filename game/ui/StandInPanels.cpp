#include "game/ui/StandInPanels.h"

#include <memory>
#include <vector>

#include "engine/ui/PanelKit.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"
#include "game/framework/AsLocalization.h"

namespace game {
namespace {

// The research items of a page, in table order.
std::vector<const ResearchItemData*> ItemsOf(const ResearchUIData& page) {
    DataManager* data = GameEntry::Data();
    return data ? data->GetResearchItemDatasByID(page.StudyID)
                : std::vector<const ResearchItemData*>{};
}

}  // namespace

void UIResearch::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    TitlePanelOf::OnOpen(data);
    const ResearchUIData* page = mData().data;
    if (!page) return;
    Write("texTitle", UtilExtension::AsLocalization(page->Name));
    std::vector<const ResearchItemData*> items = ItemsOf(*page);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string path =
            std::string("Bg/Items/ResearchItemUI[") + std::to_string(i) + "]/texName";
        Write(path,
              i < items.size() ? UtilExtension::AsLocalization(items[i]->Name) : std::string());
    }
}

engine::SceneObject* UIResearch::GetItemUI() const {
    const ResearchUIData* page = mData().data;
    std::vector<const ResearchItemData*> items =
        page ? ItemsOf(*page) : std::vector<const ResearchItemData*>{};
    const bool firstDone = !items.empty() && items.front()->IsUnlocked();
    return FindWidget(firstDone ? "Bg/Items/ResearchItemUI[1]" : "Bg/Items/ResearchItemUI[0]");
}

void RegisterStandInPanels(engine::ui::PanelKit& kit) {
    struct StandIn {
        const char* name;
        bool hidesTaskPage;
        bool showsReportMark;
    };
    static constexpr StandIn kPlain[] = {
        {"UISetting", false, false},
        {"UIResearchMain", true, false},
        {"UIEmployeeMain", true, false},
        {"UIRewardPanel", false, false},
        {"UICriminar", true, false},
        {"UICombat", true, false},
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
    kit.Register("UIResearch", [] { return std::make_unique<UIResearch>(); });
}

}  // namespace game
