#pragma once
// Where the assets come from: a folder on disk (desktop, headless, tests) or the app package,
// read through the host (Android). FileUtils resolves plain names against the source's root.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // What the full path of every asset begins with: absolute and ending with a separator.
    virtual const std::string& root() const = 0;
    // `name` is relative to the root (a plain asset name). Safe from any thread.
    virtual bool exists(const std::string& name) const = 0;
    virtual std::optional<std::vector<uint8_t>> read(const std::string& name) const = 0;
    // Tells one version of the file from the next: equal texts, same content. Empty when the file
    // does not exist.
    virtual std::optional<std::string> version(const std::string& name) const = 0;
};

// Plain files on disk, by absolute path (the assets folder and the writable folder alike).
namespace disk {
bool exists(const std::string& path);
std::optional<std::vector<uint8_t>> read(const std::string& path);
// The path with the file's modification time and size.
std::optional<std::string> version(const std::string& path);
}  // namespace disk

// The assets as files in a folder.
class FolderAssetSource : public AssetSource {
public:
    // `dir` is absolute and ends with a separator.
    explicit FolderAssetSource(std::string dir) : root_(std::move(dir)) {}
    const std::string& root() const override { return root_; }
    bool exists(const std::string& name) const override { return disk::exists(root_ + name); }
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override {
        return disk::read(root_ + name);
    }
    std::optional<std::string> version(const std::string& name) const override {
        return disk::version(root_ + name);
    }

private:
    std::string root_;
};

}  // namespace engine
