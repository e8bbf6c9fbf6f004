#pragma once
// The incident-report panel: a fire tab and a police tab over one list of 100 report lines,
// open cases first, then cases ready to claim, then claimed ones; claim one, claim all, go to
// the garage of a case; a tap on a line opens its details.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Color.h"
#include "game/simulation/RecordReport.h"
#include "game/ui/UIBase.h"

namespace game {

class UIReport;

// One line of the list: a case with its number, description, price and buttons.
class UIReportItem : public engine::Component {
  public:
    static constexpr const char* kClassName = "UIReportItem";
    static constexpr std::size_t kDescriptionLength = 30;
    RecordReport_S record;
    engine::ui::Color getColor{0.85f, 0.95f, 0.85f, 1.0f};

    void Bind(UIReport& panel);
    void Init(const RecordReport_S& entry);
    void Refresh();
    // Pays a case that is ready: the amount (0 for an open or claimed case, or one the set no
    // longer holds). With events: the reward and a refresh of the panels.
    double Claim(bool isSendEvent = true);
    // To the first stall of the case's garage; closes the panel.
    void MoveTo();
    void OpenDetails();

    // The description as the line shows it: the first 30 characters and "..." when longer.
    static std::string Shorten(const std::string& text);

  private:
    UIReport* panel_ = nullptr;
};

class UIReport : public UIPanel<engine::ui::PanelData> {
  public:
    static constexpr const char* Name = "UIReport";
    static constexpr int kLines = 100;
    engine::ui::Color whiteColor = engine::ui::Color::White();
    engine::ui::Color blackColor = engine::ui::Color::Black();
    // 0 fire, 1 police.
    int policeType = 0;
    std::vector<UIReportItem*> items;

    void DoSelectorFire(bool value);
    void DoFire();
    void DoPolice();
    void Refresh();
    void DoClainAll();
    void DoClose();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    std::vector<std::uint64_t> listeners_;
};

class UIReportDetailsData : public engine::ui::PanelData {
  public:
    RecordReport_S record;
};

class UIReportDetails : public UIPanel<UIReportDetailsData> {
  public:
    static constexpr const char* Name = "UIReportDetails";
    void DoClose();

  protected:
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

}  // namespace game
