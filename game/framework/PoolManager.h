#pragma once
// Object pools keyed by template name (registry member Pool). Agents, vehicles and list rows
// are handed out and taken back instead of being made and destroyed during play.
//
// The pool name is the template's asset name: the template of pool "PoliceNpc" is the scene
// template "Prefabs/PoliceNpc.json" in the streaming assets, and its root must carry a PoolObj
// component. Each pool keeps its idle objects, inactive, under a recycle node named after the
// pool, a child of the pool manager's object. Pools never shrink and never destroy objects.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/SceneTemplate.h"
#include "game/framework/EventAwareBase.h"
#include "game/framework/PoolObj.h"

namespace engine {
class SceneObject;
}

namespace game {

// A pool to create at start-up and how many objects to make in advance.
struct PoolData {
    std::string PoolName;
    int DefauleCount = 0;
};

// One pool: its template and its idle objects, last returned first out.
class ObjectPool {
  public:
    const std::string& Name() const { return name_; }
    const engine::SceneTemplate& Template() const { return template_; }
    // Idle objects waiting to be handed out.
    std::size_t IdleCount() const { return idle_.size(); }

  private:
    friend class PoolManager;
    ObjectPool(std::string name, engine::SceneTemplate tmpl)
        : name_(std::move(name)), template_(std::move(tmpl)) {}

    std::string name_;
    engine::SceneTemplate template_;
    std::vector<engine::ObjectId> idle_;  // ids, so an idle object destroyed by someone is skipped
};

class PoolManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "PoolManager";

    // "PoliceNpc" -> "Prefabs/PoliceNpc.json".
    static std::string TemplatePath(std::string_view poolName);

    // Creates the pools of m_PoolDatas, in order.
    void OnInstanceInit();

    // An object of the pool `PoolName` (the pool is made on first use), active, named like its
    // template, at local scale 1, after its OnCreate. With a parent it moves under it keeping
    // its world position; without, it stays where it is (a reused one under the recycle node).
    // Null, after an error line, when the template cannot be loaded or the object is not a T
    // (it then goes back to its pool).
    template <class T = PoolObj>
    T* CreateObj(std::string_view PoolName, engine::SceneObject* parent = nullptr) {
        PoolObj* obj = Take(PoolName, parent);
        if (!obj) return nullptr;
        if (T* t = dynamic_cast<T*>(obj)) return t;
        WrongType(PoolName, obj);
        return nullptr;
    }

    // Takes an object back: deactivated, under the recycle node, on top of the idle stack, then
    // its OnRecycle. A pool name never created logs "不存在对象池:NAME" and changes nothing; an
    // object already idle is not stacked twice (warning).
    void Recycle(std::string_view PoolName, PoolObj* obj);

    // Loads the template, makes the pool and its recycle node, and makes `DefauleCount`
    // objects in advance (OnPreload, then idle; they get no OnRecycle). Null, after an error
    // line, when the template cannot be loaded or parsed or the name already has a pool.
    ObjectPool* CreateNewPool(std::string_view poolName, int DefauleCount = 0);

    // The pool of that name, or null.
    ObjectPool* GetPool(std::string_view poolName) const;
    // The pool's recycle node, or null.
    engine::SceneObject* RecycleNode(std::string_view poolName) const;

    // Template settings: "pools": [{"PoolName": "...", "DefauleCount": N}, …].
    void Configure(const engine::TemplateSettings& settings) override;

    // Pools to create in advance; empty unless set up in the scene or before OnInstanceInit.
    std::vector<PoolData> m_PoolDatas;

  private:
    PoolObj* Take(std::string_view name, engine::SceneObject* parent);
    // A new object from the template, as a root; null (logged) if the root has no PoolObj.
    PoolObj* Make(ObjectPool& pool);
    engine::SceneObject* EnsureRecycleNode(const std::string& name);
    void WrongType(std::string_view name, PoolObj* obj);

    std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> m_Pools;
    std::map<std::string, engine::ObjectId, std::less<>> m_RecycleNodes;
};

}  // namespace game
