/*
 * Builds the outcomes that player actions hand back from their Query: Refuse fills the fields of a
 * refusal, Reject only an error text. It also maps alternatives to panel names and tip keys to
 * localized text.
 */
#include "game/actions/Action.h"

#include "game/framework/AsLocalization.h"

namespace game::actions {

const char* PanelOf(Alternative alternative) {
    switch (alternative) {
        case Alternative::Subsidy:
            return "UIGovtSubsidies";
        case Alternative::DiamondBonus:
            return "UIDiamondBonus";
        case Alternative::Research:
            return "UIResearch";
        case Alternative::ResearchBusy:
            return "UIResearchBusy";
        case Alternative::None:
            // None leaves the switch and gives nullptr, so callers must test the name before
            // opening a panel.
            break;
    }
    return nullptr;
}

Alternative CannotPay(int costType) {
    return costType == 1 ? Alternative::Subsidy : Alternative::DiamondBonus;
}

std::string Check::TipText() const {
    if (tipKey.empty()) return {};
    return UtilExtension::AsLocalization(tipKey);
}

Check Check::Refuse(const char* reason, Alternative alternative, std::string tipKey,
                    std::string subject) {
    Check c;
    c.verdict = Verdict::Refused;
    // Only the pointer is kept, so the reason must outlive the Check; string literals do.
    c.reason = reason;
    c.alternative = alternative;
    c.tipKey = std::move(tipKey);
    c.subject = std::move(subject);
    return c;
}

Check Check::Reject(std::string error) {
    Check c;
    c.verdict = Verdict::Invalid;
    c.error = std::move(error);
    return c;
}

std::string Quoted(std::string_view key) {
    std::string q = "\"";
    q += key;
    q += '"';
    return q;
}

}  // namespace game::actions
