/*
 * Fills a pooled row from one order requirement, choosing the icon by its type; nothing of the
 * data is kept, so a reused row just needs Init again.
 */
#include "game/ui/OrderItem.h"

#include <string>

#include "game/progression/OrderManager.h"
#include "game/ui/AtlasManager.h"
#include "game/ui/PanelWidgets.h"

namespace game {

void OrderItem::Init(const OrderData& data) {
    const engine::SceneObject& root = Object();
    widgets::SetSprite(widgets::Find(root, "imgIcon", kClassName), AtlasType::IconAtlas,
                       OrderTaskIcon(data.Type));
    widgets::SetText(widgets::Find(root, "txtNum", kClassName), std::to_string(data.TargetNum));
}

}  // namespace game
