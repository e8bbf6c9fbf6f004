#include "game/simulation/RecordStore.h"

#include <string>

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"

namespace game {
namespace {

template <class Set>
Set Load(const char* key) {
    Set set;
    GameDataManager* save = GameEntry::GameData();
    if (!save) return set;
    std::string text = save->GetString(key, "");
    if (!text.empty()) set.FromText(text);
    return set;
}

template <class Set>
void Store(const char* key, const Set& set) {
    if (GameDataManager* save = GameEntry::GameData()) save->SetString(key, set.ToText());
}

}  // namespace

RecordNpc LoadRecordNpc() {
    return Load<RecordNpc>("RecordNpc");
}
void SaveRecordNpc(const RecordNpc& set) {
    Store("RecordNpc", set);
}
RecordCar LoadRecordCar() {
    return Load<RecordCar>("RecordCar");
}
void SaveRecordCar(const RecordCar& set) {
    Store("RecordCar", set);
}
RecordCriminal LoadRecordCriminal() {
    return Load<RecordCriminal>("RecordCriminal");
}
void SaveRecordCriminal(const RecordCriminal& set) {
    Store("RecordCriminal", set);
}

}  // namespace game
