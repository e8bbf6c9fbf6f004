// Runs before the game module starts (linked with --pre-js): the page side of the save.
//
// One tab per save: before the game starts, the tab asks the browser for the save's lock (Web
// Locks, held until the tab goes away). A second tab finds it taken, sets
// `Module.sirenSaveElsewhere`, and the game there reads the save but never writes it.
//
// `Module.sirenSaveNotice(text)` shows a line about the save at the top of the page (empty text
// hides it); the text is also kept in `Module.sirenStatus.saveNotice` for tests.
(function () {
  "use strict";
  var LOCK = "siren-save";
  var release = null;

  function request(done) {
    if (typeof navigator === "undefined" || !navigator.locks || !navigator.locks.request) {
      done(false);  // no Web Locks (an insecure origin): nothing to coordinate with
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      done(!lock);
      if (!lock) return undefined;
      return new Promise(function (resolve) { release = resolve; });
    }).catch(function () { done(false); });
  }

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    addRunDependency("siren-save-lock");
    var settled = false;
    request(function (elsewhere) {
      if (settled) return;
      settled = true;
      Module.sirenSaveElsewhere = elsewhere;
      removeRunDependency("siren-save-lock");
    });
  });
  // A reload must find the lock free: it goes with the page, not with the page's last moment.
  window.addEventListener("pagehide", function () {
    if (release) release();
    release = null;
  });

  Module.sirenSaveNotice = function (text) {
    Module.sirenStatus = Module.sirenStatus || {};
    Module.sirenStatus.saveNotice = text;
    var el = document.getElementById("save-notice");
    if (!text) {
      if (el) el.remove();
      return;
    }
    if (!el) {
      el = document.createElement("div");
      el.id = "save-notice";
      el.setAttribute("role", "status");
      el.style.cssText = "position:fixed;left:50%;top:calc(env(safe-area-inset-top, 0px) + 8px);" +
        "transform:translateX(-50%);max-width:min(92vw,480px);padding:8px 14px;border-radius:8px;" +
        "background:rgba(120,30,20,.92);color:#fff;font:14px/1.35 'DejaVu Sans',sans-serif;" +
        "text-align:center;z-index:10;pointer-events:none";
      document.body.appendChild(el);
    }
    el.textContent = text;
  };
})();
