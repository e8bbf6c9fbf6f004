/*
 * Gives the component factory the game's component classes, each under the name its class declares
 * in kClassName. The work is one flat list of calls on the factory passed in, with one nested call
 * that lets the station code add its own types. Nothing is created or kept here, so the function
 * has to run before anything asks that factory for one of these names.
 */
#include "game/host/ComponentTypes.h"

#include "engine/core/ComponentFactory.h"
#include "game/framework/LocalizationText.h"
#include "game/framework/PoolObj.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/AgentTree.h"
#include "game/simulation/CombatNpc.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/EscortCar.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/HeadTips.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/PoliceNpc.h"
#include "game/simulation/StaffNPC.h"
#include "game/station/Animator.h"
#include "game/station/CameraManager.h"
#include "game/station/MapManager.h"
#include "game/station/ParticleFx.h"
#include "game/station/StationComponents.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/CombatPanels.h"
#include "game/ui/CriminarPanels.h"
#include "game/ui/EmployeePanels.h"
#include "game/ui/FlyInPiece.h"
#include "game/ui/MyButton.h"
#include "game/ui/OrderItem.h"
#include "game/ui/PSHelper.h"
#include "game/ui/ResearchPanels.h"
#include "game/ui/SkeletonGraphic.h"
#include "game/ui/TipAnimation1.h"
#include "game/ui/UIModelView.h"
#include "game/ui/UIOpenChest.h"
#include "game/ui/UIRewardPanel.h"
#include "game/ui/UIShop.h"
#include "game/ui/UISpeedUp.h"
#include "game/ui/UITaskItem.h"
#include "game/ui/UITaskNumber.h"
#include "game/ui/UITelephone.h"

namespace game {

void RegisterComponentTypes(engine::ComponentFactory& factory) {
    // Type and name are both taken from the same class, and each line must keep it so: a
    // mismatched pair would put one class under another's name. Changing a kClassName string
    // changes the registered key too, so data that uses the old name would no longer match.
    factory.Register<CameraManager>(CameraManager::kClassName);
    factory.Register<MapManager>(MapManager::kClassName);
    factory.Register<LocalizationText>(LocalizationText::kClassName);
    factory.Register<MyButton>(MyButton::kClassName);
    factory.Register<TipAnimation1>(TipAnimation1::kClassName);
    factory.Register<BuildingItem>(BuildingItem::kClassName);
    factory.Register<FlyInPiece>(FlyInPiece::kClassName);
    factory.Register<PSHelper>(PSHelper::kClassName);
    // No include above is named after this type, nor after several below such as CombatItem or
    // MoneyUIItem. They come in through headers with other names, so an include that seems unused
    // may still be needed.
    factory.Register<CaptainItem>(CaptainItem::kClassName);
    factory.Register<EmployeeItem>(EmployeeItem::kClassName);
    factory.Register<CombatItemUI>(CombatItemUI::kClassName);
    factory.Register<CombatItem>(CombatItem::kClassName);
    factory.Register<CriminarItem>(CriminarItem::kClassName);
    factory.Register<DoResearchItemUI>(DoResearchItemUI::kClassName);
    factory.Register<ResearchItemUI>(ResearchItemUI::kClassName);
    factory.Register<UITaskItem>(UITaskItem::kClassName);
    factory.Register<OrderItem>(OrderItem::kClassName);
    factory.Register<DailyRewardItem>(DailyRewardItem::kClassName);
    factory.Register<OnlineRewardItem>(OnlineRewardItem::kClassName);
    factory.Register<MoneyUIItem>(MoneyUIItem::kClassName);
    factory.Register<ChestRewardUIItem>(ChestRewardUIItem::kClassName);
    factory.Register<UIModelView>(UIModelView::kClassName);
    factory.Register<UITaskNumber>(UITaskNumber::kClassName);
    factory.Register<UITelephone>(UITelephone::kClassName);
    factory.Register<SpeedUpBtn>(SpeedUpBtn::kClassName);
    // The base is registered as well as its subclasses, so a pool template whose root needs no
    // extra behaviour can carry a plain PoolObj. PoolManager::CreateObj casts to the type asked
    // for, so the class on that root decides whether the caller gets an object or null.
    factory.Register<PoolObj>(PoolObj::kClassName);
    factory.Register<SkeletonGraphic>(SkeletonGraphic::kClassName);
    // Station types are added to the same factory by their own function. CameraManager,
    // MapManager, Animator and ParticleFx are listed here although their headers are under
    // game/station, so look in both places before adding a type.
    station::RegisterStationComponents(factory);
    factory.Register<AIComponent>(AIComponent::kClassName);
    factory.Register<AgentTree>(AgentTree::kClassName);
    factory.Register<Animator>(Animator::kClassName);
    factory.Register<HeadTips>(HeadTips::kClassName);
    factory.Register<ParticleFx>(ParticleFx::kClassName);
    factory.Register<PointManager>(PointManager::kClassName);
    factory.Register<PointNode>(PointNode::kClassName);
    factory.Register<PoliceNpc>(PoliceNpc::kClassName);
    factory.Register<FireNPC>(FireNPC::kClassName);
    factory.Register<OperatorNPC>(OperatorNPC::kClassName);
    factory.Register<InterrogatorNPC>(InterrogatorNPC::kClassName);
    factory.Register<CriminalNPC>(CriminalNPC::kClassName);
    factory.Register<PoliceCar>(PoliceCar::kClassName);
    factory.Register<FireCar>(FireCar::kClassName);
    factory.Register<EscortCar>(EscortCar::kClassName);
    factory.Register<StaffNPC>(StaffNPC::kClassName);
    factory.Register<CombatNpc>(CombatNpc::kClassName);
    // ShotEvent and NormalNPC also have no include of their own name above.
    factory.Register<ShotEvent>(ShotEvent::kClassName);
    factory.Register<NormalNPC>(NormalNPC::kClassName);
}

}  // namespace game
