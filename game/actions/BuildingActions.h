#pragma once
// A room's actions: its rank-up (the panel's rank button), building it, and hiring or
// dismissing its workers (the hiring section).
#include "game/actions/Action.h"

namespace game {
struct BuildingData;
}

namespace game::actions {

// Refused: at rank 3 (`maxRank`), the counted equipment not all at its maximum (`equipment`),
// the rank research not done (`research`: the room's research page, subject the room key).
// Execute: one rank up, RefreshDataUI sent; the figure is the rank.
class RankUpRoom {
  public:
    explicit RankUpRoom(const BuildingData& room) : room_(room) {}
    Check Query() const;
    Result Execute() const;

  private:
    const BuildingData& room_;
};

// Refused: the money does not cover UnlockPrice (`money`, the diamond bonus). Invalid: already
// built. Execute: UnlockPrice charged in money, the room built; the figure is the built flag.
class BuildRoom {
  public:
    explicit BuildRoom(const BuildingData& room) : room_(room) {}
    Check Query() const;
    Result Execute() const;

  private:
    const BuildingData& room_;
};

// Refused: every place taken (`full`), the money short of RecruitPrice (`money`); the panel
// shows its grey hire button, which does nothing. Invalid: a room without workers. Execute: one
// worker hired (a garage starts its 2.5 s cooldown); the figure is the worker count.
class HireWorker {
  public:
    explicit HireWorker(const BuildingData& room) : room_(room) {}
    Check Query() const;
    Result Execute() const;

  private:
    const BuildingData& room_;
};

// Refused with a tip: the last worker (`lastWorker`, "剩余最后一位员工，不能解雇"), a garage
// within its hire cooldown (`hireCooldown`, "还在招聘中，不能立马解雇"). Invalid: a room without
// workers. Execute: one worker dismissed (no refund); the figure is the worker count.
class DismissWorker {
  public:
    explicit DismissWorker(const BuildingData& room) : room_(room) {}
    Check Query() const;
    Result Execute() const;

  private:
    const BuildingData& room_;
};

}  // namespace game::actions
