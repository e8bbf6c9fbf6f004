#pragma once
// The engine's random numbers: one seedable generator with fixed, documented output, so a run
// with the same seed and the same calls repeats exactly on every machine.
#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5EED5EEDULL) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // Uniform in [0, 1).
    float Value();
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included (either order).
    float Range(float min, float max);
    // The raw 64-bit output.
    std::uint64_t Next();

  private:
    std::uint64_t s_[4];
};

// The process's generator (seeded by --seed in the console).
Random& Rng();

}  // namespace engine
