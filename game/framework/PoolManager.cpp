/*
 * Lends out scene objects built from prefab templates and takes them back for reuse, with one
 * ObjectPool per name. Take prefers an idle object and makes a new one when none is left; Recycle
 * deactivates an object, parks it under the pool's recycle node and lists it as idle. Idle objects
 * are remembered by id, not by pointer, so one destroyed in the meantime is noticed and skipped.
 */
#include "game/framework/PoolManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"

namespace game {
namespace {

// The search resumes where the text was cut. The what argument must not be empty, since an empty
// match erases nothing and the loop would not end.
void RemoveAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

std::string PoolManager::TemplatePath(std::string_view poolName) {
    return engine::assets::AssetPath("Prefabs", poolName);
}

// Covers only the entries present in m_PoolDatas at this moment; a pool with another name is made
// by Take on first use.
void PoolManager::OnInstanceInit() {
    for (const PoolData& data : m_PoolDatas) CreateNewPool(data.PoolName, data.DefauleCount);
}

void PoolManager::Configure(const engine::TemplateSettings& settings) {
    EventAwareBase::Configure(settings);
    for (const engine::TemplateSettings& entry : settings.GetObjectList("pools"))
        m_PoolDatas.push_back({entry.GetString("PoolName"), entry.GetInt("DefauleCount")});
}

ObjectPool* PoolManager::GetPool(std::string_view poolName) const {
    auto it = m_Pools.find(poolName);
    return it == m_Pools.end() ? nullptr : it->second.get();
}

engine::SceneObject* PoolManager::RecycleNode(std::string_view poolName) const {
    auto it = m_RecycleNodes.find(poolName);
    return it == m_RecycleNodes.end() ? nullptr : GetScene().FindObject(it->second);
}

engine::SceneObject* PoolManager::EnsureRecycleNode(const std::string& name) {
    if (engine::SceneObject* node = RecycleNode(name); node && !node->IsDestroyed()) return node;
    // Made again if someone destroyed it, so idle objects always have a home.
    engine::SceneObject* node = GetScene().CreateObject(name, &Object());
    m_RecycleNodes[name] = node->Id();
    return node;
}

// Fails with nullptr on a name already in use or a template that cannot be read or parsed. Nothing
// is stored in the latter case, so a later Take tries again.
ObjectPool* PoolManager::CreateNewPool(std::string_view poolName, int DefauleCount) {
    std::string name(poolName);
    if (GetPool(name)) {
        engine::log::Error("对象池已存在:" + name);
        return nullptr;
    }
    std::string path = TemplatePath(name);
    std::string text;
    std::string error;
    engine::assets::AssetStore* assets = GameEntry::Assets();
    std::optional<engine::SceneTemplate> tmpl;
    if (assets && assets->ReadText(path, text, &error))
        tmpl = engine::SceneTemplate::Parse(text, &error);
    if (!tmpl) {
        engine::log::Error("对象池模板" + path + "加载失败:" + error);
        return nullptr;
    }
    auto owned = std::unique_ptr<ObjectPool>(new ObjectPool(name, std::move(*tmpl)));
    // The raw pointer stays valid after the move below, because the map owns the pool through a
    // unique_ptr.
    ObjectPool* pool = owned.get();
    m_Pools.emplace(name, std::move(owned));
    engine::SceneObject* node = EnsureRecycleNode(name);

    std::vector<PoolObj*> made;
    for (int i = 0; i < DefauleCount; ++i) {
        PoolObj* obj = Make(*pool);
        // The other copies come from the same template, so the first failure ends the preload; the
        // pool itself remains.
        if (!obj) break;
        obj->Object().SetParent(node);
        obj->OnPreload();
        made.push_back(obj);
    }
    // The objects become idle only after every OnPreload has run, so Take cannot hand one out half
    // prepared. They are parented again in case OnPreload moved them.
    for (PoolObj* obj : made) {
        obj->Object().SetParent(node);
        pool->idle_.push_back(obj->Object().Id());
    }
    return pool;
}

PoolObj* PoolManager::Make(ObjectPool& pool) {
    engine::SceneObject* root = GetScene().Instantiate(pool.template_);
    if (PoolObj* obj = root->GetComponent<PoolObj>()) return obj;
    engine::log::Error("对象池模板" + TemplatePath(pool.name_) + "的根节点没有PoolObj组件");
    // Without a PoolObj the pool cannot manage the copy, so it is removed instead of being left in
    // the scene.
    GetScene().Destroy(root);
    return nullptr;
}

PoolObj* PoolManager::Take(std::string_view name, engine::SceneObject* parent) {
    ObjectPool* pool = GetPool(name);
    // An unknown name gets a pool with nothing preloaded, so its first object is made below.
    if (!pool) pool = CreateNewPool(name, 0);
    if (!pool) return nullptr;

    PoolObj* obj = nullptr;
    // Takes the most recently returned object first and discards ids whose object is gone: with
    // idle ids 4, 7, 9 and 9 destroyed, 7 is used and 4 stays.
    while (!obj && !pool->idle_.empty()) {
        engine::ObjectId id = pool->idle_.back();
        pool->idle_.pop_back();
        if (engine::SceneObject* o = GetScene().FindObject(id); o && !o->IsDestroyed())
            obj = o->GetComponent<PoolObj>();
    }
    if (!obj) obj = Make(*pool);
    if (!obj) return nullptr;

    engine::SceneObject& object = obj->Object();
    object.SetActive(true);
    if (parent) object.SetParent(parent, /*worldPositionStays=*/true);
    std::string objectName = object.Name();
    // Keeps names stable across reuse: "Coin(Clone)" becomes "Coin".
    RemoveAll(objectName, "(Clone)");
    object.SetName(std::move(objectName));
    // Comes after SetParent, so it replaces whatever local scale the last use or the new parent
    // left.
    object.GetTransform().SetLocalScale(engine::Vec3::One());
    // Runs last, when the object is already active, parented, renamed and scaled.
    obj->OnCreate(pool->name_);
    return obj;
}

void PoolManager::Recycle(std::string_view PoolName, PoolObj* obj) {
    ObjectPool* pool = GetPool(PoolName);
    if (!pool) {
        engine::log::Error("不存在对象池:" + std::string(PoolName));
        return;
    }
    // A null or destroyed object is ignored without a log line, unlike an unknown pool name.
    if (!obj || obj->IsDestroyed() || obj->Object().IsDestroyed()) return;
    engine::ObjectId id = obj->Object().Id();
    // A second return would later hand one object to two users.
    if (std::find(pool->idle_.begin(), pool->idle_.end(), id) != pool->idle_.end()) {
        engine::log::Warning("对象已在对象池中:" + pool->name_);
        return;
    }
    obj->Object().SetActive(false);
    obj->Object().SetParent(EnsureRecycleNode(pool->name_));
    // Listed before OnRecycle runs, so a repeated Recycle from inside that callback is caught by
    // the duplicate check above.
    pool->idle_.push_back(id);
    obj->OnRecycle();
}

void PoolManager::WrongType(std::string_view name, PoolObj* obj) {
    engine::log::Error("对象池" + std::string(name) + "的对象类型不符");
    // Returns the object to its pool, so a mismatch does not leave it active with no user.
    Recycle(name, obj);
}

}  // namespace game
