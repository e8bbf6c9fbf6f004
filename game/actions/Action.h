#pragma once
// The shape every player action has. An action is a small class built on what it acts on:
//   Check Query() const   — can it run now, and if not, why: a refusal (what a player would be
//                           refused, with the console's `reason`, the tip and the alternative
//                           the panel offers) or an invalid request (what no button could ask
//                           for, with an error text);
//   Result Execute()      — runs the operation only when Query passes; answers the Query and
//                           what changed.
// Execute shows nothing: the caller that stands for the player (the panel, the console) shows
// a refusal with ShowRefusal (game/ui/Refusals.h). See docs/architecture.md "Player actions".
#include <string>
#include <vector>

namespace game::actions {

// What the panel offers when a price or a rank-up is out of reach.
enum class Alternative {
    None,
    Subsidy,       // the lack-of-money handler: the government subsidy panel
    DiamondBonus,  // the diamond bonus panel
    Research,      // the room's research page, with a finger on its item
    ResearchBusy,  // the busy dialog of the research slot, on the item under research
};

// The panel name an alternative opens: "UIGovtSubsidies", "UIDiamondBonus", "UIResearch",
// "UIResearchBusy"; nullptr for None.
const char* PanelOf(Alternative alternative);
// The alternative of a price the player cannot pay: money (cost type 1) goes to the subsidy,
// diamonds to the diamond bonus.
Alternative CannotPay(int costType);

struct Check {
    enum class Verdict { Allowed, Refused, Invalid };
    Verdict verdict = Verdict::Allowed;
    // Refused: the console's reason ("tutorial", "rank", "money", "maxLevel", "maxRank", "full",
    // "equipment", "research", "lastWorker", "hireCooldown", "diamond", "patch", "busy").
    const char* reason = nullptr;
    // Refused: the localisation key of the tip the refusal shows; empty for none.
    std::string tipKey;
    Alternative alternative = Alternative::None;
    // The key the alternative is about (the room of a research page).
    std::string subject;
    // Invalid: what is wrong with the request.
    std::string error;

    bool Ok() const { return verdict == Verdict::Allowed; }
    bool Refused() const { return verdict == Verdict::Refused; }
    bool Invalid() const { return verdict == Verdict::Invalid; }
    // The tip as the player reads it; empty without a tip.
    std::string TipText() const;

    static Check Allow() { return {}; }
    static Check Refuse(const char* reason, Alternative alternative = Alternative::None,
                        std::string tipKey = {}, std::string subject = {});
    static Check Reject(std::string error);
};

// What an action paid the player: "money", "diamond" or "chest", and how much.
struct Payment {
    const char* kind;
    double amount;
};

struct Result {
    Check check;
    bool done = false;  // the operation ran and changed the state
    // The figure the action moves (level, rank, workers) before and after; equal when refused.
    int before = 0;
    int after = 0;
    // The rewards it paid, in order (claims only).
    std::vector<Payment> paid{};
};

// A key in double quotes, for error texts.
std::string Quoted(std::string_view key);

}  // namespace game::actions
