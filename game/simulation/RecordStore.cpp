#include "game/simulation/RecordStore.h"

#include <string>

#include "engine/prefs/Store.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"

namespace game {
namespace {

// One record set in memory: `set` is current; `text` is what the store holds for the key (behind
// `set` while `dirty`).
template <class Set>
class HeldSet final : public engine::prefs::PendingWriter {
  public:
    explicit HeldSet(ObjectKey key) : key_(key) {}

    Set Load(GameDataManager& save) {
        engine::prefs::Store* store = save.RawStore();
        std::string text = key_.Text(save);
        if (valid_ && store == store_ && text == text_) return set_;
        // First load, another save, or the key was written behind the set: the text holds.
        Forget();
        Set set;
        if (text.empty()) return set;
        // Unreadable text is parsed (and reported) again on every load, as it always was.
        if (!set.FromText(text)) return set;
        Bind(store);
        text_ = std::move(text);
        set_ = set;
        return set;
    }

    void Save(GameDataManager& save, const Set& set) {
        engine::prefs::Store* store = save.RawStore();
        if (store != store_) {
            Forget();
            Bind(store);
        }
        // A write behind the set since the last load is overwritten, as a write at once would.
        text_ = key_.Text(save);
        set_ = set;
        valid_ = true;
        dirty_ = true;
    }

    void WritePending(engine::prefs::Store& store) override {
        if (!dirty_ || &store != store_) return;
        dirty_ = false;
        // Written behind the set after its last save: that write came later and stays.
        if (store.GetString(key_.Name()) != text_) {
            valid_ = false;
            return;
        }
        std::string text = set_.ToText();
        if (text == text_) return;  // changed and changed back
        store.SetString(key_.Name(), text);
        text_ = std::move(text);
    }

    void StoreClosed(engine::prefs::Store& store) override {
        if (&store != store_) return;
        store_ = nullptr;
        valid_ = dirty_ = false;
    }

  private:
    void Bind(engine::prefs::Store* store) {
        if (store_ && store_ != store) store_->RemovePendingWriter(this);
        store_ = store;
        store_->AddPendingWriter(this);
    }
    void Forget() {
        valid_ = dirty_ = false;
        text_.clear();
    }

    ObjectKey key_;
    engine::prefs::Store* store_ = nullptr;
    bool valid_ = false;
    bool dirty_ = false;
    std::string text_;
    Set set_;
};

template <class Set>
HeldSet<Set>& Held(ObjectKey key) {
    // Never destroyed: stores may close after static destruction began.
    static auto* held = new HeldSet<Set>(key);
    return *held;
}

template <class Set>
Set Load(ObjectKey key) {
    GameDataManager* save = GameEntry::GameData();
    if (!save || !save->RawStore()) return Set{};
    return Held<Set>(key).Load(*save);
}

template <class Set>
void Store(ObjectKey key, const Set& set) {
    GameDataManager* save = GameEntry::GameData();
    if (!save || !save->RawStore()) return;
    Held<Set>(key).Save(*save, set);
}

}  // namespace

RecordNpc LoadRecordNpc() {
    return Load<RecordNpc>(UserData::RecordNpc);
}
void SaveRecordNpc(const RecordNpc& set) {
    Store(UserData::RecordNpc, set);
}
RecordCar LoadRecordCar() {
    return Load<RecordCar>(UserData::RecordCar);
}
void SaveRecordCar(const RecordCar& set) {
    Store(UserData::RecordCar, set);
}
RecordCriminal LoadRecordCriminal() {
    return Load<RecordCriminal>(UserData::RecordCriminal);
}
void SaveRecordCriminal(const RecordCriminal& set) {
    Store(UserData::RecordCriminal, set);
}
RecordReport LoadRecordReport() {
    return Load<RecordReport>(RecordReport::kStoreKey);
}
void SaveRecordReport(const RecordReport& set) {
    Store(RecordReport::kStoreKey, set);
}

}  // namespace game
