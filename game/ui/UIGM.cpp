/*
 * Runs the developer panel: typed values and buttons change the game, and the tip line reports the
 * result. The field handlers pass their text through RunField to a checked action, while the
 * toggles flip a flag and let RefreshToggles bring labels and visibility into line with it. Update
 * measures the frame rate and redraws the counter and log lines while they are shown. The log sink
 * is owned here but registered with the log by raw pointer, so SetLogSink must remove it before
 * the panel goes away.
 */
#include "game/ui/UIGM.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/prefs/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "game/actions/DeveloperActions.h"
#include "game/core/Config.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelLevel.h"
#include "game/economy/DataManager.h"
#include "game/economy/TaskData.h"
#include "game/framework/Util.h"
#include "game/progression/TaskManager.h"
#include "game/station/CameraManager.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using actions::DeveloperField;

// The log tool's box holds seven lines of its text at the smallest size, each about 50 Latin
// letters (25 Chinese characters) wide.
constexpr std::size_t kLogLinesShown = 7;
constexpr int kLogLineUnits = 50;

// The line cut to what one line of the box holds (a Latin letter one unit, anything wider two),
// at a character's boundary, with "…" when cut.
std::string OneLogLine(std::string_view text) {
    // Width is counted in units, not bytes: 25 Chinese characters make exactly 50 and fit, while a
    // 26th would make 52, so the text is cut before it.
    int units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the UTF-8 character takes, so the cut falls between
        // characters.
        const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        units += lead < 0x80 ? 1 : 2;
        if (units > kLogLineUnits) return std::string(text.substr(0, i)) + "…";
        i += len;
    }
    return std::string(text);
}

// The frame counter as the old immediate-mode text drew it: 35 pixels, in a 200-pixel box whose
// corner is 50 pixels left of the middle and 100 pixels above the bottom of the screen.
constexpr float kFPSFontPixels = 35.0f;
constexpr float kFPSBoxPixels = 200.0f;

// The field a handler reads, and how its answer starts.
struct FieldText {
    const char* widget;
    const char* done;    // followed by the text
    const char* failed;  // followed by the text and why
};

// Speed comes from the slider and not from a text field, so it has no widget or texts here; its
// handler does not go through RunField.
FieldText TextsOf(DeveloperField field) {
    switch (field) {
        case DeveloperField::Money:
            return {"Money", "钞票设置成功:", "钞票设置失败:"};
        case DeveloperField::Diamond:
            return {"Diamond", "钻石设置成功:", "钻石设置失败:"};
        case DeveloperField::Rank:
            return {"Rank", "等级设置成功:", "等级设置失败:"};
        case DeveloperField::Task:
            return {"TaskID", "任务ID设置成功:", "任务ID设置失败:"};
        case DeveloperField::Speed:
            break;
    }
    return {"", "", ""};
}

engine::ui::Text* TextOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

// Set in OnInit and cleared in OnClose, so it is null while no panel is open.
UIGM* UIGM::Instance = nullptr;

UIGM* UIGM::RevealEntry() {
    UIManager* ui = GameEntry::UI();
    if (!ui) return nullptr;
    UIGM* gm = Instance ? Instance : ui->OpenUI<UIGM>(PanelLevel::Top);
    // Needed also for a panel just opened, because OnInit hides the button when ShowTestButton is
    // off.
    if (gm) gm->Show("btnGM", true);
    return gm;
}

void UIGM::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    Instance = this;
    const TestConfig* test =
        GameEntry::Config() ? GameEntry::Config()->GetConfig<TestConfig>() : nullptr;
    // Without a loaded config the panel runs on TestConfig's default values.
    const TestConfig config = test ? *test : TestConfig{};
    isShowAds = config.AdOpen;
    // The configured counter and log flags count only together with the test button. A panel
    // revealed by the secret entry therefore starts with both off, whatever the config says.
    if (config.ShowTestButton) {
        isShowFPS = config.ShowFPS;
        isShowLog = config.ShowConsole;
    }
    Show("btnGM", config.ShowTestButton);
    if (auto* image = Need<engine::ui::Image>("btnGM"))
        image->SetColor(image->GetColor().WithAlpha(0.0f));
    Show("objGMPanel", false);
    Bind("btnGM", [this] { ShowGMPanel(); });
    Bind("btnClose", [this] { HideGMPanel(); });
    Bind("btnResearch", [this] { OnResearch(); });
    Bind("btnTask", [this] { OnSetTask(); });
    Bind("btnMoney", [this] { OnMoney(); });
    Bind("btnDiamond", [this] { OnDiamond(); });
    Bind("btnRank", [this] { OnRank(); });
    Bind("btnFPS", [this] { OnToggleFPS(); });
    Bind("btnLog", [this] { OnToggleLog(); });
    Bind("btnAds", [this] { OnToggleAds(); });
    Bind("btnHideUI", [this] { OnToggleUI(); });
    Bind("btnBigCamera", [this] { OnBigCamera(); });
    Bind("btnResetCamera", [this] { OnResetCamera(); });
    Bind("btnClear", [this] { OnClear(); });
    if (auto* slider = Need<engine::ui::Slider>("speed")) {
        slider->SetRange(0.0f, static_cast<float>(actions::SetDeveloperField::kMaxSpeed));
        // The starting value is set silently and before the listener is added, so opening the
        // panel does not run OnSpeed and leaves the game speed alone.
        slider->SetValue(1.0f, /*notify=*/false);
        slider->onValueChanged.AddListener([this](float v) { OnSpeed(v); });
    }
    SetLogSink(isShowLog);
    RefreshToggles();
    RefreshSpeed();
    PlaceFPS();
}

void UIGM::OnClose() {
    // The log holds a raw pointer to the sink, so it is taken out before this panel and its
    // LogLines are gone.
    SetLogSink(false);
    // The check keeps a closing panel from clearing the pointer to another one that has since
    // taken its place.
    if (Instance == this) Instance = nullptr;
    UIPanel::OnClose();
}

bool UIGM::PanelShown() const {
    const engine::SceneObject* panel = Need("objGMPanel");
    return panel && panel->ActiveSelf();
}

void UIGM::ShowGMPanel() {
    IsUsed = true;
    Write("txtTips", "");
    // Money and Diamond start empty on each showing; text typed for the task and the rank is kept.
    Type("Money", "");
    Type("Diamond", "");
    RefreshSpeed();
    RefreshTaskID();
    Show("objGMPanel", true);
    RefreshToggles();
    UIManager* ui = GameEntry::UI();
    // Touch is taken only if it was on, and giveTouchBack remembers that. A second call while the
    // panel is shown finds touch already off and leaves the flag set, so hiding still gives it
    // back. If touch was off beforehand, it stays off afterwards.
    if (ui && ui->cameraTouch) {
        ui->cameraTouch = false;
        giveTouchBack = true;
    }
}

void UIGM::HideGMPanel() {
    Show("objGMPanel", false);
    if (giveTouchBack) {
        if (UIManager* ui = GameEntry::UI()) ui->cameraTouch = true;
        giveTouchBack = false;
    }
}

void UIGM::Type(std::string_view field, std::string text) {
    Write(field, std::move(text));
}

// A missing widget reads as an empty string, which then goes through the same check as an empty
// field.
std::string UIGM::Typed(std::string_view field) const {
    const engine::ui::Text* text = TextOf(Need(field));
    return text ? text->GetText() : std::string();
}

std::string UIGM::Tips() const {
    return Typed("txtTips");
}

void UIGM::ShowTips(std::string text) {
    Write("txtTips", std::move(text));
}

namespace {

// One field's handler: the text checked, then set; the tip either way.
bool RunField(DeveloperField field, const std::string& typed, std::string& tip,
              actions::Result* result = nullptr) {
    // The action checks and applies the text in one Execute. Typing 500 for money gives the
    // success text followed by "500"; a refusal gives the failure text, the typed text and the
    // check's error in brackets.
    const FieldText texts = TextsOf(field);
    actions::Result r = actions::SetDeveloperField(field, typed).Execute();
    if (r.done)
        tip = std::string(texts.done) + typed;
    else
        tip = std::string(texts.failed) + typed + " (" + r.check.error + ")";
    if (result) *result = r;
    return r.done;
}

}  // namespace

bool UIGM::OnSetTask() {
    std::string tip;
    const bool done = RunField(DeveloperField::Task, Typed("TaskID"), tip);
    ShowTips(std::move(tip));
    // Run after a refusal too, so the line shows the task that is current now, not the one typed.
    RefreshTaskID();
    return done;
}

bool UIGM::OnMoney() {
    std::string tip;
    const bool done = RunField(DeveloperField::Money, Typed("Money"), tip);
    ShowTips(std::move(tip));
    return done;
}

bool UIGM::OnDiamond() {
    std::string tip;
    const bool done = RunField(DeveloperField::Diamond, Typed("Diamond"), tip);
    ShowTips(std::move(tip));
    return done;
}

bool UIGM::OnRank() {
    std::string tip;
    actions::Result r;
    const bool done = RunField(DeveloperField::Rank, Typed("Rank"), tip, &r);
    // A typed rank past the tables shows the rank it was clamped to.
    if (done && Typed("Rank") != std::to_string(r.after)) tip += " -> " + std::to_string(r.after);
    ShowTips(std::move(tip));
    return done;
}

bool UIGM::OnSpeed(float value) {
    // OnSpeed may be called directly as well as by the slider, so the slider is brought to the
    // value here. It must be silent: a notification would call OnSpeed again from within itself.
    if (auto* slider = Need<engine::ui::Slider>("speed")) slider->SetValue(value, /*notify=*/false);
    // The value is turned into text because the speed goes through the same action as the typed
    // fields.
    const bool done = actions::SetDeveloperField(DeveloperField::Speed, widgets::ShortFloat(value))
                          .Execute()
                          .done;
    RefreshSpeed();
    return done;
}

bool UIGM::OnResearch() {
    const actions::Result r = actions::LevelUpAllResearch().Execute();
    // The number shown is the size of the whole research table, not how many entries this press
    // raised.
    ShowTips("研究设置成功:" + std::to_string(GameEntry::Data()->GetAllResearchItemData().size()));
    return r.done;
}

void UIGM::OnToggleFPS() {
    isShowFPS = !isShowFPS;
    // Starts a fresh interval, so the next reading covers only frames after the switch. Until it
    // is due, the counter shows the previous reading.
    timePassed = 0.0f;
    FrameCount = 0;
    RefreshToggles();
}

void UIGM::OnToggleLog() {
    isShowLog = !isShowLog;
    SetLogSink(isShowLog);
    RefreshToggles();
}

void UIGM::OnToggleAds() {
    isShowAds = !isShowAds;
    // Kept for this panel only: the advert facade does not read it.
    if (ConfigManager* config = GameEntry::Config())
        if (TestConfig* test = config->EditTestConfig()) test->AdOpen = isShowAds;
    RefreshToggles();
}

void UIGM::OnToggleUI() {
    isShowUI = !isShowUI;
    if (UIManager* ui = GameEntry::UI()) {
        engine::SceneObject* root = ui->GetUIRoot();
        auto* fade = root->GetComponent<engine::ui::CanvasGroup>();
        if (!fade) fade = root->AddComponent<engine::ui::CanvasGroup>();
        // The UI is made transparent through a group on its root and nothing is deactivated, so
        // the panels keep their own active states for when it is shown again. The group is added
        // on first use.
        fade->SetAlpha(isShowUI ? 1.0f : 0.0f);
    }
    RefreshToggles();
}

void UIGM::OnBigCamera() {
    if (CameraManager* camera = GameEntry::Camera()) camera->BigSize();
    ShowTips("相机设置成功:BigSize");
}

void UIGM::OnResetCamera() {
    if (CameraManager* camera = GameEntry::Camera()) camera->ResetSize();
    ShowTips("相机设置成功:ResetSize");
}

void UIGM::OnClear() {
    GameDataManager* save = GameEntry::GameData();
    if (!save) return;
    save->DeleteAll();
    // The deletion is flushed before the quit is requested, so that it does not depend on what is
    // still written during shutdown. Without a save manager the method returns early and the game
    // does not quit.
    if (engine::prefs::Store* store = save->RawStore()) store->Flush();
    ShowTips("清除数据成功");
    if (Util* util = GameEntry::Util()) util->RequestQuit();
}

std::string UIGM::Mark(bool on) {
    return on ? "(<color=green>ON</color>)" : "(<color=red>OFF</color>)";
}

// Derives every toggle label and the visibility of the two tools from the flags, so call it after
// changing any of them. The label for hiding the UI names what the next press will do, not the
// present state.
void UIGM::RefreshToggles() {
    Write("txtFPS", "FPS" + Mark(isShowFPS));
    Write("txtLog", "Log" + Mark(isShowLog));
    Write("txtAds", std::string("广告") + Mark(isShowAds));
    Write("txtHideUI", isShowUI ? "隐藏UI" : "显示UI");
    Show("objLogTool", isShowLog);
    Show("FPSCounter", isShowFPS);
}

void UIGM::RefreshSpeed() {
    const auto* slider = Need<engine::ui::Slider>("speed");
    // Reads the slider and not the clock, so the slider has to be set before this is called;
    // without one the text shows 1.
    const float value = slider ? slider->Value() : 1.0f;
    Write("txtSpeed", "游戏速度:<color=green>" + widgets::ShortFloat(value) + "</color>");
}

void UIGM::RefreshTaskID() {
    TaskManager* tasks = GameEntry::Task();
    const TaskData* task = tasks ? tasks->GetFirstTaskData() : nullptr;
    // With no current task the line keeps its previous text.
    if (task) Write("txtTaskID", "当前任务ID:<color=green>" + task->ID + "</color>");
}

// Takes the unrounded reading while FPSText rounds it, so 29.6 is drawn as "FPS: 30" but still in
// red.
engine::ui::Color UIGM::ColorOf(float fps) {
    if (fps < 30.0f) return {1.0f, 0.0f, 0.0f, 1.0f};
    if (fps < 45.0f) return {1.0f, 0.922f, 0.016f, 1.0f};
    return {0.0f, 1.0f, 0.0f, 1.0f};
}

std::string UIGM::FPSText() const {
    return "FPS: " + std::to_string(static_cast<long long>(std::lround(FPS)));
}

void UIGM::Update(float dt) {
    ++FrameCount;
    timePassed += dt;
    if (timePassed > 1.0f) {
        const double scale = GetScene().GetClock().TimeScale();
        // timePassed is game time, so multiplying by the time scale gives frames per real second.
        // At speed 2 with 60 real frames a second, 31 frames add up to about 1.033 game seconds,
        // and 2 * 31 / 1.033 gives 60. Frames are counted while the counter is hidden as well.
        FPS = static_cast<float>(scale * FrameCount / timePassed);
        FPSColor = ColorOf(FPS);
        FrameCount = 0;
        timePassed = 0.0f;
    }
    if (isShowLog) ShowLogLines();
    if (!isShowFPS) return;
    // Repeated each frame so that the counter keeps its pixel size and place when the canvas scale
    // changes.
    PlaceFPS();
    if (auto* text = TextOf(Need("FPSCounter"))) {
        text->SetText(FPSText());
        text->SetColor(FPSColor);
    }
}

void UIGM::PlaceFPS() {
    engine::SceneObject* counter = Need("FPSCounter");
    UIManager* ui = GameEntry::UI();
    if (!counter || !ui) return;
    const engine::ui::Canvas& canvas = ui->GetCanvas();
    // Dividing by the scale turns screen pixels into canvas units; a scale of zero or less counts
    // as 1 to avoid dividing by zero. At scale 2 the corner lies at (-25, 50), the box is 100 wide
    // and the font size 17.5 rounds to 18.
    const float s = canvas.ScaleFactor() > 0 ? canvas.ScaleFactor() : 1.0f;
    // Canvas units, origin at the bottom middle: the box's top-left corner where the screen
    // pixels put it.
    engine::ui::Widget& w = engine::ui::Widget::Ensure(*counter);
    w.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    w.SetPivot({0.0f, 1.0f});
    w.SetAnchoredPosition({-50.0f / s, 100.0f / s});
    w.SetSizeDelta({kFPSBoxPixels / s, kFPSBoxPixels / s});
    if (auto* text = TextOf(counter))
        text->SetFontSize(static_cast<int>(std::lround(kFPSFontPixels / s)));
}

void UIGM::LogLines::OnLine(std::uint64_t, engine::log::Level, std::string_view text) {
    // Colour tags are stripped before the cut, so they neither use up the line's width nor get cut
    // in half. The oldest lines then drop out at the front.
    lines.push_back(OneLogLine(engine::log::StripColorTags(text)));
    while (lines.size() > kLogLinesShown) lines.pop_front();
}

void UIGM::SetLogSink(bool on) {
    // Asking for the state it is already in changes nothing, so collected lines survive a repeated
    // call. Switching off discards them, and switching on again starts with an empty list.
    if (on && !log_) {
        log_ = std::make_unique<LogLines>();
        engine::log::AddSink(log_.get());
    } else if (!on && log_) {
        // Removed from the log before it is destroyed; the other order would leave the log with a
        // dangling pointer.
        engine::log::RemoveSink(log_.get());
        log_.reset();
    }
    ShowLogLines();
}

void UIGM::ShowLogLines() {
    // With the sink gone the text widget is left as it was; RefreshToggles is what hides the tool.
    if (!log_) return;
    std::string all;
    for (const std::string& line : log_->lines) {
        if (!all.empty()) all += '\n';
        all += line;
    }
    Write("txtLogLines", std::move(all));
}

}  // namespace game
