#pragma once
// The developer panel, on the UI's top level for the rest of the game once it is there: the
// entry button btnGM (drawn fully transparent) opens objGMPanel, whose fields and buttons set
// money, diamonds, the rank, the task, the research, the game speed, the camera's limits,
// switch the frame counter, the log tool, the advert flag and the whole UI, and wipe the save.
//
// It is made at the start when TestConfig.ShowTestButton is set, otherwise by the entry's
// secret (ten taps on the loading screen's hidden spot, ten flips of the settings' music
// toggle: RevealEntry). Every field's text is checked before anything changes
// (game/actions/DeveloperActions.h); txtTips says what was set, or why nothing was.
#include <deque>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Color.h"
#include "game/ui/UIBase.h"

namespace game {

class UIGMData : public engine::ui::PanelData {};

class UIGM : public UIPanel<UIGMData> {
  public:
    static constexpr const char* Name = "UIGM";
    // The live panel, or nullptr.
    static UIGM* Instance;

    // Opens the panel on the top level if it is not there yet, and shows btnGM.
    static UIGM* RevealEntry();

    bool isShowFPS = false;
    bool isShowLog = false;
    bool isShowAds = false;
    bool isShowUI = true;
    bool IsUsed = false;
    // Camera touch was on when the panel showed: HideGMPanel gives it back.
    bool giveTouchBack = false;

    // The frame counter: frames and game time since the last reading, and the reading.
    float timePassed = 0.0f;
    int FrameCount = 0;
    float FPS = 0.0f;
    engine::ui::Color FPSColor = engine::ui::Color::White();

    void ShowGMPanel();
    void HideGMPanel();
    bool PanelShown() const;

    // The handlers of the panel's buttons. The field handlers read what is typed in the field;
    // each returns whether it changed the game and leaves its answer in txtTips.
    bool OnResearch();
    bool OnSetTask();
    bool OnMoney();
    bool OnDiamond();
    bool OnRank();
    bool OnSpeed(float value);
    void OnToggleFPS();
    void OnToggleLog();
    void OnToggleAds();
    void OnToggleUI();
    void OnBigCamera();
    void OnResetCamera();
    // Deletes every key of the save, flushes it and asks the host to quit.
    void OnClear();

    // What is typed in a field (Money, Diamond, TaskID, Rank).
    void Type(std::string_view field, std::string text);
    std::string Typed(std::string_view field) const;
    std::string Tips() const;
    // The frame counter's text as drawn ("FPS: 60").
    std::string FPSText() const;

    // The colour of a reading: red below 30, yellow from 30, green from 45.
    static engine::ui::Color ColorOf(float fps);
    // The ON/OFF mark after a toggle's name.
    static std::string Mark(bool on);

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void Update(float dt) override;

  private:
    struct LogLines : engine::log::Sink {
        void OnLine(std::uint64_t n, engine::log::Level level, std::string_view text) override;
        std::deque<std::string> lines;
    };

    void ShowTips(std::string text);
    void RefreshTaskID();
    void RefreshToggles();
    void RefreshSpeed();
    void PlaceFPS();
    void ShowLogLines();
    void SetLogSink(bool on);
    std::unique_ptr<LogLines> log_;
};

}  // namespace game
