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
    const auto key = static_cast<std::int32_t>(id);
    std::uint64_t serial = nextSerial_++;
    List& list = lists_[key];
    slots_[serial] = list.entries.size();
    list.entries.push_back(Entry{owner, serial, std::move(handler), true});
    owners_[OwnerKey{key, owner}].push_back(serial);
    return Token{id, serial};
}

void EventManager::Kill(std::int32_t id, List& list, std::uint64_t serial) {
    auto slot = slots_.find(serial);
    if (slot == slots_.end() || slot->second >= list.entries.size()) return;
    Entry& e = list.entries[slot->second];
    if (e.serial != serial) return;  // a token naming another id
    slots_.erase(slot);
    e.alive = false;
    ++list.dead;
    auto owned = owners_.find(OwnerKey{id, e.owner});
    if (owned != owners_.end()) {
        auto& serials = owned->second;
        // Nearly always the owner's only or latest handler under the id.
        for (auto s = serials.rbegin(); s != serials.rend(); ++s) {
            if (*s == serial) {
                serials.erase(std::next(s).base());
                break;
            }
        }
        if (serials.empty()) owners_.erase(owned);
    }
}

void EventManager::MaybeCompact(std::int32_t id, List& list) {
    if (list.dead * 2 < list.entries.size()) return;
    if (dispatchDepth_ > 0) {
        pendingCompact_.push_back(id);
        return;
    }
    Compact(id, list);
}

void EventManager::Compact(std::int32_t id, List& list) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        Entry& e = list.entries[i];
        if (!e.alive) continue;
        if (kept != i) list.entries[kept] = std::move(e);
        slots_[list.entries[kept].serial] = kept;
        ++kept;
    }
    list.entries.resize(kept);
    list.dead = 0;
    if (kept == 0) lists_.erase(id);
}

void EventManager::CompactPending() {
    if (dispatchDepth_ > 0 || pendingCompact_.empty()) return;
    std::vector<std::int32_t> pending;
    pending.swap(pendingCompact_);
    for (std::int32_t id : pending) {
        auto it = lists_.find(id);
        if (it != lists_.end() && it->second.dead > 0) Compact(id, it->second);
    }
}

void EventManager::UnRegister(EventID id, const void* owner) {
    const auto key = static_cast<std::int32_t>(id);
    auto owned = owners_.find(OwnerKey{key, owner});
    if (owned == owners_.end()) return;
    List& list = lists_.at(key);
    Kill(key, list, owned->second.back());
    MaybeCompact(key, list);
}

void EventManager::UnRegister(Token token) {
    const auto key = static_cast<std::int32_t>(token.id);
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    Kill(key, it->second, token.serial);
    MaybeCompact(key, it->second);
}

void EventManager::UnRegister(EventID id) {
    const auto key = static_cast<std::int32_t>(id);
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    List& list = it->second;
    for (Entry& e : list.entries)
        if (e.alive) Kill(key, list, e.serial);
    MaybeCompact(key, list);
}

void EventManager::UnRegisterAll() {
    std::vector<std::int32_t> ids;
    ids.reserve(lists_.size());
    for (auto& [id, list] : lists_) ids.push_back(id);
    for (std::int32_t id : ids) UnRegister(static_cast<EventID>(id));
}

void EventManager::Send(EventID id, const EventArgs& args) {
    auto it = lists_.find(static_cast<std::int32_t>(id));
    if (it == lists_.end()) return;
    // While a send runs, lists are only appended to or tombstoned; map nodes and deque elements
    // keep their addresses, so the list and the count taken here stay valid for the dispatch.
    std::deque<Entry>& list = it->second.entries;
    const std::size_t count = list.size();
    ++dispatchDepth_;
    struct DepthGuard {
        EventManager* self;
        ~DepthGuard() {
            --self->dispatchDepth_;
            self->CompactPending();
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
    return it->second.entries.size() - it->second.dead;
}

}  // namespace game
