/*
 * Keeps idle list rows by name and reuses them before making new ones. Take pops an idle row or
 * instantiates the template, and Recycle hides the row and hangs it under the node that Node finds
 * or creates for its PoolName. Rows, nodes and the root are remembered by object id and looked up
 * on each use, so an object destroyed meanwhile is noticed instead of being reached through a
 * stale pointer.
 */
#include "game/ui/UIRowPool.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Widget.h"
#include "game/ui/PanelWidgets.h"

namespace game {

engine::SceneObject* UIRowPool::Node(const std::string& name) {
    engine::Scene& scene = kit_.GetCanvas().GetScene();
    engine::SceneObject* root = scene.FindObject(root_);
    if (!root) {
        root = scene.CreateObject("UIRowPool", &kit_.GetCanvas().Root());
        engine::ui::Widget::Ensure(*root);
        // Idle rows are out of the hierarchy's reach: no drawing, no pointer, no events.
        root->SetActive(false);
        root_ = root->Id();
        // The nodes were children of the lost root, so their ids are dropped with it and each node
        // is made anew when next needed.
        nodes_.clear();
    }
    auto it = nodes_.find(name);
    if (it != nodes_.end())
        if (engine::SceneObject* node = scene.FindObject(it->second)) return node;
    engine::SceneObject* node = scene.CreateObject(name, root);
    engine::ui::Widget::Ensure(*node);
    nodes_[name] = node->Id();
    return node;
}

PoolObj* UIRowPool::Take(std::string_view name, engine::SceneObject& parent) {
    engine::Scene& scene = kit_.GetCanvas().GetScene();
    // Creates the list even if it stays empty; Recycle takes an existing list as the sign that the
    // name belongs to this pool.
    auto& idle = idle_[std::string(name)];
    // Ids whose object or row component is gone are popped and skipped, so the loop ends with a
    // usable row or an empty list.
    while (!idle.empty()) {
        engine::SceneObject* o = scene.FindObject(idle.back());
        idle.pop_back();
        PoolObj* row = o && !o->IsDestroyed() ? o->GetComponent<PoolObj>() : nullptr;
        if (!row) continue;
        engine::ui::Widget::Ensure(*o).SetParent(&engine::ui::Widget::Ensure(parent), false);
        engine::ui::Widget::Ensure(*o).SetLocalScale({1.0f, 1.0f});
        o->SetActive(true);
        row->OnCreate(std::string(name));
        return row;
    }
    std::string error;
    engine::SceneObject* o = kit_.Instantiate(name, &parent, &error);
    if (!o) {
        engine::log::Error(std::string("UI row \"").append(name).append("\": ").append(error));
        return nullptr;
    }
    PoolObj* row = o->GetComponent<PoolObj>();
    if (!row) {
        engine::log::Error(
            std::string("UI row \"").append(name).append("\": its root has no row component"));
        scene.Destroy(o);
        return nullptr;
    }
    widgets::ConnectLabels(*o);
    row->OnCreate(std::string(name));
    return row;
}

void UIRowPool::WrongType(std::string_view name, PoolObj* row) {
    engine::log::Error(
        std::string("UI row \"").append(name).append("\" is not of the type asked for"));
    // The row is already active under the caller's parent, so it goes back to the idle list rather
    // than staying visible there.
    Recycle(row);
}

void UIRowPool::Recycle(PoolObj* row) {
    if (!row || row->IsDestroyed()) return;
    auto it = idle_.find(row->PoolName);
    if (row->PoolName.empty() || it == idle_.end()) {
        engine::log::Warning(std::string("UI row \"") + row->Object().Name() +
                             "\" was not handed out by a row pool");
        return;
    }
    const engine::ObjectId id = row->Object().Id();
    // A row given back twice would otherwise be listed twice and handed to two callers at once.
    if (std::find(it->second.begin(), it->second.end(), id) != it->second.end()) return;
    engine::SceneObject& o = row->Object();
    o.SetActive(false);
    engine::ui::Widget::Ensure(o).SetParent(&engine::ui::Widget::Ensure(*Node(row->PoolName)),
                                            false);
    it->second.push_back(id);
    row->OnRecycle();
}

std::size_t UIRowPool::IdleCount(std::string_view name) const {
    auto it = idle_.find(name);
    return it == idle_.end() ? 0 : it->second.size();
}

}  // namespace game
