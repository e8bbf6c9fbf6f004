#pragma once
// What the web host asks of the page around it: the query string, the browser's language, the
// canvas size, the lifecycle events, and the status marks the page and its tests read.
#include <functional>
#include <string>

#include "engine/ui/Canvas.h"

namespace siren::web {

// The value of `name` in the page's query string; empty when absent.
std::string QueryParam(const char* name);
// "1"/"true"/"yes"/"on" are true, "0"/"false"/"no"/"off" false; anything else (or absent) is `def`.
bool QueryFlag(const char* name, bool def);
// "zh" for a Chinese browser (navigator.language), else "en".
std::string BrowserLanguage();

// Sizes the canvas's drawing buffer to its CSS box times the device pixel ratio; true when the
// size changed. `width`/`height` receive the buffer size in pixels.
bool SyncCanvasSize(int& width, int& height);
// The screen's safe-area insets over the canvas (env(safe-area-inset-*)), in its backing pixels.
engine::ui::ScreenInsets SafeInsets();

// The page going to the background (visibilitychange to hidden, pagehide) and coming back
// (visible again, pageshow from the back/forward cache). `onPause(true)` is called once per trip
// to the background, `onPause(false)` once per return.
void OnLifecycle(std::function<void(bool paused)> onPause);

// Records `performance.now()` under `Module.sirenStatus[mark]` and tells the page (loading bar).
void Mark(const char* mark);
// Adds one frame's cost (the game's frame plus drawing, in ms) to `Module.sirenFrames`
// ({count, totalMs, maxMs}), the page's frame-time figure.
void CountFrame(double ms);
// Shows a failure on the page instead of the loading bar.
void ShowError(const std::string& text);

}  // namespace siren::web
