#include "game/simulation/RecordStore.h"

#include <string>

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/boot/UserData.h"

namespace game {
namespace {

// The last text read or written for a set and what it parses to. A load still reads the
// store every time and only skips the parse when the text is the one it parsed last, so the
// cache can never answer for a save that changed behind it.
template <class Set>
struct Parsed {
    bool valid = false;
    std::string text;
    Set set;
};

template <class Set>
Parsed<Set>& ParsedOf() {
    static Parsed<Set> parsed;
    return parsed;
}

template <class Set>
Set Load(ObjectKey key) {
    Set set;
    GameDataManager* save = GameEntry::GameData();
    if (!save) return set;
    std::string text = key.Text(*save);
    if (text.empty()) return set;
    Parsed<Set>& last = ParsedOf<Set>();
    if (last.valid && last.text == text) return last.set;
    // Unreadable text is parsed (and reported) again on every load, as it always was.
    if (!set.FromText(text)) return set;
    last.valid = true;
    last.text = std::move(text);
    last.set = set;
    return set;
}

template <class Set>
void Store(ObjectKey key, const Set& set) {
    GameDataManager* save = GameEntry::GameData();
    if (!save) return;
    std::string text = set.ToText();
    key.SetText(*save, text);
    // What was just written reads back as this set.
    Parsed<Set>& last = ParsedOf<Set>();
    last.valid = true;
    last.text = std::move(text);
    last.set = set;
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

}  // namespace game
