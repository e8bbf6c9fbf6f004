#include "game/framework/EventManager.h"

#include <algorithm>
#include <charconv>

#include "engine/log/Log.h"
#include "game/boot/GameEntry.h"

namespace game {

std::string_view EventName(EventID id) {
    switch (id) {
        case EventID::None:
            return "None";
        case EventID::EnableTestMode:
            return "EnableTestMode";
        case EventID::LanguageChanged:
            return "LanguageChanged";
        case EventID::RefreshDataUI:
            return "RefreshDataUI";
        case EventID::RefreshResearchItemUI:
            return "RefreshResearchItemUI";
        case EventID::RefreshTaskUI:
            return "RefreshTaskUI";
        case EventID::AddReward:
            return "AddReward";
        case EventID::CompleteAllTask:
            return "CompleteAllTask";
        case EventID::UnlockBuild:
            return "UnlockBuild";
        case EventID::UpgradeBuild:
            return "UpgradeBuild";
        case EventID::SelectBuild:
            return "SelectBuild";
        case EventID::RefreshDailyItem:
            return "RefreshDailyItem";
        case EventID::RefreshOnlineItem:
            return "RefreshOnlineItem";
        case EventID::RefreshEmployee:
            return "RefreshEmployee";
        case EventID::RefreshTaskCount:
            return "RefreshTaskCount";
        case EventID::RefreshPrestige:
            return "RefreshPrestige";
        case EventID::RefreshCriminar:
            return "RefreshCriminar";
        case EventID::CompleteNewTask:
            return "CompleteNewTask";
        case EventID::NewOrderReady:
            return "NewOrderReady";
        case EventID::RefreshOrderProgress:
            return "RefreshOrderProgress";
        case EventID::RefreshStaffUI:
            return "RefreshStaffUI";
        case EventID::RefreshWorkStaff:
            return "RefreshWorkStaff";
        case EventID::RefreshCombat:
            return "RefreshCombat";
        case EventID::RefreshReport:
            return "RefreshReport";
        case EventID::ChangeSpeedUp:
            return "ChangeSpeedUp";
    }
    return "";
}

std::int32_t EventArg::AsInt() const {
    if (auto* i = std::get_if<std::int32_t>(&v_)) return *i;
    if (auto* e = std::get_if<EnumArg>(&v_)) return e->value;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto* d = std::get_if<double>(&v_)) return static_cast<std::int32_t>(*d);
    return 0;
}

double EventArg::AsDouble() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    return static_cast<double>(AsInt());
}

bool EventArg::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return AsInt() != 0;
}

const std::string& EventArg::AsString() const {
    static const std::string empty;
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return empty;
}

const BaseData* EventArg::AsRow() const {
    if (auto* r = std::get_if<const BaseData*>(&v_)) return *r;
    return nullptr;
}

const EventArgs& NoArgs() {
    static const EventArgs empty;
    return empty;
}

EventManager* EventManager::Instance() {
    return GameEntry::Event();
}

EventManager::Token EventManager::Register(EventID id, const void* owner, EventHandler handler) {
    std::uint64_t serial = nextSerial_++;
    lists_[static_cast<std::int32_t>(id)].push_back(Entry{owner, serial, std::move(handler), true});
    return Token{id, serial};
}

void EventManager::UnRegister(EventID id, const void* owner) {
    auto it = lists_.find(static_cast<std::int32_t>(id));
    if (it == lists_.end()) return;
    auto& list = it->second;
    for (auto e = list.rbegin(); e != list.rend(); ++e) {
        if (e->alive && e->owner == owner) {
            e->alive = false;
            needsCompact_ = true;
            break;
        }
    }
    Compact();
}

void EventManager::UnRegister(Token token) {
    auto it = lists_.find(static_cast<std::int32_t>(token.id));
    if (it == lists_.end()) return;
    for (Entry& e : it->second) {
        if (e.serial == token.serial) {
            e.alive = false;
            needsCompact_ = true;
        }
    }
    Compact();
}

void EventManager::UnRegister(EventID id) {
    auto it = lists_.find(static_cast<std::int32_t>(id));
    if (it == lists_.end()) return;
    for (Entry& e : it->second) e.alive = false;
    needsCompact_ = true;
    Compact();
}

void EventManager::UnRegisterAll() {
    for (auto& [id, list] : lists_)
        for (Entry& e : list) e.alive = false;
    needsCompact_ = true;
    Compact();
}

void EventManager::Compact() {
    if (dispatchDepth_ > 0 || !needsCompact_) return;
    for (auto it = lists_.begin(); it != lists_.end();) {
        auto& list = it->second;
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.alive; }),
            list.end());
        it = list.empty() ? lists_.erase(it) : std::next(it);
    }
    needsCompact_ = false;
}

void EventManager::Send(EventID id, const EventArgs& args) {
    auto it = lists_.find(static_cast<std::int32_t>(id));
    if (it == lists_.end()) return;
    // While a send runs, lists are only appended to or tombstoned; map nodes and deque elements
    // keep their addresses, so the list and the count taken here stay valid for the dispatch.
    std::deque<Entry>& list = it->second;
    const std::size_t count = list.size();
    ++dispatchDepth_;
    struct DepthGuard {
        EventManager* self;
        ~DepthGuard() {
            --self->dispatchDepth_;
            self->Compact();
        }
    } guard{this};
    for (std::size_t i = 0; i < count; ++i) {
        if (!list[i].alive) continue;
        list[i].handler(static_cast<int>(id), args);
    }
}

bool EventManager::Send(std::string_view id, const EventArgs& args) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec != std::errc() || end != id.data() + id.size() || id.empty()) {
        engine::log::Error(std::string("EventManager: 不是事件编号: ") + std::string(id));
        return false;
    }
    Send(static_cast<EventID>(value), args);
    return true;
}

std::size_t EventManager::HandlerCount(EventID id) const {
    auto it = lists_.find(static_cast<std::int32_t>(id));
    if (it == lists_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const Entry& e) { return e.alive; }));
}

}  // namespace game
