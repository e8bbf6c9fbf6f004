// The page menu's save entries: export the whole save as a JSON file, and import one.
//
// The menu sits in a corner of the page, outside the game's panels. Export downloads the
// document `Module.sirenSaveFile.exportText()` answers; import reads a chosen file, hands it to
// `Module.sirenSaveFile.importText(text)`, which checks all of it before it writes anything, and
// on success reloads the page so that the game restarts on the imported save. A refusal is shown
// in the menu with its reason; the save is then as it was.
//
// If the page already has a menu (an element with id "page-menu"), the entries go into it;
// otherwise this file makes a small one.
(function () {
  "use strict";

  function ready() {
    return window.Module && Module.sirenSaveFile && Module.sirenStatus && Module.sirenStatus.booted;
  }

  function stamp() {
    var d = new Date();
    var p = function (n) { return String(n).padStart(2, "0"); };
    return d.getFullYear() + p(d.getMonth() + 1) + p(d.getDate()) + "-" + p(d.getHours()) + p(d.getMinutes());
  }

  function makeMenu() {
    var menu = document.getElementById("page-menu");
    if (menu) return menu;
    var toggle = document.createElement("button");
    toggle.id = "page-menu-toggle";
    toggle.type = "button";
    toggle.setAttribute("aria-label", "Menu");
    toggle.setAttribute("aria-expanded", "false");
    toggle.textContent = "\u22EE";
    // Just above the HUD's bottom bar (about a fifth of the canvas's width high), clear of its
    // buttons.
    var above = "calc(env(safe-area-inset-bottom, 0px) + min(100vw, 100vh * 9 / 16) * 0.2";
    toggle.style.cssText = "position:fixed;left:calc(env(safe-area-inset-left, 0px) + 6px);" +
      "bottom:" + above + ");z-index:20;width:32px;height:32px;" +
      "border:0;border-radius:16px;background:rgba(29,43,58,.75);color:#f4f1ea;font-size:20px;" +
      "line-height:32px;padding:0;cursor:pointer";
    menu = document.createElement("div");
    menu.id = "page-menu";
    menu.setAttribute("role", "menu");
    menu.hidden = true;
    menu.style.cssText = "position:fixed;left:calc(env(safe-area-inset-left, 0px) + 6px);" +
      "bottom:" + above + " + 38px);z-index:20;min-width:180px;" +
      "max-width:min(80vw,320px);padding:6px;border-radius:8px;background:rgba(29,43,58,.95);" +
      "color:#f4f1ea;font:14px/1.4 'DejaVu Sans',sans-serif;box-shadow:0 2px 10px rgba(0,0,0,.4)";
    toggle.addEventListener("click", function () {
      menu.hidden = !menu.hidden;
      toggle.setAttribute("aria-expanded", String(!menu.hidden));
    });
    document.body.appendChild(toggle);
    document.body.appendChild(menu);
    return menu;
  }

  function entry(menu, id, text, onClick) {
    var b = document.createElement("button");
    b.id = id;
    b.type = "button";
    b.setAttribute("role", "menuitem");
    b.textContent = text;
    b.style.cssText = "display:block;width:100%;margin:2px 0;padding:8px 10px;border:0;" +
      "border-radius:6px;background:#34495e;color:inherit;font:inherit;text-align:left;cursor:pointer";
    b.addEventListener("click", onClick);
    menu.appendChild(b);
    return b;
  }

  function install() {
    var menu = makeMenu();
    var status = document.createElement("div");
    status.id = "save-file-status";
    status.setAttribute("role", "status");
    status.style.cssText = "margin:4px 2px 0;font-size:12px;white-space:pre-wrap;overflow-wrap:anywhere";
    var input = document.createElement("input");
    input.id = "save-file-input";
    input.type = "file";
    input.accept = "application/json,.json";
    input.hidden = true;

    function say(text, bad) {
      status.textContent = text;
      status.style.color = bad ? "#ff9a8a" : "#bfe3c0";
    }

    entry(menu, "save-export", "Export save", function () {
      if (!ready()) { say("The game is still starting.", true); return; }
      var text = Module.sirenSaveFile.exportText();
      var url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
      var a = document.createElement("a");
      a.href = url;
      a.download = "siren-save-" + stamp() + ".json";
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 0);
      say("Save exported.", false);
    });
    entry(menu, "save-import", "Import save\u2026", function () {
      if (!ready()) { say("The game is still starting.", true); return; }
      input.value = "";
      input.click();
    });
    input.addEventListener("change", function () {
      var file = input.files && input.files[0];
      if (!file) return;
      file.text().then(function (text) {
        var answer = Module.sirenSaveFile.importText(text);
        if (!answer.ok) {
          say("Not imported: " + answer.error, true);
          return;
        }
        say("Imported " + answer.keys + " keys. Restarting\u2026", false);
        window.location.reload();
      }, function () {
        say("Not imported: the file could not be read.", true);
      });
    });
    menu.appendChild(input);
    menu.appendChild(status);
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", install);
  else install();
})();
