#pragma once
// Command-line options shared by `siren play`, `siren console` and `siren sim`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace siren {

struct Options {
    std::string command;              // play | console | sim | bench
    std::optional<std::string> save;  // --save FILE
    bool memory = false;              // --memory: nothing is written to disk
    std::optional<std::string> assets;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> now;  // --now YYYY-MM-DDTHH:MM:SS
    std::string lang;                // --lang en|zh; empty: the machine's language
    bool skipTutorial = false;
    // `siren play`: the window's size, a scripted run of console commands, a screenshot.
    int width = 540, height = 960;          // --size WxH
    std::optional<std::string> script;      // --script FILE: console commands, one JSON per line
    std::optional<std::string> screenshot;  // --screenshot FILE: write the frame as PNG and exit
    int frames = 60;                        // --frames N: frames drawn before the screenshot
    std::string logLevel = "error";  // --log-level info|warning|error: what the terminal shows
    // `siren sim`: game minutes to run, and whether to build the whole station first.
    double minutes = 60;            // --minutes M
    bool fullStation = false;       // --station start|full
    std::vector<std::string> rest;  // command-specific arguments
};

// Parses argv; on a bad option returns nullopt and writes why to `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

}  // namespace siren
