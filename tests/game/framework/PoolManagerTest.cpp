// Object pools: reuse, last-in-first-out order, pre-creation, where handed-out objects sit,
// and the failures (unknown pool, unloadable template, wrong type, double return).
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"
#include "game/core/SingleInstance.h"
#include "game/framework/PoolManager.h"
#include "game/framework/ServiceRig.h"

using engine::log::Level;
using game::PoolManager;
using game::PoolObj;

namespace {

// Counts the calls a pool makes to its objects. Each override also calls the base class, so the
// pool's own handling stays in place while it is being counted.
class TestPoolItem : public PoolObj {
  public:
    void OnPreload() override {
        ++preloads;
        PoolObj::OnPreload();
    }
    void OnCreate(const std::string& poolName) override {
        PoolObj::OnCreate(poolName);
        ++creates;
    }
    void OnRecycle() override {
        PoolObj::OnRecycle();
        ++recycles;
    }
    // The creates field counts hand-outs and not constructions, so an object that is used twice
    // has 2.
    int preloads = 0, creates = 0, recycles = 0;
};

// Never registered with the factory; it serves as a requested type that no pooled object has.
class OtherPoolItem : public PoolObj {};

class PoolManagerTest : public testing::Test {
  protected:
    // The names must be known to the factory before a test makes a pool, as the templates are
    // loaded from then on.
    PoolManagerTest() {
        rig.scene->GetFactory().Register<TestPoolItem>("TestPoolItem");
        rig.scene->GetFactory().Register<PoolObj>("PoolObj");
    }
    PoolManager& Make(std::vector<game::PoolData> pools = {}) {
        auto* pm = rig.scene->CreateObject(PoolManager::kClassName)->AddComponent<PoolManager>();
        // The list must be in place before OnInstanceInit, which creates the pools named in it.
        // That is why the manager is built by hand here.
        pm->m_PoolDatas = std::move(pools);
        pm->OnInstanceInit();
        game::GameEntry::Slots().Pool = pm;
        return *pm;
    }

    testsupport::ServiceRig rig;
};

}  // namespace

TEST_F(PoolManagerTest, AReturnedObjectIsHandedOutAgainReset) {
    PoolManager& pools = Make();
    EXPECT_EQ(PoolManager::TemplatePath("TestItem"), "Prefabs/TestItem.json");
    auto* a = pools.CreateObj<TestPoolItem>("TestItem");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->PoolName, "TestItem");
    EXPECT_EQ(a->Object().Name(), "TestItem");
    EXPECT_NE(a->Object().Find("Body"), nullptr);
    EXPECT_EQ(a->Object().Parent(), nullptr);  // a new object sits at the top of the scene
    ASSERT_NE(pools.RecycleNode("TestItem"), nullptr);
    EXPECT_EQ(pools.RecycleNode("TestItem")->Parent(), &pools.Object());

    // Changes the scale so that the reset can be seen: it is 3 when the object goes back and 1
    // when it is handed out again.
    a->GetTransform().SetLocalScale({3, 3, 3});
    a->RecycleSelf();
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_EQ(a->Object().Parent(), pools.RecycleNode("TestItem"));
    EXPECT_EQ(a->recycles, 1);

    auto* again = pools.CreateObj<TestPoolItem>("TestItem");
    // The same pointer means that the object was reused, and the second OnCreate means that reuse
    // runs the same hook as a new object.
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->Object().ActiveInHierarchy());
    EXPECT_EQ(a->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(a->GetTransform().LocalScale().z, 1.0f);
    EXPECT_EQ(a->creates, 2);
    // No parent given: it stays under the recycle node, now active.
    EXPECT_EQ(a->Object().Parent(), pools.RecycleNode("TestItem"));
}

TEST_F(PoolManagerTest, ObjectsComeBackLastReturnedFirst) {
    PoolManager& pools = Make();
    auto* a = pools.CreateObj<TestPoolItem>("TestItem");
    auto* b = pools.CreateObj<TestPoolItem>("TestItem");
    auto* c = pools.CreateObj<TestPoolItem>("TestItem");
    // Idle objects form a stack: returned as a, b, c, they come out as c, b, a.
    for (PoolObj* o :
         {static_cast<PoolObj*>(a), static_cast<PoolObj*>(b), static_cast<PoolObj*>(c)})
        pools.Recycle("TestItem", o);
    EXPECT_EQ(pools.GetPool("TestItem")->IdleCount(), 3u);
    EXPECT_EQ(pools.CreateObj<TestPoolItem>("TestItem"), c);
    EXPECT_EQ(pools.CreateObj<TestPoolItem>("TestItem"), b);
    EXPECT_EQ(pools.CreateObj<TestPoolItem>("TestItem"), a);
}

TEST_F(PoolManagerTest, APreloadedPoolHandsOutItsObjectsBeforeMakingMore) {
    PoolManager& pools = Make({{"TestItem", 3}});
    engine::SceneObject* node = pools.RecycleNode("TestItem");
    ASSERT_NE(node, nullptr);
    // The recycle node is the parent of the idle objects, so its children are exactly the three
    // made in advance.
    ASSERT_EQ(node->ChildCount(), 3u);
    std::vector<TestPoolItem*> preloaded;
    for (engine::SceneObject* child : node->Children()) {
        auto* item = child->GetComponent<TestPoolItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_EQ(item->preloads, 1);
        // Making an object in advance calls OnPreload but does not count as a return, so OnRecycle
        // must not have run.
        EXPECT_EQ(item->recycles, 0);
        preloaded.push_back(item);
    }
    std::size_t objects = rig.scene->ObjectCount();
    // Walks backwards, because the last child made lies on top of the stack: index 2 comes first,
    // then 1, then 0.
    for (int i = 2; i >= 0; --i)
        EXPECT_EQ(pools.CreateObj<TestPoolItem>("TestItem"),
                  preloaded[static_cast<std::size_t>(i)]);
    // The scene has not grown, which shows that the three came from the stock.
    EXPECT_EQ(rig.scene->ObjectCount(), objects);
    auto* fourth = pools.CreateObj<TestPoolItem>("TestItem");
    ASSERT_NE(fourth, nullptr);
    // The stock is empty by now, so this object is made on demand, and OnPreload is kept for those
    // made in advance.
    EXPECT_EQ(fourth->preloads, 0);
    EXPECT_GT(rig.scene->ObjectCount(), objects);
}

TEST_F(PoolManagerTest, AParentKeepsTheWorldPosition) {
    PoolManager& pools = Make();
    engine::SceneObject* list = rig.scene->CreateObject("List");
    list->GetTransform().SetLocalPosition({10, 0, 0});
    auto* item = pools.CreateObj<TestPoolItem>("TestItem", list);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Object().Parent(), list);
    EXPECT_FLOAT_EQ(item->GetTransform().Position().x, 1.0f);  // the template's place
    // The world position is kept, so the local one makes up for the parent: 1 - 10 = -9.
    EXPECT_FLOAT_EQ(item->GetTransform().LocalPosition().x, -9.0f);
}

TEST_F(PoolManagerTest, FailuresAreLoggedAndChangeNothing) {
    PoolManager& pools = Make();
    auto* item = pools.CreateObj<TestPoolItem>("TestItem");
    engine::log::Capture log;

    // The pool name is checked before the object is touched: it stays active, at the top of the
    // scene, and OnRecycle is not called.
    pools.Recycle("Nope", item);
    EXPECT_TRUE(log.Has(Level::Error, "不存在对象池:Nope"));
    EXPECT_TRUE(item->Object().ActiveSelf());
    EXPECT_EQ(item->Object().Parent(), nullptr);
    EXPECT_EQ(item->recycles, 0);

    // Each row pairs a pool name with the error expected: no file, a file that does not load, a
    // root without a PoolObj, and a name that climbs out of the prefab folder.
    struct Case {
        const char* name;
        const char* line;
    } cases[] = {
        {"Missing", "对象池模板Prefabs/Missing.json加载失败:"},
        {"Broken", "对象池模板Prefabs/Broken.json加载失败:"},
        {"NoPoolObj", "对象池模板Prefabs/NoPoolObj.json的根节点没有PoolObj组件"},
        {"../services/Prefabs/TestItem",
         "对象池模板Prefabs/../services/Prefabs/TestItem.json加载失败:"},
    };
    for (const Case& c : cases) {
        // Cleared each time, so that a line found below belongs to this name.
        log.Clear();
        EXPECT_EQ(pools.CreateObj<PoolObj>(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(Level::Error, c.line)) << c.name;
    }
    // A failed load must not leave an empty pool behind under that name.
    EXPECT_EQ(pools.GetPool("Missing"), nullptr);  // a later call tries again

    log.Clear();
    // The earlier CreateObj already made this pool. A second one is refused, so the idle objects
    // of the first are not lost.
    EXPECT_EQ(pools.CreateNewPool("TestItem"), nullptr);
    EXPECT_TRUE(log.Has(Level::Error, "对象池已存在:TestItem"));
}

TEST_F(PoolManagerTest, AnObjectOfAnotherTypeGoesBackToItsPool) {
    PoolManager& pools = Make();
    engine::log::Capture log;
    // The object exists before its type is found not to match. It is put back, so the caller gets
    // null but the pool has one idle object, which a request for the base type can then use.
    EXPECT_EQ(pools.CreateObj<OtherPoolItem>("OtherItem"), nullptr);
    EXPECT_TRUE(log.Has(Level::Error, "对象池OtherItem的对象类型不符"));
    EXPECT_EQ(pools.GetPool("OtherItem")->IdleCount(), 1u);
    EXPECT_NE(pools.CreateObj<PoolObj>("OtherItem"), nullptr);
}

TEST_F(PoolManagerTest, AnObjectReturnedTwiceIsStackedOnce) {
    PoolManager& pools = Make();
    auto* item = pools.CreateObj<TestPoolItem>("TestItem");
    engine::log::Capture log;
    item->RecycleSelf();
    // The second return is noticed and ends in a warning, with no further OnRecycle call.
    item->RecycleSelf();
    EXPECT_TRUE(log.Has(Level::Warning, "对象已在对象池中:TestItem"));
    EXPECT_EQ(pools.GetPool("TestItem")->IdleCount(), 1u);
    EXPECT_EQ(item->recycles, 1);
    EXPECT_EQ(pools.CreateObj<TestPoolItem>("TestItem"), item);
    // Had the object been stacked twice, this call would give it out again while the line before
    // still holds it, and two users would share one object.
    EXPECT_NE(pools.CreateObj<TestPoolItem>("TestItem"), item);
}

TEST_F(PoolManagerTest, AnIdleObjectDestroyedElsewhereIsNeverHandedOut) {
    PoolManager& pools = Make();
    auto* item = pools.CreateObj<TestPoolItem>("TestItem");
    // The id is noted while the object still exists. Comparing pointers would prove nothing, since
    // a new object may get the freed address.
    engine::ObjectId gone = item->Object().Id();
    item->RecycleSelf();
    rig.scene->Destroy(&item->Object());
    // The frame carries out the destruction, so the pool now remembers an object that no longer
    // exists and must pass over it.
    rig.Frame();
    auto* fresh = pools.CreateObj<TestPoolItem>("TestItem");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->Object().Id(), gone);
}

TEST_F(PoolManagerTest, PoolsToPrecreateCanComeFromTheScene) {
    // The keys are spelled just as the manager reads them. The second entry has no count and
    // therefore gets 0: its pool exists, but with nothing made in advance.
    auto settings = engine::TemplateSettings::FromJson(
        R"({"pools": [{"PoolName": "TestItem", "DefauleCount": 2}, {"PoolName": "OtherItem"}]})");
    ASSERT_TRUE(settings);
    auto* pm = rig.scene->CreateObject(PoolManager::kClassName)->AddComponent<PoolManager>();
    // This fills the list and nothing more; the pools are made when CreateManager sets the manager
    // up.
    pm->Configure(*settings);
    ASSERT_EQ(pm->m_PoolDatas.size(), 2u);
    EXPECT_EQ(pm->m_PoolDatas[1].DefauleCount, 0);
    EXPECT_EQ(game::CreateManager<PoolManager>(*rig.scene), pm);  // adopted, then set up
    EXPECT_EQ(pm->GetPool("TestItem")->IdleCount(), 2u);
    EXPECT_EQ(pm->GetPool("OtherItem")->IdleCount(), 0u);
}
