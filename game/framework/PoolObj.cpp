/*
 * Default steps of a pooled object's life: OnCreate stores the pool's name, and RecycleSelf passes
 * it back to the pool manager, if any.
 */
#include "game/framework/PoolObj.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/framework/PoolManager.h"

namespace game {

void PoolObj::OnPreload() {
    Object().SetActive(false);
}

void PoolObj::OnCreate(const std::string& poolName) {
    PoolName = poolName;
}

void PoolObj::OnRecycle() {}

void PoolObj::RecycleSelf(bool) {
    if (PoolManager* pools = GameEntry::Pool()) pools->Recycle(PoolName, this);
}

}  // namespace game
