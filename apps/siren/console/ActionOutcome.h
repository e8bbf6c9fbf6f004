#pragma once
// What a player action showed and changed, for the console's answers (docs/console.md "Player
// actions"): `done`, on a refusal its `reason` (and `panel`), the tip read (`tip`, `tipKey`),
// the log lines written (`log`), the pop-ups it opened (`opened`, in opening order) and what it
// credited to the wallet (`paid`: `money`, `diamond`). Made before the action runs.
#include <algorithm>
#include <string>
#include <vector>

#include "apps/siren/console/Command.h"
#include "engine/log/Log.h"
#include "engine/ui/PanelKit.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"
#include "game/framework/AsLocalization.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"

namespace siren::console {

class ActionOutcome {
  public:
    explicit ActionOutcome(Context& context)
        : context_(context),
          firstLine_(engine::log::NextLineNumber()),
          tips_(game::TipsManager::Instance()->ShownCount()),
          popups_(Popups()),
          money_(game::GameEntry::Data()->Money()),
          diamond_(game::GameEntry::Data()->Diamond()) {}

    Json Answer(bool done, const char* reason = nullptr, const char* panel = nullptr) const {
        Json out = Json::object();
        out["done"] = done;
        if (reason) out["reason"] = reason;
        if (panel) out["panel"] = panel;
        game::TipsManager& tips = *game::TipsManager::Instance();
        if (tips.ShownCount() != tips_) {
            out["tip"] = game::UtilExtension::AsLocalization(tips.LastKey());
            out["tipKey"] = tips.LastKey();
        }
        Json lines = Json::array();
        for (const auto& e : context_.ring.Since(firstLine_, engine::log::Level::Info).lines)
            lines.push_back(e.text);
        if (!lines.empty()) out["log"] = lines;
        Json opened = Json::array();
        for (const std::string& p : Popups())
            if (std::find(popups_.begin(), popups_.end(), p) == popups_.end()) opened.push_back(p);
        out["opened"] = opened;
        const game::DataManager& data = *game::GameEntry::Data();
        out["paid"] = {{"money", data.Money() - money_}, {"diamond", data.Diamond() - diamond_}};
        return out;
    }

    static std::vector<std::string> Popups() {
        std::vector<std::string> out;
        if (game::UIManager* ui = game::GameEntry::UI())
            for (game::UIBase* p : ui->AllPopUI())
                if (ui->Kit().IsLive(p)) out.push_back(p->PanelName());
        return out;
    }

  private:
    Context& context_;
    std::uint64_t firstLine_;
    std::uint64_t tips_;
    std::vector<std::string> popups_;
    double money_;
    double diamond_;
};

}  // namespace siren::console
