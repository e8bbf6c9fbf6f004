#include "apps/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

// clang-format off
EM_JS(char*, siren_page_query, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});

EM_JS(char*, siren_page_language, (), {
    var lang = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    return allocateUTF8(String(lang));
});

// Adds a fresh set of listeners with its own hidden flag on each call, so it belongs once per
// page. The flag starts as visible, so the first change passed on is a pause.
EM_JS(void, siren_page_lifecycle, (), {
    // Only report changes: a hidden page can also fire pagehide, a restored one pageshow.
    var hidden = false;
    function report(nowHidden) {
        if (nowHidden === hidden) return;
        hidden = nowHidden;
        Module._siren_web_lifecycle(nowHidden ? 1 : 0);
    }
    document.addEventListener("visibilitychange", function() {
        report(document.visibilityState === "hidden");
    });
    window.addEventListener("pagehide", function() { report(true); });
    window.addEventListener("pageshow", function(e) {
        // A first load fires pageshow too, with persisted false. A page restored into a hidden tab
        // stays paused until visibilitychange.
        if (e.persisted && document.visibilityState !== "hidden") report(false);
    });
});

// Through Emscripten's Browser.setCanvasSize, so that its GLFW hears of the new size (the window
// and framebuffer sizes it reports, the size callbacks) exactly as after a window resize. The
// ratio of backing pixels to CSS pixels is the page's choice (its menu; min(devicePixelRatio, 2)
// by default), not the device's.
EM_JS(int, siren_page_sync_canvas, (int* width, int* height), {
    var canvas = Module.canvas;
    var rect = canvas.getBoundingClientRect();
    var ratio = typeof Module.sirenPixelRatio === "function" ? Number(Module.sirenPixelRatio()) : 0;
    if (!(ratio > 0)) ratio = Math.min(window.devicePixelRatio || 1, 2);
    var w = Math.max(1, Math.round(rect.width * ratio));
    var h = Math.max(1, Math.round(rect.height * ratio));
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
    if (canvas.width === w && canvas.height === h) return 0;
    Browser.setCanvasSize(w, h);
    return 1;
});

// The page's mouse, touch and wheel events, forwarded as they come: positions in the canvas's
// backing pixels (canvas.width over its CSS width, whatever devicePixelRatio says), origin top
// left. Kinds are those of client::app::InputEvent. Touches are taken whole (preventDefault), so
// the browser makes no mouse events of its own from them.
EM_JS(void, siren_page_input, (), {
    var canvas = Module.canvas;
    var mouseDown = false;
    function send(kind, id, clientX, clientY) {
        var r = canvas.getBoundingClientRect();
        var sx = r.width > 0 ? canvas.width / r.width : 1;
        var sy = r.height > 0 ? canvas.height / r.height : 1;
        Module._siren_web_pointer(kind, id, (clientX - r.left) * sx, (clientY - r.top) * sy);
    }
    canvas.addEventListener("mousedown", function(e) {
        if (e.button !== 0) return;
        mouseDown = true;
        send(0, 0, e.clientX, e.clientY);
    });
    // Moves and the release anywhere on the page, so a drag that leaves the canvas still ends.
    window.addEventListener("mousemove", function(e) {
        if (mouseDown || e.target === canvas) send(1, 0, e.clientX, e.clientY);
    });
    window.addEventListener("mouseup", function(e) {
        if (e.button !== 0 || !mouseDown) return;
        mouseDown = false;
        send(2, 0, e.clientX, e.clientY);
    });
    function touches(kind) {
        return function(e) {
            e.preventDefault();
            for (var i = 0; i < e.changedTouches.length; ++i) {
                var t = e.changedTouches[i];
                send(kind, t.identifier, t.clientX, t.clientY);
            }
        };
    }
    var active = {passive: false};
    canvas.addEventListener("touchstart", touches(4), active);
    canvas.addEventListener("touchmove", touches(5), active);
    canvas.addEventListener("touchend", touches(6), active);
    canvas.addEventListener("touchcancel", touches(7), active);
    canvas.addEventListener("wheel", function(e) {
        e.preventDefault();
        var r = canvas.getBoundingClientRect();
        var sx = r.width > 0 ? canvas.width / r.width : 1;
        var sy = r.height > 0 ? canvas.height / r.height : 1;
        Module._siren_web_wheel((e.clientX - r.left) * sx, (e.clientY - r.top) * sy, e.deltaY, e.deltaMode);
    }, active);
});

// The safe-area insets (the page's #safe-area probe) where they cover the canvas, in the
// canvas's backing pixels.
EM_JS(void, siren_page_safe_insets, (float* out), {
    var probe = document.getElementById("safe-area");
    var canvas = Module.canvas;
    var rect = canvas.getBoundingClientRect();
    var values = [0, 0, 0, 0];
    if (probe && rect.width > 0 && rect.height > 0) {
        var css = getComputedStyle(probe);
        var ratio = canvas.width / rect.width;
        var vw = window.innerWidth, vh = window.innerHeight;
        values = [Math.max(0, parseFloat(css.paddingLeft) - rect.left),
                  Math.max(0, parseFloat(css.paddingTop) - rect.top),
                  Math.max(0, parseFloat(css.paddingRight) - (vw - rect.right)),
                  Math.max(0, parseFloat(css.paddingBottom) - (vh - rect.bottom))]
                     .map(function(v) { return (v || 0) * ratio; });
    }
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = values[i];
});

// Marking the same name again overwrites its earlier time.
EM_JS(void, siren_page_mark, (const char* mark), {
    var name = UTF8ToString(mark);
    Module.sirenStatus = Module.sirenStatus || {};
    Module.sirenStatus[name] = performance.now();
    if (typeof Module.sirenOnMark === "function") Module.sirenOnMark(name);
});

// The mean is totalMs / count: frames of 10 and 30 ms give count 2, totalMs 40, maxMs 30.
EM_JS(void, siren_page_frame, (double ms), {
    var f = Module.sirenFrames || (Module.sirenFrames = {count: 0, totalMs: 0, maxMs: 0});
    f.count++;
    f.totalMs += ms;
    if (ms > f.maxMs) f.maxMs = ms;
});

EM_JS(void, siren_page_error, (const char* text), {
    if (typeof Module.sirenOnError === "function") Module.sirenOnError(UTF8ToString(text));
});
// clang-format on

namespace {
std::function<void(bool)> gOnPause;
std::function<void(const siren::web::PageInput&)> gOnInput;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void siren_web_lifecycle(int paused) {
    // Calling an empty std::function would throw, so an event without a callback is dropped.
    if (gOnPause) gOnPause(paused != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void siren_web_pointer(int kind, int id, double x, double y) {
    if (gOnInput) gOnInput({siren::web::PageInput::Kind::Pointer, kind, id, x, y, 0.0, 0});
}

extern "C" EMSCRIPTEN_KEEPALIVE void siren_web_wheel(double x, double y, double deltaY,
                                                     int deltaMode) {
    if (gOnInput) gOnInput({siren::web::PageInput::Kind::Wheel, 0, 0, x, y, deltaY, deltaMode});
}

namespace siren::web {

namespace {
// Takes ownership of a buffer allocated by the page script; null becomes an empty string, and free
// accepts null.
std::string Take(char* s) {
    std::string out = s ? s : "";
    std::free(s);
    return out;
}
}  // namespace

std::string QueryParam(const char* name) {
    return Take(siren_page_query(name));
}

// The match is case-sensitive: "0" gives false even when def is true, but "TRUE" falls through to
// def.
bool QueryFlag(const char* name, bool def) {
    std::string v = QueryParam(name);
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return def;
}

std::string BrowserLanguage() {
    std::string lang = Take(siren_page_language());
    // rfind with position 0 is a prefix test: "zh-CN" and "zh-TW" give "zh", "fr" gives "en".
    return lang.rfind("zh", 0) == 0 ? "zh" : "en";
}

// The script stores both sizes as 32-bit ints even when nothing changed. A 390x844 box at ratio 3
// gives 1170x2532, and an empty box gives 1x1.
bool SyncCanvasSize(int& width, int& height) {
    return siren_page_sync_canvas(&width, &height) != 0;
}

engine::ui::ScreenInsets SafeInsets() {
    float v[4] = {0, 0, 0, 0};
    siren_page_safe_insets(v);
    return {v[0], v[1], v[2], v[3]};
}

void OnLifecycle(std::function<void(bool)> onPause) {
    // Stored before the listeners exist, so the first event already finds its callback.
    gOnPause = std::move(onPause);
    siren_page_lifecycle();
}

void OnInput(std::function<void(const PageInput&)> onInput) {
    gOnInput = std::move(onInput);
    siren_page_input();
}

void Mark(const char* mark) {
    siren_page_mark(mark);
}

void CountFrame(double ms) {
    siren_page_frame(ms);
}

void ShowError(const std::string& text) {
    siren_page_error(text.c_str());
}

}  // namespace siren::web
