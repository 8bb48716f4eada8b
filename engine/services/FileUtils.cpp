/*
 * Resolves asset names and paths to file contents and picks the folder the program writes to. Each
 * lookup first turns its argument into a full path, then lets assetName tell whether that lies
 * under the current source's root: if so the asset source answers for the remaining name, else the
 * disk functions do. Installing another source therefore redirects later lookups of plain names at
 * once. The writable folder is worked out apart from the assets.
 */
#include "engine/services/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

#ifndef PAVOLUNE_DEFAULT_ASSETS
#define PAVOLUNE_DEFAULT_ASSETS "assets"
#endif

namespace engine {
namespace {

// Absolute (relative folders are taken from the current folder) and ending with a separator.
std::string withSeparator(std::string dir) {
    // An empty folder stays empty, which also keeps front() and back() below defined.
    if (dir.empty()) return dir;
    if (dir.front() != '/') {
        std::error_code ec;
        auto absolute = std::filesystem::absolute(dir, ec);
        // From /home/u, "x/../assets" becomes /home/u/assets and then gains its separator; on an
        // error the path stays relative.
        if (!ec) dir = absolute.lexically_normal().string();
    }
    if (dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Tries HOME, then the user database, then /tmp; an empty HOME counts as unset.
std::string homeFolder() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string defaultWritablePath() {
    // XDG: a relative XDG_DATA_HOME is invalid and ignored.
    std::string xdg = envValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return withSeparator(xdg) + "pavolune/";
    return withSeparator(homeFolder()) + ".local/share/pavolune/";
}

void ensureFolder(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log("FileUtils: cannot create folder %s: %s", dir.c_str(), ec.message().c_str());
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

namespace disk {

bool exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> read(const std::string& path) {
    // On Linux fopen can open a folder for reading, so only regular files get past here. An empty
    // file yields an empty vector, not nullopt.
    if (!exists(path)) return std::nullopt;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
    // fread returns 0 at the end and on an error alike; ferror tells them apart, and partial data
    // is dropped.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

std::optional<std::string> version(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Meant for comparing as a whole: the nanoseconds are not padded, so 42 bytes changed at 100 s
    // and 5 ns end in "@100.5:42".
    return path + "@" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
           std::to_string(st.st_size);
}

}  // namespace disk

FileUtils::FileUtils() {
    std::string assets = envValue("PAVOLUNE_ASSETS");
    // Kept apart from source_ so that setAssetSource(nullptr) can return to it.
    defaultAssets_ = withSeparator(assets.empty() ? std::string(PAVOLUNE_DEFAULT_ASSETS) : assets);
    source_ = std::make_unique<FolderAssetSource>(defaultAssets_);
    writable_ = defaultWritablePath();
}

void FileUtils::setAssetsRoot(const std::string& dir) {
    source_ = std::make_unique<FolderAssetSource>(withSeparator(dir));
}

void FileUtils::setAssetSource(std::unique_ptr<AssetSource> source) {
    source_ = source ? std::move(source) : std::make_unique<FolderAssetSource>(defaultAssets_);
}

std::optional<std::string> FileUtils::assetName(const std::string& path) const {
    const std::string& root = source_->root();
    // With root /g/assets/, the path /g/assets/ui/a.png gives ui/a.png. The root itself gives
    // nothing, and its final separator keeps /g/assets2/a.png out.
    if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) return std::nullopt;
    return path.substr(root.size());
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return name;
    return source_->root() + name;
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const {
    std::string path = fullPathForFilename(nameOrPath);
    if (auto name = assetName(path)) return source_->exists(*name);
    return disk::exists(path);
}

std::optional<std::vector<uint8_t>> FileUtils::getFileData(const std::string& nameOrPath) const {
    std::string path = fullPathForFilename(nameOrPath);
    if (auto name = assetName(path)) return source_->read(*name);
    return disk::read(path);
}

std::optional<std::string> FileUtils::fileVersion(const std::string& nameOrPath) const {
    std::string path = fullPathForFilename(nameOrPath);
    if (auto name = assetName(path)) return source_->version(*name);
    return disk::version(path);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& nameOrPath) const {
    auto data = getFileData(nameOrPath);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

std::string FileUtils::directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileUtils::findBeside(const std::string& dir, const std::string& name) const {
    if (name.empty()) return {};
    // dir is joined as it stands, so it must end with a separator, as directoryOf leaves it.
    if (!dir.empty() && name.front() != '/' && isFileExist(dir + name)) return dir + name;
    return isFileExist(name) ? name : std::string();
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = dir.empty() ? defaultWritablePath() : withSeparator(dir);
    ensureFolder(writable_);
}

std::string FileUtils::getWritablePath() const {
    // Repeated at each call, so a folder removed in the meantime is made again.
    ensureFolder(writable_);
    return writable_;
}

}  // namespace engine
