#pragma once
// The save as a file on the page: `Module.sirenSaveFile.exportText()` answers the whole save as
// the JSON document of game/boot/SaveFile.h; `Module.sirenSaveFile.importText(text)` checks a
// document and, when all of it is good, replaces the save with it and answers {"ok":true,...}
// (the page then reloads, so the game restarts on it), else {"ok":false,"error":...} with the
// save untouched. web/save-file.js puts both in the page's menu.
namespace game {
class GameHost;
}

namespace siren::web {

void InstallSaveFile(game::GameHost& host);

}  // namespace siren::web
