#pragma once
// The daily reward panel opens by itself on a day's first launch once the first tutorial
// chapter is done, which every --skip-tutorial start is. A fixture that does not want it opts
// out before the game boots by storing today's daily reward as claimed: "DateNow" = the day of
// the device clock the game will start at, "DateNowHasGet" = 1. The streak and the online
// rewards stay as a fresh save has them.
//   testsupport::SkipDailyRewardPanel(store, deviceNow)      — a store the host will own
//   testsupport::SkipDailyRewardPanelInSave(path, deviceNow) — a save file a process will open
#include <string>

#include "engine/prefs/SqliteStore.h"
#include "engine/prefs/Store.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/UserData.h"

namespace testsupport {

inline void SkipDailyRewardPanel(engine::prefs::Store& store, double deviceNow) {
    game::GameDataManager save(&store);
    game::UserData::DateNow.Set(save, deviceNow);
    game::UserData::DateNowHasGet.Set(save, true);
}

// The save file is created when absent; for a process started without --now, deviceNow is the
// machine's clock (the default).
inline bool SkipDailyRewardPanelInSave(const std::string& path,
                                       double deviceNow = engine::LocalClock::SystemNow()) {
    auto store = engine::prefs::SqliteStore::Open(path);
    if (!store) return false;
    SkipDailyRewardPanel(*store, deviceNow);
    store->Flush();
    return true;
}

}  // namespace testsupport
