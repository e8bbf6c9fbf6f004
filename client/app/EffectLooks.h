#pragma once
// The effects' looks as data (assets/Looks/EffectLooks.json): rules matched against the nearest
// "TX_…" name at or above an effect's object, first match winning, each a kind (a one-time
// burst, a looping spray of sparks or a looping plume) with its colours, counts and sizes, and
// whether the effect runs for as long as its object is on.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/render/ParticleSystem.h"

namespace client::app {

struct EffectLookRule {
    std::vector<std::string> match;  // parts of the name; empty: every name
    bool loops = false;
    render::ParticleSettings look;
};

class EffectLookTable {
  public:
    // The rules of the file's text; nullopt and the reason (rule index and field) when it is
    // not a table of rules.
    static std::optional<EffectLookTable> Parse(std::string_view json,
                                                std::string* error = nullptr);
    // The shipped table, read once from the assets; a missing or broken file is logged and
    // leaves a table of one gold burst for everything.
    static const EffectLookTable& Shipped();

    // The first rule that matches, or a gold burst when none does.
    const EffectLookRule& For(std::string_view name) const;
    std::size_t Size() const { return rules_.size(); }

  private:
    std::vector<EffectLookRule> rules_;
    EffectLookRule fallback_;
};

}  // namespace client::app
