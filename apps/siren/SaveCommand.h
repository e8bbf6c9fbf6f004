#pragma once
// `siren save export FILE` and `siren save import FILE`: the save as one JSON document
// (game/boot/SaveFile.h), on the save of `--save` (default: the default save).
namespace siren {

struct Options;

// Exit status 0 on success; 1 with a message on standard error when the save or the file cannot
// be used (an import then leaves the save exactly as it was); 2 for bad arguments.
int RunSave(const Options& options);

}  // namespace siren
