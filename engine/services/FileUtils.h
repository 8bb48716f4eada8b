#pragma once
// Where files are: the assets (every asset under its plain name, from the asset source) and the
// writable folder.
//
// A plain name resolves against the asset source's root; a path under that root is read from
// the source, any other absolute path from disk. The default source is the assets folder; the
// Android host installs one that reads the app package.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AssetSource.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The assets folder (relative folders are taken from the current folder).
    void setAssetsRoot(const std::string& dir);
    // Another source of the assets (null: back to the default folder).
    void setAssetSource(std::unique_ptr<AssetSource> source);
    const std::string& assetsRoot() const { return source_->root(); }
    // A plain name resolves against the assets root; an absolute path stays as it is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& nameOrPath) const;
    std::optional<std::vector<uint8_t>> getFileData(const std::string& nameOrPath) const;
    std::optional<std::string> getStringFromFile(const std::string& nameOrPath) const;
    // Tells one version of a file from the next (for caches of parsed files); empty when the file
    // does not exist.
    std::optional<std::string> fileVersion(const std::string& nameOrPath) const;
    // The folder part of a path, with its separator ("" for a plain name).
    static std::string directoryOf(const std::string& path);
    // A file another file names (a font's page, a particle texture): in `dir` (that file's
    // folder, may be empty) when there, else under its own name. Empty when neither exists.
    std::string findBeside(const std::string& dir, const std::string& name) const;

    // Ends with a separator; created when missing.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

private:
    FileUtils();
    // The name inside the asset source when `path` lies under its root.
    std::optional<std::string> assetName(const std::string& path) const;

    std::string defaultAssets_;
    std::unique_ptr<AssetSource> source_;
    std::string writable_;
};

}  // namespace engine
