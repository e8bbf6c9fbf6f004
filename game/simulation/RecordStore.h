#pragma once
// The population record sets and the incident reports as the save holds them, kept in memory.
// The first load parses the stored text; after that a load answers the set in memory and a save
// replaces it there. The text reaches the store when the store flushes (every frame in play),
// and only when it changed, so a kill still loses at most the last frame. A load also reads the
// stored text: when someone else wrote the key since (the console, a reset), that text is the
// truth again, as it would be had the set been written at once.
#include "game/simulation/RecordCar.h"
#include "game/simulation/RecordCriminal.h"
#include "game/simulation/RecordNpc.h"
#include "game/simulation/RecordReport.h"

namespace game {

RecordNpc LoadRecordNpc();
void SaveRecordNpc(const RecordNpc& set);
RecordCar LoadRecordCar();
void SaveRecordCar(const RecordCar& set);
RecordCriminal LoadRecordCriminal();
void SaveRecordCriminal(const RecordCriminal& set);
RecordReport LoadRecordReport();
void SaveRecordReport(const RecordReport& set);

}  // namespace game
