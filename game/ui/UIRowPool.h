#pragma once
// The pooled list rows of the panels ("BuildingItem", "CaptainItem", "UITaskItem"): each pool is
// named after the panel template its rows are made from, whose root carries the row's component
// (a PoolObj). A row is handed out active under a parent at scale 1 (OnCreate), and taken back
// inactive under the pool's node below the UI root (OnRecycle). Pools never shrink; a panel
// gives its rows back before it closes, since closing destroys its widgets.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"
#include "game/framework/PoolObj.h"

namespace engine {
class SceneObject;
namespace ui {
class PanelKit;
}
}  // namespace engine

namespace game {

class UIRowPool {
  public:
    explicit UIRowPool(engine::ui::PanelKit& kit) : kit_(kit) {}

    // nullptr, after an error line, when the template is missing or its root is no T.
    template <class T>
    T* Create(std::string_view name, engine::SceneObject& parent) {
        PoolObj* row = Take(name, parent);
        if (!row) return nullptr;
        if (T* t = dynamic_cast<T*>(row)) return t;
        WrongType(name, row);
        return nullptr;
    }
    // Takes a row back (one the pool never handed out is ignored with a warning).
    void Recycle(PoolObj* row);
    std::size_t IdleCount(std::string_view name) const;

  private:
    PoolObj* Take(std::string_view name, engine::SceneObject& parent);
    void WrongType(std::string_view name, PoolObj* row);
    engine::SceneObject* Node(const std::string& name);

    engine::ui::PanelKit& kit_;
    std::map<std::string, std::vector<engine::ObjectId>, std::less<>> idle_;
    std::map<std::string, engine::ObjectId, std::less<>> nodes_;
    engine::ObjectId root_;
};

}  // namespace game
