/*
 * Turns relative asset names into files under one root folder and reads them whole, at once or
 * from a queue. Resolve is the gate: ReadText and Exists both go through it, and queued loads
 * reach it through ReadText. LoadAsync only stores the name and callback; the disk work happens on
 * the thread that calls Update. The root is resolved when it is set, so a folder created later is
 * not seen until SetRoot runs again.
 */
#include "engine/assets/AssetStore.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine::assets {
namespace fs = std::filesystem;

namespace {

#ifndef SIREN_DEFAULT_ASSETS
#define SIREN_DEFAULT_ASSETS "assets"
#endif

// Records why a request failed; returns false for the caller to pass on.
bool Fail(std::string* error, std::string text) {
    // Callers that don't want the reason pass null, as Exists does through Resolve's default
    // argument.
    if (error) *error = std::move(text);
    return false;
}

// Whether `path` is `root` or lies below it; both are canonical.
bool IsInside(const fs::path& root, const fs::path& path) {
    // Compares whole path components, not characters: with root /a/b, the path /a/bc is refused
    // because "bc" differs from "b", and /a is refused because it ends first.
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path c = fs::canonical(path, ec);
    // An empty path stands for a folder that could not be resolved; Resolve tests for it before
    // joining anything.
    return ec ? fs::path() : c;
}

}  // namespace

std::string AssetPath(std::string_view folder, std::string_view name, std::string_view extension) {
    std::string out(folder);
    // Adds the separator only where needed: "Panels" and "Panels/" give the same result, and an
    // empty folder adds no leading '/', which Resolve would refuse as absolute.
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    out += extension;
    return out;
}

fs::path AssetStore::DefaultRoot() {
    return fs::path(SIREN_DEFAULT_ASSETS);
}

AssetStore::AssetStore(fs::path root) {
    SetRoot(std::move(root));
}

void AssetStore::SetRoot(fs::path root) {
    root_ = std::move(root);
    // Queued requests hold only names, so those still pending are read from the new root.
    resolvedRoot_ = Canonical(root_);
}

bool AssetStore::Resolve(std::string_view name, fs::path& out, std::string* error) const {
    if (name.empty()) return Fail(error, "empty asset name");
    if (name.find('\0') != std::string_view::npos)
        return Fail(error, "asset name contains a NUL byte");
    if (name.find('\\') != std::string_view::npos)
        return Fail(error, "asset name contains a backslash: " + std::string(name));
    if (name.front() == '/')
        return Fail(error, "asset name is an absolute path: " + std::string(name));
    // Refuse ".." outright, even where it would stay inside: names are plain relative paths.
    std::size_t start = 0;
    // Walks the segments between slashes. "a/.." yields "a", then "..", and is refused; "a..b" is
    // one ordinary segment and passes. The <= lets a trailing slash end in one empty segment,
    // where substr at size() is still valid.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..")
            return Fail(error, "asset name leaves the assets folder: " + std::string(name));
        start = end + 1;
    }
    if (resolvedRoot_.empty()) return Fail(error, "assets folder not found: " + root_.string());

    fs::path joined = resolvedRoot_ / fs::path(std::string(name));
    std::error_code ec;
    // Follows every link that exists, so a link pointing out of the folder is caught here.
    fs::path resolved = fs::weakly_canonical(joined, ec);
    if (ec) return Fail(error, "cannot resolve asset " + std::string(name) + ": " + ec.message());
    if (!IsInside(resolvedRoot_, resolved))
        return Fail(error, "asset name leaves the assets folder: " + std::string(name));
    // Written only on success, so a refused name leaves the caller's path as it was.
    out = std::move(resolved);
    return true;
}

bool AssetStore::ReadText(std::string_view name, std::string& out, std::string* error) const {
    out.clear();
    fs::path path;
    if (!Resolve(name, path, error)) return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return Fail(error, "asset not found: " + std::string(name));
    // Binary mode keeps newlines untranslated, so the bytes read match the file size used below.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open asset: " + std::string(name));
    // One read of the known size: the station map is megabytes, byte-wise iterators crawl.
    const auto size = fs::file_size(path, ec);
    if (!ec) {
        out.resize(static_cast<std::size_t>(size));
        in.read(out.data(), static_cast<std::streamsize>(size));
        // Trims to what actually arrived: if the size said 100 and 60 bytes came, the text is 60
        // long. A short read sets eof and fail but not bad, so it still counts as success.
        out.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (ec || in.bad()) {
        out.clear();
        return Fail(error, "cannot read asset: " + std::string(name));
    }
    return true;
}

bool AssetStore::Exists(std::string_view name) const {
    fs::path path;
    std::error_code ec;
    return Resolve(name, path) && fs::is_regular_file(path, ec);
}

std::uint64_t AssetStore::LoadAsync(std::string_view name, LoadCallback callback) {
    std::uint64_t id = nextId_++;
    queue_.push_back(Request{id, std::string(name), std::move(callback)});
    return id;
}

bool AssetStore::Cancel(std::uint64_t id) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->id == id) {
            queue_.erase(it);
            return true;
        }
    }
    return false;
}

void AssetStore::Update() {
    // Only the requests queued before this call; a callback may queue more, or cancel some.
    std::uint64_t last = nextId_ - 1;
    while (!queue_.empty() && queue_.front().id <= last) {
        // Taken off the queue before its callback runs, so the callback can call LoadAsync or
        // Cancel without disturbing this entry; cancelling its own id returns false.
        Request request = std::move(queue_.front());
        queue_.pop_front();
        std::string text;
        std::string error;
        bool ok = ReadText(request.name, text, &error);
        if (request.callback) request.callback(ok, ok ? text : error);
    }
}

}  // namespace engine::assets
