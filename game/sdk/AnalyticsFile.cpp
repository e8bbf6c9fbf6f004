/*
 * Turns an analytics event into one line of JSON and appends it to a file. Append stamps the
 * device time, has Line build the text, and remembers whether the last write failed so that a run
 * of failures is logged once.
 */
#include "game/sdk/AnalyticsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"

namespace game {

AnalyticsFile::AnalyticsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string AnalyticsFile::Line(double localSeconds, std::string_view name,
                                const SDKParams& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // A repeated key overwrites the earlier value but keeps its place in the object.
        std::visit([&, &key = key](const auto& v) { params[key] = v; }, value.value());
    }
    nlohmann::ordered_json line;
    line["time"] = engine::LocalClock::FormatIso(localSeconds);
    line["name"] = std::string(name);
    line["parameters"] = std::move(params);
    // Texts that are not UTF-8 are repaired rather than refused: an event must not throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsFile::Append(std::string_view name, const SDKParams& parameters) {
    if (path_.empty()) return false;
    std::string text = Line(engine::DeviceClock().Now(), name, parameters);
    text += '\n';
    // Binary mode keeps the line break a single byte on every platform.
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing before the stream is tested brings out errors that buffering would otherwise hide
    // until the file closes.
    if (out) out.flush();
    bool ok = static_cast<bool>(out);
    if (!ok && !failing_) {
        std::string line = "埋点文件写入失败:";
        line += path_.string();
        engine::log::Error(line);
    }
    failing_ = !ok;
    return ok;
}

}  // namespace game
