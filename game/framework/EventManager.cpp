/*
 * Keeps one list of handlers per event number and calls them in the order they were added; the
 * typed reads of event arguments and the event names are here too. Removing a handler only marks
 * its entry dead, because a send may be walking the same list. Dead entries are dropped later by
 * MaybeCompact, at once when no send is running, otherwise when the outermost send ends.
 * dispatchDepth_ tells the two cases apart, and pendingCompact_ carries the waiting ids between
 * them.
 */
#include "game/framework/EventManager.h"

#include <algorithm>
#include <charconv>

#include "engine/log/Log.h"
#include "game/core/GameEntry.h"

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
    // Reached by values that have no enumerator, such as the unassigned 6 or a number cast to
    // EventID.
    return "";
}

// Tries each numeric alternative in turn. A double loses its fraction (2.9 gives 2), and text or a
// row gives 0 instead of throwing.
std::int32_t EventArg::AsInt() const {
    if (auto* i = std::get_if<std::int32_t>(&v_)) return *i;
    if (auto* e = std::get_if<EnumArg>(&v_)) return e->value;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto* d = std::get_if<double>(&v_)) return static_cast<std::int32_t>(*d);
    return 0;
}

// Anything but a double goes through AsInt, so true gives 1.0 and text gives 0.0.
double EventArg::AsDouble() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    return static_cast<double>(AsInt());
}

bool EventArg::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return AsInt() != 0;
}

const std::string& EventArg::AsString() const {
    // Static because the method returns a reference, which must outlive the call when the argument
    // holds no text.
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

// The first registration under an id creates its list. Serials only grow, so a token never matches
// a later entry, and as they start at 1 a default Token matches none.
EventManager::Token EventManager::Register(EventID id, const void* owner, EventHandler handler) {
    std::uint64_t serial = nextSerial_++;
    lists_[static_cast<std::int32_t>(id)].entries.push_back(
        Entry{owner, serial, std::move(handler), true});
    return Token{id, serial};
}

// The entry keeps its place and its handler object, so a handler may remove itself while it is
// running. Call it only on a live entry, or dead would count that entry twice.
void EventManager::Kill(List& list, Entry& e) {
    e.alive = false;
    ++list.dead;
}

void EventManager::UnRegister(EventID id, const void* owner) {
    const auto key = static_cast<std::int32_t>(id);
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    List& list = it->second;
    // Walks from the newest entry and stops at the first live match, so an owner that registered
    // twice under one id needs two calls.
    for (auto e = list.entries.rbegin(); e != list.entries.rend(); ++e) {
        if (e->alive && e->owner == owner) {
            Kill(list, *e);
            break;
        }
    }
    MaybeCompact(key);
}

void EventManager::UnRegister(Token token) {
    const auto key = static_cast<std::int32_t>(token.id);
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    for (Entry& e : it->second.entries)
        if (e.alive && e.serial == token.serial) Kill(it->second, e);
    MaybeCompact(key);
}

void EventManager::UnRegister(EventID id) {
    const auto key = static_cast<std::int32_t>(id);
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    for (Entry& e : it->second.entries)
        if (e.alive) Kill(it->second, e);
    MaybeCompact(key);
}

void EventManager::UnRegisterAll() {
    // The ids are copied first because UnRegister can erase a list from lists_, which would
    // invalidate an iterator over the map.
    std::vector<std::int32_t> ids;
    ids.reserve(lists_.size());
    for (const auto& [id, list] : lists_) ids.push_back(id);
    for (std::int32_t id : ids) UnRegister(static_cast<EventID>(id));
}

void EventManager::MaybeCompact(std::int32_t id) {
    auto it = lists_.find(id);
    if (it == lists_.end()) return;
    List& list = it->second;
    // With 5 entries, 2 dead ones stay (4 < 5) and the third triggers the cleanup (6 >= 5).
    if (list.dead == 0 || list.dead * 2 < list.entries.size()) return;
    // Erasing now would shift the entries that a running Send reaches by index, so the id waits
    // for CompactPending.
    if (dispatchDepth_ > 0) {
        pendingCompact_.push_back(id);
        return;
    }
    std::erase_if(list.entries, [](const Entry& e) { return !e.alive; });
    list.dead = 0;
    // After this the reference list is dangling; nothing may use it past this point.
    if (list.entries.empty()) lists_.erase(it);
}

void EventManager::CompactPending() {
    if (dispatchDepth_ > 0 || pendingCompact_.empty()) return;
    std::vector<std::int32_t> pending;
    // Takes the queue over before working through it. An id queued several times does no harm,
    // since MaybeCompact returns when the list is gone or has too few dead entries.
    pending.swap(pendingCompact_);
    for (std::int32_t id : pending) MaybeCompact(id);
}

void EventManager::Send(EventID id, const EventArgs& args) {
    auto it = lists_.find(static_cast<std::int32_t>(id));
    if (it == lists_.end()) return;
    // While a send runs, lists are only appended to or tombstoned; map nodes and deque elements
    // keep their addresses, so the list and the count taken here stay valid for the dispatch.
    std::deque<Entry>& list = it->second.entries;
    // Handlers appended during the loop lie beyond this count, so they wait for the next send.
    const std::size_t count = list.size();
    ++dispatchDepth_;
    struct DepthGuard {
        EventManager* self;
        // Runs on every way out, including an exception from a handler, so the depth cannot stay
        // raised. In a nested send the depth is still above 0 here, and CompactPending leaves the
        // work to the outer one.
        ~DepthGuard() {
            --self->dispatchDepth_;
            self->CompactPending();
        }
    } guard{this};
    for (std::size_t i = 0; i < count; ++i) {
        // Read just before each call, since an earlier handler in this loop may have removed this
        // one.
        if (!list[i].alive) continue;
        list[i].handler(static_cast<int>(id), args);
    }
}

bool EventManager::Send(std::string_view id, const EventArgs& args) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    // The whole text must be consumed: "13" sends RefreshOnlineItem, while "13a", " 13" and a
    // number too large for 32 bits are refused. A number without listeners still returns true.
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
    // Dead entries still waiting for cleanup are left out: 5 entries with 2 dead give 3.
    return it->second.entries.size() - it->second.dead;
}

}  // namespace game
