#pragma once
// The three population record sets as the save holds them. Every load reads the store (an empty
// set when the key is missing or unreadable) and every save writes the whole set, so a change is
// always read, change, write and nobody keeps a copy between operations. (A load whose text is
// the one last parsed or written skips the parse; it still reads the store first.)
#include "game/simulation/RecordCar.h"
#include "game/simulation/RecordCriminal.h"
#include "game/simulation/RecordNpc.h"

namespace game {

RecordNpc LoadRecordNpc();
void SaveRecordNpc(const RecordNpc& set);
RecordCar LoadRecordCar();
void SaveRecordCar(const RecordCar& set);
RecordCriminal LoadRecordCriminal();
void SaveRecordCriminal(const RecordCriminal& set);

}  // namespace game
