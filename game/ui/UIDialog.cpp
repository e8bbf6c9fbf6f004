/*
 * Shows one message at a time as a bubble that fades in and then reveals its text letter by
 * letter. OnOpen starts the fade, whose end calls ShowMsg; that runs a number tween from zero to
 * the message's visible length, and each step redraws a longer prefix through ShowPrefix. Update
 * turns presses into either finishing the text or setting CanNext. The tweens ignore the game's
 * time scale.
 */
#include "game/ui/UIDialog.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/WidgetTweens.h"
#include "game/framework/AsLocalization.h"

namespace game {
namespace {

// Visible characters: code points outside rich-text tags.
std::size_t VisibleLength(const std::string& text) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a three-byte Chinese
    // character counts once. The '>' is tested after the count, which keeps it part of the tag.
    std::size_t n = 0;
    bool inTag = false;
    for (unsigned char c : text) {
        if (c == '<') inTag = true;
        if (!inTag && (c & 0xC0) != 0x80) ++n;
        if (c == '>') inTag = false;
    }
    return n;
}

// The text up to `count` visible characters, tags kept whole.
std::string Prefix(const std::string& text, std::size_t count) {
    std::string out;
    std::size_t n = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '<') inTag = true;
        if (!inTag && (c & 0xC0) != 0x80) {
            // Stops only at the next visible character, so tags directly after the last shown one
            // are still copied. For "<b>Hi</b>", count 1 gives "<b>H" and count 2 gives the whole
            // string.
            if (n == count) break;
            ++n;
        }
        out += text[i];
        if (c == '>') inTag = false;
    }
    return out;
}

}  // namespace

void UIDialog::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    // The message to come is the one shown, also while the bubble fades in.
    key_ = mData().Key;
    engine::SceneObject* dialog = FindWidget("Dialog");
    if (!dialog) {
        ShowMsg(mData().Key);
        return;
    }
    engine::ui::WidgetTweens::Kill(*dialog);
    engine::ui::WidgetTweens::Fade(*dialog, 1.0f, 0.2)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([this] { ShowMsg(mData().Key); });
}

void UIDialog::ShowMsg(const std::string& key) {
    // The running tween has to end first, or it would go on writing prefixes measured for the
    // previous message.
    typing_.Kill();
    IsComplete = false;
    CanNext = false;
    key_ = key;
    full_ = UtilExtension::AsLocalization(key);
    ShowPrefix(0.0f);
    const float length = static_cast<float>(VisibleLength(full_));
    typing_ = GetScene()
                  .GetTweens()
                  .Number(
                      0.0f, length, Speed, [this](float v) { ShowPrefix(v); }, Id())
                  .SetEase(engine::Ease::Linear)
                  .SetUpdate(true)
                  .OnComplete([this] {
                      ShowPrefix(static_cast<float>(VisibleLength(full_)));
                      IsComplete = true;
                  });
}

void UIDialog::ShowPrefix(float visible) {
    shown_ = Prefix(full_, static_cast<std::size_t>(visible < 0.0f ? 0.0f : visible));
    if (auto* text = FindWidget<engine::ui::Text>("txtMsg")) text->SetText(shown_);
}

const std::string& UIDialog::ShownText() const {
    return shown_;
}

void UIDialog::Update(float) {
    engine::ui::Canvas* canvas = Kit() ? &Kit()->GetCanvas() : nullptr;
    if (!canvas || !canvas->PointerPressedThisFrame()) return;
    // Tested before the typing is completed below, so the press that finishes the text does not
    // also set CanNext. With the order swapped, one press would do both and the player could skip
    // a message unread.
    if (IsComplete) CanNext = true;
    if (typing_.IsActive()) {
        typing_.Complete();
        typing_ = {};
    }
}

void UIDialog::ClearUIComponents() {
    UIPanel::ClearUIComponents();
    typing_ = {};
}

}  // namespace game
