#include "client/app/MoneyPops.h"

#include <algorithm>
#include <cmath>

#include "client/render/FontAtlas.h"
#include "client/render/OrthoCamera.h"
#include "client/render/UiBatcher.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/EnumTable.h"
#include "game/core/GameEntry.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/station/BuildBase.h"
#include "game/station/LayerBase.h"
#include "game/station/MapManager.h"

namespace client::app {

namespace {

// A price falls from just above its item, income rises from over the room's floor.
constexpr float kPriceHeight = 2.5f;
constexpr float kIncomeHeight = 3.0f;
constexpr float kTravelPx = 60.0f;  // at 960 pixels of height

render::Color PopColour(const MoneyPops::Pop& p) {
    if (p.spent)
        return p.diamond ? render::Color{0.45f, 0.9f, 1.0f, 1.0f}
                         : render::Color{1.0f, 0.36f, 0.3f, 1.0f};
    return {1.0f, 0.88f, 0.3f, 1.0f};  // gold reads over grass, floors and trees alike
}

}  // namespace

// Built by appending: GCC 12 at -O3 takes a prepend to a returned string for an overflow.
std::string SpentText(double amount) {
    std::string out = "\xE2\x88\x92";  // a true minus sign
    out += game::UtilExtension::double2String(std::abs(amount));
    return out;
}

std::string EarnedText(double amount) {
    std::string out = "+";
    out += game::UtilExtension::double2String(amount);
    return out;
}

MoneyPops::~MoneyPops() {
    Detach();
}

void MoneyPops::Detach() {
    if (bus_) bus_->UnRegister(game::EventID::UnlockBuild, this);
    if (bus_) bus_->UnRegister(game::EventID::UpgradeBuild, this);
    bus_ = nullptr;
}

void MoneyPops::Attach(game::EventManager& bus) {
    bus_ = &bus;
    auto purchase = [this](int, const game::EventArgs& args) {
        if (!args.empty()) OnPurchase(args[0].AsInt());
    };
    bus.Register(game::EventID::UnlockBuild, this, purchase);
    bus.Register(game::EventID::UpgradeBuild, this, purchase);
}

void MoneyPops::Add(Pop pop) {
    if (pops_.size() >= kMaxLive) pops_.erase(pops_.begin());
    pops_.push_back(std::move(pop));
}

void MoneyPops::Update(float dt) {
    // Those popped before this frame age first; a credit seen now pops now.
    for (Pop& p : pops_) p.age += dt;
    pops_.erase(
        std::remove_if(pops_.begin(), pops_.end(), [](const Pop& p) { return p.age >= kLife; }),
        pops_.end());
    game::EventManager* bus = game::GameEntry::Event();
    if (bus != bus_) {
        // A new game (or none): the old bus went with the old one.
        bus_ = nullptr;
        creditsSeen_ = -1;
        pops_.clear();
        if (bus) Attach(*bus);
    }
    if (game::InComeManager* income = game::InComeManager::Instance()) {
        if (creditsSeen_ >= 0 && income->CreditsPaid() > creditsSeen_) OnCredit();
        creditsSeen_ = income->CreditsPaid();
    }
    if (const game::DataManager* data = game::GameEntry::Data()) {
        money_ = data->Money();
        diamond_ = data->Diamond();
    }
}

void MoneyPops::OnPurchase(int equipment) {
    const game::DataManager* data = game::GameEntry::Data();
    game::MapManager* map = game::GameEntry::Map();
    if (!data || !map) return;
    // The price is what left the wallet since the last look: the purchase charged it just now.
    const double money = data->Money(), diamond = data->Diamond();
    const double spentMoney = money_ - money, spentDiamond = diamond_ - diamond;
    money_ = money;
    diamond_ = diamond;
    const std::string key = game::EnumKey(static_cast<game::EquipmentID>(equipment));
    game::BuildBase* build = map->GetBuildBase(key);
    if (!build) return;
    const engine::Vec3 at =
        build->Object().GetTransform().Position() + engine::Vec3{0.0f, kPriceHeight, 0.0f};
    if (spentMoney >= 0.5)
        Add({SpentText(spentMoney), at, true, false});
    else if (spentDiamond >= 0.5)
        Add({SpentText(spentDiamond), at, true, true});
}

void MoneyPops::OnCredit() {
    const game::DataManager* data = game::GameEntry::Data();
    game::MapManager* map = game::GameEntry::Map();
    if (!data || !map) return;
    // Each room's share of the half minute: its income × 2 × (1 + the rank's bonus) × 0.5, and
    // a garage's crewed vehicles half a minute of their income.
    const float rank = 1.0f + data->IncreaseRevenue();
    for (const game::BuildingData& room : data->GetAllBuildingData()) {
        if (!room.IsUnlock()) continue;
        double share = game::InComeManager::GetIncome(room) * rank;
        const game::BuildingID id = room.GetBuildingID();
        if (id == game::BuildingID::FireGarage || id == game::BuildingID::PoliceGarage) {
            const int crewed = std::min(2 * room.GetSelfCount(), room.EmployeeCount());
            share += room.GetCarMoney() * 0.5 * crewed * 0.5;
        }
        if (share < 0.5) continue;
        game::LayerBase* layer = map->Layer(id);
        if (!layer) continue;
        engine::Vec3 at = layer->WorldCenter();
        at.y = at.y - layer->WorldHalfSize().y + kIncomeHeight;
        Add({EarnedText(std::trunc(share)), at, false, false});
    }
}

void MoneyPops::Draw(render::UiBatcher& batcher, render::FontAtlas& font,
                     const render::OrthoCamera& camera, const render::FrameTarget& target) {
    stats_ = {};
    if (pops_.empty() || target.width <= 0 || target.height <= 0) return;
    // Smaller when zoomed out past the play zoom (30), so a whole station's credits stay apart.
    const float px = target.height / 960.0f * std::clamp(30.0f / camera.size, 0.55f, 1.0f);
    batcher.Begin(target);
    for (const Pop& p : pops_) {
        const engine::Vec3 s = camera.WorldToScreen(p.world, target.width, target.height);
        const float t = std::clamp(p.age / kLife, 0.0f, 1.0f);
        // Popped in (a quick overshoot), then gliding and fading over the last third.
        const float grow =
            t < 0.12f ? 0.7f + 0.5f * (t / 0.12f) : std::max(1.0f, 1.2f - (t - 0.12f));
        const float fade = t < 0.66f ? 1.0f : 1.0f - (t - 0.66f) / 0.34f;
        const float travel = kTravelPx * px * std::sqrt(t);
        const float y = s.y + (p.spent ? travel - 0.6f * kTravelPx * px : -travel);
        const int size =
            std::max(12, static_cast<int>(std::lround((p.spent ? 34 : 26) * px * grow)));
        const render::FontAtlas::TextSize box = font.Measure(p.text, size);
        const float x = s.x - box.width * 0.5f;
        const float top = y - box.height * 0.5f;
        if (x + box.width < 0 || x > target.width || top + box.height < 0 || top > target.height)
            continue;
        (p.spent ? stats_.spent : stats_.earned)++;
        render::Color c = PopColour(p);
        c.a *= fade;
        const render::Color outline{0.1f, 0.07f, 0.05f, 0.85f * fade};
        const float o = std::max(1.0f, 2.0f * px);
        for (const auto& [dx, dy] : {std::pair{-o, 0.0f}, {o, 0.0f}, {0.0f, -o}, {0.0f, o}})
            batcher.DrawText(font, p.text, x + dx, top + dy, size, outline);
        batcher.DrawText(font, p.text, x, top, size, c);
    }
    batcher.End();
}

}  // namespace client::app
