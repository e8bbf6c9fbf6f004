#pragma once
// The streaming-assets folder: the read-only data shipped with the game (JsonData/, Configs/,
// Scenes/, Panels/, Trees/, Models/ …).
//
// Asset names are relative paths with '/' separators, e.g. "JsonData/Equipment.json"; the caller
// builds them (see AssetPath). A name never reaches outside the root: absolute paths, ".."
// segments, backslashes, NUL bytes and symbolic links that lead out of the root are refused.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::assets {

// "Panels" + "UIMain" -> "Panels/UIMain.json": the rule for assets loaded by name.
std::string AssetPath(std::string_view folder, std::string_view name,
                      std::string_view extension = ".json");

class AssetStore {
  public:
    // Completion of LoadAsync: ok and the whole text, or false and the reason as text.
    using LoadCallback = std::function<void(bool ok, const std::string& text)>;

    // The folder the build points at (SIREN_DEFAULT_ASSETS); hosts override it with --assets.
    static std::filesystem::path DefaultRoot();

    explicit AssetStore(std::filesystem::path root = DefaultRoot());

    // The root as given and as resolved (absolute, links followed; empty if it does not exist).
    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root);

    // The file a name refers to, checked to lie inside the root. False with the reason in
    // *error for a refused name. The file itself need not exist.
    bool Resolve(std::string_view name, std::filesystem::path& out,
                 std::string* error = nullptr) const;

    // Reads the whole file. False (out cleared) with the reason in *error when the name is
    // refused, the file is missing or is not a regular file, or reading fails.
    bool ReadText(std::string_view name, std::string& out, std::string* error = nullptr) const;
    bool Exists(std::string_view name) const;

    // Queues a read. The callback runs from a later Update(), never inside LoadAsync, so a
    // caller can finish its own set-up first. Returns a request id for Cancel.
    std::uint64_t LoadAsync(std::string_view name, LoadCallback callback);
    // A cancelled request never calls back. False when the id is not pending.
    bool Cancel(std::uint64_t id);
    // Completes the requests queued before this call, in order. The host pumps it once per
    // frame; a request queued by a callback completes on the next Update.
    void Update();
    std::size_t Pending() const { return queue_.size(); }

  private:
    struct Request {
        std::uint64_t id;
        std::string name;
        LoadCallback callback;
    };

    std::filesystem::path root_;
    std::filesystem::path resolvedRoot_;
    std::deque<Request> queue_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine::assets
