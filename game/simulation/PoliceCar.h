#pragma once
// A patrol wagon: takes four officers out, may bring a criminal back.
#include "game/simulation/GarageCar.h"

namespace game {

class PoliceCar : public GarageCar {
  public:
    static constexpr const char* kClassName = "PoliceCar";

    // This return brings a criminal.
    bool criminal = false;

    void GetOff() override;
    // The mission's end, then the body that says so: a wagon sent for repair shows broken.
    void PoliceFinish() override;

  protected:
    const Roads& Names() const override;
    void DriveRepair() override;
    int BodyTier(int level) const override;
    int BrokenOffset() const override { return 5; }
    const char* JudgmentError() const override {
        return "PoliceCar:Judgment2Destination 参数 发生错误";
    }
    int BodyModelCount() const override { return 10; }
};

}  // namespace game
